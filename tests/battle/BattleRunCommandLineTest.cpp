#include "battle/Headless/BattleRunCommandLine.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "support/TempFolder.h"

namespace {

TEST(BattleRunCommandLineTest, ExitCodesAndOutput)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::vector<const char*> out;
        const char* err;
    };
    const std::string assets = (BattleTestDataFolder().parent_path().parent_path().parent_path() / "assets").string();
    const std::string commands = (BattleTestDataFolder() / "headless" / "campaign1-commands.json").string();
    TempFolder folder;
    const std::string broken = folder.Write("broken.json", R"({"commands": [{"tick": 1}]})").string();
    const std::string table = folder.Write("table.json", R"({"not": "a list"})").string();
    const std::string notJson = folder.Write("not-json.json", "{\"commands\": [\n  {\"tick\": 1,,}]}").string();
    const std::string hugeEntry = folder.Write("huge.json", "[1, 1e30]").string();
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
        {"out of ticks", {assets, "--max-ticks", "10"}, 1, {"result: NONE", "ticks: 10"}, ""},
        {"the committed battle",
         {assets, "--battle", "1", "--seed", "7", "--commands", commands, "--hash-every", "100"},
         0,
         {"hash 100: ", "result: PLAYER_WIN", "player: kills ", "opponent: kills ", "setup random index: 96"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string_view> args(c.args.begin(), c.args.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(BattleRunCommandLine::Run(args, out, err), c.code) << out.str() << err.str();
        for (const char* text : c.out) EXPECT_NE(out.str().find(text), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}

}  // namespace
