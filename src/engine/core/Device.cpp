/*
 * Answers questions about the machine: language, screen, model, processor, operating system,
 * platform and device type. What can change sits in one DeviceState behind a mutex, and the
 * getters hand out copies made under its lock. An override wins over what the machine reports, and
 * the three text queries keep what they read. The language comes from an override set by name or
 * else from environment variables, whose locale text is split into parts and looked up in the code
 * table. The screen is whatever SetScreen last accepted.
 */
#include "engine/core/Device.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

#include "engine/core/Log.h"

namespace engine {

namespace {

// Serves both directions: LanguageName searches by value, LanguageFromName by text without regard
// to case.
struct LanguageEntry {
    SystemLanguage language;
    const char* name;
};

// A language absent from this table would be reported as "Unknown" and could not be chosen by its
// name, so a new one needs an entry here as well as its codes in kLanguageCodes.
constexpr LanguageEntry kLanguageNames[] = {
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hindi, "Hindi"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
};

struct CodeEntry {
    const char* code;  // ISO 639-1, with the old codes some systems still use
    SystemLanguage language;
};

// Several codes may lead to one language: "he" and "iw" both give Hebrew, "nb", "nn" and "no" all
// give Norwegian. Codes must be written in lower case, because they are compared with the lowered
// parts from LocaleParts.
constexpr CodeEntry kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hi", SystemLanguage::Hindi},         {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Changes ASCII letters only, so the result does not depend on the process locale and the bytes of
// multi-byte UTF-8 characters pass through untouched.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The result points into the argument's characters, so those must outlive it. Text of nothing but
// white space gives an empty view.
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // For " de " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// "zh_TW.UTF-8@x" -> {"zh", "tw"}: lower-case parts without codeset and modifier.
std::vector<std::string> LocaleParts(std::string_view locale)
{
    locale = Trim(locale);
    // With neither character present the search gives npos, and substr then keeps the whole text.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets empty text, or the end after a trailing separator, add one empty part: "" gives
    // {""} and "en_" gives {"en", ""}. The result therefore has at least one part, which
    // LanguageFromLocale relies on.
    while (start <= locale.size()) {
        const std::size_t end = locale.find_first_of("_-", start);
        parts.push_back(Lower(locale.substr(start, end == std::string_view::npos ? locale.npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The codeset is gone by the time of the comparison, so "C.UTF-8" counts as the C locale just as
// "C" and "POSIX" do.
bool IsCLocale(std::string_view locale)
{
    const std::vector<std::string> parts = LocaleParts(locale);
    return parts.size() == 1 && (parts[0] == "c" || parts[0] == "posix");
}

// Expects lower-case parts. Two passes are needed so that a script wins wherever it stands; a
// single pass would let a region placed before it decide. "zh_HK" has no script and becomes
// traditional through its region, while plain "zh" stays the general Chinese.
SystemLanguage ChineseVariant(const std::vector<std::string>& parts)
{
    // A script says more than a region: "zh_Hant_CN" is still traditional.
    for (const std::string& part : parts) {
        if (part == "hans") return SystemLanguage::ChineseSimplified;
        if (part == "hant") return SystemLanguage::ChineseTraditional;
    }
    for (const std::string& part : parts) {
        if (part == "cn" || part == "sg" || part == "my") return SystemLanguage::ChineseSimplified;
        if (part == "tw" || part == "hk" || part == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

// A file that cannot be opened gives the same empty text as an empty one, and the callers then
// fall back. Reading to the end of the stream also works for files under /proc, which report a
// size of 0.
std::string ReadWholeFile(const char* path)
{
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream.is_open()) return {};
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// The fields stay empty when uname fails or the platform has none; callers take empty as not
// known.
struct Uname {
    std::string system;
    std::string release;
    std::string machine;
};

Uname ReadUname()
{
    Uname result;
#if defined(__unix__) || defined(__APPLE__)
    utsname names{};
    if (uname(&names) == 0) {
        result.system = names.sysname;
        result.release = names.release;
        result.machine = names.machine;
    }
#endif
    return result;
}

std::string ReadDeviceModel()
{
    // Trim's view points into the temporary from ReadWholeFile, which lives until the end of this
    // statement, so the string must be built from it right here. Trimming also drops the line end,
    // which would otherwise become part of the model name.
    std::string model(Trim(ReadWholeFile("/sys/devices/virtual/dmi/id/product_name")));
    return model.empty() ? std::string("Linux PC") : model;
}

// Tries three sources in turn: the "model name" line of the CPU info, the machine name from uname,
// then a fixed word. The second matters on systems whose CPU info has no such line, as on many ARM
// kernels.
std::string ReadProcessorType()
{
    std::string processor = Device::ProcessorFromCpuInfo(ReadWholeFile("/proc/cpuinfo"));
    if (processor.empty()) processor = ReadUname().machine;
    return processor.empty() ? std::string("unknown") : processor;
}

// Joins system, release and machine with single spaces and leaves out empty parts, so no doubled
// or trailing space appears.
std::string ReadOperatingSystem()
{
    const Uname names = ReadUname();
    if (names.system.empty()) return "Linux";
    std::string text = names.system;
    if (!names.release.empty()) text += " " + names.release;
    if (!names.machine.empty()) text += " " + names.machine;
    return text;
}

// Settled at compile time. A target that matches none of the tests counts as Linux.
RuntimePlatform BuildPlatform()
{
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

// Reached through State(); hold the mutex for every access to the other fields.
struct DeviceState {
    std::mutex mutex;
    std::optional<SystemLanguage> languageOverride;
    int screenWidth = Device::kDefaultScreenWidth;
    int screenHeight = Device::kDefaultScreenHeight;
    float dpi = Device::kDefaultDpi;
    // Kept apart from the machine's values below, so dropping an override brings the real value
    // back.
    DeviceOverrides overrides;
    // What the machine reports, read once.
    std::optional<std::string> deviceModel;
    std::optional<std::string> processorType;
    std::optional<std::string> operatingSystem;
};

// Created on first use, which the language makes thread-safe, and not deleted, so destructors of
// static objects can still query Device while the program exits.
DeviceState& State()
{
    static DeviceState* state = new DeviceState();
    return *state;
}

// The common path of the three text queries; the two member pointers pick the fields to use. The
// read function runs with the mutex held, and std::mutex is not recursive, so it must not call
// anything that locks the state. ReadProcessorType may use Device::ProcessorFromCpuInfo because
// that only parses its argument.
std::string Queried(std::optional<std::string> DeviceOverrides::*override,
                    std::optional<std::string> DeviceState::*cache, std::string (*read)())
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    // Tests whether a value is present, not whether it has text, so an override of "" is returned
    // as it is.
    if (const auto& value = state.overrides.*override) return *value;
    auto& cached = state.*cache;
    // Fallback texts such as "Linux PC" are cached too, so a failed read is not tried again.
    if (!cached) cached = read();
    return *cached;
}

}  // namespace

// Only the override is looked up under the lock. The environment is read again on each call
// without one, so a changed variable shows in the next answer.
SystemLanguage Device::Language()
{
    {
        DeviceState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.languageOverride) return *state.languageOverride;
    }
    return LanguageFromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

// A blank name clears the override and counts as success. An unknown name clears it too but
// answers false: after "de", a call with "xx" does not keep German.
bool Device::SetLanguageOverride(std::string name)
{
    const std::optional<SystemLanguage> language = Trim(name).empty() ? std::nullopt : LanguageFromName(name);
    {
        DeviceState& state = State();
        std::lock_guard lock(state.mutex);
        state.languageOverride = language;
    }
    // Logged after the locked block has ended, so the mutex is not held during the log call.
    if (!language && !Trim(name).empty()) {
        Log::Warning("Device: unknown language \"" + name + "\"; using the system language");
        return false;
    }
    return true;
}

SystemLanguage Device::LanguageFromEnvironment(const EnvironmentLookup& lookup)
{
    if (!lookup) return SystemLanguage::Unknown;
    // The first of these with a value decides. With LC_ALL empty, LC_MESSAGES unset and LANG
    // "de_DE.UTF-8", the first two are skipped and the result is German.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value == nullptr || *value == '\0') continue;
        if (!IsCLocale(value)) return LanguageFromLocale(value);
        break;
    }
    // GNU's list of preferred languages, "de_DE:en"; it counts only outside the C locale.
    const char* list = lookup("LANGUAGE");
    if (list == nullptr) return SystemLanguage::Unknown;
    std::string_view entries(list);
    while (!entries.empty()) {
        const std::size_t end = entries.find(':');
        const std::string_view entry = entries.substr(0, end);
        // Skips blank entries, so ":de_DE:en" gives German. The first entry with text decides,
        // even if its language turns out to be unknown; later ones are not tried.
        if (!Trim(entry).empty()) return LanguageFromLocale(entry);
        if (end == std::string_view::npos) break;
        entries.remove_prefix(end + 1);
    }
    return SystemLanguage::Unknown;
}

// The region matters only for Chinese: "pt-BR" splits into "pt" and "br", and the first part alone
// gives Portuguese.
SystemLanguage Device::LanguageFromLocale(std::string_view locale)
{
    const std::vector<std::string> parts = LocaleParts(locale);
    const std::string& code = parts.front();
    if (code == "zh") return ChineseVariant(parts);
    for (const CodeEntry& entry : kLanguageCodes) {
        if (code == entry.code) return entry.language;
    }
    return SystemLanguage::Unknown;  // also C, POSIX and ""
}

// Tries full names first, then reads the text as a locale: "german" matches by name, while "de"
// and "de_DE" match by code.
std::optional<SystemLanguage> Device::LanguageFromName(std::string_view name)
{
    const std::string wanted = Lower(Trim(name));
    if (wanted.empty()) return std::nullopt;
    for (const LanguageEntry& entry : kLanguageNames) {
        // Unknown is passed over so that the word "unknown" ends as nullopt, like any other text
        // that names no language.
        if (entry.language != SystemLanguage::Unknown && wanted == Lower(entry.name)) return entry.language;
    }
    const SystemLanguage fromCode = LanguageFromLocale(wanted);
    if (fromCode == SystemLanguage::Unknown) return std::nullopt;
    return fromCode;
}

// The view refers to a string literal, so it stays valid for the whole run. A value not in the
// table gives "Unknown".
std::string_view Device::LanguageName(SystemLanguage language)
{
    for (const LanguageEntry& entry : kLanguageNames) {
        if (entry.language == language) return entry.name;
    }
    return "Unknown";
}

int Device::ScreenWidth()
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.screenWidth;
}

int Device::ScreenHeight()
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.screenHeight;
}

float Device::Dpi()
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.dpi;
}

// All or nothing: one bad argument leaves the earlier width, height and dpi in place. A dpi of 0
// is accepted.
void Device::SetScreen(int width, int height, float dpi)
{
    // The isfinite test is needed for NaN, since NaN < 0 is false and would slip past the last
    // condition.
    if (width <= 0 || height <= 0 || !std::isfinite(dpi) || dpi < 0.0f) {
        Log::Warning("Device: refused the screen " + std::to_string(width) + " x " + std::to_string(height) + " at " +
                     std::to_string(dpi) + " dpi");
        return;
    }
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.screenWidth = width;
    state.screenHeight = height;
    state.dpi = dpi;
}

std::string Device::DeviceModel()
{
    return Queried(&DeviceOverrides::deviceModel, &DeviceState::deviceModel, &ReadDeviceModel);
}

std::string Device::ProcessorType()
{
    return Queried(&DeviceOverrides::processorType, &DeviceState::processorType, &ReadProcessorType);
}

std::string Device::OperatingSystem()
{
    return Queried(&DeviceOverrides::operatingSystem, &DeviceState::operatingSystem, &ReadOperatingSystem);
}

RuntimePlatform Device::Platform()
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    // The platform override does not touch the text queries, which have fields of their own.
    return state.overrides.platform.value_or(BuildPlatform());
}

DeviceType Device::Type()
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    // Derived from the build, not from an overridden platform: on a desktop build, overriding the
    // platform with Android still leaves Desktop until the type is overridden too. Calling
    // Platform() here would also lock the mutex a second time.
    const DeviceType real = BuildPlatform() == RuntimePlatform::Android ? DeviceType::Handheld : DeviceType::Desktop;
    return state.overrides.type.value_or(real);
}

// Returns the first "model name" entry, as the text usually repeats it for each logical processor.
// The whole key is compared, so a line with the key "model" does not match. Without a match the
// result is empty.
std::string Device::ProcessorFromCpuInfo(std::string_view cpuInfo)
{
    while (!cpuInfo.empty()) {
        const std::size_t end = cpuInfo.find('\n');
        // On a last line without a newline, end is npos and substr takes the rest, so that line is
        // examined before the loop ends.
        const std::string_view line = cpuInfo.substr(0, end);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && Trim(line.substr(0, colon)) == "model name") {
            // Only the first colon separates key and value; further colons stay in the value.
            return std::string(Trim(line.substr(colon + 1)));
        }
        if (end == std::string_view::npos) break;
        cpuInfo.remove_prefix(end + 1);
    }
    return {};
}

// Replaces the whole set, so an override that is absent from the argument is dropped even if it
// was set before.
void Device::SetOverridesForTest(DeviceOverrides overrides)
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.overrides = std::move(overrides);
}

// Gives a copy that can later be passed to SetOverridesForTest to restore the present state.
DeviceOverrides Device::OverridesForTest()
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.overrides;
}

// Changes this one field and leaves the other overrides alone. An empty string still counts as an
// override.
void Device::SetDeviceModelForTest(std::string model)
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.overrides.deviceModel = std::move(model);
}

void Device::SetProcessorTypeForTest(std::string processor)
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.overrides.processorType = std::move(processor);
}

// Leaves the cached machine texts in place: Queried returns an override before it reaches the
// cache, so they hold only what was really read.
void Device::ResetForTest()
{
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.overrides = DeviceOverrides{};
    state.languageOverride.reset();
    // Assigned directly because SetScreen would try to lock the mutex already held here.
    state.screenWidth = kDefaultScreenWidth;
    state.screenHeight = kDefaultScreenHeight;
    state.dpi = kDefaultDpi;
}

}  // namespace engine
