/*
 * Gathers every text key of the code table, the scene names and the JSON data into a map from key
 * to origin, and checks run-time lookups against such a map. Installing a catalogue routes the
 * widget kit's lookup through Note, which records an unknown key once, before LangUtil answers as
 * usual. The record is shared by all lookups and is read and changed under its mutex.
 */
#include "shell/TextCatalogue.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "battle/GameUtils/GameTexts.h"
#include "engine/core/Log.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/ui/Localization.h"
#include "shell/LangUtil.h"

namespace {

using Json = nlohmann::ordered_json;
using Keys = std::map<std::string, std::string, std::less<>>;

constexpr const char* kScenes = "DB/Scenes";

// The folders with their members that hold keys.
struct KeyFolder {
    const char* folder;
    std::set<std::string, std::less<>> members;
};

// Matches member names at any depth: {"name": "A", "parts": [{"name": "B"}]} yields both A and B.
// A matching member that is empty or not a string is no key itself, but is still walked for keys
// inside it. The first origin of a key stays, since emplace does not overwrite.
void Walk(const Json& node, const std::string& where, const std::set<std::string, std::less<>>& members, Keys& keys)
{
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (members.contains(it.key()) && it->is_string() && !it->get<std::string>().empty())
                keys.emplace(it->get<std::string>(), where);
            Walk(*it, where, members, keys);
        }
    } else if (node.is_array()) {
        for (const Json& item : node) Walk(item, where, members, keys);
    }
}

std::optional<Json> ReadJson(const std::filesystem::path& file, const std::string& name)
{
    // A file that cannot be opened gives an empty text, which goes to the parser like any other.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    engine::JsonTextError error;
    auto doc = engine::JsonText::Parse<Json>(text.str(), name, error);
    if (!doc) engine::Log::Warning(Format("TextCatalogue: \"{0}\" is left out: it does not parse", name));
    return doc;
}

// The seen set and the unknown list hold the same keys: the set makes the duplicate test quick,
// the list keeps the order of first sight. They must change together, under the mutex.
struct Checked {
    std::mutex mutex;
    Keys catalogue;
    std::set<std::string, std::less<>> seen;
    std::vector<std::string> unknown;
};

Checked& Shared()
{
    // Never destroyed, so a lookup made while the program shuts down still finds a live mutex.
    static Checked* checked = new Checked();
    return *checked;
}

void Note(std::string_view key)
{
    if (key.empty()) return;
    Checked& checked = Shared();
    std::lock_guard lock(checked.mutex);
    // The catalogue is asked first, so known keys never enter the seen set. For a repeated unknown
    // key emplace reports no insertion, which keeps the log to one line per key.
    if (checked.catalogue.contains(key) || !checked.seen.emplace(key).second) return;
    checked.unknown.emplace_back(key);
    engine::Log::Error(Format("CheckedTextLookup: \"{0}\" is not in the catalogue of texts", key));
}

}  // namespace

Keys TextCatalogue::Collect(const std::filesystem::path& assets)
{
    Keys keys;
    // The code's table goes in first, so a text that the data names too keeps its "GameTexts::"
    // origin.
    for (const GameTexts::Entry& entry : GameTexts::kAll)
        keys.emplace(entry.text, "GameTexts::" + std::string(entry.name));
    // A battle's map name is its scene record's name.
    std::error_code error;
    // The error_code forms do not throw on a missing or unreadable folder; the loop just ends and
    // adds no more names. A record Foo.json gives the key "Foo".
    for (auto it = std::filesystem::directory_iterator(assets / kScenes, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".json")
            keys.emplace(it->path().stem().string(), std::string(kScenes) + "/" + it->path().filename().string());
    }
    const KeyFolder folders[] = {{"DB", {"name", "desc"}}, {"UI", {"key"}}};
    for (const KeyFolder& folder : folders) {
        error.clear();
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(assets / folder.folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().extension() == ".json" && it->path().parent_path().filename() != "Lan")
                files.push_back(it->path());
        }
        // The first file to name a key is the same on every machine.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            // Origins are relative to the assets folder and use forward slashes, so they read the
            // same wherever the assets lie.
            const std::string where = std::filesystem::relative(file, assets).generic_string();
            if (const std::optional<Json> doc = ReadJson(file, where)) Walk(*doc, where, folder.members, keys);
        }
    }
    return keys;
}

void CheckedTextLookup::Install(Keys catalogue)
{
    {
        // The inner block releases the mutex before Reinstall swaps the lookups. Clearing both
        // records starts a new count for the new catalogue.
        Checked& checked = Shared();
        std::lock_guard lock(checked.mutex);
        checked.catalogue = std::move(catalogue);
        checked.seen.clear();
        checked.unknown.clear();
    }
    Reinstall();
}

void CheckedTextLookup::Reinstall()
{
    LangUtil::Install();
    // Set after LangUtil's own installation, so that the checking lookup is the last one given to
    // the widget kit.
    engine::Localization::SetLookup([](std::string_view key, std::string_view language) {
        Note(key);
        return LangUtil::Get(key, language);
    });
}

void CheckedTextLookup::Uninstall()
{
    LangUtil::Uninstall();
}

std::vector<std::string> CheckedTextLookup::Unknown()
{
    Checked& checked = Shared();
    std::lock_guard lock(checked.mutex);
    // The copy is made under the lock, so the caller can go through it while further lookups add
    // keys.
    return checked.unknown;
}

std::string CheckedTextLookup::UnknownList()
{
    constexpr std::size_t kShown = 5;
    const std::vector<std::string> unknown = Unknown();
    std::string list;
    // Seven unknown keys give five quoted ones and " and 2 more"; exactly five give no tail, and
    // none gives an empty text.
    for (std::size_t i = 0; i < unknown.size() && i < kShown; ++i) list += (i == 0 ? "\"" : ", \"") + unknown[i] + "\"";
    if (unknown.size() > kShown) list += Format(" and {0} more", unknown.size() - kShown);
    return list;
}
