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
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) out += " / ";
        for (std::size_t r = 0; r < lines[l].size(); ++r) {
            if (r > 0) out += "|";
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
    const auto lines = TextMarkup::Parse("[ff000080]x[-][00ff00]y[-]", Color(1, 1, 1, 0.5f));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_NEAR(lines[0][0].color.a, 128 / 255.0f, 1e-4);
    EXPECT_NEAR(lines[0][1].color.a, 0.5f, 1e-4) << "a six-digit code keeps the alpha it is in";
}

TEST(TextMarkupTest, WithoutEncodingMarkupIsText)
{
    EXPECT_EQ(Describe(TextMarkup::Parse("[ff0000]a[-]<u>", Color::white(), false)), "[ff0000]a[-]<u>@ffffff");
}

TEST(TextMarkupTest, StripMarkupKeepsTheVisibleText)
{
    EXPECT_EQ(TextMarkup::StripMarkup("[cd9b1d]Fire[-]\n[535353]- Duration: 5[-]"), "Fire\n- Duration: 5");
    EXPECT_EQ(TextMarkup::StripMarkup("中文[ff0000]红[-]"), "中文红");
}

}  // namespace
