// The self-test's own checks, proven on a fixture: the first test battle (TestBattlesAssets) with
// committed data in the campaign's layout (fixture/battle1), which meets every check.
#include <string>

#include <gtest/gtest.h>

#include "CampaignSelfTest.h"
#include "battle/Headless/GoldenBattles.h"
#include "support/TempFolder.h"
#include "support/TestBattles.h"

namespace {

using namespace CampaignSelfTest;

std::filesystem::path FixtureDir()
{
    return std::filesystem::path(VELDORAN_SOURCE_DIR) / "tests" / "campaign" / "fixture" / "battle1";
}

// A function that returns a value cannot use ASSERT_TRUE, so a failed read is reported here and
// the caller goes on with an empty BattleData.
BattleData FixtureData()
{
    std::string problem;
    auto data = ReadBattleData(FixtureDir(), problem);
    EXPECT_TRUE(data) << problem;
    return data.value_or(BattleData{});
}

TEST(CampaignHarnessTest, TheFixtureBattlePassesEveryCheckAndRecordsItsRows)
{
    const Verdict verdict = CheckBattle(TestBattlesAssets(), 1, FixtureData());
    EXPECT_TRUE(verdict.failures.empty()) << ::testing::PrintToString(verdict.failures);
    // Each table gives a scripted and an idle run, so four tables make eight. This must be an
    // ASSERT, since front() and back() below are undefined on an empty vector.
    ASSERT_EQ(verdict.runs.size(), 2u * TABLE_COUNT);
    EXPECT_EQ(verdict.runs.front().header, "== campaign battle 1, table 1, scripted");
    EXPECT_EQ(verdict.runs.back().header, "== campaign battle 1, table 4, idle");
    const std::string rows = GoldenRows(verdict.runs);
    // The text stops right after "ticks: ", which pins the order of the lines but leaves the
    // number of ticks free to change.
    EXPECT_NE(rows.find("== campaign battle 1, table 1, scripted\nresult: PLAYER_WIN\nticks: "), std::string::npos)
        << rows;
    EXPECT_NE(rows.find("stars: 3 (1, 2, 3)\nkills: player "), std::string::npos) << rows;
    // The rows hold battle 1 alone, so its section is the whole text, while battle 10 gets an
    // empty one although its number also starts with 1.
    EXPECT_EQ(GoldenBattles::Section(rows, GoldenPrefix(1)), rows);
    EXPECT_EQ(GoldenBattles::Section(rows, GoldenPrefix(10)), "");
}

TEST(CampaignHarnessTest, BrokenOrIncompleteDataNamesTheFile)
{
    struct Case {
        const char* name;
        const char* file;
        const char* text;  // null: the file is removed
        // A part of the problem text, not all of it; for the malformed command it is the entry's
        // index, "commands[0]", instead of the file name.
        const char* expected;
    };
    // Each case spoils one file of an otherwise complete copy, so the problem reported can only
    // come from that file.
    const Case cases[] = {
        {"no army", "army.txt", nullptr, "army.txt: "},
        {"an army of two lines", "army.txt", "WB_ARMS\nTROOP_CAVALRY\n", "army.txt: must be one line"},
        {"an empty army", "army.txt", "\n", "army.txt: must be one line"},
        {"no commands", "commands.json", nullptr, "commands.json"},
        {"commands that are no command file", "commands.json", R"({"commands": [{"tick": 1}]})", "commands[0]"},
        {"a further table missing", "table-3.json", nullptr, "table-3.json: "},
        {"a table that is no list", "table-2.json", R"({"not": "a list"})", "table-2.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's damage out of the next and leaves the
        // committed fixture untouched.
        TempFolder folder;
        std::filesystem::copy(FixtureDir(), folder.path(), std::filesystem::copy_options::recursive);
        if (c.text == nullptr)
            std::filesystem::remove(folder.path() / c.file);
        else
            folder.Write(c.file, c.text);
        std::string problem;
        EXPECT_FALSE(ReadBattleData(folder.path(), problem));
        EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
}

// Each check catches the fault it is there for (one table each, to keep the runs few).
TEST(CampaignHarnessTest, EachCheckReportsItsFault)
{
    const BattleData fixture = FixtureData();
    struct Case {
        const char* name;
        int battle;
        std::function<void(BattleData&)> change;
        // Every text must turn up somewhere in the failures; other failures beside them are
        // accepted.
        std::vector<const char*> expected;
    };
    // The last case changes no data: running battle 1's commands and tables as battle 3 is itself
    // the fault.
    const std::vector<Case> cases = {
        {"an army the road does not give battle 1",
         1,
         [](BattleData& d) { d.army = "WB_ARMS,TROOP_ARCHER"; },
         {"the army \"WB_ARMS,TROOP_ARCHER\" cannot be fielded in battle 1"}},
        {"a scripted player that does nothing",
         1,
         [](BattleData& d) { d.commands.clear(); },
         {"table 1, scripted: the scripted player did not win: OPPONENT_WIN", "earned 0 stars, not 3"}},
        {"commands for a card the army lacks",
         1,
         [](BattleData& d) {
             HeadlessCommand command;
             command.tick = 3;
             command.itemId = 2;
             command.cell = {5, 3};
             // Inserting at begin() + 1 needs at least one command in the fixture. The one added
             // command gives the count in "1 commands were refused".
             d.commands.insert(d.commands.begin() + 1, command);
         },
         {"table 1, scripted: 1 commands were refused"}},
        {"a battle 3 of other ticks and an opponent the idle player does not lose to in time",
         3,
         [](BattleData&) {},
         {"table 1, scripted: the scripted player did not win"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, so cutting the tables and applying the change leave the shared fixture
        // whole for the next case.
        BattleData data = fixture;
        data.tables.resize(1);
        c.change(data);
        const Verdict verdict = CheckBattle(TestBattlesAssets(), c.battle, data);
        std::string found;
        // Joined into one string, so an expected text may match any failure in any order, and a
        // mismatch prints them all.
        for (const std::string& failure : verdict.failures) found += failure + "\n";
        for (const char* text : c.expected) EXPECT_NE(found.find(text), std::string::npos) << found;
    }
}

}  // namespace
