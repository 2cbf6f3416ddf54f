#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "battle/WarSystem/DataReport.h"

// Checks every battle data file under an assets folder with the battle's own readers, plus what no
// single reader can see:
// - scene records "DB/Scenes/Campaign 1" .. "Campaign 20" (and no other names there);
// - troop data "DB/TroopDatas/<TYPE>" of the troop catalogue and the attack-map template, which
//   must exist once any unit data is packaged;
// - formation data "DB/Formations/<TYPE>" and commander data "DB/WarBase/Datas/<TYPE>";
// - the terrain table "DB/Environment/Env_Attr", which must exist and be complete: every
//   catalogued troop and commander type and every ENV_MAGIC_* projectile type under every terrain;
// - cross-references: every troop, formation and commander type a scene record names has its data
//   file; a formation's troop types have troop data and match its catalogue entry.
// Records that later issues package are checked the moment they appear; a missing one is no problem.
class BattleDataValidator {
public:
    struct Result {
        DataReport report;
        // Data files read, for the summary.
        int filesChecked = 0;
    };

    BattleDataValidator() = delete;

    // Reads through engine::Resources with the assets folder set to assetsFolder for the duration.
    static Result ValidateAssets(const std::filesystem::path& assetsFolder);

    // The program: "validate-data <assets folder>". Problems go to out, one per line, then a
    // summary; usage errors to err. Answers 0 when clean, 1 with problems, 2 on a bad command line.
    static int RunCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};
