/*
 * Checks the parser that turns marked-up text into lines of coloured runs, and the operations
 * built around it: stripping, escaping and wrapping. Most tests reduce a parse to one string and
 * compare that, so text, colours and line breaks are checked together. Wrapping takes parsed lines
 * and a function that measures text; here that function counts characters, so the expected breaks
 * can be worked out by hand.
 */
#include "engine/core/ui/TextMarkup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::TextMarkup;

// A line as "text@rrggbb|text@rrggbb", to compare whole parses at a glance.
std::string Describe(const std::vector<TextMarkup::Line>& lines)
{
    // Lines are joined with " / ", so an empty line between a and b shows as two slashes with only
    // spaces between them.
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) out += " / ";
        for (std::size_t r = 0; r < lines[l].size(); ++r) {
            if (r > 0) out += "|";
            // Skips the leading sign of the encoded colour and takes six digits. Alpha is left
            // out, so it has a test of its own.
            out += lines[l][r].text + "@" + TextMarkup::EncodeColor(lines[l][r].color).substr(1, 6);
        }
    }
    return out;
}

TEST(TextMarkupTest, ParsesColoursNestedLinesAndTags)
{
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Colours behave as a stack: in "[000000]a[ff0000]b[-]c[-]d" the first end goes back to black
    // for c and the second to the white base for d. A further end finds nothing to remove and is
    // dropped. Neighbouring pieces of one colour form a single run, as "a[-][-]b" gives "ab".
    const Case cases[] = {
        {"plain text in the base colour", "Hello", "Hello@ffffff"},
        {"one colour", "[ff0000]red[-] after", "red@ff0000| after@ffffff"},
        {"upper-case digits", "[FF00aa]x[-]", "x@ff00aa"},
        {"nested colours go back one level", "[000000]a[ff0000]b[-]c[-]d", "a@000000|b@ff0000|c@000000|d@ffffff"},
        {"an unclosed colour lasts to the end", "[00ff00]green", "green@00ff00"},
        {"a surplus end is dropped", "a[-][-]b", "ab@ffffff"},
        {"line breaks keep the colour", "[ff0000]a\nb[-]", "a@ff0000 / b@ff0000"},
        {"a written backslash-n breaks the line", "a\\nb", "a@ffffff / b@ffffff"},
        {"an empty line has no runs", "a\n\nb", "a@ffffff /  / b@ffffff"},
        {"server tags are stripped", "<u>under</u> <link=42>link</link>", "under link@ffffff"},
        {"kit style tags are stripped", "[b]bold[/b] [url=x]u[/url]", "bold u@ffffff"},
        {"bad colour codes are text", "[12] [zzzzzz] [ff00]", "[12] [zzzzzz] [ff00]@ffffff"},
        {"an unclosed bracket is text", "[ff0000", "[ff0000@ffffff"},
        {"a lone angle bracket is text", "a < b > c", "a < b > c@ffffff"},
        {"eight digits carry alpha", "[ff000080]x[-]", "x@ff0000"},
        {"the game's confirmation format", "[000000]Quit?[-]", "Quit?@000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(TextMarkup::Parse(c.text, Color::white())), c.expected);
    }
}

TEST(TextMarkupTest, AlphaOfAColourCodeAndTheBase)
{
    // The base has an alpha of 0.5. The eight-digit code sets its own, 80 in hexadecimal or
    // 128/255, while the six-digit code changes only red, green and blue.
    const auto lines = TextMarkup::Parse("[ff000080]x[-][00ff00]y[-]", Color(1, 1, 1, 0.5f));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_NEAR(lines[0][0].color.a, 128 / 255.0f, 1e-4);
    EXPECT_NEAR(lines[0][1].color.a, 0.5f, 1e-4) << "a six-digit code keeps the alpha it is in";
}

TEST(TextMarkupTest, WithoutEncodingMarkupIsText)
{
    // With the last argument false, colour codes and angle tags alike come through as plain
    // characters in the base colour.
    EXPECT_EQ(Describe(TextMarkup::Parse("[ff0000]a[-]<u>", Color::white(), false)), "[ff0000]a[-]<u>@ffffff");
}

TEST(TextMarkupTest, StripMarkupKeepsTheVisibleText)
{
    EXPECT_EQ(TextMarkup::StripMarkup("[cd9b1d]Fire[-]\n[535353]- Duration: 5[-]"), "Fire\n- Duration: 5");
    EXPECT_EQ(TextMarkup::StripMarkup("中文[ff0000]红[-]"), "中文红");
}

TEST(TextMarkupTest, AnEscapedTextShowsItsMarkupAsItIs)
{
    const char* outside[] = {"[ff0000]red[-]", "[-]",     "a[[b",        "[b]bold[/b]", "[", "]",
                             "plain",          "[ff00ff", "中[00ff00]文"};
    // Escaping and then parsing has to give back the same characters in one run of the base
    // colour, also for broken pieces such as a single bracket or an unclosed code.
    for (const char* text : outside) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Describe(TextMarkup::Parse(TextMarkup::Escape(text), Color::white())), std::string(text) + "@ffffff");
    }
    // A server's angle tags stay text too; only a zero-width space, which shows nothing, is added.
    const char* angled[] = {"<u>x</u>", "<link=abc>now</link>", "a<b"};
    for (const char* text : angled) {
        SCOPED_TRACE(text);
        std::string shown = Describe(TextMarkup::Parse(TextMarkup::Escape(text), Color::white()));
        // U+200B takes three bytes in UTF-8, hence the 3. The loop goes on until none is left,
        // since a text with several tags can hold several.
        for (std::size_t at; (at = shown.find("\u200B")) != std::string::npos;) shown.erase(at, 3);
        EXPECT_EQ(shown, std::string(text) + "@ffffff");
    }
    // An escaped name inside the game's own markup keeps the surrounding colour.
    const std::string message = "[ff0000]" + TextMarkup::Escape("[00ff00]Bob") + " won[-]";
    EXPECT_EQ(Describe(TextMarkup::Parse(message, Color::white())), "[00ff00]Bob won@ff0000");
}

// Every character (UTF-8 sequence) 10 wide.
int TenPerCharacter(std::string_view text)
{
    int count = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are not counted, so a CJK character
    // of three bytes counts once and is 10 wide.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return 10 * count;
}

TEST(TextMarkupTest, WrapBreaksAtSpacesAndBetweenCjkCharacters)
{
    struct Case {
        const char* name;
        const char* text;
        int maxWidth;
        const char* expected;
    };
    // A width of 100 holds ten characters: "the quick" takes 90, and " brown" no longer fits. A
    // line may fill the width exactly, as "words x" does with 70 of 70. In "aa [ff0000]b[-]cc" the
    // change of colour is no place to break, so "bcc" moves down whole and takes all 30.
    const Case cases[] = {
        {"a line that fits stays whole", "the fox", 100, "the fox@ffffff"},
        {"Latin breaks at the space, which goes", "the quick brown fox", 100, "the quick@ffffff / brown fox@ffffff"},
        {"a run of spaces is one break", "aaaa    bbbb", 60, "aaaa@ffffff / bbbb@ffffff"},
        {"spaces that open a line are dropped", "   aaaa", 40, "aaaa@ffffff"},
        {"CJK breaks between any two characters", "一二三四五六", 40, "一二三四@ffffff / 五六@ffffff"},
        {"CJK after a word breaks without a space", "ab一二三", 40, "ab一二@ffffff / 三@ffffff"},
        {"a word wider than a line breaks by character", "abcdefgh ij", 30,
         "abc@ffffff / def@ffffff / gh@ffffff / ij@ffffff"},
        {"the text's own breaks stay", "ab\ncd ef", 40, "ab@ffffff / cd@ffffff / ef@ffffff"},
        {"an empty line stays", "a\n\nb", 40, "a@ffffff /  / b@ffffff"},
        {"a colour goes on across a break", "[ff0000]red words[-] x", 70, "red@ff0000 / words@ff0000| x@ffffff"},
        {"a word in two colours stays one word", "aa [ff0000]b[-]cc", 30, "aa@ffffff / b@ff0000|cc@ffffff"},
        {"no width, no wrapping", "the quick brown fox", 0, "the quick brown fox@ffffff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrapping works on parsed runs, so the markup itself takes up no width.
        const auto lines = TextMarkup::Wrap(TextMarkup::Parse(c.text, Color::white()), c.maxWidth, TenPerCharacter);
        EXPECT_EQ(Describe(lines), c.expected);
    }
}

}  // namespace
