#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/WarSystem/WarJudge/WarJudge.h"

// ASSAULT: kill the enemy commander within warValue war days (8 ticks each); when time runs out
// with both commanders standing, the battle is a draw.
class WarJudge_Assault : public WarJudge {
public:
    WarJudge_Assault(int warValue, std::shared_ptr<IWarBaseManager> wbManager);

    std::string GetTargetStr() const override;
    // tick / endTick, clamped to 0 .. 1; 0 when there is no time limit to divide by.
    void UpdateWarProgress(std::int64_t tick) override;
    bool JudgeWar(std::int64_t tick) override;

    std::int64_t EndTick() const { return endTick; }

private:
    std::int64_t endTick = 0;
};
