/*
 * Saves and restores the entries still waiting for an answer, as one JSON object per account with
 * the account name, the property pairs and the level rows. Write builds the whole document, puts
 * it in a side file and renames that over the journal. Load goes the other way: it parses, has
 * ReadEntries check the shape, then compares the stored account, and gives entries back only when
 * all of this succeeds. Both find the file through FileFor, so its naming must stay stable for
 * existing journals to be found.
 */
#include "shell/ProfileJournal.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "engine/core/Log.h"
#include "engine/core/resources/JsonText.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kAccount = "account";
constexpr const char* kProperties = "property";
constexpr const char* kLevels = "level";

// All or nothing: a single malformed item rejects the whole document, so a caller never gets part
// of a queue.
std::optional<ProfileEntries> ReadEntries(const Json& doc)
{
    ProfileEntries entries;
    const auto properties = doc.find(kProperties);
    const auto levels = doc.find(kLevels);
    if (properties == doc.end() || !properties->is_array() || levels == doc.end() || !levels->is_array())
        return std::nullopt;
    for (const Json& item : *properties) {
        if (!item.is_array() || item.size() != 2 || !item[0].is_string() || !item[1].is_string()) return std::nullopt;
        entries.properties.push_back({item[0].get<std::string>(), item[1].get<std::string>()});
    }
    for (const Json& item : *levels) {
        if (!item.is_array() || item.size() != 4) return std::nullopt;
        LevelEntry level;
        // Checked before any value is read, because the JSON library would silently convert a
        // fraction or a boolean to int.
        for (std::size_t i = 0; i < 4; ++i)
            if (!item[i].is_number_integer()) return std::nullopt;
        level.warIndex = item[0].get<int>();
        // Any star value other than 1 reads as 0: the row [3,1,0,2] gives battle index 3 with
        // stars 1, 0, 0.
        for (std::size_t i = 0; i < 3; ++i) level.stars[i] = item[i + 1].get<int>() == 1 ? 1 : 0;
        entries.levels.push_back(level);
    }
    return entries;
}

}  // namespace

std::filesystem::path ProfileJournal::FileFor(const std::string& account) const
{
    std::string name = "profile-journal-";
    for (const char c : account) {
        // Plain char may be signed; without this cast a byte above 127 could be negative and index
        // outside the hex digits.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == '-') {
            name += c;
        } else {
            constexpr const char* kHex = "0123456789ABCDEF";
            // Dots and path separators are escaped too, so an account name cannot lead out of the
            // folder: "a.b" becomes "a%2Eb". The percent sign itself becomes "%25", which keeps an
            // account that contains "%2E" apart from that one.
            name += '%';
            name += kHex[u >> 4];
            name += kHex[u & 15];
        }
    }
    return mFolder / (name + ".json");
}

void ProfileJournal::SetAside(const std::filesystem::path& file, const char* suffix) const
{
    std::error_code error;
    std::filesystem::path aside = file;
    aside += suffix;
    std::filesystem::rename(file, aside, error);
    // When the rename fails the file is deleted, so that the next Load does not meet it again.
    if (error) std::filesystem::remove(file, error);
}

ProfileEntries ProfileJournal::Load(const std::string& account) const
{
    const std::filesystem::path file = FileFor(account);
    std::error_code error;
    // The error_code form does not throw; a path that cannot be examined counts as having no
    // journal.
    if (!std::filesystem::exists(file, error)) return {};
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    engine::JsonTextError parseError;
    const std::optional<Json> doc = engine::JsonText::Parse<Json>(text.str(), file.filename().string(), parseError);
    std::optional<ProfileEntries> entries;
    if (doc && doc->is_object()) entries = ReadEntries(*doc);
    if (!entries) {
        engine::Log::Error(Format("GameUser: the journal {0} does not read; it is set aside, its entries are not sent",
                                  file.filename().string()));
        SetAside(file, ".unreadable");
        return {};
    }
    // The document can be dereferenced here because entries exist only after a successful parse.
    const auto owner = doc->find(kAccount);
    if (owner == doc->end() || !owner->is_string() || owner->get<std::string>() != account) {
        engine::Log::Error(
            Format("GameUser: the journal {0} belongs to another account; it is set aside", file.filename().string()));
        SetAside(file, ".foreign");
        return {};
    }
    return *entries;
}

bool ProfileJournal::Write(const std::string& account, const ProfileEntries& entries) const
{
    Json doc = Json::object();
    doc[kAccount] = account;
    doc[kProperties] = Json::array();
    for (const PropertyEntry& entry : entries.properties)
        doc[kProperties].push_back(Json::array({entry.key, entry.value}));
    doc[kLevels] = Json::array();
    for (const LevelEntry& entry : entries.levels)
        doc[kLevels].push_back(Json::array({entry.warIndex, entry.stars[0], entry.stars[1], entry.stars[2]}));

    const std::filesystem::path file = FileFor(account);
    std::filesystem::path fresh = file;
    fresh += ".new";
    std::error_code error;
    // A failure here is not tested, as it shows when the file below cannot be opened.
    std::filesystem::create_directories(mFolder, error);
    {
        // The inner scope closes the stream before the rename, which Windows may refuse for a file
        // that is still open.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << doc.dump();
        // Buffered bytes must go out before the test below, or a full disk could pass unnoticed
        // until the stream closes.
        out.flush();
        if (!out) {
            engine::Log::Error(Format("GameUser: the journal {0} cannot be written", fresh.filename().string()));
            std::filesystem::remove(fresh, error);
            return false;
        }
    }
    // Until this succeeds the old journal is untouched, so a failure earlier on costs only the
    // side file.
    std::filesystem::rename(fresh, file, error);
    if (error) {
        engine::Log::Error(
            Format("GameUser: the journal {0} cannot be replaced: {1}", file.filename().string(), error.message()));
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}
