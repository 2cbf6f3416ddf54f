#include "engine/sdl/QuadLayerCache.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "SoftwareScreen.h"
#include "engine/sdl/SdlRenderDevice.h"

using namespace engine;

namespace {

constexpr int kTexture = 32;

// How a quad's texture lies on it: the texture coordinates (v from the top) of its left-top,
// right-top, left-bottom and right-bottom corners.
struct Turn {
    float uv[4][2];
};
const Turn kQuarterTurn{{{1, 0}, {1, 1}, {0, 0}, {0, 1}}};
const Turn kOtherQuarterTurn{{{0, 1}, {0, 0}, {1, 1}, {1, 0}}};
const Turn kDiagonalMirror{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

struct Quad {
    float x, y, width, height;
};

// The quads as the battle's meshes give them: corners right-bottom, left-top, right-top,
// left-bottom, triangles (0, 1, 2) and (1, 0, 3).
struct Geometry {
    Geometry(const std::vector<Quad>& quads, const Turn& turn, Color32 color)
    {
        for (const Quad& q : quads) {
            const int first = static_cast<int>(vertices.size());
            const float xs[2] = {q.x, q.x + q.width};
            const float ys[2] = {q.y, q.y + q.height};
            for (const int corner : {3, 0, 1, 2}) {  // right-bottom, left-top, right-top, left-bottom
                const int right = corner & 1;
                const int bottom = corner >> 1;
                vertices.push_back({xs[right], ys[bottom], color, turn.uv[corner][0], turn.uv[corner][1]});
            }
            for (const int index : {0, 1, 2, 1, 0, 3}) indices.push_back(first + index);
        }
    }
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

}  // namespace

// Turned sprites on the software screen come from layers SDL drew once; every frame must still be
// the one SDL's renderer draws itself: on grid offsets, with float noise in the corners, tinted and
// translucent, square or not, and where the screen or the clip cuts them (left to SDL).
TEST(QuadLayerCache, TheScreenDrawsTurnedSpritesAsSdlsRendererDoes)
{
    struct Case {
        const char* name;
        Turn turn;
        Color32 color;
        std::vector<Quad> quads;
        bool clipped;
        RectInt clip;
    };
    const float noise = 1.0f / 8192.0f;
    const Case cases[] = {
        {"a quarter turn on grid offsets",
         kQuarterTurn,
         Color32(65, 105, 225, 255),
         {{10.6875f, 4.6875f, 14.625f, 14.625f},
          {34.6875f, 4.6875f, 14.625f, 14.625f},
          {10.3125f, 30.3125f, 14.625f, 14.625f}},
         false,
         {}},
        {"float noise in the corners",
         kQuarterTurn,
         Color32(65, 105, 225, 255),
         {{10.6875f + noise, 4.6875f, 14.625f - noise, 14.625f},
          {22.6875f - noise, 16.6875f + noise, 14.625f + noise, 14.625f - noise},
          {40.0f, 30.0f, 14.0f, 14.0f - noise}},
         false,
         {}},
        {"the other quarter turn, translucent",
         kOtherQuarterTurn,
         Color32(145, 193, 193, 140),
         {{5.25f, 6.5f, 20.5f, 20.5f}, {40.25f, 26.5f, 20.5f, 20.5f}},
         false,
         {}},
        {"mirrored along the diagonal, wide",
         kDiagonalMirror,
         Color32(200, 80, 30, 255),
         {{3.5f, 9.75f, 47.25f, 11.5f}},
         false,
         {}},
        {"partly off the screen", kQuarterTurn, Color32(90, 200, 120, 200), {{-6.5f, 40.25f, 20.0f, 20.0f}}, false, {}},
        {"cut by its clip",
         kQuarterTurn,
         Color32(90, 200, 120, 200),
         {{10.5f, 10.5f, 30.0f, 30.0f}},
         true,
         RectInt(15, 12, 20, 40)},
        {"inside its clip",
         kQuarterTurn,
         Color32(90, 200, 120, 200),
         {{10.5f, 10.5f, 30.0f, 30.0f}},
         true,
         RectInt(2, 2, 60, 50)},
        {"untinted", kQuarterTurn, Color32::white(), {{12.5f, 8.25f, 18.0f, 18.0f}}, false, {}},
    };
    constexpr int kWidth = 80;
    constexpr int kHeight = 60;
    const std::vector<std::uint32_t> background = RandomTexels(kWidth, kHeight, 5);
    const std::vector<std::uint32_t> packed = RandomTexels(kTexture, kTexture, 7);
    const auto texture = TextureOfTexels(packed, kTexture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Geometry geometry(c.quads, c.turn, c.color);
        SoftwareScreen ours(kWidth, kHeight, background);
        DrawBatch batch;
        batch.texture = texture.get();
        batch.clipped = c.clipped;
        batch.clip = c.clip;
        batch.vertices = geometry.vertices.data();
        batch.vertexCount = static_cast<int>(geometry.vertices.size());
        batch.indices = geometry.indices.data();
        batch.indexCount = static_cast<int>(geometry.indices.size());
        DrawTwice(ours, batch);

        SoftwareScreen sdl(kWidth, kHeight, background);
        ASSERT_TRUE(DrawTwiceWithSdl(sdl, batch, packed, kTexture)) << SDL_GetError();
        EXPECT_EQ(ours.Differing(sdl), 0);
    }
}

// One layer serves every copy of a quad however far it moves by whole pixels and whatever float
// noise its corners carry; another size, turn or texture version is another layer.
TEST(QuadLayerCache, KeysAQuadByTheWholePixelsSdlTakes)
{
    const std::vector<std::uint32_t> packed = RandomTexels(kTexture, kTexture, 3);
    QuadLayerCache cache;
    const auto find = [&](const Quad& quad, const Turn& turn, std::uint64_t version) {
        const Geometry geometry({quad}, turn, Color32(65, 105, 225, 255));
        const RenderVertex* corners[6];
        for (int k = 0; k < 6; ++k) corners[k] = &geometry.vertices[static_cast<std::size_t>(geometry.indices[k])];
        return cache.Find({1, version, {packed.data(), kTexture, kTexture}, false}, corners);
    };
    const QuadLayerCache::Layer first = find({10.6875f, 4.6875f, 14.625f, 14.625f}, kQuarterTurn, 1);
    ASSERT_TRUE(first.found);
    const QuadLayerCache::Layer moved =
        find({1031.6875f + 1.0f / 4096.0f, 122.6875f, 14.625f, 14.625f}, kQuarterTurn, 1);
    ASSERT_TRUE(moved.found);
    EXPECT_EQ(cache.drawings(), 1);
    EXPECT_EQ(moved.x - first.x, 1021);
    EXPECT_EQ(moved.y - first.y, 118);
    EXPECT_EQ(moved.width, first.width);
    find({10.6875f, 4.6875f, 15.5f, 14.625f}, kQuarterTurn, 1);
    find({10.6875f, 4.6875f, 14.625f, 14.625f}, kOtherQuarterTurn, 1);
    find({10.6875f, 4.6875f, 14.625f, 14.625f}, kQuarterTurn, 2);
    EXPECT_EQ(cache.drawings(), 4);
    // Too large, or reaching left of the screen: not kept.
    EXPECT_FALSE(find({0.5f, 0.5f, 300.0f, 10.0f}, kQuarterTurn, 1).found);
    EXPECT_FALSE(find({-0.5f, 0.5f, 10.0f, 10.0f}, kQuarterTurn, 1).found);
}
