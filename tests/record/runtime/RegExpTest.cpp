/*
 * Checks the wrapper around cached regular expressions: matching, the groups of the first match,
 * and patterns that give no expression.
 */
#include "record/runtime/RegExp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../RecordLog.h"

using runtime::utils::RegExp;

namespace {

using Texts = std::vector<std::string>;

TEST(RegExpTest, TakesTheCachedExpressionAndIgnoresFlags)
{
    const RegExp plain("([a-z]+)(\\d+)");
    const RegExp flagged("([a-z]+)(\\d+)", "gi");
    ASSERT_NE(plain.Value(), nullptr);
    EXPECT_EQ(plain.Value(), RegexUtil::Get("([a-z]+)(\\d+)"));
    // The same pattern yields the same cached object, whatever flags are passed.
    EXPECT_EQ(flagged.Value(), plain.Value());
    EXPECT_FALSE(flagged.test("ABC12")) << "flags must not make the match case-blind";
}

TEST(RegExpTest, ExecToListGivesTheFirstMatchGroups)
{
    const RegExp re("([a-z])(\\d+)");
    EXPECT_EQ(re.execToList("a12b"), (Texts{"a12", "a", "12"}));
    // Only the first match is returned; y2 is left out.
    EXPECT_EQ(re.execToList("x1 y2"), (Texts{"x1", "x", "1"}));
    // No match gives no list at all, which differs from an empty list.
    EXPECT_EQ(re.execToList(""), std::nullopt);
    EXPECT_EQ(re.execToList("no digits"), std::nullopt);
    // A group that took no part yields an empty text, so later groups keep their positions.
    EXPECT_EQ(RegExp("(a)|(b)").execToList("b"), (Texts{"b", "", "b"}));
}

TEST(RegExpTest, TestFindsAMatchAnywhere)
{
    const RegExp re("\\d{3}");
    struct Case {
        const char* name;
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"inside", "ab123cd", true},
        {"too short", "ab12cd", false},
        {"empty text", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(re.test(c.text), c.expected);
    }
}

TEST(RegExpTest, EmptyOrInvalidPatternNeverMatches)
{
    RecordLog log;
    const RegExp empty("");
    EXPECT_EQ(empty.Value(), nullptr);
    EXPECT_FALSE(empty.test("anything"));
    EXPECT_EQ(empty.execToList("anything"), std::nullopt);
    // The group is never closed, so the pattern does not compile; the error is logged and the
    // pointer stays null.
    const RegExp invalid("(open");
    EXPECT_EQ(invalid.Value(), nullptr);
    EXPECT_FALSE(invalid.test("(open"));
    EXPECT_TRUE(log.Contains("Invalid regex:(open error:")) << log.Dump();
}

TEST(RegExpTest, LongTextDoesNotOverflow)
{
    // With 204800 letters and no b to end on, a matcher that recursed for each character could
    // exhaust the stack.
    const std::string text(200 * 1024, 'a');
    const RegExp re("(a+)b");
    EXPECT_FALSE(re.test(text));
    EXPECT_TRUE(RegExp("a+$").test(text));
}

}  // namespace
