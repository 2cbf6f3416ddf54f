#pragma once

#include <cstdint>
#include <vector>

#include "battle/WarSystem/WarContext.h"

// The battle clock as a test sets it.
class ManualWarClock : public IWarClock {
public:
    std::int64_t CurTick() const override { return tick; }
    float WarTime() const override { return warTime; }
    float ScaledWarDeltaTime() const override { return scaledDeltaTime; }

    std::int64_t tick = 0;
    float warTime = 0.0f;
    float scaledDeltaTime = 0.0f;
};

// The battle controller as a test plays it: its state set by hand, its requests recorded.
class ManualWarControl : public IWarControl {
public:
    bool WarStarted() const override { return started; }
    bool IsPlaying() const override { return playing; }
    bool IsSelectingCohorts() const override { return selectingCohorts; }
    void Pause() override { ++pauses; }
    void SetWarResultType(WarResultType result) override { results.push_back(result); }

    bool started = false;
    bool playing = false;
    bool selectingCohorts = false;
    int pauses = 0;
    std::vector<WarResultType> results;
};
