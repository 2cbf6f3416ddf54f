/*
 * Exercises the regular expression helpers: fetching expressions by pattern, matching, listing,
 * splitting and replacing. Calls take pattern text or an expression from Get, and a null
 * expression from a bad pattern counts as one that does not match. Logged lines are part of the
 * expected result, so tests that compare them create a RecordLog before the first call. A fixture
 * with texts of about 200 KB checks that long inputs are handled too.
 */
#include "record/RegexUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DataBase.h"
#include "record/SArray.h"

namespace {

using Texts = std::vector<std::string>;

TEST(RegexUtilTest, GetCachesEachPatternOnce)
{
    RecordLog log;
    // An empty pattern gives null in silence, unlike one that fails to compile; the count of 0
    // below covers this call too.
    EXPECT_EQ(RegexUtil::Get(""), nullptr);
    const auto first = RegexUtil::Get("a(b)c");
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(RegexUtil::Get("a(b)c"), first);
    EXPECT_EQ(log.Count(), 0);
    const auto mail = RegexUtil::Get("\\w+@\\w+");
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(RegexUtil::test(mail, "me@home"));
    // The expression is usable and matches, yet one line is logged for it. A logged line therefore
    // does not imply a null expression.
    EXPECT_EQ(log.Lines(), Texts{"Invalid pattern"});
}

TEST(RegexUtilTest, AnInvalidPatternLogsAndNeverMatches)
{
    RecordLog log;
    EXPECT_EQ(RegexUtil::Get("(unclosed"), nullptr);
    ASSERT_EQ(log.Count(), 1);
    EXPECT_TRUE(log.Contains("Invalid regex:(unclosed error:")) << log.Dump();
    // Without a usable expression the helpers below give their neutral answer: no match, false,
    // -1, no list, the unchanged text, or the whole text as a single part.
    EXPECT_FALSE(RegexUtil::match("unclosed", "(unclosed").has_value());
    EXPECT_FALSE(RegexUtil::test(RegexUtil::Get("[z-a]"), "abc"));
    EXPECT_EQ(RegexUtil::search("abc", "*"), -1);
    EXPECT_EQ(RegexUtil::matchToArr("abc", "(?<"), std::nullopt);
    EXPECT_EQ(RegexUtil::replaceLiteral("abc", RegexUtil::Get("("), "x"), "abc");
    EXPECT_EQ(RegexUtil::split("a,b", RegexUtil::Get("(")), Texts{"a,b"});
}

TEST(RegexUtilTest, MatchGivesGroupsAndUtf16Positions)
{
    const auto found = RegexUtil::match("中文 key=42", "(\\w+)=(\\d+)");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->groups, (Texts{"key=42", "key", "42"}));
    // Counted in UTF-16 units: two Chinese letters and a space make 3, while the same prefix is 7
    // bytes of UTF-8.
    EXPECT_EQ(found->Index, 3);
    EXPECT_EQ(found->Length, 6);
    // With Unicode properties, Chinese letters are word characters.
    EXPECT_EQ(RegexUtil::matchTo("价格:100", "^(\\w+)"), Texts({"价格", "价格"}));
    EXPECT_EQ(RegexUtil::matchTo("xyz", "a(b)?"), std::nullopt);
    // A group that took no part in the match is kept as an empty text, so the groups after it
    // would keep their numbers.
    EXPECT_EQ(RegexUtil::matchTo("ac", "a(b)?c"), (Texts{"ac", ""}));
    // An empty input gives no match, even though a* could match the empty text.
    EXPECT_EQ(RegexUtil::matchTo("", "a*"), std::nullopt);
    const std::vector<std::string> patterns{"\\d+", "[a-z]+"};
    // The patterns are alternatives: the first finds no digit in abc, so the second supplies the
    // match.
    EXPECT_EQ(RegexUtil::match("abc", patterns)->Value(), "abc");
    // The answer tells found from not found: world begins at offset 6 and the result is still 0.
    EXPECT_EQ(RegexUtil::search("hello world", "world"), 0);
    EXPECT_EQ(RegexUtil::search("hello", "world"), -1);
}

TEST(RegexUtilTest, MatchToArrListsEveryMatchOrNone)
{
    const auto all = RegexUtil::matchToArr("a1b22c333", "(\\d)\\d*");
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 3u);
    // Entry 0 of arr is the whole match and the groups follow, so 22 comes with its first digit.
    EXPECT_EQ((*all)[1].arr, (Texts{"22", "2"}));
    EXPECT_EQ(RegexUtil::matchToArr("abc", "\\d"), std::nullopt);
    // Empty matches advance one character, so each position is tried once.
    EXPECT_EQ(RegexUtil::execToList("x*", "ab")->size(), 3u);
    // Two characters give three positions, 0, 1 and the end. Stepping by bytes would give seven
    // here.
    EXPECT_EQ(RegexUtil::execToList("x*", "中文")->size(), 3u);
}

TEST(RegexUtilTest, TestOfARecordUsesItsText)
{
    const auto digits = RegexUtil::Get("\\d+");
    EXPECT_TRUE(RegexUtil::test(digits, DataBase::Parse(12)));
    // An array answers false although its printed form holds a digit, and a null record answers
    // false as well.
    EXPECT_FALSE(RegexUtil::test(digits, DataRef(SArray::parse("[1]"))));
    EXPECT_FALSE(RegexUtil::test(digits, DataRef()));
    EXPECT_FALSE(RegexUtil::test(digits, DataBase::Parse("")));
    EXPECT_FALSE(RegexUtil::test("", std::vector<RegexUtil::Expression>{digits}));
    // One matching expression is enough: y is not in x1, but the digit is.
    EXPECT_TRUE(RegexUtil::test("x1", std::vector<RegexUtil::Expression>{RegexUtil::Get("y"), digits}));
}

TEST(RegexUtilTest, SplitUsesTheFirstMatchedText)
{
    RecordLog log;
    EXPECT_EQ(RegexUtil::split("a,b,,c", RegexUtil::Get("[,;]")), (Texts{"a", "b", "", "c"}));
    EXPECT_EQ(RegexUtil::split("abc", RegexUtil::Get(",")), Texts{"abc"});
    // This separator is three bytes long but a single character, so it is accepted without a log
    // line.
    EXPECT_EQ(RegexUtil::split("甲、乙", RegexUtil::Get("、")), (Texts{"甲", "乙"}));
    EXPECT_EQ(log.Count(), 0);
    // The first match is --, longer than one character, which is logged. The text is then cut at
    // each single -, so the pair leaves an empty part between a and b.
    EXPECT_EQ(RegexUtil::split("a--b-c", RegexUtil::Get("-+")), (Texts{"a", "", "b", "c"}));
    EXPECT_EQ(log.Lines(), Texts{"Invalid sign:--"});
}

TEST(RegexUtilTest, ReplaceForms)
{
    RecordLog log;
    EXPECT_EQ(RegexUtil::replaceLiteral("a1b22", RegexUtil::Get("\\d"), "X"), "aXbXX");
    // Here $1 is inserted as it stands, while replace in the next check expands it to the group.
    EXPECT_EQ(RegexUtil::replaceLiteral("a1b", RegexUtil::Get("(\\d)"), "$1"), "a$1b");
    EXPECT_EQ(RegexUtil::replace("a1b22", RegexUtil::Get("(\\d)"), "<$1>"), "a<1>b<2><2>");
    EXPECT_EQ(RegexUtil::replace("abc", RegexUtil::Get("\\d"), "X"), "abc");
    const auto upper = [](const std::string& group) { return "[" + group + "]"; };
    EXPECT_EQ(RegexUtil::replace("{a} and {b}", RegexUtil::Get("\\{(\\w)\\}"), RegexUtil::Replacer1(upper)),
              "[a] and [b]");
    const auto four = [](const std::string& a, const std::string& group, const std::string& c, const std::string& d) {
        return a + group + group + c + d;
    };
    // The match =1 turns into 11, the group twice, so the other three arguments arrive empty here.
    EXPECT_EQ(RegexUtil::replace("x=1;y=2", "=(\\d)", RegexUtil::Replacer4(four)), "x11;y22");
    EXPECT_EQ(log.Count(), 0) << log.Dump();

    // Without a group 1 the function gets "" and each match logs once.
    int calls = 0;
    const auto counted = [&calls](const std::string& group) {
        ++calls;
        return group;
    };
    // The empty group that the function receives is also what it returns, so the digits vanish
    // from the text.
    EXPECT_EQ(RegexUtil::replace("a1b2", RegexUtil::Get("\\d"), RegexUtil::Replacer1(counted)), "ab");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Lines(), (Texts{"Invalid index:1 arr:1", "Invalid index:1 arr:1"}));
}

TEST(RegexUtilTest, LiteralReplacesSkipEmptyMatches)
{
    RecordLog log;
    const auto optionalDigits = RegexUtil::Get("(\\d*)");
    // On a1b the pattern also matches empty text before a, before b and at the end. Only the match
    // 1 is replaced; otherwise extra signs would appear around the letters.
    EXPECT_EQ(RegexUtil::replaceLiteral("a1b", optionalDigits, "#"), "a#b");
    const auto echo = [](const std::string& group) { return "<" + group + ">"; };
    EXPECT_EQ(RegexUtil::replace("a1b", optionalDigits, RegexUtil::Replacer1(echo)), "a<1>b");
    const auto four = [](const std::string&, const std::string& group, const std::string&, const std::string&) {
        return "(" + group + ")";
    };
    EXPECT_EQ(RegexUtil::replace("a1b", "(\\d*)", RegexUtil::Replacer4(four)), "a(1)b");
    EXPECT_EQ(RegexUtil::replaceIml("abc", RegexInfo({"", ""}), RegexUtil::Replacer4(four)), "abc");
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST(RegexUtilTest, RegexInfoGetValueOutsideLogs)
{
    RecordLog log;
    const RegexInfo info({"ab", "b"});
    EXPECT_EQ(info.GetValue(1), "b");
    EXPECT_EQ(info.GetValue(2), "");
    // A negative index is handled like one past the end: empty text, plus a line with the index
    // and the group count.
    EXPECT_EQ(info.GetValue(-1), "");
    EXPECT_EQ(log.Lines(), (Texts{"Invalid index:2 arr:2", "Invalid index:-1 arr:2"}));
}

class RegexUtilLongInputTest : public ::testing::Test {
protected:
    const std::string longText = std::string(200 * 1024, 'a');
    const std::string mixed = std::string(100 * 1024, 'x') + "中" + std::string(100 * 1024, 'y') + "end";
};

// Patterns that repeat a group per character; a recursive matcher would overflow its stack here.
TEST_F(RegexUtilLongInputTest, RepeatedGroupsMatch)
{
    EXPECT_TRUE(RegexUtil::test(RegexUtil::Get("^(a|b)*$"), longText));
    EXPECT_TRUE(RegexUtil::test(RegexUtil::Get("^(?:a+)+$"), longText));
    // The lazy group must take everything before the closing end, so its size in bytes is that of
    // the text minus 3.
    EXPECT_EQ(RegexUtil::matchTo(mixed, "(.*?)end$")->at(1).size(), mixed.size() - 3);
}

TEST_F(RegexUtilLongInputTest, EveryMatchIsListed)
{
    const auto each = RegexUtil::matchToArr(longText, "a");
    ASSERT_TRUE(each.has_value());
    EXPECT_EQ(each->size(), longText.size());
    EXPECT_EQ(each->back().arr, Texts{"a"});
}

TEST_F(RegexUtilLongInputTest, ReplaceAndSplit)
{
    EXPECT_EQ(RegexUtil::replaceLiteral(longText, RegexUtil::Get("a+"), "b"), "b");
    EXPECT_EQ(RegexUtil::replace(longText, RegexUtil::Get("a"), "b"), std::string(longText.size(), 'b'));
    EXPECT_EQ(RegexUtil::split(mixed, RegexUtil::Get("中")).size(), 2u);
}

// A match that would backtrack without end stops at PCRE2's limit: logged, no match, no crash.
TEST_F(RegexUtilLongInputTest, RunawayBacktrackingIsLoggedAsNoMatch)
{
    RecordLog log;
    // The final b defeats each way of cutting the 64 letters into a and aa, and the number of
    // those ways grows exponentially with the length.
    EXPECT_FALSE(RegexUtil::test(RegexUtil::Get("^(a|aa)+$"), std::string(64, 'a') + "b"));
    EXPECT_TRUE(log.Contains("Regex match failed:^(a|aa)+$ error:")) << log.Dump();
}

TEST(RegexUtilTest, InvalidUtf8TextStillMatchesItsValidParts)
{
    // Joined from two literals because a hex escape takes all the hex digits that follow: in one
    // literal the 1 and 2 would become part of the escape.
    const std::string broken = std::string("ab\xff") + "12";
    EXPECT_EQ(RegexUtil::matchTo(broken, "\\d+"), Texts{"12"});
}

}  // namespace
