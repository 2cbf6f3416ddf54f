#include "battle/WarSystem/DataFile.h"

#include <string>

#include "engine/core/resources/JsonText.h"
#include "engine/core/resources/Resources.h"

std::optional<DataFile::Json> DataFile::Load(std::string_view path, DataReport& report, bool* missing)
{
    using Outcome = engine::Resources::Lookup::Outcome;
    const engine::Resources::Lookup lookup = engine::Resources::Find(path);
    if (missing != nullptr) *missing = lookup.outcome == Outcome::MISSING;
    if (lookup.outcome == Outcome::MISSING) return std::nullopt;
    // A folder or a refused link under the name is there, so it is the file's problem, not an absence.
    if (lookup.outcome != Outcome::FOUND) {
        report.Add(std::string(path), "", lookup.problem);
        return std::nullopt;
    }
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        report.Add(std::string(path), "", "cannot be read");
        return std::nullopt;
    }
    // Parsed here rather than by Resources::LoadJson so that the parser's reason reaches the report.
    engine::JsonTextError error;
    std::optional<Json> json = engine::JsonText::Parse<Json>(*text, path, error);
    if (!json) report.Add(std::string(path), "", "is not valid JSON: " + error.message);
    return json;
}
