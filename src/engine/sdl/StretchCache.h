#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/Color32.h"
#include "engine/core/math/RectInt.h"
#include "engine/core/render/RenderTypes.h"
#include "engine/sdl/SoftwareTriangle.h"

struct SDL_Surface;

namespace engine {

// Scales a part of a texture to width x height with bilinear filtering, as SDL's software scaler
// does (16.16 source steps from the first pixel centre, 7-bit weights, the edge columns and rows
// clamped to the part), so a sprite drawn from here matches one SDL scaled itself, pixel for pixel.
// to holds width * height packed pixels, rows top first.
void StretchLinear(const TexelSource& source, const RectInt& part, std::uint32_t* to, int width, int height);

// Blends width x height packed pixels onto the target at (x, y), inside clip, as SDL's blitter does
// with a colour and alpha mod: each channel times its mod / 255, colour premultiplied by alpha for
// Alpha and Additive, then src + dst·(255 − a) / 255 (Alpha), min(src + dst, 255) keeping dst's
// alpha (Additive), or src itself (Opaque), every division rounded down. Given spans (per row, as
// FindSpans), Alpha and Additive blends skip the clear pixels outside them, which change nothing.
void BlendModulated(const std::uint32_t* from, int width, int height, const PixelTarget& target, int x, int y,
                    const RectInt& clip, Color32 mod, BlendMode blend, const std::uint32_t* spans = nullptr);

// Per row of width (at most 0xffff) x height packed pixels, the first column whose alpha is not 0 in
// the low 16 bits and one past the last in the high (both 0 for a clear row), into spans[row].
void FindSpans(const std::uint32_t* pixels, int width, int height, std::uint32_t* spans);

// Keeps the scaled copies of texture parts that the software screen draws again and again (every
// unit of a kind shows the same sprite at the same size), each as an SDL surface to blend from, so a
// frame scales a sprite once per size instead of once per quad. Entries not used for kKeepFrames
// frames are dropped, and past kMaxEntries or kStoreWords in all the least recently used go first.
// Copies live in one store made with the first, and their surfaces are made with it and only
// pointed at a copy, so a new size in the middle of a battle (an effect's glow, a window shown
// again) allocates nothing.
class StretchCache {
public:
    static constexpr std::int64_t kKeepFrames = 60;
    static constexpr std::size_t kMaxEntries = 256;
    // Words of the store: each copy's pixels, then for rows narrow enough their spans.
    static constexpr std::size_t kStoreWords = std::size_t{4} << 20;

    struct Key {
        std::uint64_t texture = 0;
        std::uint64_t version = 0;
        RectInt part;
        int width = 0;
        int height = 0;
        bool operator==(const Key& other) const;
    };

    StretchCache() = default;
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;
    ~StretchCache();

    struct Scaled {
        const std::uint32_t* pixels = nullptr;  // key.width x key.height
        const std::uint32_t* spans = nullptr;   // of its rows, as FindSpans (null: none)
        SDL_Surface* surface = nullptr;         // over the same pixels
    };
    // The scaled part (owned here, valid until the next Find), or nothing when it is larger than
    // the store or SDL cannot make the surfaces.
    Scaled Find(const Key& key, const TexelSource& source);
    // The next screen pass begins: entries unused for kKeepFrames passes are dropped.
    void NextFrame();
    std::size_t size() const { return mEntries.size(); }
    // Scalings done since the cache was made (a hit does none).
    std::int64_t scalings() const { return mScalings; }

private:
    struct Entry {
        Key key;
        std::size_t at = 0;  // of its pixels in the store
        bool spans = false;  // the spans follow them
        SDL_Surface* surface = nullptr;
        std::int64_t lastUsed = 0;
    };

    static std::size_t WordsOf(const Key& key, bool spans);
    Scaled ScaledOf(const Entry& entry) const;
    bool MakeStore();
    void Drop(std::size_t index);
    // Moves the kept copies to the front of the store, leaving its end free.
    void Compact();

    std::vector<std::uint64_t> mHashes;  // beside the entries, for a quick scan
    std::vector<Entry> mEntries;
    std::vector<SDL_Surface*> mSpareSurfaces;
    std::unique_ptr<std::uint32_t[]> mStore;
    std::size_t mStoreEnd = 0;  // words handed out from the front
    std::size_t mWords = 0;     // of them still kept
    std::int64_t mFrame = 0;
    std::int64_t mScalings = 0;
};

}  // namespace engine
