/*
 * Draws text labels into small pictures and checks the pixels, the label's texture and size, and
 * how often its text was rendered. Each test builds a ScreenshotScene first, then a label from the
 * fixture's helper, and calls Render after each change, since a change shows up in the picture and
 * in renderCount only then. The fixture installs the font before a test and resets UIKit after it.
 */
#include "engine/core/ui/UILabel.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "ScreenshotScene.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UIKit.h"
#include "engine/sdl/SdlFontRasterizer.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::UILabel;

// Labels through SDL2_ttf and the CJK font, drawn by the software renderer (one world unit per
// pixel, the origin at the centre of the picture).
class UILabelTest : public ::testing::Test {
protected:
    // The reference pictures were drawn with this font, whatever else the machine has.
    void SetUp() override { ASSERT_TRUE(engine::SdlFontRasterizer::Install(engine::FontLocator::Default())); }
    void TearDown() override { engine::UIKit::ResetForTest(); }

    static UILabel* Label(const std::string& text)
    {
        auto* label = GameObject::Create("Label")->AddComponent<UILabel>();
        label->SetText(text);
        return label;
    }
};

// Share of the picture's pixels that are mostly this colour.
double Share(const engine::DecodedImage& image, Color32 color)
{
    // The result is a fraction, not a percentage: 0.003 of a 160 × 64 picture is about 31 of its
    // 10240 pixels. The tolerance of 60 lets softened glyph edges count too. An image without
    // pixels would give 0.0 / 0.0, which is not a number.
    int count = 0;
    for (const Color32& pixel : image.pixels) count += Near(pixel, color, 60) ? 1 : 0;
    return static_cast<double>(count) / static_cast<double>(image.pixels.size());
}

TEST_F(UILabelTest, MarkupOutlineAndChineseLookRight)
{
    ScreenshotScene scene(160, 64);
    // The [-] ends a colour run, so the Chinese glyphs after it fall back to the label's own
    // white, which a later check looks for.
    UILabel* label = Label("[ff3030]Hi[-] 中文\n[30ff30]Line 2[-]<u></u>");
    label->SetFontSize(20);
    label->SetEffect(UILabel::Effect::Outline);
    label->SetEffectColor(engine::Color(0.1f, 0.1f, 0.6f, 1.0f));
    const auto image = scene.Render();
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_GT(label->width(), 60);
    EXPECT_GT(label->height(), 40) << "two lines";
    EXPECT_GT(Share(image, {255, 48, 48}), 0.003) << "the red run";
    EXPECT_GT(Share(image, {48, 255, 48}), 0.003) << "the green line";
    EXPECT_GT(Share(image, {255, 255, 255}), 0.003) << "the Chinese glyphs in the label's own colour";
    // The effect colour in bytes: 0.1 × 255 = 25.5, taken as 26, and 0.6 × 255 = 153.
    EXPECT_GT(Share(image, {26, 26, 153}), 0.003) << "the outline";
    EXPECT_TRUE(scene.Match("label"));
}

TEST_F(UILabelTest, RenderedTextIsCachedUntilItChanges)
{
    ScreenshotScene scene(64, 32);
    UILabel* label = Label("42");
    scene.Render();
    scene.Render();
    EXPECT_EQ(label->renderCount(), 1);
    label->SetText("42");
    scene.Render();
    EXPECT_EQ(label->renderCount(), 1) << "the same text is no change";
    label->SetText("43");
    scene.Render();
    EXPECT_EQ(label->renderCount(), 2);
    // The colour goes into the rendered text, unlike alpha below, so changing it costs a new
    // render.
    label->SetColor(engine::Color::red());
    scene.Render();
    EXPECT_EQ(label->renderCount(), 3);
    label->SetAlpha(0.5f);
    scene.Render();
    EXPECT_EQ(label->renderCount(), 3) << "alpha is applied when drawing";
}

TEST_F(UILabelTest, AlphaCascadesFromTheParentWidget)
{
    ScreenshotScene scene(64, 32);
    GameObject* panel = GameObject::Create("Panel");
    auto* parent = panel->AddComponent<engine::UIWidget>();
    UILabel* label = Label("[ffffff]MMMM[-]");
    label->transform()->SetParent(panel->transform(), false);
    label->SetFontSize(24);
    // Taking the brightest pixel of the whole picture makes the check independent of where the
    // glyphs land. Red alone is enough because the markup makes the text white.
    const auto brightest = [](const engine::DecodedImage& image) {
        int most = 0;
        for (const Color32& pixel : image.pixels) most = std::max(most, static_cast<int>(pixel.r));
        return most;
    };
    const int full = brightest(scene.Render());
    parent->SetAlpha(0.5f);
    const int half = brightest(scene.Render());
    // Without this check, a picture with no text would pass the next one, as 0 is near 0 / 2.
    ASSERT_GT(full, 200) << "the text is lit";
    // For a full 255 the expected value is 127, so 111 to 143 pass.
    EXPECT_NEAR(half, full / 2, 16);
}

}  // namespace
