/*
 * Feeds triangles into a DrawList and checks the batches that come out: pixel positions, draw
 * order, merging, texture tiling, clipping, and the handling of bad input. Each pass runs Begin,
 * then AddTriangles, then Finish, and batches are read only after Finish. The fixture's camera
 * maps one world unit to one pixel, so expected positions are simple sums. The same list serves
 * several passes in some tests, where Begin must drop the previous content while the buffers are
 * kept for reuse.
 */
#include "engine/core/render/DrawList.h"

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Mesh.h"
#include "engine/core/render/Shader.h"
#include "engine/core/render/Texture2D.h"
#include "support/EngineFixture.h"
#include "support/HeapCount.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// A camera showing one world unit per pixel on the null back end's 1280 × 720 screen: world (0, 0)
// is target pixel (640, 360).
class DrawListTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the engine's own set-up has to be called
        // explicitly.
        EngineFixture::SetUp();
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition({0, 0, -10});
        mCamera = object->AddComponent<Camera>();
        // Size is half the visible height: 360 units up and down make 720 units for 720 pixels.
        mCamera->SetOrthographicSize(360.0f);
        mTexture = Texture2D::Create(4, 4);
        // A second texture of the same kind, used to force a batch change between neighbours.
        mOther = Texture2D::Create(4, 4);
    }

    // By default the device is taken as unable to repeat textures, so the list has to split
    // repeating coordinates itself.
    void Begin(bool deviceWraps = false) { mList.Begin(*mCamera, 1280, 720, deviceWraps); }

    // A square of side size at (x, y, z) with uv 0..uvMax.
    void AddSquare(float x, float y, float z, float size, const Texture* texture, DrawOptions options = {},
                   float uvMax = 1.0f)
    {
        // Corners run bottom left, bottom right, top right, top left. Tests rely on this when they
        // read vertex 0 as the lowest and vertex 2 as the highest corner.
        const WorldVertex v[4] = {{{x, y, z}, {0, 0}},
                                  {{x + size, y, z}, {uvMax, 0}},
                                  {{x + size, y + size, z}, {uvMax, uvMax}},
                                  {{x, y + size, z}, {0, uvMax}}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int i[6] = {0, 1, 2, 0, 2, 3};
        mList.AddTriangles(v, 4, i, 6, texture, BlendMode::Alpha, options);
    }
    // Takes its texture, tint and other settings from a material, and always lies at z = 0.
    void AddSquare(float x, float y, float size, const Material& material, float uvMax = 1.0f)
    {
        const WorldVertex v[4] = {{{x, y, 0}, {0, 0}},
                                  {{x + size, y, 0}, {uvMax, 0}},
                                  {{x + size, y + size, 0}, {uvMax, uvMax}},
                                  {{x, y + size, 0}, {0, uvMax}}};
        const int i[6] = {0, 1, 2, 0, 2, 3};
        mList.AddTriangles(v, 4, i, 6, material);
    }

    Camera* mCamera = nullptr;
    DrawList mList;
    std::shared_ptr<Texture2D> mTexture;
    std::shared_ptr<Texture2D> mOther;
};

}  // namespace

TEST_F(DrawListTest, WorldPointsBecomeTargetPixelsFromTheTopLeft)
{
    Begin();
    AddSquare(0, 0, 0, 10, mTexture.get());
    mList.Finish();
    ASSERT_EQ(mList.batches().size(), 1u);
    const DrawBatch& batch = mList.batches()[0];
    ASSERT_EQ(batch.vertexCount, 4);
    EXPECT_FLOAT_EQ(batch.vertices[0].x, 640.0f);
    EXPECT_FLOAT_EQ(batch.vertices[0].y, 360.0f);
    EXPECT_FLOAT_EQ(batch.vertices[2].x, 650.0f);
    // World y points up and target y down, so a corner 10 units higher is at 360 - 10 = 350.
    EXPECT_FLOAT_EQ(batch.vertices[2].y, 350.0f);
    // Texture rows count from the top on the device.
    EXPECT_FLOAT_EQ(batch.vertices[0].v, 1.0f);
    EXPECT_FLOAT_EQ(batch.vertices[2].v, 0.0f);
}

TEST_F(DrawListTest, NeighboursWithTheSameTextureShareABatch)
{
    Begin();
    AddSquare(0, 0, 0, 10, mTexture.get());
    AddSquare(20, 0, 0, 10, mTexture.get());
    AddSquare(40, 0, 0, 10, mOther.get());
    AddSquare(60, 0, 0, 10, mTexture.get());
    mList.Finish();
    // The fourth square uses the first texture again but cannot join the first batch, because the
    // square with the other texture has to be drawn between them.
    ASSERT_EQ(mList.batches().size(), 3u);
    EXPECT_EQ(mList.batches()[0].texture, mTexture.get());
    EXPECT_EQ(mList.batches()[0].vertexCount, 8);
    EXPECT_EQ(mList.batches()[0].indexCount, 12);
    // The second square's indices point at its own vertices inside the batch.
    EXPECT_EQ(mList.batches()[0].indices[6], 4);
    EXPECT_EQ(mList.batches()[1].texture, mOther.get());
    EXPECT_EQ(mList.batches()[2].texture, mTexture.get());
}

TEST_F(DrawListTest, OrderIsSortingOrderThenFarToNearThenSubmission)
{
    Begin();
    const Texture* textures[] = {mTexture.get(), mOther.get()};
    struct Draw {
        const char* name;
        int sortingOrder;
        float z;
    };
    // "on top" is the farthest but has the higher sorting order, so it is still drawn last. The
    // two squares at z = 1 tie and keep the order in which they were added.
    const Draw draws[] = {{"near", 0, 1.0f}, {"far", 0, 50.0f}, {"on top", 1, 90.0f}, {"near too", 0, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        DrawOptions options;
        options.sortingOrder = draws[i].sortingOrder;
        // Textures alternate so that neighbours in the sorted order always differ: other, first,
        // other, first. Nothing merges, and each square can be read from its own batch. Its place
        // along x tells which one it is.
        AddSquare(static_cast<float>(i) * 20.0f, 0, draws[i].z, 10, textures[i % 2], options);
    }
    mList.Finish();
    ASSERT_EQ(mList.batches().size(), 4u);
    // far (x 20), near (x 0), near too (x 60), on top (x 40)
    const float expectedX[] = {660.0f, 640.0f, 700.0f, 680.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(mList.batches()[i].vertices[0].x, expectedX[i]);
    }
}

TEST_F(DrawListTest, RepeatingCoordinatesSplitIntoOneTilePerRepeat)
{
    Begin();
    // Coordinates up to 3 both ways give a grid of 3 × 3 tiles. The diagonal cuts three tiles into
    // one triangle per half, and the other six are whole and need two triangles each: 6 + 12 = 18
    // triangles.
    AddSquare(0, 0, 0, 30, mTexture.get(), {}, 3.0f);
    mList.Finish();
    ASSERT_EQ(mList.batches().size(), 1u);
    const DrawBatch& batch = mList.batches()[0];
    // Nine tiles, each still two triangles.
    EXPECT_EQ(batch.indexCount, 9 * 2 * 3);
    for (int i = 0; i < batch.vertexCount; ++i) {
        EXPECT_GE(batch.vertices[i].u, 0.0f);
        EXPECT_LE(batch.vertices[i].u, 1.0f);
        EXPECT_GE(batch.vertices[i].v, 0.0f);
        EXPECT_LE(batch.vertices[i].v, 1.0f);
    }
}

TEST_F(DrawListTest, DevicesThatWrapOrClampedTexturesAreNotSplit)
{
    // A device that wraps gets the square unsplit, as its two triangles.
    Begin(true);
    AddSquare(0, 0, 0, 30, mTexture.get(), {}, 3.0f);
    mList.Finish();
    EXPECT_EQ(mList.batches()[0].indexCount, 6);

    mTexture->SetWrapMode(TextureWrapMode::Clamp);
    Begin(false);
    AddSquare(0, 0, 0, 30, mTexture.get(), {}, 3.0f);
    mList.Finish();
    ASSERT_EQ(mList.batches()[0].indexCount, 6);
    // Corner 2 came in with u = 3. A clamped texture pins it to 1 instead of repeating.
    EXPECT_FLOAT_EQ(mList.batches()[0].vertices[2].u, 1.0f);
}

// A million repeats each way would mean 10^12 tiles. Such a square is dropped whole, and the
// second one adds no further warning.
TEST_F(DrawListTest, AbsurdRepeatsAreDroppedWithOneWarning)
{
    LogCapture log;
    Begin();
    AddSquare(0, 0, 0, 30, mTexture.get(), {}, 1e6f);
    AddSquare(0, 0, 0, 30, mTexture.get(), {}, 1e6f);
    mList.Finish();
    EXPECT_TRUE(mList.batches().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(DrawListTest, FactorCutsAwayTheHighUEnd)
{
    Material bar("Custom/LiveBar");
    // Cuts off the quarter with the highest u: of 40 pixels 30 remain, so the right edge is at 640
    // + 30 = 670.
    bar.SetFloat("_Factor", 0.25f);
    Begin();
    AddSquare(0, 0, 40, bar);
    mList.Finish();
    ASSERT_EQ(mList.batches().size(), 1u);
    float maxX = 0.0f;
    const DrawBatch& batch = mList.batches()[0];
    for (int i = 0; i < batch.vertexCount; ++i) maxX = std::max(maxX, batch.vertices[i].x);
    EXPECT_FLOAT_EQ(maxX, 670.0f);

    // A factor of 1 cuts everything, and no empty batch may be left behind.
    bar.SetFloat("_Factor", 1.0f);
    Begin();
    AddSquare(0, 0, 40, bar);
    mList.Finish();
    EXPECT_TRUE(mList.batches().empty());
}

TEST_F(DrawListTest, RangePicksTheTextureRectangleAndTintColoursVertices)
{
    Material clip("Custom/TextureClip");
    clip.SetMainTexture(mTexture);
    // Offset first, then size: u runs from 0.25 to 0.25 + 0.25 = 0.5, and v from 0.5 to 0.5 + 0.5
    // = 1, counted from the bottom.
    clip.SetVector("_Range", Vector4(0.25f, 0.5f, 0.25f, 0.5f));
    clip.SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    clip.SetFloat("_Alpha", 0.5f);
    Begin();
    AddSquare(0, 0, 10, clip);
    mList.Finish();
    ASSERT_EQ(mList.batches().size(), 1u);
    const RenderVertex* v = mList.batches()[0].vertices;
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);  // v 0.5 from the bottom is row 0.5 from the top
    EXPECT_FLOAT_EQ(v[2].u, 0.5f);
    EXPECT_FLOAT_EQ(v[2].v, 0.0f);
    // The vertex alpha is the colour's alpha times _Alpha: 1 × 0.5 × 255 = 127.5, rounded to 128,
    // like the green channel.
    EXPECT_EQ(v[0].color, Color32(255, 128, 0, 128));
}

TEST_F(DrawListTest, BadIndicesAndOffTargetGeometryDrawNothing)
{
    LogCapture log;
    Begin();
    const WorldVertex v[3] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {0, 0}}, {{0, 1, 0}, {0, 0}}};
    // Index 7 does not exist among three vertices. The call must be refused with a warning before
    // any vertex is read through it.
    const int bad[3] = {0, 1, 7};
    mList.AddTriangles(v, 3, bad, 3, nullptr, BlendMode::Alpha);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "outside"));
    // The visible area ends 640 units right of the centre, so a square at 5000 lies wholly off the
    // target and yields no batch.
    AddSquare(5000, 0, 0, 10, mTexture.get());
    mList.Finish();
    EXPECT_TRUE(mList.batches().empty());
}

TEST_F(DrawListTest, WorldClipBecomesATargetRectangle)
{
    Begin();
    DrawOptions options;
    options.clipped = true;
    // The clip's top edge is at world y = 50, which is target y 360 - 50 = 310. Width and height
    // carry over one to one.
    options.worldClip = Rect(0, 0, 100, 50);
    AddSquare(0, 0, 0, 10, mTexture.get(), options);
    AddSquare(0, 0, 0, 10, mTexture.get());
    mList.Finish();
    // Both squares share position and texture, so the different clip alone must keep them apart.
    ASSERT_EQ(mList.batches().size(), 2u);
    EXPECT_TRUE(mList.batches()[0].clipped);
    EXPECT_EQ(mList.batches()[0].clip, RectInt(640, 310, 100, 50));
    EXPECT_FALSE(mList.batches()[1].clipped);
}

// Compares the address of the vertex storage between passes: an equal address means that the
// buffer was reused and not reallocated.
TEST_F(DrawListTest, ASteadySceneReusesItsBuffers)
{
    const auto frame = [this] {
        Begin();
        for (int i = 0; i < 50; ++i)
            AddSquare(static_cast<float>(i), 0, 0, 10, i % 2 == 0 ? mTexture.get() : mOther.get());
        mList.Finish();
        return mList.batches().front().vertices;
    };
    // A first pass whose result is ignored, so that any buffers made on first use exist before the
    // address is taken.
    frame();
    const RenderVertex* first = frame();
    EXPECT_EQ(frame(), first);
}

// A battle's first pass with more items and batches than any before it (a volley in flight).
TEST_F(DrawListTest, APassBusierThanAnyBeforeGrowsNoBuffer)
{
    // Counting allocations depends on hooks that only some builds have. Without them the count
    // would prove nothing, so the test is skipped.
    if (!HeapCount::available()) GTEST_SKIP() << "needs the sanitizer allocator hooks";
    const auto pass = [this](int squares) {
        Begin();
        for (int i = 0; i < squares; ++i)
            AddSquare(static_cast<float>(i), 0, 0, 10, i % 2 == 0 ? mTexture.get() : mOther.get());
        mList.Finish();
    };
    pass(10);
    // Counting starts here, after the small pass, so only allocations made by the big one are
    // counted.
    const HeapCount heap;
    pass(150);
    EXPECT_EQ(heap.count(), 0);
    // Textures alternate, so each of the 150 squares needs its own batch. This confirms that the
    // pass really was that much larger.
    EXPECT_EQ(mList.batches().size(), 150u);
}

TEST_F(DrawListTest, BrokenCoordinatesNeverReachTheDevice)
{
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Begin();
    // One triangle each with a NaN position, a position far beyond any target, and an infinite
    // depth. One bad vertex is enough to drop the triangle.
    const WorldVertex broken[3][3] = {
        {{{nan, 0, 0}, {0, 0}}, {{1, 0, 0}, {0, 0}}, {{0, 1, 0}, {0, 0}}},
        {{{0, 0, 0}, {0, 0}}, {{1e9f, 0, 0}, {0, 0}}, {{0, 1, 0}, {0, 0}}},
        {{{0, 0, inf}, {0, 0}}, {{1, 0, 0}, {0, 0}}, {{0, 1, 0}, {0, 0}}},
    };
    const int triangle[3] = {0, 1, 2};
    for (const auto& vertices : broken) mList.AddTriangles(vertices, 3, triangle, 3, mTexture.get(), BlendMode::Alpha);
    // A NaN texture coordinate is pinned inside the texture.
    const WorldVertex odd[3] = {{{0, 0, 0}, {nan, 0.5f}}, {{10, 0, 0}, {1, 0}}, {{0, 10, 0}, {0, 1}}};
    mTexture->SetWrapMode(TextureWrapMode::Clamp);
    mList.AddTriangles(odd, 3, triangle, 3, mTexture.get(), BlendMode::Alpha);
    mList.Finish();
    // Only the last triangle survives, with its bad u set to 0. The three dropped ones share a
    // single warning.
    ASSERT_EQ(mList.batches().size(), 1u);
    EXPECT_EQ(mList.batches()[0].vertexCount, 3);
    EXPECT_FLOAT_EQ(mList.batches()[0].vertices[0].u, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
