#include "engine/sdl/TriangleBlend.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "SoftwareScreen.h"

using namespace engine;

// Turned, tinted sprites of linearly filtered textures (troops facing every way) are blended on the
// software screen by our own triangle loop; each frame must be the one SDL's renderer draws: at many
// angles, sizes and sub-pixel places, translucent, sharing edges, and where the screen or the clip
// cuts them (left to SDL).
TEST(TriangleBlend, TheScreenDrawsTurnedTintedSpritesAsSdlsRendererDoes)
{
    struct Case {
        const char* name;
        int quads;
        float least, most;  // half a side, in pixels
        Color32 color;
        bool clipped;
        RectInt clip;
    };
    const Case cases[] = {
        {"troop-sized, opaque tint", 40, 8.0f, 14.0f, Color32(145, 193, 193, 255), false, {}},
        {"small and large, translucent", 30, 1.5f, 30.0f, Color32(65, 105, 225, 120), false, {}},
        {"near and over the edges", 30, 6.0f, 20.0f, Color32(200, 80, 30, 255), false, {}},
        {"clipped", 30, 6.0f, 20.0f, Color32(200, 80, 30, 200), true, RectInt(20, 15, 70, 50)},
    };
    constexpr int kWidth = 120;
    constexpr int kHeight = 90;
    constexpr int kTexture = 32;
    const std::vector<std::uint32_t> background = RandomTexels(kWidth, kHeight, 5);
    const std::vector<std::uint32_t> packed = RandomTexels(kTexture, kTexture, 7);
    const auto texture = TextureOfTexels(packed, kTexture);
    std::mt19937 random(17);
    const auto uniform = [&random](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Quads about their centres, corners right-bottom, left-top, right-top, left-bottom as the
        // battle's meshes give them, triangles (0, 1, 2) and (1, 0, 3).
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        const bool edges = std::string_view(c.name) == "near and over the edges";
        for (int q = 0; q < c.quads; ++q) {
            const float cx =
                edges ? (q % 2 == 0 ? uniform(-5, 15) : uniform(kWidth - 15, kWidth + 5)) : uniform(25, 95);
            const float cy = uniform(20, 70);
            const float half = uniform(c.least, c.most);
            const float angle = uniform(0.0f, 6.3f);
            const float cosine = std::cos(angle);
            const float sine = std::sin(angle);
            const int first = static_cast<int>(vertices.size());
            const float corners[4][4] = {
                {half, half, 0, 1}, {-half, -half, 1, 0}, {half, -half, 1, 1}, {-half, half, 0, 0}};
            for (const auto& k : corners)
                vertices.push_back(
                    {cx + k[0] * cosine - k[1] * sine, cy + k[0] * sine + k[1] * cosine, c.color, k[2], k[3]});
            for (const int index : {0, 1, 2, 1, 0, 3}) indices.push_back(first + index);
        }
        DrawBatch batch;
        batch.texture = texture.get();
        batch.clipped = c.clipped;
        batch.clip = c.clip;
        batch.vertices = vertices.data();
        batch.vertexCount = static_cast<int>(vertices.size());
        batch.indices = indices.data();
        batch.indexCount = static_cast<int>(indices.size());
        SoftwareScreen ours(kWidth, kHeight, background);
        DrawTwice(ours, batch);

        SoftwareScreen sdl(kWidth, kHeight, background);
        ASSERT_TRUE(DrawTwiceWithSdl(sdl, batch, packed, kTexture)) << SDL_GetError();
        EXPECT_EQ(ours.Differing(sdl), 0);
    }
}
