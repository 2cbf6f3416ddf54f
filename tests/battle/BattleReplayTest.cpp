/*
 * Plays a battle headlessly to build a record of it, then checks that the record survives saving,
 * loading and replaying, and that altered or malformed records are reported with their place.
 * RecordedReplay takes each run's options from the record itself and writes the run's hashes, and
 * the last play's end, back into it. The first test replays that record through the API and then
 * through battle-run on the same saved file, so the temporary folder must outlive both. The second
 * test plays nothing: it changes one value at a time in a small valid record and hands it to
 * BattleReplay::Read.
 */
#include "battle/Headless/BattleReplay.h"

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/Headless/BattleRunCommandLine.h"
#include "opponent/AI/OpponentAI.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;

// A failed load is a non-fatal failure here, because the ASSERT macros only work in functions that
// return void; the caller then goes on with an empty list.
std::vector<HeadlessCommand> CommittedCommands()
{
    DataReport report;
    const auto commands = HeadlessCommandFile::Load(Campaign1CommandFile().string(), report);
    EXPECT_TRUE(commands.has_value()) << report.ToString();
    return commands.value_or(std::vector<HeadlessCommand>{});
}

// What a window would record: the battle played with the committed commands, restarted at tick
// 60, then played to its result with the commands again. Each play is recorded by its own run.
BattleReplay RecordedReplay()
{
    BattleReplay replay;
    // The C++ standard fixes the output of mt19937 for a given seed, so the table is the same on
    // each platform. The remainder keeps the values within 0 to 1000.
    std::mt19937 draw(7);
    for (int i = 0; i < 100; ++i) replay.randomTable.push_back(static_cast<long long>(draw() % 1001));
    replay.army = "WB_ARMS,TROOP_SWORDSMAN,TROOP_ARCHER";
    replay.magicStock = {3, 0, 0};
    replay.hashEvery = 10;
    const std::vector<HeadlessCommand> all = CommittedCommands();
    std::vector<HeadlessCommand> early;
    for (const HeadlessCommand& command : all) {
        // The bound is inclusive: a command at the very tick of the restart still belongs to the
        // play it ends, while one at tick 61 would come after it.
        if (command.tick <= 60) early.push_back(command);
    }
    // The restart is known beforehand, so this end is written now. The second play gets its end
    // from its run below.
    replay.plays.push_back({early, {BattleReplay::EndKind::RESTART, 60, WarResultType::NONE}, {}});
    replay.plays.push_back({all, {}, {}});
    for (std::size_t i = 0; i < replay.plays.size(); ++i) {
        HeadlessBattle::Options options = replay.PlayOptions(i, TestBattlesAssets(), OpponentAI::ForHeadlessBattle());
        // The last play has no recorded end yet that could limit it, so it gets the default limit
        // and can run on to a result. The restarted play keeps the limit PlayOptions gave it.
        if (i + 1 == replay.plays.size()) options.maxTicks = HeadlessBattle::DEFAULT_MAX_TICKS;
        const HeadlessBattle::Result result = HeadlessBattle(options).Run();
        EXPECT_TRUE(result.opened) << result.error;
        replay.plays[i].hashes = result.hashes;
        if (i + 1 == replay.plays.size())
            replay.plays[i].end = {BattleReplay::EndKind::RESULT, result.ticks, result.result};
    }
    return replay;
}

}  // namespace

// A record written, read back and replayed gives the same hashes and ends; a record whose hash or
// end differs from what the battle plays names where.
TEST(BattleReplayTest, ReplaysWhatWasRecordedAndNamesTheFirstDifference)
{
    const BattleReplay recorded = RecordedReplay();
    ASSERT_EQ(recorded.plays.back().end.kind, BattleReplay::EndKind::RESULT);
    // The kind is set to RESULT whatever the run gave, so it is this check that tells a decided
    // battle from one that ran out of ticks.
    ASSERT_NE(recorded.plays.back().end.result, WarResultType::NONE);

    const TempFolder folder;
    const std::string path = (folder.path() / "replay.json").string();
    ASSERT_TRUE(recorded.Save(path));
    DataReport report;
    const std::optional<BattleReplay> loaded = BattleReplay::Load(path, report);
    ASSERT_TRUE(loaded.has_value()) << report.ToString();
    EXPECT_EQ(loaded->ToJson(), recorded.ToJson());

    const BattleReplay::Replayed replayed = loaded->Replay(TestBattlesAssets(), OpponentAI::ForHeadlessBattle());
    EXPECT_TRUE(replayed.Matches()) << replayed.mismatch;
    ASSERT_EQ(replayed.lines.size(), 2u);
    // With a hash every 10 ticks, a play that ends at tick 60 has six: 10, 20, 30, 40, 50 and 60.
    EXPECT_EQ(replayed.lines[0], "play 1: RESTART at tick 60, 6 hashes match");

    BattleReplay otherHash = recorded;
    // Flipping the lowest bit is sure to change the hash. Index 3 is the fourth hash, taken at
    // tick 40, and plays[1] is named "play 2" because the messages count from one.
    otherHash.plays[1].hashes[3].hash ^= 1;
    const BattleReplay::Replayed hashDiffers = otherHash.Replay(TestBattlesAssets(), OpponentAI::ForHeadlessBattle());
    EXPECT_NE(hashDiffers.mismatch.find("play 2: tick 40: recorded"), std::string::npos) << hashDiffers.mismatch;

    BattleReplay otherEnd = recorded;
    // The hashes are left as they were, so the message names no tick between the play and
    // "recorded", unlike the one above.
    otherEnd.plays[1].end.tick += 1;
    const BattleReplay::Replayed endDiffers = otherEnd.Replay(TestBattlesAssets(), OpponentAI::ForHeadlessBattle());
    EXPECT_NE(endDiffers.mismatch.find("play 2: recorded"), std::string::npos) << endDiffers.mismatch;

    // battle-run --replay: the same check from the command line.
    std::ostringstream out;
    std::ostringstream err;
    const std::string assets = TestBattlesAssets().string();
    const std::vector<std::string_view> args{assets, "--replay", path};
    EXPECT_EQ(BattleRunCommandLine::Run(args, out, err, OpponentAI::ForHeadlessBattle()), 0) << err.str();
    EXPECT_NE(out.str().find("play 2: "), std::string::npos) << out.str();
}

TEST(BattleReplayTest, BrokenRecordsGiveLocatedProblems)
{
    const Json good = Json::parse(R"({"battle": 1, "randomTable": [5, 900], "army": "WB_ARMS",
        "profile": {"curBattle": 0, "magic": [3, 0, 0]}, "hashEvery": 10,
        "plays": [{"commands": [{"tick": 5, "item": 101, "action": "SELECT"}],
                   "end": {"kind": "RESTART", "tick": 60}, "hashes": [[10, "00000000000000ff"]]},
                  {"commands": [], "end": {"kind": "RESULT", "tick": 800, "result": "PLAYER_WIN"}}]})");
    {
        DataReport report;
        // The unchanged record must be accepted first; otherwise a case below could be refused for
        // a fault of the base and not for its own change.
        EXPECT_TRUE(BattleReplay::Read(good, "r", report).has_value()) << report.ToString();
    }
    // The pointer is a JSON pointer into the good record and the value is JSON text, so a string
    // needs its own quotes inside the literal. The problem may be just a part of the reported
    // text.
    struct Case {
        const char* name;
        const char* pointer;
        const char* value;
        const char* problem;
    };
    const Case cases[] = {
        {"battle out of range", "/battle", "21", "r: battle: must be 1 to 20, found 21"},
        {"empty random table", "/randomTable", "[]", "r: randomTable: must hold the battle's random values"},
        {"random value not whole", "/randomTable/1", "1.5", "r: randomTable[1]: must be a whole number"},
        {"magic not three", "/profile/magic", "[1, 2]", "r: profile.magic: must be three counts"},
        {"no plays", "/plays", "[]", "r: plays: must hold at least one play"},
        {"unknown end", "/plays/1/end/kind", "\"WON\"", "r: plays[1].end.kind: must be one of"},
        {"result without outcome", "/plays/1/end/result", "\"NONE\"", "a play that ended with a result needs one"},
        {"quit followed by a play", "/plays/0/end/kind", "\"QUIT\"", "r: plays[0].end: only a restart is followed"},
        {"hash not hex", "/plays/0/hashes/0/1", "\"xyz\"", "r: plays[0].hashes[0]: the hash must be 16 hexadecimal"},
        {"hash not a pair", "/plays/0/hashes/0", "7", "r: plays[0].hashes[0]: must be a [tick,"},
        {"command after the end", "/plays/0/commands/0/tick", "61", "a command at tick 61 comes after the play's end"},
        {"bad command", "/plays/0/commands/0/action", "\"JUMP\"", "r: plays[0]: commands[0].action: must be one of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy, so faults don't add up from one case to the next.
        Json broken = good;
        broken[Json::json_pointer(c.pointer)] = Json::parse(c.value);
        DataReport report;
        EXPECT_FALSE(BattleReplay::Read(broken, "r", report).has_value());
        EXPECT_TRUE(report.Contains(c.problem)) << report.ToString();
    }
}
