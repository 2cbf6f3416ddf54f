/*
 * Translates texts through JSON tables that are loaded on demand and shared by the whole process.
 * Install puts LangUtil::Get behind the engine's Localization and puts KitLocalization behind the
 * battle's ILocalization; since KitLocalization asks the engine in turn, both routes end in the
 * same lookup. Get picks a table by language, loads it under the lock if needed, and falls back to
 * the key. LocalizationLoader separately maps a system language or locale to one of the three
 * language names.
 */
#include "shell/LangUtil.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/resources/Resources.h"
#include "engine/core/ui/Localization.h"

namespace {

struct Table {
    bool loaded = false;
    // A missing or invalid table: every key shows as it is.
    bool failed = false;
    // The transparent comparer lets find take a string_view without building a string for each
    // lookup.
    std::map<std::string, std::string, std::less<>> texts;
    std::set<std::string, std::less<>> loggedMissing;
};

struct Tables {
    std::mutex mutex;
    std::map<std::string, Table, std::less<>> byPath;
};

Tables& Shared()
{
    // Allocated once and never deleted, so a text asked for during static destruction still finds
    // the tables and their mutex.
    static Tables* tables = new Tables();
    return *tables;
}

void Load(Table& table, const char* path)
{
    // Set before anything can fail, so a missing or broken table is tried and logged once, not on
    // every lookup.
    table.loaded = true;
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(Format("LangUtil: the language table \"{0}\" is missing; its texts show in English", path));
        table.failed = true;
        return;
    }
    engine::JsonTextError error;
    const std::optional<nlohmann::ordered_json> doc =
        engine::JsonText::Parse<nlohmann::ordered_json>(*text, path, error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error(
            Format("LangUtil: the language table \"{0}\" is not a JSON object; its texts show in English", path));
        table.failed = true;
        return;
    }
    // A value that is not a string is kept as its JSON text: the number 42 shows as "42".
    for (const auto& [key, value] : doc->items())
        table.texts.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
}

class KitLocalization final : public ILocalization {
public:
    std::string Get(std::string_view key) const override { return engine::Localization::Get(key); }
};

}  // namespace

const char* LangUtil::TablePathFor(std::string_view language)
{
    if (language == LANGUAGE_ENGLISH) return nullptr;
    return language == LANGUAGE_CHINESETRADITIONAL ? LAN_TW_PATH : LAN_CN_PATH;
}

std::string LangUtil::Get(std::string_view key, std::string_view language)
{
    const char* path = TablePathFor(language);
    if (path == nullptr) return std::string(key);
    Tables& tables = Shared();
    // Held through loading as well as lookup, so two threads cannot load one table twice or change
    // its log set together. Get returns copies, so no result points into a table after the lock is
    // released.
    std::lock_guard lock(tables.mutex);
    // The first request for a path creates an empty entry here, whose loaded flag is still false.
    Table& table = tables.byPath[path];
    if (!table.loaded) Load(table, path);
    if (table.failed) return std::string(key);
    const auto found = table.texts.find(key);
    if (found != table.texts.end()) return found->second;
    // The insertion succeeds only the first time a key is missed, which limits the warning to one
    // per key and table.
    if (table.loggedMissing.emplace(key).second)
        engine::Log::Warning(Format("LangUtil: \"{0}\" has no translation in \"{1}\"; it shows in English", key, path));
    return std::string(key);
}

std::optional<std::vector<std::uint8_t>> LangUtil::copyByteArray(std::span<const std::uint8_t> src, int offset)
{
    // Negative offsets must leave here, before the cast below would turn -1 into a huge size. With
    // 5 bytes, offset 2 gives the last 3 and offset 5 gives nothing; an empty source with offset 0
    // gives an empty vector instead.
    if (offset <= 0) return std::vector<std::uint8_t>(src.begin(), src.end());
    if (static_cast<std::size_t>(offset) >= src.size()) return std::nullopt;
    return std::vector<std::uint8_t>(src.begin() + offset, src.end());
}

void LangUtil::Install()
{
    engine::Localization::SetKnownLanguages(
        {LANGUAGE_ENGLISH, LANGUAGE_CHINESESIMPLIFIED, LANGUAGE_CHINESETRADITIONAL});
    // The engine supplies the language with each call, so no language is stored here and a later
    // change needs no new Install.
    engine::Localization::SetLookup([](std::string_view key, std::string_view language) { return Get(key, language); });
    ILocalization::Install(std::make_shared<KitLocalization>());
}

void LangUtil::Uninstall()
{
    engine::Localization::SetLookup(nullptr);
    ILocalization::Install(nullptr);
}

void LangUtil::ResetForTest()
{
    Tables& tables = Shared();
    std::lock_guard lock(tables.mutex);
    tables.byPath.clear();
}

namespace {

// The table language of a device language: Chinese without a variant reads the simplified table.
const char* TableLanguage(engine::SystemLanguage language)
{
    switch (language) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified:
            return LocalizationLoader::LANGUAGE_CHINESESIMPLIFIED;
        case engine::SystemLanguage::ChineseTraditional:
            return LocalizationLoader::LANGUAGE_CHINESETRADITIONAL;
        // Any other device language, such as Japanese, has no table and shows the English keys.
        default:
            return LocalizationLoader::LANGUAGE_ENGLISH;
    }
}

}  // namespace

const char* LocalizationLoader::LanguageForLocale(std::string_view locale)
{
    return TableLanguage(engine::Device::LanguageFromLocale(locale));
}

void LocalizationLoader::ResetLanguageBySystem()
{
    // The device's language: --lang when it named one, else the environment's.
    engine::Localization::SetLanguage(TableLanguage(engine::Device::Language()));
}
