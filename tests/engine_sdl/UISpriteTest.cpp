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
    sprite->SetFillAmount(0.5f);
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(8, 24), kRed));
    EXPECT_TRUE(Near(scene.Pixel(24, 8), kBlue));
    EXPECT_TRUE(Near(scene.Pixel(40, 24), kBlack)) << "the right half is emptied";
    EXPECT_TRUE(scene.Match("sprite_fill"));

    sprite->SetInvert(true);
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(8, 24), kBlack));
    EXPECT_TRUE(Near(scene.Pixel(56, 24), kGreen));

    sprite->SetFillDirection(UISprite::FillDirection::Vertical);
    sprite->SetInvert(false);
    sprite->SetFillAmount(0.5f);
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(8, 24), kRed)) << "the bottom half stays";
    EXPECT_TRUE(Near(scene.Pixel(8, 8), kBlack));
}

TEST_F(UISpriteTest, DrawRegionAndTint)
{
    UISprite* sprite = Sprite();
    sprite->SetDrawRegion({0.5f, 0.5f, 0.5f, 0.5f});
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(48, 8), kWhite)) << "only the top right quarter shows";
    EXPECT_TRUE(Near(scene.Pixel(16, 8), kBlack));
    EXPECT_TRUE(Near(scene.Pixel(48, 24), kBlack));

    sprite->SetColor(engine::Color(1.0f, 0.5f, 0.0f));
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(48, 8), Color32(255, 128, 0)));
}

TEST_F(UISpriteTest, UnknownSpriteDrawsNothing)
{
    UISprite* sprite = Sprite();
    sprite->SetSpriteName("missing");
    EXPECT_FALSE(sprite->isValid());
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(32, 16), kBlack));
}

}  // namespace
