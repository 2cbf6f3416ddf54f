#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "battle/WarSystem/DataReport.h"

// Checks every battle data file under an assets folder with the battle's own readers, plus what no
// single reader can see:
// - scene records "DB/Scenes/Campaign 1" .. "Campaign 20" (and no other names there), each with
//   its opponent script "DB/AI/" + scene name ("items" naming types with data, "behaviours" an
//   object, and whatever the script check installed through IWarPlayerAI asks of the whole script);
// - troop data "DB/TroopDatas/<TYPE>" of the troop catalogue and the attack pattern, which must
//   exist once any unit data is packaged and must make ranges work (AttackPatternRules) for the
//   longest reach of any unit, bonuses of commanders, formations and terrain included;
// - formation data "DB/Formations/<TYPE>", commander data "DB/WarBase/Datas/<TYPE>", the
//   projectile table "DB/Bullet/BulletDatas" and the spells "DB/Magics/<TYPE>";
// - the terrain table "DB/Environment/Env_Attr", which must exist and be complete: every
//   catalogued troop and commander type and every ENV_MAGIC_* projectile type under every terrain;
// - cross-references: every troop, formation and commander type a scene record or an opponent
//   script names has its data file; a formation's troop types have troop data and match its
//   catalogue entry; a commander's additions name catalogued troop types; every projectile kind a
//   troop, commander or spell names has an entry in the projectile table, and units fire kinds
//   that hurt (NORMAL_SINGLE or SINGLE_GRID);
// - the campaign's rules of each scene record (CampaignRules: star conditions, terrain list);
// - the effect and material tables "DB/Particles" and "DB/WarMat/WarMat" with the materials,
//   textures and templates they name (EffectTablesCheck);
// - whatever the presentation check installed here asks of the templates, icons and art (the
//   presentation's rules live above the battle, which cannot name them).
//
// A partial folder (test fixtures) may leave catalogued types without files. A complete one (the
// game's assets) must hold the data of every catalogued troop, formation, commander and spell
// type, the projectile table with every kind, and the campaign whole: all 20 scene records with
// their 20 opponent scripts, in the campaign's order of kinds (CampaignRules::CheckCampaign).
class BattleDataValidator {
public:
    struct Options {
        bool complete = false;
    };

    struct Result {
        DataReport report;
        // Data files read, for the summary.
        int filesChecked = 0;
    };

    // Adds the presentation's problems for an assets folder (set as the resources folder while it
    // runs) and answers the files it read.
    using PresentationCheck = std::function<int(DataReport& report, bool complete)>;

    BattleDataValidator() = delete;

    // Installed by the presentation for validate-data and the asset check; none by default.
    static void InstallPresentationCheck(PresentationCheck check);

    // Reads through engine::Resources with the assets folder set to assetsFolder for the duration.
    static Result ValidateAssets(const std::filesystem::path& assetsFolder);
    static Result ValidateAssets(const std::filesystem::path& assetsFolder, Options options);

    // The program: "validate-data [--complete] <assets folder>". Problems go to out, one per line,
    // then a summary; usage errors to err. Answers 0 when clean, 1 with problems, 2 on a bad
    // command line.
    static int RunCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};
