// Rich-text markup and percent texts.
#include "runtime/zr/utils/StringUtil.h"

#include <gtest/gtest.h>

#include "FakeOnline.h"

namespace {

using zr::utils::StringUtil;

TEST(StringUtilTest, PercentTexts)
{
    struct Case {
        double num;
        int decimals;
        bool round;
        const char* expected;
    };
    // With no decimals and rounding off, 12.5 is cut to 12%. Values above 1 simply give more than
    // 100%.
    const Case cases[] = {
        {0.125, 1, true, "12.5%"}, {0.125, 1, false, "12.5%"},  {0.125, 0, false, "12%"}, {0.5, 0, false, "50%"},
        {1.5, 0, false, "150%"},   {0.1234, 2, true, "12.34%"}, {0.0, 0, false, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(StringUtil::numberToPercent(c.num, c.decimals, false, c.round), c.expected);
    }
    EXPECT_EQ(StringUtil::numToPercentStr(0.256f), "26%");
    // Unlike numberToPercent, which turns 1.5 into 150%, this one gives 2.5 back as a plain number
    // without a percent sign.
    EXPECT_EQ(StringUtil::numToPercentStr(2.5f), "2.5");
}

TEST(StringUtilTest, Markup)
{
    EXPECT_EQ(StringUtil::FormatColor("red", "hi"), "<color=red>hi</color>");
    // The bracketed part takes the first colour and the text around it the second; the brackets
    // themselves are dropped.
    EXPECT_EQ(StringUtil::substituteWithColor("a [b] c", "red", "white"),
              "<color=white>a </color><color=red>b</color><color=white> c</color>");
    // Without a second colour the outer parts use the first one. They are empty here, yet their
    // tags are still written.
    EXPECT_EQ(StringUtil::htmlFontColor("[b]", "red", std::nullopt),
              "<color=red></color><color=red>b</color><color=red></color>");
    EXPECT_TRUE(StringUtil::isHtmlFont("x<color=red>"));
    EXPECT_EQ(StringUtil::formatLink("l", "t"), "<u><link=l>t</link></u>");
    EXPECT_EQ(StringUtil::formatLink("l", "t", "red"), "<color=red><u><link=l>t</link></u></color>");
    EXPECT_EQ(StringUtil::getHtmlImgStr("a.png"), "<img src=a.png/>");
    // A size of zero is left out of the style instead of being written as 0px.
    EXPECT_EQ(StringUtil::getHtmlImgStr("a.png", 10.0f, 0.0f), "<img src=a.png style=width:10px/>");
    EXPECT_EQ(StringUtil::getHtmlImgStr("a.png", 10.0f, 5.5f), "<img src=a.png style=width:10px;height:5.5px/>");
    // The empty part between the two separators keeps its line but gets no prefix.
    EXPECT_EQ(StringUtil::substituteWithLineAndColor("a;b;;c", "", "", u';', "-"), "-a\n-b\n\n-c");
    // The only argument is itself a list, so it is unpacked and {0} and {1} pick from the inner
    // one.
    EXPECT_EQ(StringUtil::substitute("{0} and {1}", FakeServerConfig::Json(R"([["x", "y"]])")), "x and y");
}

TEST(StringUtilTest, FillingCountsUtf16Units)
{
    // The character has three bytes but one UTF-16 unit, so two zeros fill it to 3. The next has
    // four bytes and two units, so one dot is enough. The last argument picks the side: true fills
    // on the right.
    EXPECT_EQ(StringUtil::padding("\xE4\xBD\xA0", 3, u'0', false), "00\xE4\xBD\xA0");        // one unit
    EXPECT_EQ(StringUtil::padding("\xF0\x9F\x98\x80", 3, u'.', true), "\xF0\x9F\x98\x80.");  // two units
    EXPECT_EQ(StringUtil::padding("long", 2, u'0', false), "long");
    // The flag works the other way round from padding: true fills on the left here.
    EXPECT_EQ(StringUtil::fillSpace("7", 3, true, u'0'), "007");
    EXPECT_EQ(StringUtil::trim("  a b \t"), "a b");
    EXPECT_EQ(StringUtil::trimStart("  a "), "a ");
    EXPECT_EQ(StringUtil::trimEnd("  a "), "  a");
    // The whole sequence "/ /gm" is replaced by one space, which leaves a and b around it.
    EXPECT_EQ(StringUtil::replaceSpace("a/ /gmb"), "a b");
    // The index counts UTF-16 units, so 1 is the wide character, which does not fit a byte and
    // gives '?'. The literal is split because B is a hex digit and would otherwise join the escape
    // before it.
    EXPECT_EQ(StringUtil::GetByte("A\xE4\xBD\xA0"
                                  "B",
                                  1),
              '?');
    EXPECT_EQ(StringUtil::charCodeAt("A\xE4\xBD\xA0"
                                     "B",
                                     2),
              'B');
    EXPECT_EQ(StringUtil::GetByte("A", 5), 0);
    EXPECT_EQ(StringUtil::fromCharCode(65), "A");
    EXPECT_EQ(StringUtil::fromCharCode(200), "?");
    // One space becomes four no-break spaces, each two bytes long in UTF-8.
    EXPECT_EQ(StringUtil::formatSpace(std::string("a b")),
              "a\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0"
              "b");
    // Rounds down to a multiple of the second value, 25 to 20, but not below one full step: 5
    // gives 10, not 0.
    EXPECT_EQ(StringUtil::numToWholeStr(25.0f, 10.0f), 20.0f);
    EXPECT_EQ(StringUtil::numToWholeStr(5.0f, 10.0f), 10.0f);
}

}  // namespace
