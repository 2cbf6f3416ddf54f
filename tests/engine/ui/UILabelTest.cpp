/*
 * Checks how a label turns marked-up text into a texture: parsing the markup, breaking lines,
 * measuring, and placing coloured runs. A fake font with fixed box sizes stands in for real
 * glyphs, so each expected size and pixel can be worked out by hand. The font also records the
 * strings it is asked to draw, which shows how the label split its text. The label does its work
 * when its texture is requested, so the tests ask for that before reading sizes or recorded runs.
 */
#include "engine/core/ui/UILabel.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/render/IFontRasterizer.h"
#include "engine/core/ui/UIKit.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::UILabel;

// Every character (UTF-8 sequence) is a solid box 10 wide; lines are 20 apart.
class BoxFont final : public engine::IFontRasterizer {
public:
    Metrics GetMetrics(int) override { return {16, 4, 20}; }
    int MeasureWidth(std::string_view text, int) override { return 10 * Characters(text); }
    // The outline adds its width on both sides, hence twice in each direction. Full coverage
    // everywhere makes even a space solid, so a pixel test never depends on a glyph's shape. Empty
    // text without an outline has width 0 and reports failure.
    bool Rasterize(std::string_view text, int, int outline, std::vector<std::uint8_t>& coverage, int& width,
                   int& height) override
    {
        lines.emplace_back(text);
        width = 10 * Characters(text) + 2 * outline;
        height = 20 + 2 * outline;
        coverage.assign(static_cast<std::size_t>(width * height), 255);
        return width > 0;
    }
    static int Characters(std::string_view text)
    {
        int count = 0;
        // UTF-8 continuation bytes have 10 as their top two bits; counting the other bytes counts
        // characters. Two Chinese characters are six bytes and count as 2.
        for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return count;
    }
    std::vector<std::string> lines;
};

class UILabelTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        font = std::make_shared<BoxFont>();
        engine::UIKit::SetFontRasterizer(font);
        label = GameObject::Create("Label")->AddComponent<UILabel>();
    }
    void TearDown() override
    {
        engine::UIKit::ResetForTest();
        EngineFixture::TearDown();
    }
    std::shared_ptr<BoxFont> font;
    UILabel* label = nullptr;
};

TEST_F(UILabelTest, SizesItselfToItsText)
{
    struct Case {
        const char* name;
        const char* text;
        int outline;
        int width;
        int height;
    };
    const Case cases[] = {
        {"one line", "abc", 0, 30, 20},
        {"lines", "ab\ncde", 0, 30, 40},
        {"markup takes no room", "[ff0000]ab[-]<u>c</u>", 0, 30, 20},
        {"bad markup is text", "[zz]", 0, 40, 20},
        {"Chinese characters", "中文", 0, 20, 20},
        {"outline grows every side", "abc", 2, 34, 24},
        {"empty text", "", 0, 0, 20},
    };
    // One label serves all cases, so every case sets text, effect and distance again. For the
    // outlined "abc" the size is 30 + 2 × 2 by 20 + 2 × 2; empty text still keeps the height of
    // one line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->SetText(c.text);
        label->SetEffect(c.outline > 0 ? UILabel::Effect::Outline : UILabel::Effect::None);
        label->SetEffectDistance(c.outline);
        label->texture();
        EXPECT_EQ(label->width(), c.width);
        EXPECT_EQ(label->height(), c.height);
    }
}

TEST_F(UILabelTest, RunsAreRasterisedWithoutTheirMarkup)
{
    label->SetText("[ff0000]Hi[-] there\n[00ff00]you[-]");
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_EQ(font->lines, (std::vector<std::string>{"Hi", " there", "you"}));
    EXPECT_EQ(label->processedText(), "Hi there\nyou");
    const auto& pixels = label->texture()->pixels();
    // "Hi there" is eight characters, so the texture is 80 wide and a pixel's index is row × 80 +
    // x. Red covers x 0 to 19 of the top line and white the rest; "you" ends at x 30 in the bottom
    // line, which leaves x 50 transparent.
    ASSERT_EQ(label->texture()->width(), 80);
    // Rows are kept bottom first: the top line is the upper half.
    EXPECT_EQ(pixels[static_cast<std::size_t>(39 * 80 + 5)], engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(pixels[static_cast<std::size_t>(39 * 80 + 40)], engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(pixels[static_cast<std::size_t>(5 * 80 + 5)], engine::Color32(0, 255, 0, 255));
    EXPECT_EQ(pixels[static_cast<std::size_t>(5 * 80 + 50)], engine::Color32(0, 0, 0, 0)) << "past the short line";
}

// The longer line makes the texture 40 wide, and the 20-wide "ab" is pushed to its right half.
// Indices below 40 are the bottom row, so 5 and 25 are x positions in that line.
TEST_F(UILabelTest, AlignmentPlacesShortLines)
{
    label->SetText("abcd\nab");
    label->SetAlignment(UILabel::Alignment::Right);
    const auto& pixels = label->texture()->pixels();
    EXPECT_EQ(pixels[5].a, 0) << "bottom line starts at x 20";
    EXPECT_EQ(pixels[25].a, 255);
}

TEST_F(UILabelTest, WithoutARasteriserNothingIsDrawn)
{
    engine::UIKit::SetFontRasterizer(nullptr);
    label->SetText("abc");
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_EQ(label->text(), "abc");
}

// A width of 60 holds six characters: "the quick" needs nine and "quick" with the Chinese word
// ten, so both spaces become breaks and are not drawn. The label takes the widest line, 50, not
// the limit. A limit of 0 turns wrapping off, giving 14 characters on one line.
TEST_F(UILabelTest, AMaxWidthWrapsTheLinesItDraws)
{
    label->SetMaxWidth(60);
    label->SetText("[ff0000]the quick[-] 中文字体");
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_EQ(font->lines, (std::vector<std::string>{"the", "quick", "中文字体"}));
    EXPECT_EQ(label->width(), 50);
    EXPECT_EQ(label->height(), 60);
    // The colour goes on into the second line: rows are kept bottom first, the middle line is rows 20..39.
    EXPECT_EQ(label->texture()->pixels()[static_cast<std::size_t>(30 * 50 + 5)], engine::Color32(255, 0, 0, 255));

    label->SetMaxWidth(0);
    label->texture();
    EXPECT_EQ(label->width(), 140);
    EXPECT_EQ(label->height(), 20);
}

}  // namespace
