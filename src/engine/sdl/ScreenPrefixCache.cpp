#include "engine/sdl/ScreenPrefixCache.h"

#include <algorithm>
#include <cstring>

#include "engine/core/render/Texture.h"

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word)
{
    hash ^= word * 0xC2B2AE3D27D4EB4Full;
    hash = (hash << 31 | hash >> 33) * kMultiplier;
    return hash;
}

std::uint64_t MixBytes(std::uint64_t hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        hash = Mix(hash, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    return Mix(Mix(hash, tail), size);
}

std::uint64_t MixFloat(std::uint64_t hash, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Mix(hash, bits);
}

std::uint64_t MixRect(std::uint64_t hash, const RectInt& rect)
{
    const std::uint64_t a = static_cast<std::uint32_t>(rect.x) | static_cast<std::uint64_t>(rect.y) << 32;
    const std::uint64_t b = static_cast<std::uint32_t>(rect.width) | static_cast<std::uint64_t>(rect.height) << 32;
    return Mix(Mix(hash, a), b);
}

}  // namespace

std::uint64_t ScreenPrefixCache::Hash(const Op& op)
{
    std::uint64_t hash = op.clear ? 1 : 2;
    if (op.clear) {
        hash = MixRect(hash, op.area);
        for (const float channel : {op.color.r, op.color.g, op.color.b, op.color.a}) hash = MixFloat(hash, channel);
        return hash;
    }
    const DrawBatch& batch = op.batch;
    if (batch.texture != nullptr) {
        hash = Mix(Mix(hash, batch.texture->id()), batch.texture->version());
    }
    hash = Mix(hash, static_cast<std::uint64_t>(batch.blend) << 1 | (batch.clipped ? 1 : 0));
    if (batch.clipped) hash = MixRect(hash, batch.clip);
    if (batch.vertexCount > 0 && batch.vertices != nullptr)
        hash = MixBytes(hash, batch.vertices, sizeof(RenderVertex) * static_cast<std::size_t>(batch.vertexCount));
    if (batch.indexCount > 0 && batch.indices != nullptr)
        hash = MixBytes(hash, batch.indices, sizeof(int) * static_cast<std::size_t>(batch.indexCount));
    return hash;
}

void ScreenPrefixCache::BeginPass(bool screen, const PixelTarget& target)
{
    mActive = false;
    if (!screen || !mArmed) return;
    mArmed = false;
    mLastRestored = 0;
    mActive = target.pixels != nullptr && target.width > 0 && target.height > 0;
    if (!mActive) return;
    if (target.width != mTarget.width || target.height != mTarget.height || target.pitch != mTarget.pitch) {
        mCachedLength = 0;
        mPrevious.clear();
    }
    mTarget = target;
    mMatching = true;
    mCurrent.clear();
    mHeld.clear();
}

bool ScreenPrefixCache::Offer(const Op& op, IRunner& runner)
{
    if (!mActive) return false;
    if (mCurrent.empty()) {
        const bool wholeScreen = op.clear && op.area.x <= 0 && op.area.y <= 0 && op.area.xMax() >= mTarget.width &&
                                 op.area.yMax() >= mTarget.height;
        if (!wholeScreen) {
            // What such a pass draws depends on the frame before; nothing of it is kept.
            mActive = false;
            mCachedLength = 0;
            mPrevious.clear();
            return false;
        }
    }
    const std::uint64_t hash = Hash(op);
    const std::size_t index = mCurrent.size();
    mCurrent.push_back(hash);
    if (!mMatching) return false;
    if (index < mPrevious.size() && mPrevious[index] == hash) {
        mHeld.push_back(op);
        return true;
    }
    Resolve(runner);
    return false;
}

void ScreenPrefixCache::EndPass(IRunner& runner)
{
    if (!mActive) return;
    if (mMatching) Resolve(runner);
    mPrevious.swap(mCurrent);
    mActive = false;
}

void ScreenPrefixCache::Resolve(IRunner& runner)
{
    mMatching = false;
    const std::size_t matched = mHeld.size();
    if (mCachedLength > 0 && matched >= mCachedLength) {
        Restore(runner);
        mLastRestored = mCachedLength;
        std::size_t next = mCachedLength;
        if (matched > mCachedLength) {
            mLongerLeast = mLongerFrames == 0 ? matched : std::min(mLongerLeast, matched);
            if (++mLongerFrames >= kGrowFrames) {
                RunHeld(next, mLongerLeast, runner);
                next = mLongerLeast;
                Save(runner, next);
            }
        } else {
            mLongerFrames = 0;
        }
        RunHeld(next, matched, runner);
    } else {
        RunHeld(0, matched, runner);
        mLongerFrames = 0;
        if (matched > 0) {
            Save(runner, matched);
        } else {
            mCachedLength = 0;
        }
    }
    mHeld.clear();
}

void ScreenPrefixCache::RunHeld(std::size_t from, std::size_t to, IRunner& runner) const
{
    for (std::size_t i = from; i < to; ++i) runner.Run(mHeld[i]);
}

void ScreenPrefixCache::Save(IRunner& runner, std::size_t length)
{
    runner.Flush();
    const auto width = static_cast<std::size_t>(mTarget.width);
    mPicture.resize(width * static_cast<std::size_t>(mTarget.height));
    for (int row = 0; row < mTarget.height; ++row) {
        std::memcpy(mPicture.data() + static_cast<std::size_t>(row) * width,
                    mTarget.pixels + static_cast<std::ptrdiff_t>(row) * mTarget.pitch, width * 4);
    }
    mCachedLength = length;
    mLongerFrames = 0;
}

void ScreenPrefixCache::Restore(IRunner& runner)
{
    runner.Flush();
    const auto width = static_cast<std::size_t>(mTarget.width);
    for (int row = 0; row < mTarget.height; ++row) {
        std::memcpy(mTarget.pixels + static_cast<std::ptrdiff_t>(row) * mTarget.pitch,
                    mPicture.data() + static_cast<std::size_t>(row) * width, width * 4);
    }
}

}  // namespace engine
