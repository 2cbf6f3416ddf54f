#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Device.h"

// Program-wide counters, switches and device queries of the framework layers.
namespace GlobalEx {

enum class BuildMode : std::int32_t { None = 0, PC = 1, Phone = 2 };

enum class SearchOption { TopDirectoryOnly, AllDirectories };

// Dynamic records made anew (see onDataBaseCountAdd).
inline int _dataBaseCount = 0;
// Resident records the record pool took in.
inline std::int64_t residentDataBaseCount = 0;
// Live entries of the global timer.
inline int timer_count = 0;
// While true the timer entries log how long each call took.
inline bool showTimeCost = false;
// -1 drops the server's fight-test push; any value but 0 parses push parameters in full.
inline int autoTestCountryFight = -1;
// The "code:{0} msg:{1}" text of each error reply.
inline std::vector<std::string> errorTemp;
// When set, the TapTap test start-up reads the account token from this file.
inline std::string login_pf;

inline constexpr std::string_view ABSUFFIX_VERSION = "Config/AbSuffix";
inline constexpr std::string_view CACHE_SERVER_LIST = "Cache/server_list_Cache_temp";
inline constexpr std::string_view cache_temp = "Cache/cache_temp";
inline constexpr std::string_view cache_exception = "Cache/Exception";

// 4 x 5 colour matrices, row by row (red, green, blue, alpha, offset).
inline constexpr std::array<float, 20> grayFilter = {
    0.3086f, 0.6094f, 0.082f, 0, 0,  //
    0.3086f, 0.6094f, 0.082f, 0, 0,  //
    0.3086f, 0.6094f, 0.082f, 0, 0,  //
    0,       0,       0,      1, 0,
};
inline constexpr std::array<float, 20> noneFilter = {
    1, 0, 0, 0, 0,  //
    0, 1, 0, 0, 0,  //
    0, 0, 1, 0, 0,  //
    0, 0, 0, 1, 0,
};

inline BuildMode _curBuildMode = BuildMode::None;
inline std::string _abSuffix;
inline double _testTime = 0;
inline double testTimeOffset = 0;

// Developer switches, read through DebugConfig.
inline bool showMouselog = false;
inline bool disableGuide = false;

// Counts a record made anew (fromPool false); a record taken from the pool is not counted.
void onDataBaseCountAdd(bool fromPool, int dataBaseType);
void onDataBaseCountReduce(int dataBaseType);
void showLogDataCount(bool add, bool fromPool);
std::int64_t dataBaseCount();

// The trimmed packaged text "Config/AbSuffix", loaded while the cached value is empty; a missing
// text reads as "" and is logged once.
const std::string& abSuffix();
void init();

// Cached on first use.
BuildMode CurBuildMode();
BuildMode CalBuildMode();
// Handheld devices: PC on a tablet, else Phone; any other device: PC for a landscape screen.
BuildMode CalBuildMode(engine::DeviceType type, int width, int height, float dpi);
bool isPC();

bool IsTablet();
// Not when the long side is twice the short one or more; else when the diagonal is 7 inches or
// more (a dpi of 0 makes it infinite); else when the sides are closer than 3:2.
bool IsTablet(int width, int height, float dpi);

// x86 processors and the known Android emulators.
bool IsX86();
bool IsX86(std::string_view processorType, std::string_view deviceModel);

// Milliseconds since the Unix epoch, with fraction.
double getTime();
double getTimeIml(std::chrono::system_clock::time_point time);

double testTime();
void SetTestTime(double time);

// A y measured from the other edge of a container.
float tansY(float containerHeight, float y, float height);

// The folder that holds the packaged assets folder, with "/" separators and a trailing "/".
std::string PROJECT_DIR();
// Backslashes become "/".
std::string FormatPathIml(std::string_view path);
// With inAsset, also drops the project folder, so a path inside it becomes relative to it.
std::string FormatPath(std::string_view path, bool inAsset);

// The files of path whose names match searchPattern ('*' and '?' wildcards), ".meta" files left
// out, in the file system's order. A missing folder is logged and gives none.
std::vector<std::string> GetFiles(const std::string& path, std::string_view searchPattern,
                                  SearchOption option = SearchOption::TopDirectoryOnly);

// Whether the first 20 values equal noneFilter; false for fewer than 20.
bool isNoneFilter(std::span<const float> filter);

// Halves away from zero (2.5 gives 3, -2.5 gives -3); held to the int range, NaN gives 0.
int RoundToInt(float v);
// "HH:MM:SS" of the rounded seconds, hours not limited to 24; negative times get a leading "-".
std::string TimeToString2(float seconds);

// Forgets the cached values (build mode, AbSuffix and its logged-once mark).
void ResetForTest();

}  // namespace GlobalEx
