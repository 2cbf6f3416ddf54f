/*
 * Draws small textured quads once with SDL's software renderer and keeps their pixels for reuse at
 * other positions. Find describes a quad by a key without its position and looks for an entry; on
 * a miss Draw renders it on a scratch surface, crops it and appends pixels and row spans to two
 * shared arrays. Entries hold offsets into those arrays, which are emptied together with the entry
 * list when either runs out. A returned layer points into them, so it should be used before a
 * later Find can renew them.
 */
#include "engine/sdl/QuadLayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/sdl/StretchCache.h"

namespace engine {

namespace {

// The scratch surface's side: the largest quad with its margin on both sides.
constexpr int kScratchSide = QuadLayerCache::kMaxSide + 2 * QuadLayerCache::kMargin + 2;
// Corners this far off the origin are not drawn here (their sums would lose whole pixels).
constexpr float kReach = 1 << 20;
// Textures drawn on the scratch surface that are kept without allocating.
constexpr std::size_t kScratchTextures = 32;

// Multiplying after each xor makes the result depend on the order of the values.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * 0x100000001B3ull;
}

}  // namespace

// The uv values are compared by their bytes, as the hash takes them, so 0.0 and -0.0 differ. The
// nearest flag is not part of the hash and is told apart only here.
bool QuadLayerCache::Key::operator==(const Key& other) const
{
    return texture == other.texture && version == other.version && nearest == other.nearest && width == other.width &&
           height == other.height && std::memcmp(sides, other.sides, sizeof(sides)) == 0 &&
           std::memcmp(uv, other.uv, sizeof(uv)) == 0;
}

// Textures belong to the renderer and the renderer draws on the surface, so they go in that order.
QuadLayerCache::~QuadLayerCache()
{
    for (ScratchTexture& texture : mTextures) SDL_DestroyTexture(texture.sdl);
    if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
    if (mScratch != nullptr) SDL_FreeSurface(mScratch);
}

void QuadLayerCache::NextFrame()
{
    ++mFrame;
    // Sweeps only every kKeepFrames frames, so an unused entry lasts between one and nearly two
    // such periods: were it 60, one last used in frame 60 would go at 120, one from frame 61 at
    // 180.
    if (mFrame % kKeepFrames != 0) return;
    std::erase_if(mEntries, [this](const Entry& entry) { return entry.lastUsed <= mFrame - kKeepFrames; });
    std::erase_if(mTextures, [this](const ScratchTexture& texture) {
        if (texture.lastUsed > mFrame - kKeepFrames) return false;
        SDL_DestroyTexture(texture.sdl);
        return true;
    });
}

// An empty layer means the quad was refused or could not be drawn, and the caller has to draw it
// another way.
QuadLayerCache::Layer QuadLayerCache::Find(const Texels& texels, const RenderVertex* const (&corners)[6])
{
    float left = corners[0]->x;
    float top = corners[0]->y;
    float right = left;
    float bottom = top;
    for (const RenderVertex* corner : corners) {
        // Written as a negated less-than so that NaN is refused too.
        if (!(std::abs(corner->x) < kReach) || !(std::abs(corner->y) < kReach)) return {};
        left = std::min(left, corner->x);
        top = std::min(top, corner->y);
        right = std::max(right, corner->x);
        bottom = std::max(bottom, corner->y);
    }
    if (left < 0.0f || top < 0.0f || right - left >= static_cast<float>(kMaxSide) ||
        bottom - top >= static_cast<float>(kMaxSide))
        return {};
    // Only whole pixels are taken off: a left edge at 10.25 gives origin 10 and a relative 0.25.
    const float originX = std::floor(left);
    const float originY = std::floor(top);
    Key key;
    key.texture = texels.texture;
    key.version = texels.version;
    key.nearest = texels.nearest;
    key.width = static_cast<int>(right - left);
    key.height = static_cast<int>(bottom - top);
    // Width fills the upper half and height the lower, so 3 by 5 and 5 by 3 mix differently.
    std::uint64_t hash = Mix(Mix(Mix(0xcbf29ce484222325ull, key.texture), key.version),
                             static_cast<std::uint64_t>(key.width) << 32 | static_cast<std::uint32_t>(key.height));
    float relative[6][4];
    for (int k = 0; k < 6; ++k) {
        const RenderVertex& corner = *corners[k];
        // Bit 0 is set off the left edge and bit 1 off the top: top-left is 0, top-right 1,
        // bottom-left 2, bottom-right 3. This keeps mirrored or reordered corners apart.
        key.sides[k] = static_cast<std::uint8_t>((corner.x == left ? 0 : 1) | (corner.y == top ? 0 : 2));
        key.uv[k][0] = corner.u;
        key.uv[k][1] = corner.v;
        // Exact: a corner less a whole number below it.
        relative[k][0] = corner.x - originX;
        relative[k][1] = corner.y - originY;
        relative[k][2] = corner.u;
        relative[k][3] = corner.v;
        std::uint32_t u = 0;
        std::uint32_t v = 0;
        std::memcpy(&u, &corner.u, sizeof(u));
        std::memcpy(&v, &corner.v, sizeof(v));
        hash = Mix(Mix(Mix(hash, key.sides[k]), u), v);
    }
    // The entry's x and y count from the quad's origin, so a hit is placed with the origin of the
    // present call: x = -1 at origin 40 lands on 39.
    const auto at = [this, originX, originY](const Entry& entry) {
        return Layer{true,
                     mStore.data() + entry.at,
                     mSpans.data() + entry.spans,
                     static_cast<int>(originX) + entry.x,
                     static_cast<int>(originY) + entry.y,
                     entry.width,
                     entry.height};
    };
    for (Entry& entry : mEntries) {
        // The hash is a quick filter; the full key decides, so two quads with the same hash are
        // not confused.
        if (entry.hash != hash || !(entry.key == key)) continue;
        entry.lastUsed = mFrame;
        return at(entry);
    }
    // The least recently used entry gives way. The last one fills its gap, as the order of entries
    // does not matter.
    if (mEntries.size() >= kMaxEntries) {
        // Its pixels stay in the store until the store is renewed.
        const auto oldest = std::min_element(mEntries.begin(), mEntries.end(),
                                             [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        *oldest = std::move(mEntries.back());
        mEntries.pop_back();
    }
    Entry entry;
    entry.key = key;
    entry.hash = hash;
    entry.lastUsed = mFrame;
    // The entry is added only after Draw, because Draw may clear the whole list when it renews the
    // store.
    if (!Draw(texels, relative, entry)) return {};
    mEntries.push_back(std::move(entry));
    return at(mEntries.back());
}

// Runs on the first miss, so an unused cache costs no buffers. A surface without a renderer marks
// a failed attempt that is not repeated.
bool QuadLayerCache::MakeScratch()
{
    if (mRenderer != nullptr) return true;
    if (mScratch != nullptr) return false;  // SDL could not make its renderer before
    mEntries.reserve(kMaxEntries);
    mTextures.reserve(kScratchTextures);
    mUnder.resize(static_cast<std::size_t>(kScratchSide) * kScratchSide);
    mStore.resize(kStorePixels);
    mSpans.resize(kMaxEntries * static_cast<std::size_t>(kScratchSide));
    mScratch = SDL_CreateRGBSurfaceWithFormat(0, kScratchSide, kScratchSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mScratch == nullptr) return false;
    mRenderer = SDL_CreateSoftwareRenderer(mScratch);
    return mRenderer != nullptr;
}

SDL_Texture* QuadLayerCache::ScratchTextureOf(const Texels& texels)
{
    auto found = std::find_if(mTextures.begin(), mTextures.end(),
                              [&](const ScratchTexture& texture) { return texture.texture == texels.texture; });
    // A changed version drops the old copy; a new one is made below at the source's present size.
    if (found != mTextures.end() && found->version != texels.version) {
        SDL_DestroyTexture(found->sdl);
        *found = std::move(mTextures.back());
        mTextures.pop_back();
        found = mTextures.end();
    }
    if (found == mTextures.end()) {
        SDL_Texture* sdl = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             texels.source.width, texels.source.height);
        if (sdl == nullptr) return nullptr;
        SDL_UpdateTexture(sdl, nullptr, texels.source.pixels, texels.source.width * 4);
        // Without blending a drawn pixel replaces what lies beneath. Draw's comparison of its two
        // passes depends on this.
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(sdl, texels.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        mTextures.push_back({texels.texture, texels.version, sdl, mFrame});
        found = mTextures.end() - 1;
    }
    found->lastUsed = mFrame;
    return found->sdl;
}

// Fails without touching the store when the scratch, the texture or either pass fails; from the
// crop on it succeeds.
bool QuadLayerCache::Draw(const Texels& texels, const float (&corners)[6][4], Entry& entry)
{
    if (!MakeScratch()) return false;
    SDL_Texture* texture = ScratchTextureOf(texels);
    if (texture == nullptr) return false;
    SDL_Vertex vertices[6];
    for (int k = 0; k < 6; ++k) {
        // The margin leaves room for pixels that spill over the left or top edge; it is taken off
        // again in entry.x and entry.y.
        vertices[k].position = {corners[k][0] + static_cast<float>(kMargin),
                                corners[k][1] + static_cast<float>(kMargin)};
        vertices[k].color = {255, 255, 255, 255};
        vertices[k].tex_coord = {corners[k][2], corners[k][3]};
    }
    // Drawn over a clear of zeros and one of ones: a pixel the drawing left alone keeps each clear,
    // one it touched is the same over both.
    const auto drawOver = [&](Uint32 clear) {
        SDL_FillRect(mScratch, nullptr, clear);
        const bool drawn = SDL_RenderGeometry(mRenderer, texture, vertices, 6, nullptr, 0) == 0;
        // SDL queues render commands, so they must be flushed before the surface's pixels are
        // read.
        SDL_RenderFlush(mRenderer);
        return drawn;
    };
    const auto row = [this](int y) {
        // The pitch is in bytes and may exceed the row's pixels, so rows are found by byte steps.
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(mScratch->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * mScratch->pitch);
    };
    if (!drawOver(0)) return false;
    // The second pass overwrites the same surface, so the first is copied aside.
    for (int y = 0; y < kScratchSide; ++y) std::copy_n(row(y), kScratchSide, mUnder.data() + y * kScratchSide);
    if (!drawOver(0xffffffffu)) return false;
    ++mDrawings;
    int x0 = kScratchSide;
    int y0 = kScratchSide;
    int x1 = 0;
    int y1 = 0;
    // Finds the box of touched pixels, with x1 and y1 one past the last: touched columns 3 to 7
    // give x0 = 3, x1 = 8 and width 5.
    for (int y = 0; y < kScratchSide; ++y) {
        const std::uint32_t* over = row(y);
        const std::uint32_t* under = mUnder.data() + y * kScratchSide;
        for (int x = 0; x < kScratchSide; ++x) {
            if (over[x] != under[x]) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
    }
    // Nothing touched leaves the box inverted. It becomes an empty layer, which is still cached so
    // that the quad is not drawn again.
    if (x0 >= x1) x0 = x1 = y0 = y1 = 0;
    entry.x = x0 - kMargin;
    entry.y = y0 - kMargin;
    entry.width = x1 - x0;
    entry.height = y1 - y0;
    const std::size_t count = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height);
    const auto spans = static_cast<std::size_t>(entry.height);
    // Space is only ever appended, so a full array is reused from the start. The entries must go
    // with it, as their offsets would point at overwritten pixels.
    if (mStoreUsed + count > mStore.size() || mSpansUsed + spans > mSpans.size()) {
        mEntries.clear();
        mStoreUsed = 0;
        mSpansUsed = 0;
    }
    entry.at = mStoreUsed;
    mStoreUsed += count;
    entry.spans = mSpansUsed;
    mSpansUsed += spans;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* over = row(y);
        const std::uint32_t* under = mUnder.data() + y * kScratchSide;
        // Shifted back by x0 so that the loop can index with scratch columns: column x0 lands on
        // the first pixel of the layer's row.
        std::uint32_t* to = mStore.data() + entry.at + static_cast<std::ptrdiff_t>(y - y0) * entry.width - x0;
        // Untouched pixels inside the box are stored as 0, whatever the clears left there.
        for (int x = x0; x < x1; ++x) to[x] = over[x] == under[x] ? over[x] : 0;
    }
    // Runs last because it reads the finished pixels; one span per row was set aside above.
    FindSpans(mStore.data() + entry.at, entry.width, entry.height, mSpans.data() + entry.spans);
    return true;
}

}  // namespace engine
