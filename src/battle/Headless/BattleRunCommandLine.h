#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "battle/Headless/HeadlessBattle.h"

// The program "battle-run": one campaign battle headless from set-up to result (HeadlessBattle).
//
//     battle-run <assets folder> [--battle N | --campaign N] [--seed S | --random-table FILE] [--army TEXT]
//                [--profile-battle N] [--magic FIRE,HEAL,ROCK] [--commands FILE] [--hash-every N]
//                [--max-ticks N] [--trace] [--log] [--rewrite-golden FILE]
//     battle-run <assets folder> --replay FILE [--log]
//
// --battle is the campaign battle number 1 to 20 (default 1); --campaign N the same battle with the
// progress, stars and army checks of the campaign road (CampaignRoad); --random-table a JSON array of the
// stream's values 0..1000; --army the saved army text ("WB_ARMS,TROOP_SWORDSMAN,..."); --magic the
// spell stock. Prints the result, the ticks, kills and command points per side, the hashes and,
// with --trace, what every unit did. An error line of the log (a loader's, with file and key)
// refuses or stops the battle; those lines and the reason go to err, and --log sends the whole
// log there as it is written. Answers 0 when the battle ended with a result, 1 when it could not
// be played, logged an error or ran out of ticks, 2 on a bad command line.
// --rewrite-golden: see GoldenBattles. --replay: see BattleReplay.
class BattleRunCommandLine {
public:
    BattleRunCommandLine() = delete;

    // opponent: the computer opponent the battles play against (see HeadlessBattle::Opponent).
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                   const HeadlessBattle::Opponent& opponent = {});
};
