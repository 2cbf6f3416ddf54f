#include "battle/WarSystem/DataFile.h"

#include <string>

#include "engine/core/resources/Resources.h"

std::optional<DataFile::Json> DataFile::Load(std::string_view path, DataReport& report, bool* missing)
{
    const bool absent = !engine::Resources::Exists(path);
    if (missing != nullptr) *missing = absent;
    if (absent) return std::nullopt;
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        report.Add(std::string(path), "", "cannot be read");
        return std::nullopt;
    }
    // Parsed here rather than by Resources::LoadJson so that the parser's reason reaches the report.
    try {
        return Json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        report.Add(std::string(path), "", std::string("is not valid JSON: ") + error.what());
    }
    return std::nullopt;
}
