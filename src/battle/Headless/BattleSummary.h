#pragma once

#include <ostream>

#include "battle/Headless/HeadlessBattle.h"

// What battle-run prints of a played battle, after its trace: the hashes, the result, the ticks,
// kills and command points per side, the set-up random position, refused commands and any error.
class BattleSummary {
public:
    BattleSummary() = delete;

    static void Write(const HeadlessBattle::Result& result, std::ostream& out);
    // The lines of a battle that opened, without the error (battle-run prints that on stderr).
    static void WritePlayed(const HeadlessBattle::Result& result, std::ostream& out);
};
