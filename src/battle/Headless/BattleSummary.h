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
    // "stars: N" and which of the three a won battle earned ("stars: 2 (1, 3)"); the golden
    // record of the test battles predates it and leaves it out.
    static void WriteStars(const HeadlessBattle::Result& result, std::ostream& out);
};
