/*
 * Scales parts of textures with bilinear filtering, keeps the results for reuse and blends them
 * onto a surface. Find looks a request up by key; on a miss it makes room in one fixed block of
 * words, lets StretchLinear write the copy there and FindSpans note the visible stretch of each
 * row behind it. BlendModulated draws such pixels with a tint, four at a time where SSE2 is
 * present. Entries and hashes are parallel arrays that must change together, and NextFrame ages
 * out copies that are no longer asked for.
 */
#include "engine/sdl/StretchCache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int kPrecision = 7;  // bits of a weight
constexpr int kOne = 1 << kPrecision;

// One axis of the scaler: the source position of the first target pixel (16.16, relative to the
// first source pixel's centre), the step, and how many target pixels fall before the first source
// centre or past the last pair (those take the edge pixel itself).
struct Axis {
    Axis(int source, int target)
    {
        // Scaling 4 pixels to 8 gives step 32768 (0.5) and start 16384 - 32768 = -16384 (-0.25):
        // the first target centre lies a quarter pixel before the first source centre. target must
        // not be zero.
        step = static_cast<std::int32_t>((static_cast<std::int64_t>(source) << 16) / target);
        start = ((static_cast<std::int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
        std::int64_t at = start;
        for (int i = 0; i < target; ++i, at += step) {
            if (at < 0) {
                ++before;
            } else if (static_cast<int>(at >> 16) > source - 2) {
                ++after;
            }
        }
    }
    // The source pixel and the weight of the next one for target pixel i.
    void At(int i, int source, int target, int& index, int& weight) const
    {
        if (i < before) {
            index = 0;
            weight = 0;
        } else if (i >= target - after) {
            index = source - 1;
            weight = 0;
        } else {
            const std::int64_t at = start + static_cast<std::int64_t>(step) * i;
            index = static_cast<int>(at >> 16);
            // Keeps the top seven bits of the fraction: position 0.25 is 16384, and 16384 >> 9 =
            // 32, a quarter of kOne.
            weight = static_cast<int>(at >> (16 - kPrecision)) & (kOne - 1);
        }
    }

    std::int64_t start = 0;
    std::int32_t step = 0;
    int before = 0;
    int after = 0;
};

// A quick filter for Find, which still compares the full key, so two keys with the same hash cost
// one more comparison and cannot return the wrong copy.
std::uint64_t HashOf(const StretchCache::Key& key)
{
    std::uint64_t hash = key.texture * 0x9E3779B97F4A7C15ull ^ key.version;
    for (const int value : {key.part.x, key.part.y, key.part.width, key.part.height, key.width, key.height})
        hash = (hash ^ static_cast<std::uint32_t>(value)) * 0x100000001B3ull;
    return hash;
}

}  // namespace

// part must lie inside the source, width and height must be positive, and to must have room for
// width * height pixels, written without padding between rows.
void StretchLinear(const TexelSource& source, const RectInt& part, std::uint32_t* to, int width, int height)
{
    const Axis across(part.width, width);
    const Axis down(part.height, height);
    // Each channel: the two rows blended by the row weight, then the two columns by the column
    // weight, rounded down once at the end.
    for (int row = 0; row < height; ++row) {
        int y = 0;
        int wy = 0;
        down.At(row, part.height, height, y, wy);
        const std::uint32_t* upper = source.pixels + static_cast<std::ptrdiff_t>(part.y + y) * source.width + part.x;
        // With a weight of zero the same row is used twice, so the last row of the part does not
        // read the one below it; x1 does the same for columns.
        const std::uint32_t* lower = wy != 0 ? upper + source.width : upper;
        std::uint32_t* out = to + static_cast<std::ptrdiff_t>(row) * width;
        for (int column = 0; column < width; ++column) {
            int x = 0;
            int wx = 0;
            across.At(column, part.width, width, x, wx);
            const int x1 = wx != 0 ? x + 1 : x;
            std::uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const auto channel = [shift](std::uint32_t value) { return static_cast<int>(value >> shift & 0xffu); };
                // Both passes keep their full precision, 14 bits of weight in all, and the largest
                // sum, 255 * 128 * 128, fits an int. Texels 100 and 200 with wx 32 and wy 0 give
                // (12800 * 96 + 25600 * 32) >> 14 = 125.
                const int left = channel(upper[x]) * (kOne - wy) + channel(lower[x]) * wy;
                const int right = channel(upper[x1]) * (kOne - wy) + channel(lower[x1]) * wy;
                pixel |= static_cast<std::uint32_t>((left * (kOne - wx) + right * wx) >> (2 * kPrecision)) << shift;
            }
            out[column] = pixel;
        }
    }
}

namespace {

std::uint32_t Div255(std::uint32_t value)  // exact for value <= 255 * 255
{
    // Rounds down. For 65025 it is (65026 + 254) >> 8 = 255, and no step exceeds 16 bits, which
    // lets Div255x8 use the same formula in 16-bit lanes.
    return (value + 1 + ((value + 1) >> 8)) >> 8;
}

// The tint is applied first, alpha included, and the tinted alpha then drives the blend. The
// rounding must stay equal to BlendModulatedHalf, because one row can be drawn partly by each and
// a difference would show at the join.
std::uint32_t BlendModulatedPixel(std::uint32_t src, std::uint32_t dst, Color32 mod, BlendMode blend)
{
    const std::uint32_t a = Div255((src >> 24) * mod.a);
    std::uint32_t channels[3] = {src >> 16 & 0xffu, src >> 8 & 0xffu, src & 0xffu};
    const std::uint32_t mods[3] = {mod.r, mod.g, mod.b};
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint32_t c = Div255(channels[i] * mods[i]);
        const std::uint32_t d = dst >> (16 - 8 * i) & 0xffu;
        if (blend == BlendMode::Alpha) {
            // The two products are rounded down separately, so their sum cannot pass 255. Colour
            // 200 at alpha 128 over 100 gives 100 + 49 = 149.
            c = Div255(c * a) + Div255((255 - a) * d);
        } else if (blend == BlendMode::Additive) {
            c = std::min<std::uint32_t>(Div255(c * a) + d, 255);
        }
        out |= c << (16 - 8 * i);
    }
    std::uint32_t alpha = a;
    if (blend == BlendMode::Alpha) alpha = a + Div255((255 - a) * (dst >> 24));
    // An additive blend brightens the colour and leaves the destination's alpha alone.
    if (blend == BlendMode::Additive) alpha = dst >> 24;
    return out | alpha << 24;
}

#if defined(__SSE2__)
__m128i Div255x8(__m128i value)
{
    const __m128i plus = _mm_add_epi16(value, _mm_set1_epi16(1));
    return _mm_srli_epi16(_mm_add_epi16(plus, _mm_srli_epi16(plus, 8)), 8);
}

// Copies each pixel's alpha, lane 3 of its four, over all four lanes so that one multiplication
// weights every channel.
__m128i AlphaLanes(__m128i pixels16)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels in 16-bit lanes (b, g, r, a each), as BlendModulatedPixel.
__m128i BlendModulatedHalf(__m128i src, __m128i dst, __m128i mods, __m128i alphaLanes, BlendMode blend)
{
    // The low half of the product is enough, since 255 * 255 fits an unsigned 16-bit lane.
    const __m128i s = Div255x8(_mm_mullo_epi16(src, mods));
    if (blend == BlendMode::Opaque) return s;
    const __m128i a = AlphaLanes(s);
    // Colour premultiplied by alpha; alpha itself kept.
    const __m128i premultiplied =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, Div255x8(_mm_mullo_epi16(s, a))), _mm_and_si128(alphaLanes, s));
    // The sum may reach 510 here; the saturating pack in BlendModulated brings it down to 255,
    // matching the scalar min.
    if (blend == BlendMode::Additive)
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, _mm_add_epi16(premultiplied, dst)),
                            _mm_and_si128(alphaLanes, dst));
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(premultiplied, Div255x8(_mm_mullo_epi16(dst, inverse)));
}
#endif

}  // namespace

// Packs each row's visible stretch into one word, first pixel in the low half and the end,
// exclusive, in the high half: pixels 3 to 6 visible gives 0x00070003. Clear pixels between the
// two ends stay inside the stretch. width must fit 16 bits.
void FindSpans(const std::uint32_t* pixels, int width, int height, std::uint32_t* spans)
{
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * width;
        int first = 0;
        while (first < width && line[first] >> 24 == 0) ++first;
        int last = width;
        while (last > first && line[last - 1] >> 24 == 0) --last;
        // In a wholly clear row both ends meet at width; it is stored as 0, 0, an empty stretch
        // that BlendModulated passes over.
        if (first == last) first = last = 0;
        spans[row] = static_cast<std::uint32_t>(first) | static_cast<std::uint32_t>(last) << 16;
    }
}

// Draws a tightly packed image with its top left corner at (x, y), cut to the target and to clip.
// x and y may be negative; the offsets into the source then skip the hidden part. spans may be
// null, in which case full rows are blended.
void BlendModulated(const std::uint32_t* from, int width, int height, const PixelTarget& target, int x, int y,
                    const RectInt& clip, Color32 mod, BlendMode blend, const std::uint32_t* spans)
{
    const int x0 = std::max({x, 0, clip.x});
    const int y0 = std::max({y, 0, clip.y});
    const int x1 = std::min({x + width, target.width, clip.xMax()});
    const int y1 = std::min({y + height, target.height, clip.yMax()});
    if (x0 >= x1 || y0 >= y1) return;
    // Clear pixels change nothing but under an opaque blend.
    if (blend == BlendMode::Opaque) spans = nullptr;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // _mm_set_epi16 takes the highest lane first, so the lanes read b, g, r, a from the bottom,
    // the byte order of packed ARGB in memory on x86.
    const __m128i mods = _mm_set_epi16(static_cast<short>(mod.a), static_cast<short>(mod.r), static_cast<short>(mod.g),
                                       static_cast<short>(mod.b), static_cast<short>(mod.a), static_cast<short>(mod.r),
                                       static_cast<short>(mod.g), static_cast<short>(mod.b));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
#endif
    for (int row = y0; row < y1; ++row) {
        int begin = x0;
        int end = x1;
        if (spans != nullptr) {
            // Spans count from the image's own top row and left column, so they are looked up by
            // row - y and shifted by x before being cut to the clip.
            const std::uint32_t span = spans[row - y];
            begin = std::max(x0, x + static_cast<int>(span & 0xffffu));
            end = std::min(x1, x + static_cast<int>(span >> 16));
            if (begin >= end) continue;
        }
        const int count = end - begin;
        const std::uint32_t* source = from + static_cast<std::ptrdiff_t>(row - y) * width + (begin - x);
        auto* line =
            reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch) + begin;
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= count; i += 4) {
            const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
            const __m128i lo =
                BlendModulatedHalf(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), mods, alphaLanes, blend);
            const __m128i hi =
                BlendModulatedHalf(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), mods, alphaLanes, blend);
            // Packing saturates each lane to 0..255 and joins the two halves back into four
            // pixels.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + i), _mm_packus_epi16(lo, hi));
        }
#endif
        // Takes the last one to three pixels of a row, or the whole row in builds without SSE2.
        for (; i < count; ++i) line[i] = BlendModulatedPixel(source[i], line[i], mod, blend);
    }
}

// The size of a copy in the store: its pixels, then one word per row when spans are kept. A 100 x
// 50 copy with spans takes 5000 + 50 words. Find, Drop and Compact must agree on this figure.
std::size_t StretchCache::WordsOf(const Key& key, bool spans)
{
    const std::size_t count = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
    return count + (spans ? static_cast<std::size_t>(key.height) : 0);
}

// The result points into the store and does not own it. A later Find may drop or move the copy, so
// it should be used before the next call.
StretchCache::Scaled StretchCache::ScaledOf(const Entry& entry) const
{
    const std::uint32_t* pixels = mStore.get() + entry.at;
    const std::size_t count = static_cast<std::size_t>(entry.key.width) * static_cast<std::size_t>(entry.key.height);
    return {pixels, entry.spans ? pixels + count : nullptr, entry.surface};
}

// The version is part of the key, so a changed texture misses its old copies, which then go unused
// until they are dropped.
bool StretchCache::Key::operator==(const Key& other) const
{
    return texture == other.texture && version == other.version && part.x == other.part.x && part.y == other.part.y &&
           part.width == other.part.width && part.height == other.part.height && width == other.width &&
           height == other.height;
}

StretchCache::~StretchCache()
{
    // These surfaces were made over the store's memory, so freeing them leaves the pixels alone.
    // Each surface is held either by an entry or by the spare list.
    for (Entry& entry : mEntries) SDL_FreeSurface(entry.surface);
    for (SDL_Surface* surface : mSpareSurfaces) SDL_FreeSurface(surface);
}

bool StretchCache::MakeStore()
{
    if (mStore) return true;
    // Left uninitialised: pages the copies never reach are never touched.
    mStore.reset(new (std::nothrow) std::uint32_t[kStoreWords]);
    if (!mStore) return false;
    mEntries.reserve(kMaxEntries);
    mHashes.reserve(kMaxEntries);
    mSpareSurfaces.reserve(kMaxEntries);
    // The surfaces are made once and handed from entry to entry, so a new copy needs no new
    // surface. Their number also limits how many copies can exist together.
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(mStore.get(), 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) break;
        mSpareSurfaces.push_back(surface);
    }
    return !mSpareSurfaces.empty();
}

// Removes an entry by moving the last one into its place, so indices are not stable across a call.
// The surface goes back to the spare list before the entry is overwritten.
void StretchCache::Drop(std::size_t index)
{
    Entry& entry = mEntries[index];
    mSpareSurfaces.push_back(entry.surface);
    mWords -= WordsOf(entry.key, entry.spans);
    // Space at the very end of the store is given back at once; elsewhere it stays a gap until
    // Compact.
    if (entry.at + WordsOf(entry.key, entry.spans) == mStoreEnd) mStoreEnd = entry.at;
    entry = mEntries.back();
    mEntries.pop_back();
    // The hashes make the same move, or Find would match a hash against another entry's key.
    mHashes[index] = mHashes.back();
    mHashes.pop_back();
}

// Closes the gaps by sliding the copies down in order of their place. Copies of 100 words at 0 and
// 50 words at 300 end up at 0 and 100, with the end at 150. Only indices are sorted, so the
// entries stay in step with their hashes.
void StretchCache::Compact()
{
    std::array<std::uint16_t, kMaxEntries> order;
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint16_t>(i);
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count),
              [this](std::uint16_t a, std::uint16_t b) { return mEntries[a].at < mEntries[b].at; });
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = mEntries[order[i]];
        const std::size_t words = WordsOf(entry.key, entry.spans);
        // Going upwards through the store, a copy moves only into space already vacated or its
        // own, so none still waiting is overwritten. Old and new place can overlap, hence memmove.
        if (entry.at != end) std::memmove(mStore.get() + end, mStore.get() + entry.at, words * sizeof(std::uint32_t));
        entry.at = end;
        // The surface holds a raw pointer to the pixels and must follow the move.
        entry.surface->pixels = mStore.get() + end;
        end += words;
    }
    mStoreEnd = end;
}

void StretchCache::NextFrame()
{
    ++mFrame;
    // The sweep runs once every kKeepFrames frames, so an idle copy lasts at least that long and
    // less than twice as long.
    if (mFrame % kKeepFrames != 0) return;
    // Walked from the back because Drop fills the gap with the last entry, which this order has
    // already checked.
    for (std::size_t i = mEntries.size(); i-- > 0;) {
        if (mEntries[i].lastUsed <= mFrame - kKeepFrames) Drop(i);
    }
}

// Returns the copy for key, making it on a miss. The result is empty when the size is not
// positive, the copy is larger than the whole store, or the store cannot be set up.
StretchCache::Scaled StretchCache::Find(const Key& key, const TexelSource& source)
{
    const std::uint64_t hash = HashOf(key);
    for (std::size_t i = 0; i < mHashes.size(); ++i) {
        if (mHashes[i] != hash || !(mEntries[i].key == key)) continue;
        mEntries[i].lastUsed = mFrame;
        return ScaledOf(mEntries[i]);
    }
    if (key.width <= 0 || key.height <= 0) return {};
    // Span ends are 16-bit, so a wider copy goes without them and is blended over full rows.
    const bool spans = key.width <= 0xffff;
    const std::size_t words = WordsOf(key, spans);
    if (words > kStoreWords || !MakeStore()) return {};
    // Drops the copies unused for longest until the total fits and a surface is free. This counts
    // words in use, not where they lie.
    while ((mWords + words > kStoreWords || mSpareSurfaces.empty()) && !mEntries.empty()) {
        const auto oldest = std::min_element(mEntries.begin(), mEntries.end(),
                                             [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        Drop(static_cast<std::size_t>(oldest - mEntries.begin()));
    }
    // The total fits by now but may be scattered. After compacting, mStoreEnd equals mWords, so
    // the new copy fits behind it. This must come before entry.at is taken.
    if (mStoreEnd + words > kStoreWords) Compact();
    Entry entry;
    entry.key = key;
    entry.at = mStoreEnd;
    entry.spans = spans;
    entry.lastUsed = mFrame;
    std::uint32_t* pixels = mStore.get() + entry.at;
    StretchLinear(source, key.part, pixels, key.width, key.height);
    if (spans) FindSpans(pixels, key.width, key.height, pixels + static_cast<std::ptrdiff_t>(key.width) * key.height);
    ++mScalings;
    // A surface made over one pixel, pointed at the copy: SDL reads its size and pixels at each blit.
    entry.surface = mSpareSurfaces.back();
    mSpareSurfaces.pop_back();
    entry.surface->pixels = pixels;
    entry.surface->w = key.width;
    entry.surface->h = key.height;
    entry.surface->pitch = key.width * 4;
    // A reused surface still has the clip rectangle of its former size. A null rectangle resets it
    // to the whole surface, so w and h must be set first.
    SDL_SetClipRect(entry.surface, nullptr);
    mStoreEnd += words;
    mWords += words;
    mEntries.push_back(entry);
    mHashes.push_back(hash);
    return ScaledOf(mEntries.back());
}

}  // namespace engine
