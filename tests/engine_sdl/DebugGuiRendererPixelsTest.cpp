/*
 * Checks single pixels, without a reference picture, to see that the engine's Test component draws
 * two separate debug buttons with labels. The font rasterizer and the DebugGui state are global,
 * so both are reset at the end.
 */
#include "engine/core/dev/DebugGuiRenderer.h"

#include <gtest/gtest.h>

#include "ScreenshotScene.h"
#include "engine/core/dev/DebugGui.h"
#include "engine/core/dev/Test.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UIKit.h"
#include "engine/sdl/SdlFontRasterizer.h"

namespace {

// How many pixels of the rectangle (from the top-left) are close to white.
int BrightPixels(const ScreenshotScene& scene, int left, int top, int width, int height)
{
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const engine::Color32 pixel = scene.Pixel(x, y);
            // All three channels must exceed 200, so a grey of exactly 200 is not counted.
            if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200) ++count;
        }
    }
    return count;
}

TEST(DebugGuiRendererPixelsTest, TestComponentsButtonsShowWithTheirLabels)
{
    ScreenshotScene scene(320, 200);
    engine::DebugGui::Reset();
    const bool font = engine::SdlFontRasterizer::Install();
    engine::GameObject::Create("Dev")->AddComponent<engine::Test>();
    scene.Render();
    scene.Render();

    // The first button's grey is sampled and reused as the second's expected colour, so the test
    // fixes no exact shade.
    const engine::Color32 box = scene.Pixel(24, 24);
    EXPECT_GT(box.r, 20);
    EXPECT_EQ(box.r, box.g);
    EXPECT_EQ(box.g, box.b);
    EXPECT_TRUE(Near(scene.Pixel(24, 104), box, 2));
    EXPECT_TRUE(Near(scene.Pixel(300, 190), engine::Color32(0, 0, 0), 2));  // outside: background
    EXPECT_TRUE(Near(scene.Pixel(24, 75), engine::Color32(0, 0, 0), 2));    // between the buttons
    // Without a font there are no labels to look for, but the box checks above still count.
    if (font) {
        EXPECT_GT(BrightPixels(scene, 20, 20, 200, 50), 20);
        EXPECT_GT(BrightPixels(scene, 20, 100, 200, 50), 20);
    }
    engine::UIKit::SetFontRasterizer(nullptr);
    engine::DebugGui::Reset();
}

}  // namespace
