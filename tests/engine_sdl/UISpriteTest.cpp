/*
 * Draws atlas sprites into small pictures and checks chosen pixels, or each pixel in the sliced
 * case. The fixture's tests change one checker sprite step by step and render again after each
 * step, so settings carry over until they are set back. Picture rows count from the top while
 * texture and sprite rows count from the bottom, so Pixel(8, 24) lies in the lower left.
 */
#include "engine/core/ui/UISprite.h"

#include <gtest/gtest.h>

#include "ScreenshotScene.h"
#include "engine/core/object/GameObject.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::UISprite;

// A 64 × 32 sprite of the whole checker texture (red, green at the bottom; blue, white on top),
// centred in a 64 × 32 picture.
class UISpriteTest : public ::testing::Test {
protected:
    // The 32 × 32 region is stretched to 64 × 32, so each colour of the checker covers 32 × 16
    // pixels of the picture.
    UISprite* Sprite()
    {
        auto atlas = std::make_shared<engine::UIAtlas>("Checker", ScreenshotScene::Checker(32));
        atlas->AddSprite("all", {0, 0, 32, 32});
        auto* sprite = GameObject::Create("Sprite")->AddComponent<UISprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName("all");
        sprite->SetDimensions(64, 32);
        return sprite;
    }

    // As a member, the scene exists before a test body creates its first game object.
    ScreenshotScene scene{64, 32};
};

constexpr Color32 kRed{255, 0, 0};
constexpr Color32 kGreen{0, 255, 0};
constexpr Color32 kBlue{0, 0, 255};
constexpr Color32 kWhite{255, 255, 255};
constexpr Color32 kBlack{0, 0, 0};

TEST_F(UISpriteTest, FilledSpriteShowsItsFillAmount)
{
    UISprite* sprite = Sprite();
    sprite->SetType(UISprite::Type::Filled);
    // Half of 64 columns leaves 0 to 31 filled: the probes at 8 and 24 are lit, the one at 40 is
    // not.
    sprite->SetFillAmount(0.5f);
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(8, 24), kRed));
    EXPECT_TRUE(Near(scene.Pixel(24, 8), kBlue));
    EXPECT_TRUE(Near(scene.Pixel(40, 24), kBlack)) << "the right half is emptied";
    EXPECT_TRUE(scene.Match("sprite_fill"));

    // The amount stays 0.5 but the other half is now the filled one, so column 8 goes black and
    // column 56 shows the green of the lower right.
    sprite->SetInvert(true);
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(8, 24), kBlack));
    EXPECT_TRUE(Near(scene.Pixel(56, 24), kGreen));

    sprite->SetFillDirection(UISprite::FillDirection::Vertical);
    // The inversion from the step before is still set and would keep the top half instead.
    sprite->SetInvert(false);
    sprite->SetFillAmount(0.5f);
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(8, 24), kRed)) << "the bottom half stays";
    EXPECT_TRUE(Near(scene.Pixel(8, 8), kBlack));
}

TEST_F(UISpriteTest, DrawRegionAndTint)
{
    UISprite* sprite = Sprite();
    // The region is given in fractions from the lower left, so this leaves columns 32 to 63 of
    // rows 0 to 15, drawn in place and not enlarged.
    sprite->SetDrawRegion({0.5f, 0.5f, 0.5f, 0.5f});
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(48, 8), kWhite)) << "only the top right quarter shows";
    EXPECT_TRUE(Near(scene.Pixel(16, 8), kBlack));
    EXPECT_TRUE(Near(scene.Pixel(48, 24), kBlack));

    sprite->SetColor(engine::Color(1.0f, 0.5f, 0.0f));
    scene.Render();
    // The tint multiplies the white quarter, so the tint itself comes out; 0.5 × 255 = 127.5
    // becomes 128.
    EXPECT_TRUE(Near(scene.Pixel(48, 8), Color32(255, 128, 0)));
}

TEST(UISlicedSpriteTest, CornersKeepTheirPixelsAndTheRestStretches)
{
    // A 12 × 12 sprite of nine 4 × 4 regions, each its own colour (row 0 at the top).
    const Color32 regions[3][3] = {{Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255)},
                                   {Color32(255, 255, 0), Color32(255, 0, 255), Color32(0, 255, 255)},
                                   {Color32(255, 128, 0), Color32(128, 0, 255), Color32(255, 255, 255)}};
    auto texture = engine::Texture2D::Create(12, 12);
    for (int y = 0; y < 12; ++y) {
        // Texture rows count upwards and the table's downwards: y = 11 gives row 0, y = 0 gives 11
        // / 4 = row 2.
        for (int x = 0; x < 12; ++x) texture->SetPixel32(x, y, regions[(11 - y) / 4][x / 4]);
    }
    // Linear filtering would blend neighbouring regions at their borders, and the exact comparison
    // below would fail there.
    texture->SetFilterMode(engine::FilterMode::Point);
    texture->Apply();
    auto atlas = std::make_shared<engine::UIAtlas>("Panel", texture);
    atlas->AddSprite("panel", {0, 0, 12, 12});
    // Four pixels on each side cut the 12 × 12 sprite into the nine 4 × 4 regions.
    atlas->SetBorder("panel", {4, 4, 4, 4});

    struct Case {
        const char* name;
        int width;
        int height;
        int margin;  // drawn corner size
    };
    // In the last case two margins of 4 do not fit into 6 pixels, so each shrinks to 3 and no
    // middle is left.
    const Case cases[] = {
        {"a wide panel", 60, 36, 4},
        {"a tall narrow button", 20, 38, 4},
        {"smaller than its margins: corners shrink alike", 6, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, as the wide panel of the first would otherwise show around
        // the narrower ones, where black is expected.
        ScreenshotScene scene{64, 40};
        auto* sprite = GameObject::Create("Sprite")->AddComponent<UISprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName("panel");
        sprite->SetType(UISprite::Type::Sliced);
        sprite->SetDimensions(c.width, c.height);
        scene.Render();
        // The sprite sits in the middle of the 64 × 40 picture: a 60 × 36 panel starts at (2, 2),
        // the 6 × 6 one at (29, 17).
        const int left = 32 - c.width / 2;
        const int top = 20 - c.height / 2;
        int wrong = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int dx = x - left;
                const int dy = y - top;
                Color32 expected = kBlack;
                if (dx >= 0 && dx < c.width && dy >= 0 && dy < c.height) {
                    // At width 60 with margin 4, dx 0 to 3 is the left column, 4 to 55 the
                    // stretched middle and 56 to 59 the right. At width 6 with margin 3 the middle
                    // is never chosen.
                    const int column = dx < c.margin ? 0 : dx < c.width - c.margin ? 1 : 2;
                    const int row = dy < c.margin ? 0 : dy < c.height - c.margin ? 1 : 2;
                    expected = regions[row][column];
                }
                // The count goes on for each wrong pixel, but only the first three are reported,
                // so a shifted panel does not flood the output.
                if (scene.Pixel(x, y) != expected && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(UISpriteTest, UnknownSpriteDrawsNothing)
{
    UISprite* sprite = Sprite();
    sprite->SetSpriteName("missing");
    EXPECT_FALSE(sprite->isValid());
    scene.Render();
    // The centre would be lit by any valid sprite of this size.
    EXPECT_TRUE(Near(scene.Pixel(32, 16), kBlack));
}

}  // namespace
