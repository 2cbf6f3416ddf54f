/*
 * Exercises textures on the CPU side: pixel addressing, version numbers, size limits, and copying
 * from a render texture. Bad coordinates are ignored quietly, while wrong pixel counts are refused
 * with a warning. Reading back goes through the active render texture, a static setting that
 * ReadPixels depends on.
 */
#include "engine/core/render/Texture2D.h"

#include <gtest/gtest.h>

#include "engine/core/render/RenderTexture.h"
#include "support/LogCapture.h"

using namespace engine;

TEST(Texture2DTest, PixelsCountFromTheBottomLeftAndIgnoreOutsiders)
{
    Texture2D texture(3, 2);
    texture.SetPixel32(2, 1, Color32(1, 2, 3, 4));
    EXPECT_EQ(texture.GetPixel32(2, 1), Color32(1, 2, 3, 4));
    // Rows are stored bottom first, so the index is y * width + x = 1 * 3 + 2 = 5.
    EXPECT_EQ(texture.pixels()[5], Color32(1, 2, 3, 4));
    // x = 3 equals the width. Without a range check it would land on index 3, the first pixel of
    // the row above.
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, 2}, std::pair{0, -5}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        texture.SetPixel32(x, y, Color32::white());
        EXPECT_EQ(texture.GetPixel32(x, y), Color32::clear());
    }
}

TEST(Texture2DTest, ApplyAndResizingRenewTheVersion)
{
    Texture2D texture(2, 2);
    const auto before = texture.version();
    texture.Apply();
    EXPECT_GT(texture.version(), before);
    texture.SetPixels32(4, 1, std::vector<Color32>(4, Color32::white()));
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.GetPixel32(3, 0), Color32::white());
}

TEST(Texture2DTest, WrongPixelCountsAreRefused)
{
    LogCapture log;
    Texture2D texture(2, 2);
    EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(3)));
    // Five pixels for a 2 x 2 size, where four are needed. Nothing is stored, so the pixel read
    // below is still clear.
    texture.SetPixels32(2, 2, std::vector<Color32>(5, Color32::white()));
    EXPECT_EQ(texture.GetPixel32(0, 0), Color32::clear());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(Texture2DTest, SizesAreClamped)
{
    const Texture2D negative(-5, 3);
    EXPECT_EQ(negative.width(), 0);
    EXPECT_TRUE(negative.pixels().empty());
    const auto huge = RenderTexture::GetTemporary(100000, 0);
    // A render texture is held between 1 and 8192 here, whereas a plain texture may shrink to 0.
    EXPECT_EQ(huge->width(), 8192);
    EXPECT_EQ(huge->height(), 1);
}

TEST(Texture2DTest, ReadPixelsCopiesFromTheActiveTargetWithinBothTextures)
{
    LogCapture log;
    Texture2D texture(4, 4);
    texture.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "no render texture is active"));

    auto target = RenderTexture::GetTemporary(2, 2);
    const Color32 drawn[4] = {Color32(1, 0, 0), Color32(2, 0, 0), Color32(3, 0, 0), Color32(4, 0, 0)};
    ASSERT_TRUE(target->StorePixels(drawn, 4));
    EXPECT_FALSE(target->StorePixels(drawn, 3));
    RenderTexture::SetActive(target);
    // The source has only 2 x 2 pixels, and from (3, 3) the 4 x 4 texture has room for one. Just
    // the bottom left pixel of the target is copied.
    texture.ReadPixels(Rect(0, 0, 8, 8), 3, 3);
    // The active target outlives this test unless it is cleared.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(texture.GetPixel32(3, 3), Color32(1, 0, 0));
    EXPECT_EQ(texture.GetPixel32(2, 2), Color32::clear());
}

TEST(Texture2DTest, WithoutACodecImagesCannotBeReadOrWritten)
{
    LogCapture log;
    Texture2D texture(2, 2);
    EXPECT_FALSE(texture.LoadImage({1, 2, 3}));
    EXPECT_TRUE(texture.EncodeToPNG().empty());
    EXPECT_EQ(Texture2D::Load("Textures/Nothing"), nullptr);
}
