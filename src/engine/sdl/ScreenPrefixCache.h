#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/RectInt.h"
#include "engine/core/render/RenderTypes.h"
#include "engine/sdl/SoftwareTriangle.h"

namespace engine {

// Keeps the software screen as it stood after the opening operations of a frame's first screen pass
// (the battlefield's ground: thousands of triangles that do not change while the camera stands
// still), and when the next frame opens with the same operations, copies that picture back instead
// of drawing them again.
//
// Operations are compared by a hash of everything that decides their pixels (the area of a clear;
// texture, its version, blend, clip, vertices and indices of a batch). Only a pass that opens with a
// clear of the whole screen is cached, so what is restored never depends on the frame before. The
// clear's colour (as the bytes it fills) is compared apart: the camera fades it while the ground
// stands still. The first time it differs under a kept ground, the ground is drawn over the darkest
// and the brightest clear. Every blend is monotonic in what lies below, so a pixel the same over
// both never shows the clear, and one that is each clear itself is the clear alone; when every
// pixel is one or the other, the picture is restored with the new clear filled in where it shows.
// A few pixels (kMostBlended, and at most one in 1024) that show it through a blend take their
// channels between the two (a step or two off a drawn pixel at most); where more do, a new colour
// is a new picture.
// Operations that match the previous frame's are held back until the first that differs (or the pass
// ends); then the picture is restored and the held operations beyond it are run. The cached length
// shrinks at once when a frame matches less, and grows only after the frames have matched more for
// kGrowFrames in a row, so a picture that alternates does not make every other frame a full redraw.
// A restore copies back only the kTile squares drawn over since the picture last stood on the
// screen (marked by the corners of every operation drawn on the screen, in any pass); after
// anything it cannot vouch for, the whole picture.
//
// Buffers are kept from frame to frame: a steady scene allocates nothing.
class ScreenPrefixCache {
public:
    static constexpr int kGrowFrames = 8;
    static constexpr std::size_t kMostBlended = 64;
    static constexpr int kTile = 32;                   // pixels on a side of the squares restored apart
    static constexpr std::size_t kReservedOps = 4096;  // operations a pass holds without growing

    struct Op {
        bool clear = false;
        Color color;  // clear
        RectInt area;
        DrawBatch batch;  // draw
    };
    // What the cache calls back into: running an operation for real, and handing SDL's queued
    // commands to the surface before its pixels are read or written.
    class IRunner {
    public:
        virtual ~IRunner() = default;
        virtual void Run(const Op& op) = 0;
        virtual void Flush() = 0;
    };

    // The next screen pass is the frame's first (frames not announced are never cached).
    void BeginFrame() { mArmed = true; }
    void BeginPass(bool screen, const PixelTarget& target);
    // True when the operation is held back (the runner will see it, or the picture covers it).
    bool Offer(const Op& op, IRunner& runner);
    void EndPass(IRunner& runner);

    // Operations covered by the picture (0: none kept), and how many the last pass restored.
    std::size_t cachedLength() const { return mCachedLength; }
    std::size_t lastRestored() const { return mLastRestored; }

    static std::uint64_t Hash(const Op& op);

private:
    void Resolve(IRunner& runner);
    // How the clear shows through the kept picture's ground (found once per ground by drawing it
    // over both clears, which leaves the screen to be drawn again; marks mClearMask).
    enum class Showing { Hidden, Plain, Mixed };
    Showing ProbeClear(IRunner& runner);
    void RunHeld(std::size_t from, std::size_t to, IRunner& runner);
    // Marks the squares an operation drawn on the screen may have changed.
    void Touch(const Op& op);
    int TilesAcross() const;
    void ResetDirty();  // the screen is the picture
    void Save(IRunner& runner, std::size_t length);
    void Restore(IRunner& runner);

    bool mArmed = false;
    bool mActive = false;
    bool mMatching = false;
    bool mTouching = false;            // this pass draws on the screen
    bool mDirtyAll = true;             // the screen may differ from the picture anywhere
    std::vector<std::uint8_t> mDirty;  // by square: drawn over since the picture stood on the screen
    PixelTarget mTarget;
    std::vector<std::uint64_t> mPrevious;  // the last cached pass's operations
    std::vector<std::uint64_t> mCurrent;
    std::vector<Op> mHeld;
    std::vector<std::uint32_t> mPicture;
    std::vector<std::uint32_t> mProbe;
    std::vector<std::uint32_t> mClearMask;  // all ones where the clear shows plain
    struct Blended {
        std::uint32_t index;   // of the pixel, row by row
        std::uint32_t dark;    // over the darkest clear
        std::uint32_t bright;  // over the brightest
    };
    std::vector<Blended> mBlended;
    Color32 mClear;                    // this pass's clear colour
    Color32 mPictureClear;             // the clear under the kept picture
    std::uint64_t mPictureGround = 0;  // the kept picture's operations after its clear
    std::uint64_t mProbedGround = 0;   // the ground last drawn over both clears
    Showing mProbed = Showing::Mixed;
    std::size_t mCachedLength = 0;
    std::size_t mLastRestored = 0;
    int mLongerFrames = 0;
    std::size_t mLongerLeast = 0;  // the least length matched over those frames
};

}  // namespace engine
