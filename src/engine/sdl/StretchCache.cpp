#include "engine/sdl/StretchCache.h"

#include <algorithm>

#include <SDL.h>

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
            weight = static_cast<int>(at >> (16 - kPrecision)) & (kOne - 1);
        }
    }

    std::int64_t start = 0;
    std::int32_t step = 0;
    int before = 0;
    int after = 0;
};

std::uint64_t HashOf(const StretchCache::Key& key)
{
    std::uint64_t hash = key.texture * 0x9E3779B97F4A7C15ull ^ key.version;
    for (const int value : {key.part.x, key.part.y, key.part.width, key.part.height, key.width, key.height})
        hash = (hash ^ static_cast<std::uint32_t>(value)) * 0x100000001B3ull;
    return hash;
}

}  // namespace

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
                const int left = channel(upper[x]) * (kOne - wy) + channel(lower[x]) * wy;
                const int right = channel(upper[x1]) * (kOne - wy) + channel(lower[x1]) * wy;
                pixel |= static_cast<std::uint32_t>((left * (kOne - wx) + right * wx) >> (2 * kPrecision)) << shift;
            }
            out[column] = pixel;
        }
    }
}

bool StretchCache::Key::operator==(const Key& other) const
{
    return texture == other.texture && version == other.version && part.x == other.part.x && part.y == other.part.y &&
           part.width == other.part.width && part.height == other.part.height && width == other.width &&
           height == other.height;
}

StretchCache::~StretchCache()
{
    for (Entry& entry : mEntries) SDL_FreeSurface(entry.surface);
}

void StretchCache::Drop(std::size_t index)
{
    SDL_FreeSurface(mEntries[index].surface);
    mPixels -= mEntries[index].pixels.size();
    mEntries[index] = std::move(mEntries.back());
    mEntries.pop_back();
    mHashes[index] = mHashes.back();
    mHashes.pop_back();
}

void StretchCache::NextFrame()
{
    ++mFrame;
    if (mFrame % kKeepFrames != 0) return;
    for (std::size_t i = mEntries.size(); i-- > 0;) {
        if (mEntries[i].lastUsed <= mFrame - kKeepFrames) Drop(i);
    }
}

SDL_Surface* StretchCache::Find(const Key& key, const TexelSource& source)
{
    const std::uint64_t hash = HashOf(key);
    for (std::size_t i = 0; i < mHashes.size(); ++i) {
        if (mHashes[i] != hash || !(mEntries[i].key == key)) continue;
        mEntries[i].lastUsed = mFrame;
        return mEntries[i].surface;
    }
    const std::size_t count = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
    if (count == 0 || count > kMaxPixels) return nullptr;
    while (mPixels + count > kMaxPixels && !mEntries.empty()) {
        const auto oldest = std::min_element(mEntries.begin(), mEntries.end(),
                                             [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        Drop(static_cast<std::size_t>(oldest - mEntries.begin()));
    }
    Entry entry;
    entry.key = key;
    entry.lastUsed = mFrame;
    entry.pixels.resize(count);
    StretchLinear(source, key.part, entry.pixels.data(), key.width, key.height);
    ++mScalings;
    entry.surface = SDL_CreateRGBSurfaceWithFormatFrom(entry.pixels.data(), key.width, key.height, 32, key.width * 4,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (entry.surface == nullptr) return nullptr;
    mPixels += count;
    mEntries.push_back(std::move(entry));
    mHashes.push_back(hash);
    return mEntries.back().surface;
}

}  // namespace engine
