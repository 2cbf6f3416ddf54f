/*
 * Tests how the war ground is built, from single quads up to the drawn scene. The mesh tests feed
 * quads to the builder by hand and check positions, atlas coordinates, indices and the grouping
 * into chunks, with no engine running. The drawer tests run inside the engine fixture, generate a
 * whole scene from a terrain table and count quads through the renderers' chunks. They address the
 * drawer's objects by index, so they depend on the creation order that the name check pins down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/DrawList.h"
#include "support/EngineFixture.h"
#include "ui/Field/GroundMesh.h"
#include "ui/Field/GroundRenderer.h"
#include "ui/Field/WarGroundDrawer.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(GroundMeshTest, CellCentresContinueTheGridBeyondTheField)
{
    struct Case {
        int row, col;
        float x, y;
    };
    // A 12 × 12 field spans -9.6 .. 9.6 on both axes; row 0 is at the top.
    for (const Case& c : {Case{0, 0, -8.8f, 8.8f}, Case{11, 11, 8.8f, -8.8f}, Case{5, 6, 0.8f, 0.8f},
                          Case{-2, -1, -10.4f, 12.0f}, Case{13, 12, 10.4f, -12.0f}}) {
        // A cell is 19.2 / 12 = 1.6 wide, so column 0 is centred at -9.6 + 0.8 = -8.8 and column 6
        // at -8.8 + 6 × 1.6 = 0.8. Rows run the other way: row -2 lies at 8.8 + 2 × 1.6 = 12.0,
        // above the field. Indices outside the field are valid input and are not clamped.
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        const Vector3 centre = GroundMeshBuilder::CellCentre(12, 12, c.row, c.col, 3.0f);
        EXPECT_NEAR(centre.x, c.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.y, 1e-4f);
        // The depth is handed through untouched, so exact comparison is fine here.
        EXPECT_EQ(centre.z, 3.0f);
    }
}

// Tile t of the 4 × 4 atlas: column t % 4, row t / 4 from the top.
TEST(GroundMeshTest, AtlasTilesAndTrianglesOfConsecutiveQuads)
{
    struct Case {
        int tile;
        Vector2 lowerLeft;
    };
    for (const Case& c :
         {Case{0, {0.0f, 0.75f}}, Case{3, {0.75f, 0.75f}}, Case{5, {0.25f, 0.5f}}, Case{15, {0.75f, 0.0f}}}) {
        SCOPED_TRACE(c.tile);
        // Starting with four vertices in the buffers proves that indices are offset by what is
        // already there; a quad that always began at 0 would pass with empty buffers.
        std::vector<Vector3> vertices(4);  // a quad before this one
        std::vector<Vector2> uv(4);
        std::vector<engine::Color> colors(4);
        std::vector<int> triangles;
        GroundRandom random(1);
        GroundQuad quad;
        quad.tile = c.tile;
        quad.color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
        GroundMeshBuilder::AppendQuad(quad, random, vertices, uv, colors, triangles);
        ASSERT_EQ(uv.size(), 8u);
        // Texture v grows upward while atlas rows count from the top. Tile 5 is column 1, row 1,
        // so its lower-left corner is (0.25, 1 - 2 × 0.25) = (0.25, 0.5).
        const Vector2 ll = c.lowerLeft;
        EXPECT_EQ(uv[4], ll);
        EXPECT_EQ(uv[5], (Vector2{ll.x + 0.25f, ll.y + 0.25f}));
        EXPECT_EQ(uv[6], (Vector2{ll.x + 0.25f, ll.y}));
        EXPECT_EQ(uv[7], (Vector2{ll.x, ll.y + 0.25f}));
        // Both triangles share the diagonal 4-5, lower-left to upper-right, and wind the same way.
        // Swapping indices in one of them would turn it to face away from the other.
        EXPECT_EQ(triangles, (std::vector<int>{4, 5, 6, 5, 4, 7}));
        EXPECT_TRUE(std::all_of(colors.begin() + 4, colors.end(), [&](engine::Color k) { return k == quad.color; }));
    }
}

// Each corner moves outward from the square by a jitter within the range.
TEST(GroundMeshTest, CornersJitterOutwardWithinTheRange)
{
    GroundRandom random(99);
    GroundQuad quad;
    quad.centre = {10.0f, -4.0f, 0.0f};
    quad.halfSize = 0.8f;
    quad.extMin = 0.05f;
    quad.extMax = 0.15f;
    // Outward direction of each corner in vertex order: lower-left, upper-right, lower-right,
    // upper-left. It must match the order in which AppendQuad writes them.
    const float signs[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    for (int round = 0; round < 50; ++round) {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<engine::Color> colors;
        std::vector<int> triangles;
        GroundMeshBuilder::AppendQuad(quad, random, vertices, uv, colors, triangles);
        for (int corner = 0; corner < 4; ++corner) {
            // Multiplying by the sign makes outward positive on each side, and taking off the half
            // size leaves the bare jitter. A left corner at x = 9.1 gives (9.1 - 10) × -1 - 0.8 =
            // 0.1, inside 0.05 .. 0.15.
            const float ox = (vertices[corner].x - quad.centre.x) * signs[corner][0] - quad.halfSize;
            const float oy = (vertices[corner].y - quad.centre.y) * signs[corner][1] - quad.halfSize;
            // The small tolerance absorbs float rounding from adding and subtracting the centre.
            EXPECT_GE(ox, quad.extMin - 1e-5f);
            EXPECT_LE(ox, quad.extMax + 1e-5f);
            EXPECT_GE(oy, quad.extMin - 1e-5f);
            EXPECT_LE(oy, quad.extMax + 1e-5f);
        }
    }
}

TEST(GroundMeshTest, QuadsGatherIntoChunksByCell)
{
    // With chunks of 8 cells a side, cells 0 to 7 share a chunk and 8 starts the next. Negative
    // cells have to round down: truncating -1 / 8 to 0 would put the border cell in with the first
    // chunk and leave two meshes instead of three.
    GroundMeshBuilder builder(8);
    GroundRandom random(3);
    GroundQuad quad;
    builder.Add(0, 0, quad, random);
    builder.Add(7, 7, quad, random);    // same chunk
    builder.Add(8, 0, quad, random);    // the next chunk down
    builder.Add(-1, -1, quad, random);  // border cells left of and above the field
    EXPECT_EQ(builder.quadCount(), 4);
    const auto meshes = builder.Build("Layer");
    ASSERT_EQ(meshes.size(), 3u);
    int vertices = 0;
    for (const auto& mesh : meshes) {
        EXPECT_TRUE(mesh->valid());
        vertices += mesh->vertexCount();
    }
    // Four quads of four vertices each; none is lost or doubled when the chunks are split.
    EXPECT_EQ(vertices, 16);
    // Build hands over what was gathered and leaves the builder empty, so quads added afterwards
    // begin a new layer.
    EXPECT_EQ(builder.quadCount(), 0);
}

TEST(GroundMeshTest, BorderBandsFrameTheFieldWithoutOverlap)
{
    const auto bands = WarGroundDrawer::BorderBands(12, 20);
    ASSERT_EQ(bands.size(), 4u);
    // No cell of the field, nor the ring right around it, is in a band.
    for (const auto& band : bands) {
        // The loops run one cell past the field on each side, so the free ring is tested together
        // with the field: rows -1 to 12 and columns -1 to 20.
        for (int row = -1; row <= 12; ++row)
            for (int col = -1; col <= 20; ++col)
                EXPECT_FALSE(row >= band.fromRow && row <= band.toRow && col >= band.fromCol && col <= band.toCol)
                    << row << "," << col;
    }
    // The bands come in a fixed order. For a 12 × 20 field, band 0 reaches up to row -12, band 2
    // down to row 24, and band 1 right to column 50.
    EXPECT_EQ(bands[0].fromRow, -12);
    EXPECT_EQ(bands[2].toRow, 12 + 12);
    EXPECT_EQ(bands[1].toCol, 20 + 30);
}

class WarGroundDrawerTest : public EngineFixture {
protected:
    static std::vector<std::vector<int>> Terrain(int rows, int cols)
    {
        std::vector<std::vector<int>> items(rows, std::vector<int>(cols, 0));
        // Neighbouring cells get different numbers, cycling through 0 to 3, so the ordinary table
        // entries all appear.
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) items[row][col] = (row + col) % 4;
        items[0][0] = 77;  // a terrain number outside the table draws as plain ground
        return items;
    }
    // Each quad owns four vertices, so vertices / 4 gives the number of quads over all chunks. An
    // object without a GroundRenderer counts as 0.
    static int QuadsOf(const engine::GameObject& obj)
    {
        int quads = 0;
        if (const auto* renderer = obj.GetComponent<GroundRenderer>())
            for (const auto& chunk : renderer->chunks()) quads += chunk->vertexCount() / 4;
        return quads;
    }
};

TEST_F(WarGroundDrawerTest, DrawsEveryCellTwiceAndFourBorderBands)
{
    WarGroundDrawer drawer;
    drawer.GenerateWarScene(12, 12, Terrain(12, 12));
    const auto objects = drawer.Objects();
    std::vector<std::string> names;
    for (const auto* obj : objects) names.push_back(obj->name());
    // The order matters as much as the names: indices 0 to 7 are the border pairs, 8 the
    // background, 9 and 10 the two layers over the cells, and the checks below rely on it.
    EXPECT_EQ(names, (std::vector<std::string>{"BorderGrid", "BorderStuffs", "BorderGrid", "BorderStuffs", "BorderGrid",
                                               "BorderStuffs", "BorderGrid", "BorderStuffs", "WarMapBg", "wbBG2Obj",
                                               "WarMapEnv"}));
    // 12 × 12 cells give 144 quads on each layer, so the cell with the unknown terrain number is
    // drawn and not skipped.
    EXPECT_EQ(QuadsOf(*objects[9]), 144);
    EXPECT_EQ(QuadsOf(*objects[10]), 144);
    for (int band = 0; band < 4; ++band) EXPECT_EQ(QuadsOf(*objects[2 * band]), QuadsOf(*objects[2 * band + 1]));
    // The depths keep the layers apart: the second layer lies 0.01 from the background, just
    // enough not to share its plane, and the environment a further step away at 57.
    EXPECT_EQ(objects[8]->transform()->position().z, 59.0f);
    EXPECT_NEAR(objects[9]->transform()->position().z, 58.99f, 1e-4f);
    EXPECT_EQ(objects[10]->transform()->position().z, 57.0f);
}

// The ground comes from the drawer's own seed: the same field twice looks the same, and the
// engine's random stream (which unit animations draw from) is left where it was.
TEST_F(WarGroundDrawerTest, SameSeedSameGroundAndTheEngineStreamUntouched)
{
    // Collects all vertices in object and chunk order. As the corners are jittered, equal lists
    // mean that both drawers made the same random draws in the same order.
    auto groundOf = [](WarGroundDrawer& drawer) {
        std::vector<Vector3> vertices;
        for (const auto* obj : drawer.Objects())
            if (const auto* renderer = obj->GetComponent<GroundRenderer>())
                for (const auto& chunk : renderer->chunks())
                    vertices.insert(vertices.end(), chunk->vertices().begin(), chunk->vertices().end());
        return vertices;
    };
    engine::Random::InitState(5);
    const float expected = [] {
        engine::Random::InitState(5);
        return engine::Random::Value();
    }();
    // Working out the expected value used up a draw, so the stream is seeded again. If generating
    // the scene took even one value from it, the next one would no longer be the first after seed
    // 5.
    engine::Random::InitState(5);
    WarGroundDrawer first;
    first.GenerateWarScene(12, 12, Terrain(12, 12));
    EXPECT_EQ(engine::Random::Value(), expected);
    WarGroundDrawer second;
    second.GenerateWarScene(12, 12, Terrain(12, 12));
    EXPECT_EQ(groundOf(first), groundOf(second));
    // A different seed must change the ground; without this check a drawer that ignored its seed
    // would pass.
    WarGroundDrawer other(7);
    other.GenerateWarScene(12, 12, Terrain(12, 12));
    EXPECT_NE(groundOf(first), groundOf(other));
}

TEST_F(WarGroundDrawerTest, ADrawingReplacesTheLastOne)
{
    WarGroundDrawer drawer;
    drawer.GenerateWarScene(12, 12, Terrain(12, 12));
    drawer.GenerateWarScene(4, 4, Terrain(4, 4));
    // The search below covers the whole scene, not just this drawer, so a frame passes first for
    // the earlier drawing to be gone. Renderers left over from it would raise the count above 10;
    // one of the eleven objects carries none.
    StepFrames(1);
    EXPECT_EQ(drawer.Objects().size(), 11u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<GroundRenderer>().size(), 10u);
}

// A short terrain table draws the cells it has and no more.
TEST_F(WarGroundDrawerTest, ShortTerrainRowsDrawWhatTheyHave)
{
    auto items = Terrain(12, 12);
    // Row 3 keeps 5 cells and rows 10 and 11 are dropped, though the field is still declared as 12
    // × 12. That leaves nine full rows and a part: 9 × 12 + 5 = 113 quads.
    items[3].resize(5);
    items.resize(10);
    WarGroundDrawer drawer;
    drawer.GenerateWarScene(12, 12, items);
    EXPECT_EQ(QuadsOf(*drawer.Objects()[9]), 9 * 12 + 5);
}

// A camera over one corner of a large field draws only the chunks near it.
TEST_F(WarGroundDrawerTest, TheCameraDrawsOnlyTheChunksItSees)
{
    WarGroundDrawer drawer;
    drawer.GenerateWarScene(40, 120, Terrain(40, 120));
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(8.0f);
    camera->SetAspect(16.0f / 9.0f);
    // The camera sits over cell (5, 5), near the top-left corner and in front of the ground, so
    // most of the 120 columns lie far out of view.
    eye->transform()->SetPosition(GroundMeshBuilder::CellCentre(40, 120, 5, 5, -10.0f));
    auto* ground = drawer.Objects()[9]->GetComponent<GroundRenderer>();
    engine::DrawList list;
    // Culling needs the camera given here, so Begin comes before Render, and the list is closed
    // after the counts are read.
    list.Begin(*camera, 1280, 720, true);
    ground->Render(list);
    const int total = static_cast<int>(ground->chunks().size());
    // Chunks of 8 cells split 40 rows into 5 and 120 columns into 15, 75 in all. The limit of 9
    // below equals a 3 × 3 block around the camera, which leaves room for chunks that are partly
    // in view.
    EXPECT_EQ(total, 5 * 15);
    EXPECT_GT(ground->drawnChunks(), 0);
    EXPECT_LE(ground->drawnChunks(), 9);
    list.Finish();
}

}  // namespace
