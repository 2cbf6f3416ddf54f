/*
 * Draws small scenes through the SDL software backend and checks the resulting pixels. The
 * screenshot tests probe a few pixels whose colours can be worked out by hand, or each pixel in
 * the fractional-offset test, and then compare the frame with a named reference picture. The
 * remaining tests cover texel-exact drawing and saving a frame as PNG. Scenes are 64 by 64 pixels
 * unless a size is given, with the world origin at the centre and world y running up while pixel
 * rows run down, so world y 16 is pixel row 16 and world y -16 is row 48.
 */
#include "engine/sdl/SdlSoftwareBackend.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "ScreenshotScene.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/Shader.h"
#include "engine/core/render/Texture2D.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Makes a new material on each call, so a property set on one quad's material, such as _Factor in
// the live bar test, does not reach the others.
std::shared_ptr<Material> Untextured(Color color)
{
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    material->SetColor(color);
    return material;
}

}  // namespace

// The committed reference scenes: each checks a few pixels for what the scene means, then the whole
// frame against its reference picture.

TEST(SdlSoftwareBackendScreenshot, TintedClippedQuadShowsOnlyTheRangeInTheTint)
{
    ScreenshotScene scene;
    auto material = std::make_shared<Material>(Shader::Find("Custom/TextureClip"));
    material->SetMainTexture(ScreenshotScene::Checker(8));
    material->SetVector("_Range", Vector4(0.5f, 0.5f, 0.5f, 0.5f));  // the white square
    material->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    // The quad covers pixels 12 to 51 each way. Pixel (14,14) lies just inside its top-left
    // corner, where the whole texture would show the blue square; finding the tint there proves
    // that the white quarter is stretched over the full quad.
    scene.AddQuad("Quad", 0.0f, 0.0f, 0.0f, 40.0f, 40.0f, material);
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(32, 32), Color32(255, 128, 0)));
    EXPECT_TRUE(Near(scene.Pixel(14, 14), Color32(255, 128, 0)));
    EXPECT_TRUE(Near(scene.Pixel(4, 4), Color32(0, 0, 0)));
    EXPECT_TRUE(scene.Match("quad"));
}

TEST(SdlSoftwareBackendScreenshot, VertexColoursBlendAcrossTheMesh)
{
    ScreenshotScene scene;
    GameObject* object = scene.AddQuad("Mesh", 0.0f, 0.0f, 0.0f, 48.0f, 48.0f, Untextured(Color::white()));
    auto mesh = object->GetComponent<MeshFilter>()->sharedMesh();
    // The quad's mesh is replaced by a single triangle: three vertices, no texture coordinates,
    // one colour per vertex. The index order 0, 2, 1 runs clockwise with y up.
    mesh->SetVertices({{-24.0f, -20.0f, 0.0f}, {24.0f, -20.0f, 0.0f}, {0.0f, 24.0f, 0.0f}});
    mesh->SetUv({});
    mesh->SetColors({Color::red(), Color::green(), Color::blue()});
    mesh->SetTriangles({0, 2, 1});
    scene.Render();
    // Pixel (10,50) has its centre at world (-21.5, -18.5), close to the red corner, so red weighs
    // about 0.93 there and comes out near 237. Pixel (32,12) is near the top corner, with blue at
    // about 0.9. The bound of 150 leaves room for rounding while still telling the corners apart.
    const Color32 bottomLeft = scene.Pixel(10, 50);
    const Color32 top = scene.Pixel(32, 12);
    EXPECT_GT(bottomLeft.r, 150);
    EXPECT_GT(top.b, 150);
    EXPECT_TRUE(Near(scene.Pixel(2, 2), Color32(0, 0, 0)));
    EXPECT_TRUE(scene.Match("mesh"));
}

TEST(SdlSoftwareBackendScreenshot, TiledPlateRepeatsTheTextureBeyondOne)
{
    ScreenshotScene scene;
    auto material = std::make_shared<Material>();
    material->SetMainTexture(ScreenshotScene::Checker(8));
    // 48 pixels, uv 0..3: a 16-pixel tile of 8-pixel squares, three times each way.
    scene.AddQuad("Plate", 0.0f, 0.0f, 0.0f, 48.0f, 48.0f, material, 3.0f);
    scene.Render();
    struct Probe {
        int x;
        int y;
        Color32 color;
    };
    // The plate starts at column 8 and ends below row 55. For (44,20), u is (44.5 - 8) / 16 = 2.28
    // and v is (56 - 20.5) / 16 = 2.22, so the probe falls in the lower left square of the last
    // tile, which is red. Probes beyond the first tile fail if coordinates above 1 are clamped
    // instead of repeated.
    const Probe probes[] = {
        {12, 52, Color32(255, 0, 0)},     {20, 52, Color32(0, 255, 0)}, {12, 44, Color32(0, 0, 255)},
        {20, 44, Color32(255, 255, 255)}, {28, 52, Color32(255, 0, 0)}, {44, 20, Color32(255, 0, 0)},
        {52, 12, Color32(255, 255, 255)}, {4, 4, Color32(0, 0, 0)},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << "pixel " << probe.x << "," << probe.y);
        EXPECT_TRUE(Near(scene.Pixel(probe.x, probe.y), probe.color));
    }
    EXPECT_TRUE(scene.Match("tiled_plate"));
}

TEST(SdlSoftwareBackendScreenshot, ATiledPlateAtFractionalOffsetsMeetsAtItsSeamsWithoutAWrongTexel)
{
    // The plate of the test above moved by fractions of a pixel: every pixel, seam rows and columns
    // included, shows the texel under its centre exactly, as its neighbours on the same side do.
    struct Offset {
        float x;
        float y;
    };
    // None of these fractions is a half, so no pixel centre falls exactly on a seam and the
    // expected texel is never ambiguous.
    const Offset offsets[] = {{0.0f, 0.0f}, {0.3f, 0.6f}, {0.7f, 0.2f}, {0.25f, 0.75f}, {-0.4f, 0.1f}};
    // Indexed by row, then column, with row 0 at the bottom of the texture because v grows
    // upwards.
    const Color32 squares[2][2] = {{Color32(255, 0, 0), Color32(0, 255, 0)},
                                   {Color32(0, 0, 255), Color32(255, 255, 255)}};
    for (const Offset& offset : offsets) {
        SCOPED_TRACE(testing::Message() << "offset " << offset.x << "," << offset.y);
        ScreenshotScene scene;
        auto material = std::make_shared<Material>();
        material->SetMainTexture(ScreenshotScene::Checker(8));
        scene.AddQuad("Plate", offset.x, offset.y, 0.0f, 48.0f, 48.0f, material, 3.0f);
        scene.Render();
        int wrong = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Plate coordinates of the pixel centre, in tiles (three each way).
                const double u = (x + 0.5 - 32.0 + 24.0 - offset.x) / 16.0;
                // The pixel row is flipped to world y before the offset is taken off. The
                // half-open range below decides which edge pixels belong to the plate: at offset x
                // 0.7, column 8 gives u = -0.2 / 16 and stays black, while column 56 gives 47.8 /
                // 16 = 2.99 and is covered.
                const double v = (32.0 - (y + 0.5) + 24.0 - offset.y) / 16.0;
                Color32 expected(0, 0, 0);
                if (u >= 0.0 && u < 3.0 && v >= 0.0 && v < 3.0) {
                    const int column = static_cast<int>((u - std::floor(u)) * 2.0);
                    const int row = static_cast<int>((v - std::floor(v)) * 2.0);
                    expected = squares[row][column];
                }
                // The comparison is exact, without the tolerance of Near. Each mismatch is
                // counted, but only the first five are reported, so a shifted plate does not flood
                // the log.
                if (scene.Pixel(x, y) != expected && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
        // The exact float comparison holds because both sides come from the same literal; only
        // this offset has a reference picture.
        if (offset.x == 0.3f) {
            EXPECT_TRUE(scene.Match("tiled_plate_fractional"));
        }
    }
}

TEST(SdlSoftwareBackendScreenshot, LiveBarFactorEmptiesFromTheHighEnd)
{
    ScreenshotScene scene;
    auto full = Untextured(Color::green());
    full->SetFloat("_Factor", 0.0f);
    auto quarterGone = Untextured(Color::green());
    quarterGone->SetFloat("_Factor", 0.25f);
    auto empty = Untextured(Color::green());
    empty->SetFloat("_Factor", 1.0f);
    // Each bar spans columns 8 to 55. A factor of 0.25 removes 12 of the 48 pixels from the right,
    // so the middle bar ends at column 44: pixel 40 is still green and pixel 50 is black.
    scene.AddQuad("Full", 0.0f, 16.0f, 0.0f, 48.0f, 8.0f, full);
    scene.AddQuad("ThreeQuarters", 0.0f, 0.0f, 0.0f, 48.0f, 8.0f, quarterGone);
    scene.AddQuad("Empty", 0.0f, -16.0f, 0.0f, 48.0f, 8.0f, empty);
    scene.Render();
    EXPECT_TRUE(Near(scene.Pixel(52, 16), Color32(0, 255, 0)));
    EXPECT_TRUE(Near(scene.Pixel(40, 32), Color32(0, 255, 0)));
    EXPECT_TRUE(Near(scene.Pixel(50, 32), Color32(0, 0, 0)));
    EXPECT_TRUE(Near(scene.Pixel(12, 48), Color32(0, 0, 0)));
    EXPECT_TRUE(scene.Match("live_bar"));
}

TEST(SdlSoftwareBackend, TextureSizedQuadOnHalfPixelsDrawsItsTexelsOneToOne)
{
    // Five columns of their own colour; odd sizes put the quad's edges on half pixels, where float
    // noise decides how each edge rounds.
    const Color32 columns[] = {Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255), Color32(255, 255, 0),
                               Color32(255, 0, 255)};
    auto texture = Texture2D::Create(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) texture->SetPixel32(x, y, columns[x]);
    }
    texture->Apply();
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    for (const float noise : {-2e-5f, 0.0f, 2e-5f}) {
        SCOPED_TRACE(testing::Message() << "size off by " << noise);
        ScreenshotScene scene(16, 8);
        // Centred on a 16 by 8 screen, the quad spans x 5.5 to 10.5 and y 2.5 to 5.5, right on
        // pixel centres. The noise pushes these edges to either side of the centres.
        scene.AddQuad("Label", 0.0f, 0.0f, 0.0f, 5.0f + noise, 3.0f + noise, material);
        scene.Render();
        // The left edge may round to column 5 or 6, so it is searched for instead of assumed. Row
        // 4 is covered whichever way the vertical edges round. If the row is all black, left
        // reaches 16 and the assertion stops the test before the columns are read.
        int left = 0;
        while (left < 16 && scene.Pixel(left, 4) == Color32(0, 0, 0)) ++left;
        ASSERT_LE(left, 11);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(scene.Pixel(left + x, 4), columns[x]) << "column " << x;
        EXPECT_EQ(scene.Pixel(left + 5, 4), Color32(0, 0, 0));
        int rows = 0;
        // Column left holds the red texel in each texture row, so counting red pixels there gives
        // the drawn height, which must stay 3.
        for (int y = 0; y < 8; ++y) rows += scene.Pixel(left, y) == columns[0] ? 1 : 0;
        EXPECT_EQ(rows, 3);
    }
}

TEST(SdlSoftwareBackend, SavesTheLastFrameAsPng)
{
    TempFolder folder;
    ScreenshotScene scene(32, 16);
    // Nothing but the background is drawn, so any pixel of the reloaded file must be blue and the
    // size must be that of the screen.
    scene.camera().SetBackgroundColor(Color::blue());
    scene.Render();
    const std::filesystem::path file = folder.path() / "frame.png";
    ASSERT_TRUE(scene.backend().SaveScreenshot(file.string()));
    const auto texture = Texture2D::LoadFile(file.string());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 32);
    EXPECT_EQ(texture->height(), 16);
    EXPECT_EQ(texture->GetPixel32(3, 3), Color32(0, 0, 255));
}

TEST(SdlSoftwareBackend, SavingIntoAMissingFolderFails)
{
    ScreenshotScene scene(8, 8);
    scene.Render();
    EXPECT_FALSE(scene.backend().SaveScreenshot("/nonexistent-folder/frame.png"));
}
