#pragma once

#include <functional>

namespace runtime::utils {

// The profiler's clock. Recording is switched off in this game; the live member is getTime, the
// millisecond clock of the request layer's send cooldown: monotonic, only differences matter.
class ProfilerRecorder {
public:
    ProfilerRecorder() = delete;

    static constexpr bool Enable = false;

    static double getTime();
    // Tests: another millisecond source (none: the steady clock).
    static void SetClockSource(std::function<double()> source) { sSource = std::move(source); }

private:
    static inline std::function<double()> sSource;
};

}  // namespace runtime::utils
