/*
 * Tests the SDL image codec both directly and through Texture2D, which reaches it by way of
 * Graphics. Textures count rows from the bottom while decoded images start at the top, so the
 * round trip checks the flip in both directions. The last test loads a PNG from a temporary assets
 * folder by its resource path.
 */
#include "engine/sdl/SdlImageCodec.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/render/Graphics.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/resources/Paths.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

class SdlImageCodecTest : public ::testing::Test {
protected:
    // Graphics is given the address of a fixture member, so TearDown must clear it before the
    // fixture is destroyed.
    void SetUp() override { Graphics::SetImageCodec(&mCodec); }
    void TearDown() override
    {
        Graphics::SetImageCodec(nullptr);
        Paths::RestoreSettings(mPaths);
    }

    SdlImageCodec mCodec;
    // Captured when the fixture is constructed, before a test body can move the assets folder.
    Paths::Settings mPaths = Paths::CurrentSettings();
};

}  // namespace

TEST_F(SdlImageCodecTest, PngRoundTripKeepsPixelsAndRowOrder)
{
    Texture2D texture(3, 2);
    texture.SetPixel32(0, 0, Color32(255, 0, 0, 255));
    // The two marked pixels are opposite corners. In the 3 by 2 image with its top row first, (2,
    // 1) becomes index 2 and (0, 0) becomes index 3.
    texture.SetPixel32(2, 1, Color32(0, 0, 255, 128));
    const auto png = texture.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    DecodedImage image;
    ASSERT_TRUE(mCodec.Decode(png, image));
    // Files hold the top row first.
    EXPECT_EQ(image.pixels[2], Color32(0, 0, 255, 128));
    EXPECT_EQ(image.pixels[3], Color32(255, 0, 0, 255));
    // Starts at 1 by 1, so LoadImage has to resize it.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.GetPixel32(2, 1), Color32(0, 0, 255, 128));
    EXPECT_EQ(back.GetPixel32(0, 0), Color32(255, 0, 0, 255));
}

TEST_F(SdlImageCodecTest, BadBytesAreNoImage)
{
    LogCapture log;
    DecodedImage image;
    EXPECT_FALSE(mCodec.Decode({}, image));
    // Begins like a PNG signature and then breaks off, so checking the first bytes alone would not
    // reject it.
    EXPECT_FALSE(mCodec.Decode({0x89, 'P', 'N', 'G', 1, 2, 3}, image));
    Texture2D texture(2, 2);
    EXPECT_FALSE(texture.LoadImage({'n', 'o', 'p', 'e'}));
    // A failed load must leave the texture's size as it was.
    EXPECT_EQ(texture.width(), 2);
    EXPECT_TRUE(mCodec.EncodePng(DecodedImage{}).empty());
}

TEST_F(SdlImageCodecTest, TexturesLoadByResourcePathAndAreShared)
{
    TempFolder folder;
    Paths::SetAssetsFolder(folder.path());
    std::filesystem::create_directories(folder.path() / "Textures");
    Texture2D source(4, 4);
    source.SetPixel32(1, 1, Color32(10, 20, 30, 255));
    const auto png = source.EncodeToPNG();
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // Load reads it.
    std::ofstream(folder.path() / "Textures" / "Dot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    const auto texture = Texture2D::Load("Textures/Dot");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "Dot");
    EXPECT_EQ(texture->GetPixel32(1, 1), Color32(10, 20, 30, 255));
    // The same pointer is expected: a second load shares the texture.
    EXPECT_EQ(Texture2D::Load("Textures/Dot"), texture);
    LogCapture log;
    // A path that climbs out of the assets folder yields no texture.
    EXPECT_EQ(Texture2D::Load("../outside"), nullptr);
    EXPECT_EQ(Texture2D::Load("Textures/Missing"), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "Textures/Missing"));
}
