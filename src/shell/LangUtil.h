#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The translation of the game's texts: English text is its own key; "DB/Lan/lan_cn" (simplified)
// and "DB/Lan/lan_tw" (traditional) are flat JSON objects from key to translation, each read once
// on its first use. A key a table lacks shows the key, logged once per key and language; a missing
// or invalid table is logged once and its language shows every key as it is.
class LangUtil {
public:
    static constexpr const char* LANGUAGE_ENGLISH = "English";
    static constexpr const char* LANGUAGE_CHINESESIMPLIFIED = "ChineseSimplified";
    static constexpr const char* LANGUAGE_CHINESETRADITIONAL = "ChineseTraditional";
    static constexpr const char* LAN_CN_PATH = "DB/Lan/lan_cn";
    static constexpr const char* LAN_TW_PATH = "DB/Lan/lan_tw";

    // "English" (exactly) answers the key without reading a table; "ChineseTraditional" reads the
    // traditional table and every other name the simplified one.
    static std::string Get(std::string_view key, std::string_view language);
    // The table path a language name reads; none for English.
    static const char* TablePathFor(std::string_view language);

    // The bytes from offset on: src itself for offset <= 0, none from its length on (no caller).
    static std::optional<std::vector<std::uint8_t>> copyByteArray(std::span<const std::uint8_t> src, int offset);

    // The lookup behind the widget kit's Localization and the battle's ILocalization, so a window
    // label and a battle message read the same table; Uninstall puts both back.
    static void Install();
    static void Uninstall();

    // Forgets the tables and what was logged.
    static void ResetForTest();
};

// The display language from the system language, chosen once at start-up.
class LocalizationLoader {
public:
    static constexpr const char* LANGUAGE_ENGLISH = LangUtil::LANGUAGE_ENGLISH;
    static constexpr const char* LANGUAGE_CHINESESIMPLIFIED = LangUtil::LANGUAGE_CHINESESIMPLIFIED;
    static constexpr const char* LANGUAGE_CHINESETRADITIONAL = LangUtil::LANGUAGE_CHINESETRADITIONAL;

    // A locale name ("zh_CN.UTF-8", "zh-Hant", "ja_JP"): Chinese without a variant or simplified
    // Chinese gives simplified, traditional Chinese (Hant, TW, HK, MO) traditional, all else English.
    static const char* LanguageForLocale(std::string_view locale);
    // The system language into Localization's language: --lang when it named one (the device's
    // override), else LC_ALL, LC_MESSAGES, LANG, in that order (engine::Device::Language).
    static void ResetLanguageBySystem();
};
