/*
 * Checks that a font is found that can draw Chinese, and that a bad override path leaves the UI
 * without a font but still running. The second test installs a rasterizer into UIKit, then renders
 * a label through ScreenshotScene to see the effect on a frame.
 */
#include "engine/sdl/SdlFontRasterizer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenshotScene.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UIKit.h"
#include "engine/core/ui/UILabel.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

using engine::FontLocator;
using engine::SdlFontRasterizer;

class SdlFontRasterizerTest : public ::testing::Test {
protected:
    // Install changes state shared through UIKit, so it is reset after each test.
    void TearDown() override { engine::UIKit::ResetForTest(); }

    ScopedEnvironment mEnvironment;
    TempFolder mFolder;
};

TEST_F(SdlFontRasterizerTest, TheFoundFontDrawsChinese)
{
    // An override set on the machine running the test would otherwise decide which font is used.
    mEnvironment.Unset(FontLocator::kOverrideVariable);
    const auto rasterizer = SdlFontRasterizer::Create();
    ASSERT_NE(rasterizer, nullptr);
    std::vector<std::uint8_t> coverage;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(rasterizer->Rasterize("中文", 20, 0, coverage, width, height));
    EXPECT_GT(width, 20);
    EXPECT_GT(height, 10);
}

// A bad VELDORAN_FONT is one error; the font it replaces is gone too, so labels draw nothing, and
// frames go on.
TEST_F(SdlFontRasterizerTest, ABadOverrideIsOneErrorAndLabelsDrawNothing)
{
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"no such file", (mFolder.path() / "missing.ttf").string(), "no font file at "},
        {"a folder", mFolder.path().string(), "no font file at "},
        {"not a font", mFolder.Write("notes.ttf", "not a font").string(), "cannot open the font "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A working font goes in first, so the null rasterizer below proves it was removed. From
        // the second case on the variable still holds the previous bad path, so this install must
        // succeed in spite of it.
        ASSERT_TRUE(SdlFontRasterizer::Install(FontLocator::Default()));
        mEnvironment.Set(FontLocator::kOverrideVariable, c.path);
        // Created after the good install, so that the count covers the failing one and the frames
        // after it.
        LogCapture log;
        EXPECT_FALSE(SdlFontRasterizer::Install());
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, std::string(c.reason) + c.path + " (from VELDORAN_FONT)"))
            << log.Dump();
        EXPECT_EQ(engine::UIKit::fontRasterizer(), nullptr);

        ScreenshotScene scene(64, 32);
        auto* label = engine::GameObject::Create("Label")->AddComponent<engine::UILabel>();
        label->SetText("中文 42");
        const auto image = scene.Render();
        scene.Render();
        EXPECT_EQ(label->texture(), nullptr);
        // Black is the scene's background, so any glyph pixel would show. ASSERT stops at the
        // first bad pixel instead of reporting each one.
        for (const engine::Color32& pixel : image.pixels) ASSERT_TRUE(Near(pixel, {0, 0, 0}, 2));
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "drawing adds no error: " << log.Dump();
    }
}

}  // namespace
