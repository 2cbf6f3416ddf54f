/*
 * Compares the stretch code with SDL's own results, pixel for pixel and without tolerance. The
 * first test calls the scaler directly and sets it against SDL's linear stretch. The second goes
 * through the render device, drawing a quad on one software screen and the same sprite with SDL's
 * renderer on another, both starting from the same background. Random texels come from fixed
 * seeds, so a failing case repeats exactly.
 */
#include "engine/sdl/StretchCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "SoftwareScreen.h"
#include "engine/core/render/Texture2D.h"
#include "engine/sdl/SdlRenderDevice.h"

using namespace engine;

namespace {

// Wraps the vector's memory without copying it. The vector must outlive the surface and not be
// resized meanwhile, and freeing the surface leaves the pixels in place.
SDL_Surface* SurfaceOf(std::vector<std::uint32_t>& pixels, int width, int height)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

// The scaler's picture is SDL's own, texel for texel, whichever way and however far it scales,
// including parts of an atlas (whose neighbours never bleed in) and parts one texel wide.
TEST(StretchCache, ScalesAsSdlDoes)
{
    struct Case {
        const char* name;
        // The part is in texels of the 64 by 64 source and must lie inside it; width and height
        // below are the size it is scaled to.
        int partX, partY, partWidth, partHeight;
        int width, height;
    };
    const Case cases[] = {
        {"down to a unit's size", 0, 0, 64, 64, 24, 24},     {"up, unevenly", 0, 0, 7, 5, 61, 23},
        {"down one way, up the other", 0, 0, 64, 3, 30, 40}, {"an atlas part", 19, 33, 17, 9, 40, 4},
        {"one texel wide and high", 5, 6, 1, 1, 9, 7},       {"one column, many rows", 63, 0, 1, 64, 3, 20},
    };
    constexpr int kSize = 64;
    std::vector<std::uint32_t> texels = RandomTexels(kSize, kSize, 11);
    SDL_Surface* source = SurfaceOf(texels, kSize, kSize);
    ASSERT_NE(source, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> ours(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
        // The scaler gets the whole texture together with the part. For the atlas part, columns 19
        // to 35 and rows 33 to 41, random texels lie on all sides, so reading one texel too far
        // changes the edge pixels.
        StretchLinear({texels.data(), kSize, kSize}, RectInt(c.partX, c.partY, c.partWidth, c.partHeight), ours.data(),
                      c.width, c.height);
        std::vector<std::uint32_t> sdl(ours.size());
        SDL_Surface* target = SurfaceOf(sdl, c.width, c.height);
        const SDL_Rect part{c.partX, c.partY, c.partWidth, c.partHeight};
        // Without a target rectangle SDL fills the whole target surface, matching the size given
        // to the scaler.
        ASSERT_EQ(SDL_SoftStretchLinear(source, &part, target, nullptr), 0) << SDL_GetError();
        SDL_FreeSurface(target);
        int differing = 0;
        // SDL wrote straight into the vector, so the result is still there after its surface is
        // freed.
        for (std::size_t i = 0; i < ours.size(); ++i) differing += ours[i] != sdl[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << "of " << ours.size() << " pixels";
    }
    SDL_FreeSurface(source);
}

// The software screen draws scaled sprites of linearly filtered textures from its kept copies (their
// clear edges skipped); each frame must be the one SDL's renderer draws from the texture itself:
// tinted, translucent, additive, opaque, flipped, partly off the screen and clipped.
TEST(StretchCache, TheScreenDrawsScaledSpritesAsSdlsRendererDoes)
{
    struct Case {
        const char* name;
        // A second corner left of or above the first means a flipped sprite. All positions are
        // whole pixels, so the conversion to SDL's integer rectangles loses nothing.
        float x0, y0, x1, y1;  // the quad's corners on the screen
        // Multiplied by the 32-texel size these give whole texels: 0.25 to 0.5 across and 0.5 to
        // 0.75 down is the 8 by 8 part at (8,16).
        float u0, v0, u1, v1;  // its texture coordinates (v from the top)
        Color32 color;
        BlendMode blend;
        bool opaqueTexture;
        bool clipped;
        RectInt clip;
    };
    const Color32 white = Color32::white();
    const Case cases[] = {
        {"tinted, down to a unit's size",
         10,
         12,
         34,
         36,
         0,
         0,
         1,
         1,
         Color32(65, 105, 225, 255),
         BlendMode::Alpha,
         false,
         false,
         {}},
        {"translucent and tinted, up",
         3,
         4,
         70,
         45,
         0.25f,
         0.5f,
         0.5f,
         0.75f,
         Color32(31, 36, 48, 217),
         BlendMode::Alpha,
         false,
         false,
         {}},
        {"untinted, down", 20, 5, 47, 19, 0, 0, 1, 1, white, BlendMode::Alpha, false, false, {}},
        {"additive", 8, 8, 50, 30, 0, 0, 1, 1, Color32(200, 150, 90, 180), BlendMode::Additive, false, false, {}},
        {"an opaque texture, copied",
         15,
         10,
         40,
         44,
         0,
         0,
         1,
         1,
         Color32(193, 193, 193, 255),
         BlendMode::Alpha,
         true,
         false,
         {}},
        {"opaque blend", 15, 10, 40, 44, 0, 0, 1, 1, Color32(120, 200, 60, 90), BlendMode::Opaque, false, false, {}},
        {"flipped", 40, 30, 10, 5, 0, 0, 1, 1, Color32(250, 20, 90, 230), BlendMode::Alpha, false, false, {}},
        {"partly off the screen",
         -9,
         40,
         30,
         70,
         0,
         0,
         1,
         1,
         Color32(90, 200, 120, 200),
         BlendMode::Alpha,
         false,
         false,
         {}},
        {"off the screen and clipped", 50, -6, 90, 30, 0, 0, 1, 1, white, BlendMode::Alpha, false, true,
         RectInt(0, 0, 70, 20)},
        {"clipped inside the screen", 5, 5, 45, 40, 0, 0, 1, 1, Color32(90, 200, 120, 200), BlendMode::Alpha, false,
         true, RectInt(10, 12, 20, 15)},
        {"inside its clip", 5, 5, 45, 40, 0, 0, 1, 1, Color32(90, 200, 120, 200), BlendMode::Alpha, false, true,
         RectInt(2, 2, 60, 50)},
    };
    constexpr int kWidth = 80;
    constexpr int kHeight = 60;
    constexpr int kTexture = 32;
    // A random background makes each blended pixel depend on what lies below it, so a skipped or
    // doubly drawn pixel shows up.
    const std::vector<std::uint32_t> background = RandomTexels(kWidth, kHeight, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because the alpha bits are changed below to suit the case.
        std::vector<std::uint32_t> packed = RandomTexels(kTexture, kTexture, 7);  // rows top first
        if (c.opaqueTexture) {
            for (std::uint32_t& texel : packed) texel |= 0xff000000u;
        } else {
            // Clear edges and a clear row, as sprites have (their colour bits stay, so a blend that
            // touched them would show).
            for (int y = 0; y < kTexture; ++y) {
                for (int x = 0; x < kTexture; ++x) {
                    if (x < 6 || x >= kTexture - 4 || y == 9 || y < 2)
                        packed[static_cast<std::size_t>(y * kTexture + x)] &= 0x00ffffffu;
                }
            }
        }
        // The batch keeps only a raw pointer to this texture, so it has to live until the drawing
        // is done.
        const auto texture = TextureOfTexels(packed, kTexture);

        SoftwareScreen ours(kWidth, kHeight, background);
        {
            RenderVertex corners[4];
            // The corners run bottom left, top right, bottom right, top left for an unflipped
            // sprite. The two triangles, 0 1 2 and 1 0 3, share the diagonal between the first two
            // corners and together fill the rectangle.
            const float xs[4] = {c.x0, c.x1, c.x1, c.x0};
            const float ys[4] = {c.y1, c.y0, c.y1, c.y0};
            const float us[4] = {c.u0, c.u1, c.u1, c.u0};
            const float vs[4] = {c.v1, c.v0, c.v1, c.v0};
            for (int i = 0; i < 4; ++i) corners[i] = {xs[i], ys[i], c.color, us[i], vs[i]};
            const int indices[6] = {0, 1, 2, 1, 0, 3};
            // Vertices and indices are handed over by pointer to the arrays of this block, so both
            // frames are drawn before it ends.
            DrawBatch batch;
            batch.texture = texture.get();
            batch.blend = c.blend;
            batch.clipped = c.clipped;
            batch.clip = c.clip;
            batch.vertices = corners;
            batch.vertexCount = 4;
            batch.indices = indices;
            batch.indexCount = 6;
            DrawTwice(ours, batch);
        }

        SoftwareScreen sdl(kWidth, kHeight, background);
        SDL_Texture* reference = LinearTexture(sdl, packed, kTexture);
        ASSERT_NE(reference, nullptr);
        // Our quad carries the tint in its vertices; SDL's sprite copy takes the same colour and
        // alpha as texture modulation.
        SDL_SetTextureColorMod(reference, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(reference, c.color.a);
        // With an opaque texture and a tint alpha of 255, alpha blending leaves nothing of the
        // background, so the reference is a plain copy. Only the case with the opaque texture
        // meets this; a translucent tint would still need blending.
        const bool copy = c.blend == BlendMode::Alpha && c.opaqueTexture && c.color.a == 255;
        SDL_SetTextureBlendMode(reference, copy                             ? SDL_BLENDMODE_NONE
                                           : c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                           : c.blend == BlendMode::Opaque   ? SDL_BLENDMODE_NONE
                                                                            : SDL_BLENDMODE_BLEND);
        if (c.clipped) {
            const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.width, c.clip.height};
            SDL_RenderSetClipRect(sdl.renderer, &clip);
        }
        // SDL wants a rectangle with a positive size plus flip flags, so reversed corners are
        // sorted here. The flipped case, from (40,30) to (10,5), becomes a 30 by 25 rectangle at
        // (10,5) with both flags set.
        const float left = std::min(c.x0, c.x1);
        const float top = std::min(c.y0, c.y1);
        const SDL_Rect part{
            static_cast<int>(std::min(c.u0, c.u1) * kTexture), static_cast<int>(std::min(c.v0, c.v1) * kTexture),
            static_cast<int>(std::abs(c.u1 - c.u0) * kTexture), static_cast<int>(std::abs(c.v1 - c.v0) * kTexture)};
        const SDL_Rect at{static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::abs(c.x1 - c.x0)),
                          static_cast<int>(std::abs(c.y1 - c.y0))};
        const int flip = (c.x1 < c.x0 ? SDL_FLIP_HORIZONTAL : 0) | (c.y1 < c.y0 ? SDL_FLIP_VERTICAL : 0);
        // Drawn twice like our screen, since a translucent or additive sprite changes the pixels
        // again on the second pass.
        for (int pass = 0; pass < 2; ++pass)
            SDL_RenderCopyEx(sdl.renderer, reference, &part, &at, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // SDL may hold draw calls back in a queue; flushing makes sure they have reached the
        // surface before its pixels are read.
        SDL_RenderFlush(sdl.renderer);
        SDL_DestroyTexture(reference);

        // Compares whole ARGB words over the full screen, so alpha must match too, and so must the
        // background around the sprite and outside the clip.
        EXPECT_EQ(ours.Differing(sdl), 0);
    }
}
