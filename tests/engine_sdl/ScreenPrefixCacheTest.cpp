#include "engine/sdl/ScreenPrefixCache.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/SdlRenderDevice.h"

using namespace engine;

namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 2;

// One operation of a frame: a clear (of the whole screen unless partial) or a draw that mixes its
// value into one pixel (at its one vertex), so the picture depends on every operation and on their
// order; a covering draw paints its pixel whatever lay below.
struct Step {
    bool clear = false;
    int pixel = 0;
    int value = 0;
    bool partial = false;
    bool covers = false;
    float nudge = 0.0f;  // of a clear's colour, below a byte
};

using Frame = std::vector<Step>;

// Runs operations on the screen for real: a clear fills, a draw mixes into its pixel.
class Screen final : public ScreenPrefixCache::IRunner {
public:
    Screen() : pixels(kWidth * kHeight, 0xdeadbeefu) {}

    void Run(const ScreenPrefixCache::Op& op) override
    {
        ++runs;
        if (op.clear) {
            for (int y = op.area.y; y < op.area.yMax(); ++y) {
                for (int x = op.area.x; x < op.area.xMax(); ++x)
                    pixels[static_cast<std::size_t>(y * kWidth + x)] = Color32::FromColor(op.color).r;
            }
            return;
        }
        const RenderVertex& v = op.batch.vertices[0];
        std::uint32_t& pixel = pixels[static_cast<std::size_t>(v.y * kWidth + v.x)];
        pixel = v.v > 0.0f ? static_cast<std::uint32_t>(v.u) : pixel * 31u + static_cast<std::uint32_t>(v.u);
    }
    void Flush() override {}

    PixelTarget target() { return {reinterpret_cast<std::uint8_t*>(pixels.data()), kWidth * 4, kWidth, kHeight}; }

    std::vector<std::uint32_t> pixels;
    int runs = 0;
};

// The operations of a frame as the device hands them over (vertices live until the pass ends).
struct Ops {
    explicit Ops(const Frame& frame)
    {
        vertices.reserve(frame.size());
        for (const Step& step : frame) {
            ScreenPrefixCache::Op op;
            if (step.clear) {
                op.clear = true;
                op.color = Color((static_cast<float>(step.value) + step.nudge) / 255.0f, 0, 0, 1);
                op.area = step.partial ? RectInt(0, 0, kWidth, 1) : RectInt(0, 0, kWidth, kHeight);
            } else {
                RenderVertex vertex;
                vertex.x = static_cast<float>(step.pixel % kWidth);
                vertex.y = static_cast<float>(step.pixel / kWidth);
                vertex.u = static_cast<float>(step.value);
                vertex.v = step.covers ? 1.0f : 0.0f;
                vertices.push_back(vertex);
                op.batch.vertices = &vertices.back();
                op.batch.vertexCount = 1;
                op.batch.indices = &index;
                op.batch.indexCount = 1;
            }
            list.push_back(op);
        }
    }
    std::vector<RenderVertex> vertices;
    std::vector<ScreenPrefixCache::Op> list;
    int index = 0;
};

// One announced frame through the cache, as the device draws it: what the cache does not hold back
// runs on the screen. Answers how many operations ran.
int DrawFrame(ScreenPrefixCache& cache, Screen& screen, const Ops& ops)
{
    cache.BeginFrame();
    cache.BeginPass(true, screen.target());
    const int before = screen.runs;
    for (const ScreenPrefixCache::Op& op : ops.list) {
        if (!cache.Offer(op, screen)) screen.Run(op);
    }
    cache.EndPass(screen);
    return screen.runs - before;
}

Frame Ground(int top)
{
    return {{true, 0, 7}, {false, 0, 1}, {false, 1, 2}, {false, 2, 3}, {false, 3, top}};
}

// A clear of the given colour under a ground painting every pixel but the last `open` ones.
Frame Covered(int colour, int open)
{
    Frame frame{{true, 0, colour}};
    for (int pixel = 0; pixel < kWidth * kHeight - open; ++pixel)
        frame.push_back({false, pixel, pixel + 1, false, true});
    return frame;
}

struct Case {
    const char* name;
    std::function<Frame(int)> frame;  // by frame number
    bool restores;                    // some frame copies the picture back
};

}  // namespace

TEST(ScreenPrefixCache, EveryFrameIsThePictureItsOperationsDraw)
{
    const Case cases[] = {
        {"steady", [](int) { return Ground(4); }, true},
        {"the last draw changes every frame", [](int n) { return Ground(n); }, true},
        {"a ground draw changes once",
         [](int n) {
             Frame frame = Ground(4);
             if (n >= 6) frame[2].value = 9;
             return frame;
         },
         true},
        {"the clear colour changes",
         [](int n) {
             Frame frame = Ground(4);
             frame[0].value = n / 4;
             return frame;
         },
         true},
        {"the clear colour changes by less than a byte every frame",
         [](int n) {
             Frame frame = Ground(4);
             frame[0].nudge = 0.1f * static_cast<float>(n % 3);
             return frame;
         },
         true},
        {"the clear colour changes every frame under a ground covering the screen", [](int n) { return Covered(n, 0); },
         true},
        {"the clear colour changes every frame and shows plain in one pixel", [](int n) { return Covered(n, 1); },
         true},
        {"the clear colour changes every frame under draws that mix with it",
         [](int n) {
             Frame frame = Ground(4);
             frame[0].value = n;
             return frame;
         },
         false},
        {"a draw is added and taken away",
         [](int n) {
             Frame frame = Ground(4);
             if (n % 5 == 2) frame.insert(frame.begin() + 2, Step{false, 1, 8});
             return frame;
         },
         true},
        {"the picture alternates after the ground",
         [](int n) {
             Frame frame = Ground(n % 2);
             frame.push_back({false, 0, n % 2});
             return frame;
         },
         true},
        {"no clear: the frame before shows through",
         [](int) {
             return Frame{{false, 0, 1}, {false, 1, 2}};
         },
         false},
        {"a clear of part of the screen",
         [](int) {
             Frame frame = Ground(4);
             frame[0].partial = true;
             return frame;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenPrefixCache cache;
        Screen cached;
        Screen direct;
        bool restored = false;
        for (int n = 0; n < 40; ++n) {
            const Ops ops(c.frame(n));
            DrawFrame(cache, cached, ops);
            for (const ScreenPrefixCache::Op& op : ops.list) direct.Run(op);
            restored = restored || cache.lastRestored() > 0;
            ASSERT_EQ(cached.pixels, direct.pixels) << "frame " << n;
        }
        EXPECT_EQ(restored, c.restores);
    }
}

TEST(ScreenPrefixCache, ASteadyPictureIsRestoredWholeAndGrowsOnlyAfterFramesInARow)
{
    ScreenPrefixCache cache;
    Screen screen;
    std::vector<std::size_t> restored;
    std::vector<int> runs;
    for (int n = 0; n < 20; ++n) {
        // The top draw changes in the first frames, then stands still.
        const Ops ops(Ground(n < 5 ? n : 5));
        runs.push_back(DrawFrame(cache, screen, ops));
        restored.push_back(cache.lastRestored());
    }
    // Frame 1 keeps the four ground operations, then they are copied back while the top is drawn.
    EXPECT_EQ(restored[1], 0u);
    EXPECT_EQ(restored[2], 4u);
    EXPECT_EQ(runs[2], 1);
    // Once the top has stood still for the grow count, the whole frame is the picture.
    EXPECT_EQ(restored[19], 5u);
    EXPECT_EQ(runs[19], 0);
    EXPECT_EQ(cache.cachedLength(), 5u);
}

TEST(ScreenPrefixCache, FramesNotAnnouncedAndOtherTargetsDrawEverything)
{
    ScreenPrefixCache cache;
    Screen screen;
    for (int n = 0; n < 4; ++n) {
        const Ops ops(Ground(4));
        // The second screen pass of a frame, and a render target's pass, are never held back.
        cache.BeginPass(n % 2 == 0, screen.target());
        for (const ScreenPrefixCache::Op& op : ops.list) EXPECT_FALSE(cache.Offer(op, screen));
        cache.EndPass(screen);
    }
    EXPECT_EQ(cache.cachedLength(), 0u);
}

TEST(ScreenPrefixCache, AGroundThatHidesTheClearIsDrawnOverBothClearsOnceThenRestoredWhateverTheColour)
{
    ScreenPrefixCache cache;
    Screen screen;
    for (int n = 0; n < 12; ++n) {
        const Ops ops(Covered(n, 0));
        const int ran = DrawFrame(cache, screen, ops);
        SCOPED_TRACE(testing::Message() << "frame " << n);
        // Frame 2 is the first with a new colour under the kept ground: it is drawn over both clears.
        if (n == 2) {
            EXPECT_EQ(ran, 2 * static_cast<int>(ops.list.size()));
        }
        if (n >= 3) {
            EXPECT_EQ(ran, 0);
            EXPECT_EQ(cache.lastRestored(), ops.list.size());
        }
    }
}

// On a real software screen the camera fades the clear under a still ground that covers part of it,
// leaves part plain and lets it through one translucent pixel, while a unit and a second screen
// pass's marker move over it: every frame is restored, plain pixels take the new clear exactly,
// covered ones keep theirs, what moved leaves nothing behind, and the translucent pixel stays within
// two steps of drawing it.
TEST(ScreenPrefixCache, AFadingClearUnderAStillGroundIsRestoredAsItWouldBeDrawn)
{
    constexpr int kScreenWidth = 128;
    constexpr int kScreenHeight = 64;
    struct Screen {
        Screen()
            : surface(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
              renderer(SDL_CreateSoftwareRenderer(surface)),
              device(renderer, surface)
        {
        }
        ~Screen()
        {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
        Color32 At(int x, int y) const
        {
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch)[x];
            return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                    static_cast<std::uint8_t>(p >> 24)};
        }
        SDL_Surface* surface;
        SDL_Renderer* renderer;
        SdlRenderDevice device;
    };
    const auto quad = [](float x0, float y0, float x1, float y1, Color32 color, std::vector<RenderVertex>& out) {
        out = {{x0, y1, color, 0, 0}, {x1, y0, color, 0, 0}, {x1, y1, color, 0, 0}, {x0, y0, color, 0, 0}};
    };
    std::vector<RenderVertex> covering;
    std::vector<RenderVertex> translucent;
    quad(0, 0, 32, 32, Color32(40, 160, 90, 255), covering);
    quad(40, 10, 41, 11, Color32(250, 30, 120, 140), translucent);
    const int indices[6] = {0, 1, 2, 1, 0, 3};
    const auto batch = [&](const std::vector<RenderVertex>& vertices) {
        DrawBatch b;
        b.vertices = vertices.data();
        b.vertexCount = 4;
        b.indices = indices;
        b.indexCount = 6;
        return b;
    };
    Screen cached;
    Screen direct;
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(testing::Message() << "frame " << n);
        // The colour holds for three frames at a time.
        const float fade = static_cast<float>(n / 3);
        const Color clear(fade / 4.0f, 0.3f, 1.0f - fade / 5.0f, 1.0f);
        std::vector<RenderVertex> unit;
        std::vector<RenderVertex> marker;
        quad(static_cast<float>(9 * n), 20.0f + static_cast<float>(n), static_cast<float>(9 * n) + 6.5f, 30.0f,
             Color32(255, 255, 0, 255), unit);
        quad(100.0f - static_cast<float>(8 * n), 40.0f, 104.0f - static_cast<float>(8 * n), 60.0f,
             Color32(0, 0, 255, 200), marker);
        for (Screen* screen : {&cached, &direct}) {
            if (screen == &cached) screen->device.BeginFrame();
            ASSERT_TRUE(screen->device.BeginTarget(nullptr));
            screen->device.Clear(clear, RectInt(0, 0, kScreenWidth, kScreenHeight));
            screen->device.Draw(batch(covering));
            screen->device.Draw(batch(translucent));
            screen->device.Draw(batch(unit));
            screen->device.EndTarget();
            ASSERT_TRUE(screen->device.BeginTarget(nullptr));
            screen->device.Draw(batch(marker));
            screen->device.EndTarget();
        }
        if (n >= 3) {
            EXPECT_EQ(cached.device.prefixCache().lastRestored(), 3u);
        }
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool blended = x == 40 && y == 10;
                if (!blended) {
                    ASSERT_EQ(cached.At(x, y), direct.At(x, y)) << x << "," << y;
                    continue;
                }
                const Color32 a = cached.At(x, y);
                const Color32 b = direct.At(x, y);
                for (const auto& [p, q] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}, {a.a, b.a}})
                    EXPECT_LE(std::abs(static_cast<int>(p) - static_cast<int>(q)), 2);
            }
        }
    }
}
