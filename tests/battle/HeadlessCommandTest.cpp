/*
 * Checks how a list of battle commands is read from JSON, and that a broken list is refused as a
 * whole with a message naming the place and the rule. Most of the checks pass parsed JSON straight
 * to the reader; the last one goes through the file loader.
 */
#include "battle/Headless/HeadlessCommand.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

TEST(HeadlessCommandTest, ReadsCommandsWithTheirDefaults)
{
    // Two commands may share tick 4, since ticks must only not go back. Without an action a
    // command is a TAP, and the DISMISS and SELECT entries pass without a cell.
    const Json file = Json::parse(R"({"commands": [
        {"tick": 0, "item": 1, "cell": [5, 3]},
        {"tick": 4, "item": 3, "action": "DISMISS"},
        {"tick": 4, "item": 2, "action": "SELECT"}]})");
    DataReport report;
    const auto commands = HeadlessCommandFile::Read(file, "commands.json", report);
    ASSERT_TRUE(commands.has_value()) << report.ToString();
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ((*commands)[0].action, HeadlessCommand::Action::TAP);
    EXPECT_EQ((*commands)[0].cell, WarUtils::WarPos(5, 3));
    EXPECT_EQ((*commands)[1].action, HeadlessCommand::Action::DISMISS);
    EXPECT_EQ((*commands)[1].itemId, 3);
    EXPECT_EQ((*commands)[2].tick, 4);
}

TEST(HeadlessCommandTest, BrokenFilesNameTheCommandAndTheRule)
{
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    // Each expected text is only a part of the message to be found. Commands are counted from
    // zero, so when tick 4 follows tick 5 the message names the later one, commands[1].
    const std::vector<Case> cases = {
        {"not an object", "[]", "commands.json: must be an object"},
        {"no list", "{}", "commands"},
        {"a tap without a cell", R"({"commands": [{"tick": 1, "item": 1}]})", "commands[0].cell"},
        {"a cell that is no pair", R"({"commands": [{"tick": 1, "item": 1, "cell": [1]}]})",
         "commands[0].cell: must be a [row, col] pair, found 1 values"},
        {"an unknown action", R"({"commands": [{"tick": 1, "item": 1, "action": "JUMP", "cell": [0, 0]}]})",
         "commands[0].action: must be one of TAP, SELECT, UNSELECT, DISMISS"},
        {"ticks going back",
         R"({"commands": [{"tick": 5, "item": 1, "cell": [0, 0]}, {"tick": 4, "item": 1, "cell": [0, 0]}]})",
         "commands[1].tick: must not be before the previous command's tick 5, found 4"},
        {"a negative tick", R"({"commands": [{"tick": -1, "item": 1, "cell": [0, 0]}]})",
         "commands[0].tick: must not be negative"},
        {"no item", R"({"commands": [{"tick": 1, "cell": [0, 0]}]})", "commands[0].item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataReport report;
        // A report is made for each case, so a message from an earlier case cannot satisfy this
        // one.
        EXPECT_FALSE(HeadlessCommandFile::Read(Json::parse(c.json), "commands.json", report).has_value());
        EXPECT_TRUE(report.Contains(c.expected)) << report.ToString();
    }
}

TEST(HeadlessCommandTest, AMissingFileIsReported)
{
    DataReport report;
    // The loader gives no value and reports the path itself, so a wrong path can be told from a
    // broken command.
    EXPECT_FALSE(HeadlessCommandFile::Load("/nonexistent/commands.json", report).has_value());
    EXPECT_TRUE(report.Contains("/nonexistent/commands.json: cannot be read"));
}

}  // namespace
