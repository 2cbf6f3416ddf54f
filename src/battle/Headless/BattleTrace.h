#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarUtils.h"

// What each unit did in a tick, for the runner's --trace: units entering, moving, being hurt or
// healed, joining or leaving a formation and leaving the battle, found by comparing the units
// after each tick with the tick before. Reads the real managers; allocates freely (tracing only).
class BattleTrace {
public:
    // One line per change since the last call, each starting with "tick <n>: ".
    void Capture(std::int64_t tick, std::vector<std::string>& lines);
    // Forget the last state (a restarted battle starts from nothing).
    void Clear() { mUnits.clear(); }

private:
    struct Unit {
        std::string name;
        WarUtils::WarPos pos;
        std::int32_t live = 0;
        std::int32_t strategyId = -1;
    };

    std::map<std::int32_t, Unit> mUnits;
};
