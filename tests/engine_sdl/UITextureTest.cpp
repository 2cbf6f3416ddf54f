#include "engine/core/ui/UITexture.h"

#include <gtest/gtest.h>

#include "ScreenshotScene.h"
#include "engine/core/object/GameObject.h"

namespace {

using engine::Color32;
using engine::UITexture;

// The checker (red, green at the bottom; blue, white on top) on a 32 × 32 texture widget filling
// a 32 × 32 picture.
TEST(UITextureTest, MirrorAndTint)
{
    struct Case {
        const char* name;
        UITexture::Flip flip;
        Color32 bottomLeft;
        Color32 topRight;
    };
    const Case cases[] = {
        {"as is", UITexture::Flip::Nothing, {255, 0, 0}, {255, 255, 255}},
        {"mirrored", UITexture::Flip::Horizontally, {0, 255, 0}, {0, 0, 255}},
        {"upside down", UITexture::Flip::Vertically, {0, 0, 255}, {0, 255, 0}},
        {"both", UITexture::Flip::Both, {255, 255, 255}, {255, 0, 0}},
    };
    ScreenshotScene scene(32, 32);
    auto* texture = engine::GameObject::Create("Icon")->AddComponent<UITexture>();
    texture->SetMainTexture(ScreenshotScene::Checker(32));
    texture->SetDimensions(32, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texture->SetFlip(c.flip);
        scene.Render();
        EXPECT_TRUE(Near(scene.Pixel(8, 24), c.bottomLeft));
        EXPECT_TRUE(Near(scene.Pixel(24, 8), c.topRight));
    }
    texture->SetFlip(UITexture::Flip::Nothing);
    texture->SetColor(engine::Color(0.5f, 0.5f, 0.5f));
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(24, 8), Color32(128, 128, 128)));
}

// A texture widget without a texture is a flat panel of its colour (it used to draw nothing).
TEST(UITextureTest, WithoutATextureItIsAFlatPanelOfItsColour)
{
    ScreenshotScene scene(32, 32);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<UITexture>();
    panel->SetDimensions(16, 16);
    panel->SetColor(engine::Color(0.0f, 1.0f, 0.0f, 0.5f));
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(16, 16), Color32(0, 128, 0)));
    EXPECT_EQ(scene.Pixel(2, 2), Color32(0, 0, 0));
}

}  // namespace
