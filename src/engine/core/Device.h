#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,  // no script or region given
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

enum class DeviceType { Desktop, Handheld, Console, Unknown };

// Replacements for what the machine reports, for tests; an empty field keeps the real value.
struct DeviceOverrides {
    std::optional<std::string> deviceModel;
    std::optional<std::string> processorType;
    std::optional<std::string> operatingSystem;
    std::optional<RuntimePlatform> platform;
    std::optional<DeviceType> type;
};

// Queries about the machine the game runs on. Thread-safe.
class Device {
public:
    // Answers the variable's value or null, like std::getenv.
    using EnvironmentLookup = std::function<const char*(const char* name)>;

    static constexpr int kDefaultScreenWidth = 1280;
    static constexpr int kDefaultScreenHeight = 720;
    static constexpr float kDefaultDpi = 96.0f;

    Device() = delete;

    // The --lang option when it named a language, else the environment.
    static SystemLanguage Language();
    // An empty name clears the override; an unknown one is logged, clears it and answers false.
    static bool SetLanguageOverride(std::string name);

    // The first non-empty of LC_ALL, LC_MESSAGES, LANG decides; when none is set, or the one that
    // decides is the C locale, the first entry of LANGUAGE does.
    static SystemLanguage LanguageFromEnvironment(const EnvironmentLookup& lookup);
    // A POSIX locale "language[_territory][.codeset][@modifier]" (also with "-" and a script:
    // "zh-Hant-TW"). Chinese without script or region is Chinese; C, POSIX and "" are Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    // A locale code ("en", "zh-CN", "zh_TW") or a language name ("English", "ChineseSimplified"),
    // case-insensitive; none when it names no language.
    static std::optional<SystemLanguage> LanguageFromName(std::string_view name);
    static std::string_view LanguageName(SystemLanguage language);

    static int ScreenWidth();
    static int ScreenHeight();
    static float Dpi();  // 0 when unknown
    // Set by the back end. A non-positive size or a negative dpi is refused with a warning.
    static void SetScreen(int width, int height, float dpi);

    static std::string DeviceModel();
    static std::string ProcessorType();
    static std::string OperatingSystem();
    static RuntimePlatform Platform();
    static DeviceType Type();

    // The value of the first "model name" line of a /proc/cpuinfo text, or "".
    static std::string ProcessorFromCpuInfo(std::string_view cpuInfo);

    static void SetOverridesForTest(DeviceOverrides overrides);
    static DeviceOverrides OverridesForTest();
    static void SetDeviceModelForTest(std::string model);
    static void SetProcessorTypeForTest(std::string processor);
    // Clears the overrides and the language override, and puts the default screen back.
    static void ResetForTest();
};

}  // namespace engine
