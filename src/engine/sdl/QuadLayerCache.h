#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/render/RenderTypes.h"
#include "engine/sdl/SoftwareTriangle.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Keeps the pixels SDL's software renderer gives a textured quad of its own, drawn alone and
// without blending or colour (what its tinted alpha blend then lays over the screen), for quads
// SDL draws by a slow road of its own: an axis-aligned rectangle whose texture is turned (a quarter
// turn, a mirror along a diagonal) is scaled and rotated into a new surface on every draw. Grid
// markers repeat one such quad, so the layer is found once, by SDL itself on a scratch surface,
// and then blended like a scaled sprite.
//
// SDL takes such a quad as a rectangle of whole pixels: the whole pixel its least corner lies in,
// and its width and height rounded down, with each corner's side and texture coordinates. A layer
// is keyed by that (and the texture and its version), so float noise in the corners does not make
// a new one. Entries not used for kKeepFrames frames are dropped; past kMaxEntries the least
// recently used goes first. Layers live in one store made with the scratch surface, so a new layer
// in the middle of a battle allocates nothing.
class QuadLayerCache {
public:
    static constexpr std::int64_t kKeepFrames = 60;
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr int kMaxSide = 256;  // larger quads are left to SDL
    static constexpr int kMargin = 2;     // scratch pixels around a quad
    // Pixels of the store all layers share, made once: when it is full every layer is dropped.
    static constexpr std::size_t kStorePixels = std::size_t{1} << 18;

    struct Texels {
        std::uint64_t texture = 0;
        std::uint64_t version = 0;
        TexelSource source;  // packed ARGB, rows top first
        bool nearest = false;
    };
    // A layer: width x height packed pixels (clear where the quad draws nothing) whose top left
    // lies at (x, y) on the screen; its box is every pixel SDL's drawing touched.
    struct Layer {
        bool found = false;
        const std::uint32_t* pixels = nullptr;
        const std::uint32_t* spans = nullptr;  // of its rows, as FindSpans
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    QuadLayerCache() = default;
    QuadLayerCache(const QuadLayerCache&) = delete;
    QuadLayerCache& operator=(const QuadLayerCache&) = delete;
    ~QuadLayerCache();

    // The layer of the two triangles given by their six corners in index order, which must form an
    // axis-aligned rectangle (nothing when it is too large, reaches left of or above the origin,
    // or SDL cannot draw it); valid until the next Find.
    Layer Find(const Texels& texels, const RenderVertex* const (&corners)[6]);
    // The next screen pass begins.
    void NextFrame();
    std::size_t size() const { return mEntries.size(); }
    // Layers SDL drew since the cache was made (a hit draws none).
    std::int64_t drawings() const { return mDrawings; }

private:
    struct Key {
        std::uint64_t texture = 0;
        std::uint64_t version = 0;
        bool nearest = false;
        int width = 0;  // of the rectangle in whole pixels
        int height = 0;
        std::uint8_t sides[6] = {};  // per corner: right (1), bottom (2)
        float uv[6][2] = {};
        bool operator==(const Key& other) const;
    };
    struct Entry {
        Key key;
        std::uint64_t hash = 0;
        std::size_t at = 0;     // of its pixels in the store
        std::size_t spans = 0;  // of its rows' spans in theirs
        int x = 0;              // relative to the origin pixel
        int y = 0;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };
    struct ScratchTexture {
        std::uint64_t texture = 0;
        std::uint64_t version = 0;
        SDL_Texture* sdl = nullptr;
        std::int64_t lastUsed = 0;
    };

    // Draws the corners (relative to their whole pixel) on the scratch surface.
    bool Draw(const Texels& texels, const float (&corners)[6][4], Entry& entry);
    SDL_Texture* ScratchTextureOf(const Texels& texels);
    bool MakeScratch();

    std::vector<Entry> mEntries;
    std::vector<ScratchTexture> mTextures;
    SDL_Surface* mScratch = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::vector<std::uint32_t> mUnder;  // the scratch drawn over a clear of zeros
    std::vector<std::uint32_t> mStore;
    std::size_t mStoreUsed = 0;
    std::vector<std::uint32_t> mSpans;
    std::size_t mSpansUsed = 0;
    std::int64_t mFrame = 0;
    std::int64_t mDrawings = 0;
};

}  // namespace engine
