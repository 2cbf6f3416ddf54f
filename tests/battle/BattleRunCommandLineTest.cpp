/*
 * Runs battle-run inside the test process and checks its exit code and what it writes to two
 * string streams. The first test is a table of argument lists: 0 stands for help or a won battle,
 * 2 for a command line that makes no sense, 1 for a refused input or a battle without a result.
 * The second test breaks one thing in a fresh copy of the real DB folder per case, and the third
 * compares the error output with and without --log. Arguments are kept as strings and passed as
 * views, so the strings must live until the run is over.
 */
#include "battle/Headless/BattleRunCommandLine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/BattleTestData.h"
#include "support/BrokenJson.h"
#include "support/TempFolder.h"

namespace {

TEST(BattleRunCommandLineTest, ExitCodesAndOutput)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        // Each of these texts must occur somewhere in the output; their order is not checked.
        std::vector<const char*> out;
        const char* err;
    };
    const std::string assets = TestBattlesAssets().string();
    const std::string commands = (BattleTestDataFolder() / "headless" / "campaign1-commands.json").string();
    TempFolder folder;
    // Valid JSON whose only command lacks its item, so the refusal comes from reading the command
    // and names commands[0].item.
    const std::string broken = folder.Write("broken.json", R"({"commands": [{"tick": 1}]})").string();
    // Also valid JSON, but an object where the random table must be an array.
    const std::string table = folder.Write("table.json", R"({"not": "a list"})").string();
    const std::string notJson = folder.Write("not-json.json", "{\"commands\": [\n  {\"tick\": 1,,}]}").string();
    // The number is well-formed JSON, so parsing succeeds and the entry is refused for its size,
    // under its index 1.
    const std::string hugeEntry = folder.Write("huge.json", "[1, 1e30]").string();
    // The option limits are those of 32-bit numbers: 4294967295 is the largest unsigned value and
    // 2147483647 the largest signed one. The seed of 20 digits is too large even for 64 bits, so
    // it must be reported as out of range and not wrap round to some valid seed. On the campaign
    // road, battle 4 has 3 stars, one short of the 4 that unlock the archers, and battle 2 has
    // progress 1, which is too little for two formations.
    const std::vector<Case> cases = {
        {"help", {"--help"}, 0, {"usage: battle-run"}, ""},
        {"no folder", {}, 2, {}, "no assets folder given"},
        {"not a folder", {assets + "/DB/README.md"}, 2, {}, "is not a folder"},
        {"a battle out of range", {assets, "--battle", "21"}, 2, {}, "--battle must be 1 to 20"},
        {"an unknown option", {assets, "--fast"}, 2, {}, "unknown option --fast"},
        {"a short spell stock", {assets, "--magic", "1,2"}, 2, {}, "--magic must be three counts"},
        {"a broken command file", {assets, "--commands", broken}, 1, {}, "commands[0].item"},
        {"a folder as the command file", {assets, "--commands", folder.path().string()}, 1, {}, "cannot be read"},
        {"a folder as the random table",
         {assets, "--random-table", folder.path().string()},
         1,
         {},
         "cannot be read: it is a folder"},
        {"a random table entry past any number",
         {assets, "--random-table", hugeEntry},
         1,
         {},
         "[1]: 1e+30 is out of range"},
        {"a command file that is not JSON",
         {assets, "--commands", notJson},
         1,
         {},
         "is not valid JSON: [json.exception.parse_error.101] parse error at line 2, column 14"},
        {"a seed of 20 digits",
         {assets, "--seed", "99999999999999999999"},
         2,
         {},
         "--seed must be 0 to 4294967295; 99999999999999999999 is out of range"},
        {"a negative tick limit",
         {assets, "--max-ticks", "-1"},
         2,
         {},
         "--max-ticks must be 0 or more; -1 is out of range"},
        {"a spell count that is no number",
         {assets, "--magic", "1,x,2"},
         2,
         {},
         "--magic needs a whole number of 0 to 2147483647, not \"x\""},
        {"a random table that is no list", {assets, "--random-table", table}, 1, {}, "must be a JSON array"},
        {"out of ticks", {assets, "--max-ticks", "10"}, 1, {"result: NONE", "ticks: 10"}, "no result after 10 ticks"},
        // Within 200 days, but its 40 losses miss the third star.
        {"the committed battle",
         {assets, "--battle", "1", "--seed", "7", "--commands", commands, "--hash-every", "100"},
         0,
         {"hash 100: ", "result: PLAYER_WIN", "player: kills ", "opponent: kills ", "setup random index: 96",
          "stars: 2 (1, 2)"},
         ""},
        {"no stars without a win", {assets, "--max-ticks", "10"}, 1, {"ticks: 10", "\nstars: 0\n"}, ""},
        // The campaign road: progress and stars N-1, the army checked against them.
        {"the road's battle 1 with the default army",
         {assets, "--campaign", "1", "--seed", "7", "--max-ticks", "20"},
         1,
         {"ticks: 20"},
         "no result after 20 ticks"},
        {"archers before their stars",
         {assets, "--campaign", "4", "--army", "WB_ARMS,TROOP_ARCHER"},
         1,
         {},
         "the army \"WB_ARMS,TROOP_ARCHER\" cannot be fielded in battle 4: \"TROOP_ARCHER\" is unlocked at 4 stars; "
         "the campaign road has 3 there"},
        {"the runner's old default army",
         {assets, "--campaign", "20", "--army", "WB_ARMS,TROOP_SWORDSMAN,TROOP_ARCHER"},
         1,
         {},
         "\"TROOP_SWORDSMAN\" is unlocked at 42 stars"},
        {"two formations at progress 1",
         {assets, "--campaign", "2", "--army",
          "WB_ARMS,TROOP_CAVALRY,FORMATION_THREE_LINES_CAVALRY,FORMATION_THREE_LINES_CAVALRY"},
         1,
         {},
         "progress 1 opens 1 and 1"},
        {"the road sets the progress",
         {assets, "--campaign", "3", "--profile-battle", "5"},
         2,
         {},
         "--campaign sets the progress; leave out --profile-battle"},
        {"a campaign battle out of range", {assets, "--campaign", "0"}, 2, {}, "--campaign must be 1 to 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string_view> args(c.args.begin(), c.args.end());
        std::ostringstream out;
        std::ostringstream err;
        // Both streams are printed on a failure, since a wrong exit code is mostly explained by
        // the text that came with it.
        EXPECT_EQ(BattleRunCommandLine::Run(args, out, err), c.code) << out.str() << err.str();
        for (const char* text : c.out) EXPECT_NE(out.str().find(text), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}

// Broken data never plays to a result: each fault refuses or stops the battle with exit 1, the
// loader's line (file and key) and the reason on err, and nothing but a played battle's summary on out.
TEST(BattleRunCommandLineTest, BrokenDataRefusesTheBattleWithTheLoadersLines)
{
    using Json = nlohmann::ordered_json;
    // The real data is only read here. Each case works on its own copy, so the edits don't reach
    // the assets folder.
    const std::filesystem::path realDb = TestBattlesAssets() / "DB";
    const std::string commands = (BattleTestDataFolder() / "headless" / "campaign1-commands.json").string();
    // Reads the whole file, lets the caller change the parsed JSON and writes it back to the same
    // path. The ordered JSON type keeps the keys in their order, so apart from spacing only the
    // change differs. The input is closed before the file is opened again with trunc, which
    // empties it.
    const auto edit = [](const std::filesystem::path& file, const std::function<void(Json&)>& change) {
        std::ifstream in(file, std::ios::binary);
        Json json = Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        in.close();
        change(json);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << json.dump(2);
    };
    // breakIt gets the DB folder of the case's copy and may change, remove or replace what it
    // likes there. All texts in err must be found, so a case can ask for both the loader's line
    // and the reason battle-run gives.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& db)> breakIt;
        std::vector<const char*> err;
        // Stopped during play, so the summary of the ticks played is printed.
        bool played = false;
    };
    // Most cases fail while the battle is being opened. The last one opens and fails later, which
    // is why it alone sets played.
    const std::vector<Case> cases = {
        {"a truncated troop file",
         [](const auto& db) { std::filesystem::resize_file(db / "TroopDatas/ARCHER.json", 100); },
         {"E DB/TroopDatas/ARCHER: is not valid JSON: [json.exception.parse_error",
          "battle-run: the battle does not open: its data has 1 error"}},
        {"a troop file nested past any stack",
         [](const auto& db) {
             // Takes the first of the shared broken texts and expects the message about nesting
             // deeper than 256 levels, so this case depends on that text staying at the front of
             // the list.
             std::ofstream(db / "TroopDatas/ARCHER.json", std::ios::binary | std::ios::trunc)
                 << BrokenJsonTexts().front().text;
         },
         {"E DB/TroopDatas/ARCHER: is not valid JSON: parse error at line 1, column 262: nesting deeper than 256 "
          "levels",
          "battle-run: the battle does not open"}},
        {"an attack pattern two billion cells wide",
         [&](const auto& db) { edit(db / "TroopDatas/AttackMap.json", [](Json& j) { j["cols"] = 2000000000; }); },
         {"E DB/TroopDatas/AttackMap: cols: must be at most 1024 (the longest battlefield side), found 2000000000",
          "battle-run: the battle does not open"}},
        {"no terrain table",
         [](const auto& db) { std::filesystem::remove(db / "Environment/Env_Attr.json"); },
         {"E DB/Environment/Env_Attr: is missing; the terrain table is required", "its data has 1 error"}},
        {"a folder in place of the projectile table",
         [](const auto& db) {
             // The file has to go first, because a directory cannot be created under a name that a
             // file still holds.
             std::filesystem::remove(db / "Bullet/BulletDatas.json");
             std::filesystem::create_directory(db / "Bullet/BulletDatas.json");
         },
         {"E DB/Bullet/BulletDatas: is not a file", "battle-run: the battle does not open"}},
        {"no scene record",
         [](const auto& db) { std::filesystem::remove(db / "Scenes/Campaign 1.json"); },
         {"battle-run: the battle does not open: its scene record \"DB/Scenes/Campaign 1\" is missing"}},
        {"a scene record that is not JSON",
         [](const auto& db) { std::ofstream(db / "Scenes/Campaign 1.json", std::ios::trunc) << "{"; },
         {"its scene record \"DB/Scenes/Campaign 1\" is not valid JSON: [json.exception.parse_error"}},
        {"a scene record without its troops",
         [&](const auto& db) { edit(db / "Scenes/Campaign 1.json", [](Json& j) { j.erase("troops"); }); },
         {"E DB/Scenes/Campaign 1: troops: is required", "is refused (1 problem); battle 1 cannot be opened",
          "its scene record \"DB/Scenes/Campaign 1\" is refused: troops: is required"}},
        {"an empty assets folder",
         [](const auto& db) { std::filesystem::remove_all(db); },
         {"its scene record \"DB/Scenes/Campaign 1\" is missing"}},
        // Archers first stand in a forest some way into the committed battle.
        {"a terrain without the archers' effect",
         [&](const auto& db) {
             edit(db / "Environment/Env_Attr.json", [](Json& j) {
                 // Each forest rule stays in place and only loses ARCHER from its list of troop
                 // types, so the table still loads and the gap shows when an archer needs the
                 // effect. std::remove merely moves the kept entries to the front; erase then cuts
                 // off the rest.
                 for (Json& rule : j["FOREST"]["attrAdd_T"]) {
                     Json& types = rule["troopType"];
                     types.erase(std::remove(types.begin(), types.end(), "ARCHER"), types.end());
                 }
             });
         },
         {"E DB/Environment/Env_Attr: FOREST.attrAdd_T: has no effect for the unit type ARCHER",
          "battle-run: the battle stopped at tick "},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case keeps one fault from reaching the next. It is deleted at the end
        // of the loop body, after the run and its checks.
        TempFolder folder;
        std::filesystem::copy(realDb, folder.path() / "DB", std::filesystem::copy_options::recursive);
        c.breakIt(folder.path() / "DB");
        // The same seed and commands win the battle in the test above, so a run that stops here
        // does so because of the broken data.
        const std::vector<std::string> args = {folder.path().string(), "--seed", "7", "--commands", commands};
        const std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(BattleRunCommandLine::Run(views, out, err), 1) << out.str() << err.str();
        for (const char* text : c.err) EXPECT_NE(err.str().find(text), std::string::npos) << err.str();
        // The program's name starts the messages on err, so finding it in out would mean that a
        // refusal went to the wrong stream.
        EXPECT_EQ(out.str().find("battle-run"), std::string::npos) << out.str();
        // Compares positions. For a battle stopped in play, the first "result: " has to be the
        // start of "result: NONE"; for a refused one both sides are npos, so no result may be
        // printed.
        EXPECT_EQ(out.str().find("result: "), c.played ? out.str().find("result: NONE") : std::string::npos)
            << out.str();
    }
}

// --log shows the whole log on err, the loaders' errors once among it.
TEST(BattleRunCommandLineTest, TheLogSwitchShowsTheRestOfTheLog)
{
    TempFolder folder;
    std::filesystem::copy(BattleTestDataFolder().parent_path().parent_path().parent_path() / "assets" / "DB",
                          folder.path() / "DB", std::filesystem::copy_options::recursive);
    // The terrain table is required, so its absence alone refuses the battle and gives the error
    // line looked for below.
    std::filesystem::remove(folder.path() / "DB/Environment/Env_Attr.json");
    // This scene is not the one being opened, so its absence gives just a warning, the line that
    // tells the two runs apart.
    std::filesystem::remove(folder.path() / "DB/Scenes/Campaign 4.json");
    const std::string missing = "E DB/Environment/Env_Attr: is missing";
    // Both runs use the same damaged folder and differ only in the switch.
    for (const bool withLog : {false, true}) {
        SCOPED_TRACE(withLog ? "with --log" : "without");
        std::vector<std::string> args = {folder.path().string()};
        if (withLog) args.emplace_back("--log");
        // The views are taken after the last emplace_back. Growing the vector can move its
        // strings, and a view of a short string would then point to memory that is gone.
        const std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(BattleRunCommandLine::Run(views, out, err), 1);
        const std::string text = err.str();
        const std::size_t first = text.find(missing);
        // A fatal check, because the next search goes on from this position.
        ASSERT_NE(first, std::string::npos) << text;
        // Starts one character past the first find, so a second copy of the line fails the test.
        // With --log this checks that the error is not shown once in the log and again with the
        // refusal.
        EXPECT_EQ(text.find(missing, first + 1), std::string::npos) << text;
        // A warning of the loaders is part of the log, not of the refusal.
        EXPECT_EQ(text.find("W WarSceneManager: \"DB/Scenes/Campaign 4\" is missing") != std::string::npos, withLog)
            << text;
    }
}

}  // namespace
