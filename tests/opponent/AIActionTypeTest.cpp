/*
 * Checks that the name table and the input table can be indexed directly by an action's numeric
 * value, and that script names parse only in the exact spelling of the enum.
 */
#include <gtest/gtest.h>

#include "opponent/AI/AIActionType.h"

namespace {

// Handlers, validation and scripts all index the table by value.
TEST(AIActionTypeTest, TableHoldsEveryActionOnceInValueOrder)
{
    // A fatal check, since the loop indexes both tables up to this count.
    ASSERT_EQ(kAIActionTypeCount, 82);
    for (int value = 0; value < kAIActionTypeCount; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(static_cast<int>(EnumNameTable<AIActionType>::entries[static_cast<std::size_t>(value)].value), value);
        EXPECT_EQ(static_cast<int>(kAIActionInputs[static_cast<std::size_t>(value)].action), value);
    }
}

TEST(AIActionTypeTest, ScriptNamesKeepTheirSpelling)
{
    EXPECT_EQ(ParseEnumName<AIActionType>("WAITING_UNTIL_STARTEGY_DISMISS"),
              AIActionType::WAITING_UNTIL_STARTEGY_DISMISS);
    EXPECT_EQ(ParseEnumName<AIActionType>("STRATEGY_FOLLOW_ANOTHER_STRAEGY"),
              AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY);
    // The regular spellings are unknown names and give no value.
    EXPECT_FALSE(ParseEnumName<AIActionType>("WAITING_UNTIL_STRATEGY_DISMISS"));
    EXPECT_FALSE(ParseEnumName<AIActionType>("STRATEGY_FOLLOW_ANOTHER_STRATEGY"));
}

}  // namespace
