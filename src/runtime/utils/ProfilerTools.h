#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace runtime::utils {

// A frame stopwatch; nothing in the game calls it.
class ProfilerTools {
public:
    ProfilerTools() = delete;

    static constexpr std::int64_t kFrameAvgMs = 33;
    static constexpr std::int64_t kNetWorkCPUTimeMs = 10;
    static constexpr std::int64_t kMainThreadQueueCPUTimeMS = 10;

    static void FrameBegin();
    // Whole milliseconds since FrameBegin (the count goes on).
    static std::int64_t FrameElapsedMS();
    // True when the frame's work since preMs reached limitMs, or the frame reached kFrameAvgMs.
    static bool CheckCostTimeOverflow(std::int64_t preMs, std::int64_t limitMs);
    static void SaveRecordList() {}
    static void Begin() {}
    static void FrameEnd() {}

    static inline std::map<std::string, float, std::less<>> invokeDic;

private:
    static inline std::chrono::steady_clock::time_point sStart = std::chrono::steady_clock::now();
};

}  // namespace runtime::utils
