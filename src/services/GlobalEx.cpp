/*
 * Answers program-wide questions about the device, paths, files and time from state kept in inline
 * variables. The build mode and the suffix text are worked out on first request and then reused,
 * while the other device queries read the device again on each call. Several queries come in
 * pairs: the form without arguments gathers the device values and passes them to the one that
 * takes them as parameters, which decides from those alone.
 */
#include "services/GlobalEx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/Format.h"
#include "base/NumberCast.h"
#include "engine/core/Log.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/resources/Resources.h"

namespace GlobalEx {

namespace {

namespace fs = std::filesystem;

constexpr double kTabletRatio = 1.5;
constexpr double kNeverTabletRatio = 2.0;
constexpr double kTabletInches = 7.0;

bool sAbSuffixMissingLogged = false;

bool Has(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// '*' any run of characters, '?' one character.
bool Matches(std::string_view name, std::string_view pattern)
{
    // Walks both texts once and keeps a single point of return, the latest star. For "abcb"
    // against "a*b" the star first takes nothing and "b" matches, but "c" is left over; the walk
    // returns to the star, lets it take "b" and then "c", and the last "b" completes the match.
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            // The star takes one more character, and the pattern after it is tried again from
            // there.
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so what is left of the pattern may only be stars, which match
    // nothing.
    return p == pattern.size();
}

bool IsMeta(std::string_view name)
{
    constexpr std::string_view kMeta = ".meta";
    return name.size() >= kMeta.size() && name.substr(name.size() - kMeta.size()) == kMeta;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    // An empty text is found at every position, so with an empty replacement the loop would never
    // end.
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void onDataBaseCountAdd(bool fromPool, int /*dataBaseType*/)
{
    if (!fromPool) ++_dataBaseCount;
}

// Nothing is subtracted, so the count is of records ever made, not of records alive.
void onDataBaseCountReduce(int /*dataBaseType*/) {}

void showLogDataCount(bool /*add*/, bool /*fromPool*/) {}

std::int64_t dataBaseCount()
{
    return _dataBaseCount;
}

const std::string& abSuffix()
{
    if (_abSuffix.empty()) init();
    return _abSuffix;
}

void init()
{
    const auto text = engine::Resources::LoadText(ABSUFFIX_VERSION);
    if (!text) {
        if (!sAbSuffixMissingLogged) engine::Log::Warning(Format("Failed to load text asset: {0}", ABSUFFIX_VERSION));
        sAbSuffixMissingLogged = true;
        _abSuffix.clear();
        return;
    }
    _abSuffix = std::string(Trimmed(*text));
}

BuildMode CurBuildMode()
{
    // None means "not worked out yet"; CalBuildMode never returns it, so the calculation runs
    // once. A screen that is resized or turned later does not change the answer until the cache is
    // reset.
    if (_curBuildMode == BuildMode::None) _curBuildMode = CalBuildMode();
    return _curBuildMode;
}

BuildMode CalBuildMode()
{
    return CalBuildMode(engine::Device::Type(), engine::Device::ScreenWidth(), engine::Device::ScreenHeight(),
                        engine::Device::Dpi());
}

BuildMode CalBuildMode(engine::DeviceType type, int width, int height, float dpi)
{
    if (type == engine::DeviceType::Handheld) return IsTablet(width, height, dpi) ? BuildMode::PC : BuildMode::Phone;
    // A square screen counts as Phone, since the width must be strictly greater.
    return width > height ? BuildMode::PC : BuildMode::Phone;
}

bool isPC()
{
    return CurBuildMode() == BuildMode::PC;
}

bool IsTablet()
{
    return IsTablet(engine::Device::ScreenWidth(), engine::Device::ScreenHeight(), engine::Device::Dpi());
}

bool IsTablet(int width, int height, float dpi)
{
    const double w = width;
    const double h = height;
    const double shorter = std::min(w, h);
    if (!(shorter > 0)) return false;  // no screen: its ratio is unbounded
    const double ratio = std::max(w, h) / shorter;
    // The order of the tests matters: this one rules out long screens before size is looked at.
    // 2048 x 1536 at 264 dpi has ratio 1.33 and about 9.7 inches, so it is a tablet; 1920 x 1080
    // at 400 dpi has ratio 1.78 and about 5.5 inches, so it is not.
    if (ratio >= kNeverTabletRatio) return false;
    // With a dpi of 0, every screen that got this far counts as a tablet.
    const double inches = dpi == 0.0f ? INFINITY : std::sqrt(w * w + h * h) / static_cast<double>(dpi);
    if (inches >= kTabletInches) return true;
    return ratio < kTabletRatio;
}

bool IsX86()
{
    return IsX86(engine::Device::ProcessorType(), engine::Device::DeviceModel());
}

bool IsX86(std::string_view processorType, std::string_view deviceModel)
{
    // "ARM" anywhere in the processor text overrules the other names, but the model is still
    // tested below. The search is case-sensitive.
    if (!Has(processorType, "ARM") &&
        (Has(processorType, "Intel") || Has(processorType, "AMD") || Has(processorType, "x86")))
        return true;
    return Has(deviceModel, "Droid4X") || Has(deviceModel, "iToolsAVM") || Has(deviceModel, "SYD");
}

double getTime()
{
    return getTimeIml(std::chrono::system_clock::now());
}

double getTimeIml(std::chrono::system_clock::time_point time)
{
    // A time point is already absolute, so the local-time round trip of the epoch cancels out.
    return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}

double testTime()
{
    // The offset is in seconds and the base in milliseconds: a base of 5000 with an offset of 2
    // gives 7000.
    return _testTime + testTimeOffset * 1000.0;
}

void SetTestTime(double time)
{
    _testTime = time;
}

float tansY(float containerHeight, float y, float height)
{
    // In a container 100 high, an item 20 high at y 10 gives 70; applying it again gives 10 back.
    return containerHeight - y - height;
}

std::string PROJECT_DIR()
{
    std::string folder = engine::Paths::EngineDataFolder().generic_string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string FormatPathIml(std::string_view path)
{
    std::string text(path);
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

std::string FormatPath(std::string_view path, bool inAsset)
{
    if (path.empty()) return {};
    std::string text = FormatPathIml(path);
    // Both texts use "/" by now, so a path written with backslashes still matches: with the
    // project folder "C:/app/", "C:\app\Assets\x.png" becomes "Assets/x.png".
    if (inAsset) ReplaceAll(text, FormatPathIml(PROJECT_DIR()), "");
    return text;
}

std::vector<std::string> GetFiles(const std::string& path, std::string_view searchPattern, SearchOption option)
{
    // "*.*" names every file, extension or not.
    const std::string_view pattern = searchPattern == "*.*" ? std::string_view("*") : searchPattern;
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        engine::Log::Warning(Format("Directory not found: {0}", path));
        return files;
    }
    auto take = [&](const fs::directory_entry& entry) {
        // The entry has its own error code, so one whose type cannot be read is skipped without
        // ending the listing.
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) return;
        const std::string name = entry.path().filename().string();
        // The pattern is held against the file name alone, not against its folders.
        if (IsMeta(name) || !Matches(name, pattern)) return;
        files.push_back(entry.path().generic_string());
    };
    if (option == SearchOption::AllDirectories) {
        for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            take(*it);
    } else {
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) take(*it);
    }
    // An error ends the walk early; the files found up to then are still returned.
    if (ec) engine::Log::Warning(Format("Failed to list {0}: {1}", path, ec.message()));
    return files;
}

bool isNoneFilter(std::span<const float> filter)
{
    // Values past the length of noneFilter are ignored.
    if (filter.size() < noneFilter.size()) return false;
    for (std::size_t i = 0; i < noneFilter.size(); ++i)
        if (filter[i] != noneFilter[i]) return false;
    return true;
}

int RoundToInt(float v)
{
    return NumberCast::ToInt32(std::round(static_cast<double>(v)));
}

std::string TimeToString2(float seconds)
{
    // The 64-bit total lets even the lowest int be negated below. 3661.5 rounds to 3662 and gives
    // "01:01:02"; -75 gives "-00:01:15"; -0.4 rounds to 0 and gets no sign.
    std::int64_t total = RoundToInt(seconds);
    const bool negative = total < 0;
    if (negative) total = -total;
    char text[80];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "",
                  static_cast<long long>(total / 3600), static_cast<long long>(total % 3600 / 60),
                  static_cast<long long>(total % 60));
    return text;
}

void ResetForTest()
{
    // Counters, switches and the test time keep their values.
    _curBuildMode = BuildMode::None;
    _abSuffix.clear();
    sAbSuffixMissingLogged = false;
}

}  // namespace GlobalEx
