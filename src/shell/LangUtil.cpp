#include "shell/LangUtil.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"
#include "engine/core/Log.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/resources/Resources.h"
#include "engine/core/ui/Localization.h"

namespace {

struct Table {
    bool loaded = false;
    // A missing or invalid table: every key shows as it is.
    bool failed = false;
    std::map<std::string, std::string, std::less<>> texts;
    std::set<std::string, std::less<>> loggedMissing;
};

struct Tables {
    std::mutex mutex;
    std::map<std::string, Table, std::less<>> byPath;
};

Tables& Shared()
{
    static Tables* tables = new Tables();
    return *tables;
}

void Load(Table& table, const char* path)
{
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
    std::lock_guard lock(tables.mutex);
    Table& table = tables.byPath[path];
    if (!table.loaded) Load(table, path);
    if (table.failed) return std::string(key);
    const auto found = table.texts.find(key);
    if (found != table.texts.end()) return found->second;
    if (table.loggedMissing.emplace(key).second)
        engine::Log::Warning(Format("LangUtil: \"{0}\" has no translation in \"{1}\"; it shows in English", key, path));
    return std::string(key);
}

std::optional<std::vector<std::uint8_t>> LangUtil::copyByteArray(std::span<const std::uint8_t> src, int offset)
{
    if (offset <= 0) return std::vector<std::uint8_t>(src.begin(), src.end());
    if (static_cast<std::size_t>(offset) >= src.size()) return std::nullopt;
    return std::vector<std::uint8_t>(src.begin() + offset, src.end());
}

void LangUtil::Install()
{
    engine::Localization::SetKnownLanguages(
        {LANGUAGE_ENGLISH, LANGUAGE_CHINESESIMPLIFIED, LANGUAGE_CHINESETRADITIONAL});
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

const char* LocalizationLoader::LanguageForLocale(std::string_view locale)
{
    if (locale.size() < 2 || locale.substr(0, 2) != "zh" ||
        (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))))
        return LANGUAGE_ENGLISH;
    const std::string_view variant =
        locale.substr(2, locale.find('.') == std::string_view::npos ? std::string_view::npos : locale.find('.') - 2);
    for (const std::string_view traditional : {"Hant", "TW", "HK", "MO", "tw", "hk", "mo"})
        if (variant.find(traditional) != std::string_view::npos) return LANGUAGE_CHINESETRADITIONAL;
    return LANGUAGE_CHINESESIMPLIFIED;
}

void LocalizationLoader::ResetLanguageBySystem()
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    engine::Localization::SetLanguage(LanguageForLocale(locale));
}
