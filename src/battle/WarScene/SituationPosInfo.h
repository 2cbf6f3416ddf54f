#pragma once

#include <cstdint>

#include "battle/WarSystem/WarUtils.h"

// One rectangle of the battlefield's coarse situation grid: its place in the grid and the running
// balance of the units standing in its cells, + each player unit's score, - each opponent unit's.
struct SituationPosInfo {
    WarUtils::WarPos SituationPos;
    std::int32_t Score = 0;
    // Raised when AddScore changes Score, so the battlefield sorts its rectangles only then.
    bool* ScoreChanged = nullptr;

    SituationPosInfo() = default;
    SituationPosInfo(int situationRow, int situationCol) : SituationPos(situationRow, situationCol) {}

    // Saturates instead of overflowing.
    void AddScore(std::int32_t delta);
};
