/*
 * Spares the software renderer a screen pass's opening draws by matching operation hashes,
 * position by position, against the last cached pass's. BeginFrame arms the next screen pass,
 * BeginPass binds its pixels, Offer keeps matching operations in mHeld, and EndPass makes this
 * pass's hashes the next comparison. Resolve runs at the first mismatch or in EndPass: it restores
 * the picture and runs the held rest, or runs everything held and saves a new picture. When Offer
 * returns false it has not run that operation, so drawing it is left to the caller.
 */
#include "engine/sdl/ScreenPrefixCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/render/Texture.h"

namespace engine {

namespace {

// Odd, so multiplying by it modulo 2^64 keeps distinct values distinct and the step loses nothing
// of the hash.
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Folds one word in, so the result depends on the order of the words. The rotation brings high
// bits down to where the multiply can spread them again, as a product carries bits only upward.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t word)
{
    hash ^= word * 0xC2B2AE3D27D4EB4Full;
    hash = (hash << 31 | hash >> 33) * kMultiplier;
    return hash;
}

// Hashes raw bytes, so two floats that compare equal but differ in bits (0.0 and -0.0) count as a
// change, which costs a redraw and not a wrong picture. Of 45 bytes, the lanes take 32, the word
// loop 8 and the tail 5.
std::uint64_t MixBytes(std::uint64_t hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    // Four words at a time in lanes of their own, whose multiplies overlap (a batch's vertices are
    // most of a frame's hashing).
    if (size >= 32) {
        // Different starts, so equal words in different lanes do not give equal lane values.
        std::uint64_t lanes[4] = {hash, hash ^ kMultiplier, hash + kMultiplier, ~hash};
        for (; i + 32 <= size; i += 32) {
            for (int lane = 0; lane < 4; ++lane) {
                std::uint64_t word = 0;
                std::memcpy(&word, bytes + i + 8 * static_cast<std::size_t>(lane), 8);
                lanes[lane] = Mix(lanes[lane], word);
            }
        }
        hash = Mix(Mix(Mix(Mix(hash, lanes[0]), lanes[1]), lanes[2]), lanes[3]);
    }
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        hash = Mix(hash, word);
    }
    // The fewer than 8 bytes left are padded with zeros; mixing in the size as well tells data
    // ending in zeros from shorter data.
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    return Mix(Mix(hash, tail), size);
}

std::uint64_t MixRect(std::uint64_t hash, const RectInt& rect)
{
    // The cast to 32 bits keeps a negative x from sign-extending over y's half of the word: x = -1
    // fills the low 32 bits and no more.
    const std::uint64_t a = static_cast<std::uint32_t>(rect.x) | static_cast<std::uint64_t>(rect.y) << 32;
    const std::uint64_t b = static_cast<std::uint32_t>(rect.width) | static_cast<std::uint64_t>(rect.height) << 32;
    return Mix(Mix(hash, a), b);
}

// Every byte channel of bright at least dark's.
bool Brighter(std::uint32_t bright, std::uint32_t dark)
{
    for (int shift = 0; shift < 32; shift += 8) {
        if ((bright >> shift & 0xffu) < (dark >> shift & 0xffu)) return false;
    }
    return true;
}

}  // namespace

std::uint64_t ScreenPrefixCache::Hash(const Op& op)
{
    // Different starts for a clear and a draw. A clear's colour is left out on purpose: Offer and
    // Resolve compare it through mClear, so a fade does not break the match of the ground.
    std::uint64_t hash = op.clear ? 1 : 2;
    if (op.clear) return MixRect(hash, op.area);
    const DrawBatch& batch = op.batch;
    if (batch.texture != nullptr) {
        hash = Mix(Mix(hash, batch.texture->id()), batch.texture->version());
    }
    // The clipped bit shares a word with the blend, and the clip rectangle counts only when it is
    // in force, so a leftover rectangle in an unclipped batch causes no mismatch.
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
    // Set for every screen pass with pixels, cached or not, because later passes also draw over
    // the picture and their tiles must be marked.
    mTouching = screen && target.pixels != nullptr;
    // Must be compared before mTarget is replaced below. It also protects Touch, whose tile
    // indices are laid out for mTarget: with mDirtyAll set it returns before indexing.
    if (mTouching && (target.width != mTarget.width || target.height != mTarget.height ||
                      target.pitch != mTarget.pitch || target.pixels != mTarget.pixels))
        mDirtyAll = true;
    if (!screen || !mArmed) return;
    // The first screen pass uses up the arming; passes drawn elsewhere return above and leave it
    // for the screen pass to come.
    mArmed = false;
    mLastRestored = 0;
    mActive = target.pixels != nullptr && target.width > 0 && target.height > 0;
    if (!mActive) return;
    // Picture, mask and probe are laid out by the old size, so all are forgotten. If only the
    // pixel address moved, the picture stays good and mDirtyAll makes the next restore copy it
    // whole.
    if (target.width != mTarget.width || target.height != mTarget.height || target.pitch != mTarget.pitch) {
        mCachedLength = 0;
        mPrevious.clear();
        mProbedGround = 0;
    }
    mTarget = target;
    mMatching = true;
    mCurrent.clear();
    mHeld.clear();
}

// Held operations are copied with their vertex and index pointers, so those arrays must stay alive
// and unchanged until Resolve has run.
bool ScreenPrefixCache::Offer(const Op& op, IRunner& runner)
{
    if (!mActive) {
        if (mTouching) Touch(op);
        return false;
    }
    if (mCurrent.empty()) {
        const bool wholeScreen = op.clear && op.area.x <= 0 && op.area.y <= 0 && op.area.xMax() >= mTarget.width &&
                                 op.area.yMax() >= mTarget.height;
        if (!wholeScreen) {
            // What such a pass draws depends on the frame before; nothing of it is kept.
            mActive = false;
            mCachedLength = 0;
            mPrevious.clear();
            Touch(op);
            return false;
        }
    }
    const std::uint64_t hash = Hash(op);
    const std::size_t index = mCurrent.size();
    // Recorded even after matching has ended, so the next frame can compare against the whole
    // pass.
    mCurrent.push_back(hash);
    if (index == 0) mClear = Color32::FromColor(op.color);
    if (!mMatching) {
        Touch(op);
        return false;
    }
    // A new clear colour over a ground known to let it show is a new picture.
    const bool shows = index == 0 && mCachedLength > 0 && !(mClear == mPictureClear) &&
                       mProbedGround == mPictureGround && mProbed == Showing::Mixed;
    // When the colour is known to show through too many blends, the clear itself counts as a
    // mismatch. Resolve then finds nothing held and drops the picture, and this frame is drawn
    // directly without another probe.
    if (!shows && index < mPrevious.size() && mPrevious[index] == hash) {
        mHeld.push_back(op);
        return true;
    }
    // The held operations lie below this one and must reach the screen first. Touch follows
    // because Save and Restore reset the marks, which would lose this operation's.
    Resolve(runner);
    Touch(op);
    return false;
}

// Marks the tiles under the operation's bounding box, which may be more than it draws but is cheap
// to find.
void ScreenPrefixCache::Touch(const Op& op)
{
    if (mDirtyAll) return;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (op.clear) {
        x0 = op.area.x;
        y0 = op.area.y;
        x1 = op.area.xMax();
        y1 = op.area.yMax();
    } else {
        const DrawBatch& batch = op.batch;
        if (batch.vertices == nullptr || batch.vertexCount <= 0) return;
        float left = batch.vertices[0].x;
        float right = left;
        float top = batch.vertices[0].y;
        float bottom = top;
        for (int i = 0; i < batch.vertexCount; ++i) {
            const RenderVertex& v = batch.vertices[i];
            // A NaN or infinite corner gives no usable box, so the whole screen counts as changed.
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
                mDirtyAll = true;
                return;
            }
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
        // A pixel beyond each side: every road of the device stays within the corners' pixels.
        const auto limit = [](float value) { return std::clamp(value, -1e6f, 1e6f); };
        // The limit keeps the conversion to int in range. For corners from 10.2 to 40.0, x0 is 9
        // and x1, which is exclusive, is 42, so tiles 0 and 1 are marked.
        x0 = static_cast<int>(std::floor(limit(left))) - 1;
        y0 = static_cast<int>(std::floor(limit(top))) - 1;
        x1 = static_cast<int>(std::ceil(limit(right))) + 2;
        y1 = static_cast<int>(std::ceil(limit(bottom))) + 2;
        if (batch.clipped) {
            x0 = std::max(x0, batch.clip.x);
            y0 = std::max(y0, batch.clip.y);
            x1 = std::min(x1, batch.clip.xMax());
            y1 = std::min(y1, batch.clip.yMax());
        }
    }
    // Clamped to the target before the divisions below, so no tile index is negative or past the
    // grid.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, mTarget.width);
    y1 = std::min(y1, mTarget.height);
    if (x0 >= x1 || y0 >= y1) return;
    const int across = TilesAcross();
    for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty) {
        for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) mDirty[static_cast<std::size_t>(ty * across + tx)] = 1;
    }
}

int ScreenPrefixCache::TilesAcross() const
{
    // Rounded up, so a partial column has its tile: 100 pixels give 4 tiles, the last 4 pixels
    // wide.
    return (mTarget.width + kTile - 1) / kTile;
}

void ScreenPrefixCache::ResetDirty()
{
    // Sizes the marks for the current target. This is the one place that clears mDirtyAll, so
    // Touch never indexes a grid that was not laid out.
    const std::size_t tiles =
        static_cast<std::size_t>(TilesAcross()) * static_cast<std::size_t>((mTarget.height + kTile - 1) / kTile);
    mDirty.assign(tiles, 0);
    mDirtyAll = false;
}

void ScreenPrefixCache::EndPass(IRunner& runner)
{
    mTouching = false;
    if (!mActive) return;
    // Every operation matched, so nothing has triggered Resolve yet. It must come before the swap,
    // since Save reads this pass's hashes from mCurrent.
    if (mMatching) Resolve(runner);
    mPrevious.swap(mCurrent);
    mActive = false;
    // Room for a battle's passes from the first, and to spare over the most a pass has offered, so
    // a frame that draws more than any before grows nothing in the middle of a battle.
    const std::size_t most = mPrevious.size();
    // The gap between one and a half times and double keeps growth rare: a pass of 4000 operations
    // asks for at least 6000 and reserves 8000, which then lasts up to 5333.
    const std::size_t least = std::max(kReservedOps, most + most / 2);
    const std::size_t room = std::max(kReservedOps, most * 2);
    if (mCurrent.capacity() < least) mCurrent.reserve(room);
    if (mHeld.capacity() < least) mHeld.reserve(room);
}

void ScreenPrefixCache::Resolve(IRunner& runner)
{
    mMatching = false;
    const std::size_t matched = mHeld.size();
    // The probe draws on the screen, so it runs only for a changed colour. If it answers Mixed,
    // the full redraw below starts with the whole-screen clear and covers what the probe left.
    const bool sameClear = mHeld.empty() || mClear == mPictureClear || ProbeClear(runner) != Showing::Mixed;
    if (mCachedLength > 0 && matched >= mCachedLength && sameClear) {
        Restore(runner);
        mLastRestored = mCachedLength;
        std::size_t next = mCachedLength;
        if (matched > mCachedLength) {
            // The least match over the streak is what all its frames shared. With 100 cached and
            // matches of 140, 120 and 150, it settles at 120.
            mLongerLeast = mLongerFrames == 0 ? matched : std::min(mLongerLeast, matched);
            if (++mLongerFrames >= kGrowFrames) {
                // Only the operations up to the new length run before Save, so the picture holds
                // exactly those; the rest are drawn afterwards.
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
        // The differing operation is not drawn yet, so the screen holds just the matched ones and
        // can be saved as it is. With no match there is nothing worth keeping.
        if (matched > 0) {
            Save(runner, matched);
        } else {
            mCachedLength = 0;
        }
    }
    mHeld.clear();
}

ScreenPrefixCache::Showing ScreenPrefixCache::ProbeClear(IRunner& runner)
{
    if (mCachedLength == 0 || mHeld.size() < mCachedLength) return Showing::Mixed;
    // The answer depends on the ground and not on the colour, so a long fade pays for one probe.
    if (mProbedGround == mPictureGround) return mProbed;
    const std::size_t count = static_cast<std::size_t>(mTarget.width) * static_cast<std::size_t>(mTarget.height);
    mProbe.resize(count);
    mClearMask.resize(count);
    Showing showing = Showing::Hidden;
    mBlended.clear();
    mBlended.reserve(kMostBlended);
    // Small screens allow fewer: 320 by 200 pixels give 62, and from 256 by 256 on the limit is
    // 64.
    const std::size_t mostBlended = std::min(kMostBlended, count / 1024);
    std::uint32_t clearOnly[2] = {0, 0};
    // Dark goes first: its pixels are stored in mProbe, and the bright round compares against
    // them.
    for (const bool bright : {false, true}) {
        Op clear = mHeld[0];
        clear.color = bright ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(0.0f, 0.0f, 0.0f, 0.0f);
        runner.Run(clear);
        runner.Flush();
        // The clear alone is read back before the ground covers it. Any pixel would do, since
        // Offer has checked that the clear fills the screen.
        std::memcpy(&clearOnly[bright ? 1 : 0], mTarget.pixels, 4);
        RunHeld(1, mCachedLength, runner);
        runner.Flush();
        for (int row = 0; row < mTarget.height && showing != Showing::Mixed; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(mTarget.pixels +
                                                                      static_cast<std::ptrdiff_t>(row) * mTarget.pitch);
            const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(mTarget.width);
            std::uint32_t* dark = mProbe.data() + first;
            std::uint32_t* mask = mClearMask.data() + first;
            if (!bright) {
                std::memcpy(dark, line, static_cast<std::size_t>(mTarget.width) * 4);
                continue;
            }
            for (int x = 0; x < mTarget.width; ++x) {
                // The same over both: the clear never reaches it. Each clear itself over both:
                // nothing covers it. Anything else: the clear shows through a blend.
                const bool fixed = dark[x] == line[x];
                const bool plain = !fixed && dark[x] == clearOnly[0] && line[x] == clearOnly[1];
                mask[x] = plain ? ~0u : 0u;
                if (plain) showing = Showing::Plain;
                if (fixed || plain) continue;
                // Besides the limit on their number, each channel must not fall from dark to
                // bright, or the unsigned difference in Restore would wrap around.
                if (mBlended.size() >= mostBlended || !Brighter(line[x], dark[x])) {
                    showing = Showing::Mixed;
                    break;
                }
                mBlended.push_back(
                    {static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(x), dark[x], line[x]});
                showing = Showing::Plain;
            }
        }
    }
    mDirtyAll = true;  // the screen holds the last probe
    mProbedGround = mPictureGround;
    mProbed = showing;
    return showing;
}

void ScreenPrefixCache::RunHeld(std::size_t from, std::size_t to, IRunner& runner)
{
    for (std::size_t i = from; i < to; ++i) {
        runner.Run(mHeld[i]);
        Touch(mHeld[i]);
    }
}

void ScreenPrefixCache::Save(IRunner& runner, std::size_t length)
{
    // Queued commands must reach the surface first, or the copy would miss the latest draws.
    runner.Flush();
    const auto width = static_cast<std::size_t>(mTarget.width);
    mPicture.resize(width * static_cast<std::size_t>(mTarget.height));
    for (int row = 0; row < mTarget.height; ++row) {
        // Copied row by row because the target's pitch may exceed its width, while the picture is
        // packed.
        std::memcpy(mPicture.data() + static_cast<std::size_t>(row) * width,
                    mTarget.pixels + static_cast<std::ptrdiff_t>(row) * mTarget.pitch, width * 4);
    }
    mCachedLength = length;
    mLongerFrames = 0;
    ResetDirty();
    mPictureClear = mClear;
    // A start other than zero, so a picture of the clear alone is not mistaken for mProbedGround's
    // zero, which stands for no probe. The loop skips operation 0 to keep the clear out of the
    // ground's hash.
    mPictureGround = 0x2545F4914F6CDD1Dull;
    for (std::size_t i = 1; i < length; ++i) mPictureGround = Mix(mPictureGround, mCurrent[i]);
}

void ScreenPrefixCache::Restore(IRunner& runner)
{
    const auto width = static_cast<std::size_t>(mTarget.width);
    // mProbed is consulted only for a changed colour, and then Resolve has just had ProbeClear
    // settle it for this very ground.
    if (mClear == mPictureClear || mProbed == Showing::Hidden) {
        runner.Flush();
        // Only what was drawn over the picture since it stood on the screen.
        const int across = TilesAcross();
        for (int ty = 0; ty * kTile < mTarget.height; ++ty) {
            for (int tx = 0; tx < across;) {
                if (!mDirtyAll && mDirty[static_cast<std::size_t>(ty * across + tx)] == 0) {
                    ++tx;
                    continue;
                }
                // Neighbouring marked tiles are joined into one copy per row. On a screen 100 wide
                // with tiles 2 and 3 marked, x runs from 64 to 100, cut at the edge instead of
                // 128.
                int end = tx + 1;
                while (end < across && (mDirtyAll || mDirty[static_cast<std::size_t>(ty * across + end)] != 0)) ++end;
                const auto x0 = static_cast<std::size_t>(tx * kTile);
                const std::size_t x1 = std::min(width, static_cast<std::size_t>(end * kTile));
                for (int row = ty * kTile; row < std::min(mTarget.height, (ty + 1) * kTile); ++row) {
                    std::memcpy(mTarget.pixels + static_cast<std::ptrdiff_t>(row) * mTarget.pitch + x0 * 4,
                                mPicture.data() + static_cast<std::size_t>(row) * width + x0, (x1 - x0) * 4);
                }
                tx = end;
            }
        }
        ResetDirty();
        return;
    }
    // The new clear where it shows plain, the picture everywhere else, and the few pixels it shows
    // through a blend by their channels between the darkest and the brightest clear's (within a
    // step or two of drawing them: one blend is linear in what lies below, but for rounding).
    runner.Run(mHeld[0]);
    // The clear must be on the surface before its bytes are read and the picture is laid over it.
    runner.Flush();
    std::uint32_t clear = 0;
    std::memcpy(&clear, mTarget.pixels, 4);
    for (int row = 0; row < mTarget.height; ++row) {
        auto* line =
            reinterpret_cast<std::uint32_t*>(mTarget.pixels + static_cast<std::ptrdiff_t>(row) * mTarget.pitch);
        const std::uint32_t* picture = mPicture.data() + static_cast<std::size_t>(row) * width;
        const std::uint32_t* mask = mClearMask.data() + static_cast<std::size_t>(row) * width;
        // Where the mask is all ones the fresh clear stays; elsewhere the picture replaces it.
        // Blended pixels take the picture's value here and are overwritten below.
        for (std::size_t x = 0; x < width; ++x) line[x] = (line[x] & mask[x]) | (picture[x] & ~mask[x]);
    }
    for (const Blended& pixel : mBlended) {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t dark = pixel.dark >> shift & 0xffu;
            const std::uint32_t bright = pixel.bright >> shift & 0xffu;
            const std::uint32_t below = clear >> shift & 0xffu;
            // Interpolates with rounding: dark 40, bright 140 and below 128 give 40 + 12927 / 255
            // = 90. A below of 0 gives dark exactly and 255 gives bright.
            value |= (dark + ((bright - dark) * below + 127) / 255) << shift;
        }
        // The index counts packed pixels, so it is split by width and the row is then found by
        // pitch: at width 100, index 250 is row 2, column 50.
        const std::size_t row = pixel.index / width;
        reinterpret_cast<std::uint32_t*>(mTarget.pixels +
                                         static_cast<std::ptrdiff_t>(row) * mTarget.pitch)[pixel.index % width] = value;
    }
    ResetDirty();
}

}  // namespace engine
