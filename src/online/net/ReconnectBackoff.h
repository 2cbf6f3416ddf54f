#pragma once

#include <cstdint>
#include <optional>

// The delays between reconnect tries: 1 s, then ×1.6 each try with ±20 % jitter from the engine's
// uniform source, never above 30 s. Nine tries get a delay; the tenth gives up. The caller runs
// the delay on the game clock.
class ReconnectBackoff {
public:
    static constexpr double kFirstDelayMs = 1000.0;
    static constexpr double kFactor = 1.6;
    static constexpr double kMaxDelayMs = 30000.0;
    static constexpr std::int32_t kGiveUpTry = 10;

    // The delay before the next try in milliseconds; none once the tries are spent.
    std::optional<double> NextDelay();
    // A connection (and login) is back: the next failure starts from 1 s again.
    void Reset() { mTries = 0; }
    std::int32_t Tries() const { return mTries; }

private:
    std::int32_t mTries = 0;
};
