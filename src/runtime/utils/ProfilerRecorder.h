#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/utils/ProfilerRecord.h"

namespace runtime::utils {

// The profiler. Recording is switched off in this game; the live member is getTime, the
// millisecond clock of the request layer's send cooldown: monotonic, only differences matter
// (so moving the device clock moves no cooldown).
class ProfilerRecorder {
public:
    ProfilerRecorder() = delete;

    static constexpr bool Enable = false;

    // Milliseconds on the monotonic clock since Init (since the clock's own origin before it).
    static double getTime();
    // Tests: another millisecond source (none: the steady clock).
    static void SetClockSource(std::function<double()> source) { sSource = std::move(source); }

    // Marks the game's start for getTime and reads the exception cache "Cache/Exception" (".txt"):
    // a JSON object of integer codes to integers.
    static void Init();
    // True (and the cache written) the first time a code is seen.
    static bool AddException(std::int32_t code);
    static void Start(std::string_view /*name*/) {}
    static void Stop(std::string_view /*name*/) {}
    static void Save() {}
    // The report's order: the larger time first.
    static bool SortByTime(const ProfilerRecord& a, const ProfilerRecord& b) { return a.time > b.time; }

    static inline std::map<std::string, ProfilerStarRecord, std::less<>> recordDic;
    static inline std::map<std::string, std::int32_t, std::less<>> recordCountDic;
    static inline std::vector<ProfilerRecord> recordList;
    static inline std::map<std::int32_t, std::int32_t> cached_exception;

private:
    static double Reading();

    static inline std::function<double()> sSource;
    static inline double sGameStart = 0.0;
};

}  // namespace runtime::utils
