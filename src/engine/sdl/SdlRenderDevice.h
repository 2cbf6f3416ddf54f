#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/render/IRenderDevice.h"
#include "engine/sdl/QuadLayerCache.h"
#include "engine/sdl/ScreenPrefixCache.h"
#include "engine/sdl/StretchCache.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The render device over an SDL_Renderer (a window's, or the software renderer on a surface):
// SDL_RenderGeometry per batch, textures uploaded when loaded (Texture2D::Load; others on first
// use) and renewed by version, render targets as SDL target textures read back after each pass.
// SDL's geometry call takes only texture coordinates in 0..1, so wrapsUv() is false and the draw
// list splits repeating geometry.
// Does not own the renderer.
//
// Given the surface a software renderer draws on, untinted exact-size rectangles on the screen are
// blended straight onto it by the device's own loop, which copies opaque texels and skips clear ones
// (SDL's blitter blends every pixel, several times slower for sprites), and one-colour triangles of
// point-filtered textures are filled by FillTexturedTriangle, which samples pixel centres.
class SdlRenderDevice final : public IRenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* screenSurface = nullptr);
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;
    ~SdlRenderDevice() override;

    int width() const override;
    int height() const override;
    bool wrapsUv() const override { return false; }
    bool BeginTarget(RenderTexture* target) override;
    void Clear(Color color, const RectInt& area) override;
    void Draw(const DrawBatch& batch) override;
    void EndTarget() override;
    bool ReadScreen(DecodedImage& out) override;

    // The next screen pass opens a frame: on a software screen its opening operations may be restored
    // from the last frame's picture (ScreenPrefixCache). A device never told draws every operation.
    void BeginFrame() { mPrefix.BeginFrame(); }
    const ScreenPrefixCache& prefixCache() const { return mPrefix; }

    // SDL draw calls in the last frame (reset by the first BeginTarget of the screen).
    int drawCalls() const { return mDrawCalls; }
    // Drops the device's copies of textures no longer alive.
    void ForgetDeadTextures();

private:
    class PrefixRunner final : public ScreenPrefixCache::IRunner {
    public:
        explicit PrefixRunner(SdlRenderDevice& device) : mDevice(device) {}
        void Run(const ScreenPrefixCache::Op& op) override;
        void Flush() override;

    private:
        SdlRenderDevice& mDevice;
    };

    struct Entry {
        SDL_Texture* texture = nullptr;
        std::vector<std::uint32_t> packed;  // the pixels as uploaded, for direct blits (software screens only)
        std::uint64_t version = 0;
        std::weak_ptr<const int> life;
        int width = 0;
        int height = 0;
        bool target = false;
        bool opaque = false;   // every pixel has full alpha
        bool nearest = false;  // point filtered
    };

    void ClearNow(Color color, const RectInt& area);
    void DrawNow(const DrawBatch& batch);
    Entry* Prepare(const Texture& texture);
    // Uploads the textures loaded since the last screen pass, so the first frame that draws one (an
    // arrow's first volley) makes no copy of it.
    void TakeInLoadedTextures();
    // Draws the triangle pair starting at index i as a blit when it is an axis-aligned rectangle
    // of one colour (SDL's software renderer blits far faster than it fills triangles).
    bool TryBlitQuad(const DrawBatch& batch, int i, const Entry* entry);
    // Fills the triangle at index i on the software screen itself when its texture is point
    // filtered and its corners share one colour (texel-exact where repeat pieces meet).
    bool TryFillDirect(const DrawBatch& batch, int i, const Entry* entry);
    // Draws a scaled rectangle of a linearly filtered texture on the software screen from a scaled
    // copy kept in mStretched, exactly as SDL would have drawn it (false: SDL must draw it).
    bool TryBlendStretched(const Entry& entry, const SDL_Rect& source, const SDL_FRect& destination, Color32 color,
                           bool copy, const DrawBatch& batch);
    // Blends the triangle pair at index i, an axis-aligned rectangle of one tint whose texture
    // coordinates SDL's rectangle road cannot take as they are, from the layer SDL drew of it once
    // (mLayers), on the software screen (false: SDL must draw it).
    bool TryBlendLayer(const DrawBatch& batch, int i, const Entry* entry);
    // Blends the triangle at index i, of one tint and a linearly filtered texture, on the software
    // screen as SDL's own triangle blitter would (false: SDL must draw it).
    bool TryBlendTriangle(const DrawBatch& batch, int i, const Entry* entry);
    // Whether the texture can be drawn by our own loops: onto the software screen, with its pixels kept.
    bool DrawsOnScreen(const Entry* entry) const
    {
        return mScreen != nullptr && mTarget == nullptr && entry != nullptr && !entry->packed.empty();
    }
    // The software screen's pixels, the batch's clip (the whole screen when unclipped), and
    // whether an area lies inside both.
    PixelTarget ScreenPixels() const;
    RectInt ClipOf(const DrawBatch& batch) const;
    bool InsideScreenAndClip(const DrawBatch& batch, const RectInt& area) const;
    void FlushRun(const DrawBatch& batch, SDL_Texture* texture);
    // Blends source (texture pixels) onto the screen surface at (x, y) inside the clip.
    void BlendDirect(const Entry& entry, int sx, int sy, int width, int height, int x, int y, const DrawBatch& batch);
    bool Upload(Entry& entry, const Texture& texture);
    void Release(Entry& entry);

    SDL_Renderer* mRenderer = nullptr;
    SDL_Surface* mScreen = nullptr;
    std::unordered_map<std::uint64_t, Entry> mTextures;
    RenderTexture* mTarget = nullptr;
    SDL_Texture* mTargetTexture = nullptr;
    std::vector<std::uint8_t> mReadBuffer;
    std::vector<Color32> mStoreBuffer;
    std::vector<int> mRun;                 // indices of triangles waiting for one geometry call
    std::vector<std::uint32_t> mTexelRow;  // a triangle's row of texels, for TryBlendTriangle
    ScreenPrefixCache mPrefix;
    StretchCache mStretched;
    QuadLayerCache mLayers;
    PrefixRunner mPrefixRunner{*this};
    int mDrawCalls = 0;
    int mFrames = 0;
    std::uint64_t mLoadsSeen = 0;
};

}  // namespace engine
