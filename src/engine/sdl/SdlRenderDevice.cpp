/*
 * Draws batches of triangles through an SDL renderer and, where it was given a screen surface in
 * its own pixel format, writes some of them straight into that surface. A pass runs from
 * BeginTarget through Clear and Draw to EndTarget. Clear and Draw first offer their work to
 * mPrefix, and what it does not take goes at once to ClearNow or DrawNow. DrawNow walks the
 * indices, trying blits and direct blends first and gathering the rest in mRun. A direct path
 * empties mRun and flushes the renderer before it writes pixels, which keeps the painting order.
 * SDL textures live in mTextures by texture id and are refreshed by Prepare.
 */
#include "engine/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/render/RenderTexture.h"
#include "engine/core/render/Texture.h"
#include "engine/core/render/Texture2D.h"
#include "engine/sdl/SoftwareTriangle.h"
#include "engine/sdl/TriangleBlend.h"

namespace engine {

// FlushRun hands the batch's vertices to SDL by a pointer cast, without converting them. A change
// to either struct's layout has to stop the build here, or SDL would read positions as colours.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "RenderVertex mirrors SDL_Vertex");
static_assert(offsetof(RenderVertex, x) == offsetof(SDL_Vertex, position), "RenderVertex mirrors SDL_Vertex");
static_assert(offsetof(RenderVertex, color) == offsetof(SDL_Vertex, color), "RenderVertex mirrors SDL_Vertex");
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord), "RenderVertex mirrors SDL_Vertex");

namespace {

// The software renderer blits fastest between surfaces of its own format.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// Pixels a rectangle's size may be off its source's by float noise alone.
constexpr float kSizeNoise = 1.0f / 64.0f;
// Corners this far off the screen go to SDL's rasteriser (the direct fill's sums stay in range).
constexpr float kDirectFillReach = 1 << 20;
// The largest turned sprite (pixels on a side) blended by our own triangle loop.
constexpr int kMostTurnedSide = 64;

// Alpha leaves the switch for the shared return, so a value outside the listed cases also blends
// by alpha.
SDL_BlendMode ToSdl(BlendMode blend)
{
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Alpha takes the top byte, then red, green and blue: r 255, g 128, b 0, a 255 gives 0xffff8000.
// UnpackArgb is the exact inverse.
Uint32 PackArgb(Color32 c)
{
    return static_cast<Uint32>(c.a) << 24 | static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 |
           static_cast<Uint32>(c.b);
}

#if defined(__SSE2__)
// Four pixels at a time: all opaque are copied, all clear skipped, others blended as BlendArgb.
// Answers how many pixels it handled (a multiple of four).
int BlendRowSse2(const std::uint32_t* from, std::uint32_t* to, int count)
{
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // _mm_set_epi16 names the highest lane first, so 255 falls on the alpha lanes 3 and 7 and 128
    // on the colours. The larger value keeps an opaque destination opaque: with a = 128 and dst
    // alpha 255 the sum is 65025, and (65025 + 255) >> 8 is 255, where adding 128 would give 254.
    // The largest sum, 65280, still fits an unsigned 16-bit lane.
    const __m128i rounding = _mm_set_epi16(255, 128, 128, 128, 255, 128, 128, 128);
    int i = 0;
    // Only whole groups of four are handled, by unaligned loads and stores. The zero to three
    // pixels left over are the caller's.
    for (; i + 4 <= count; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i alpha = _mm_and_si128(src, alphaMask);
        // The mask has one bit for each of the 16 bytes, so 0xffff means the comparison held for
        // all four pixels.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), src);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        // The alpha lane blends 255 by a, so dst alpha becomes a + dst·(1 − a).
        const __m128i srcFull = _mm_or_si128(src, alphaMask);
        const auto blendHalf = [&](__m128i s16, __m128i d16, __m128i a16) {
            const __m128i inverse = _mm_sub_epi16(full, a16);
            const __m128i sum =
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, inverse)), rounding);
            return _mm_srli_epi16(sum, 8);
        };
        const __m128i srcLo = _mm_unpacklo_epi8(src, zero);
        const __m128i srcHi = _mm_unpackhi_epi8(src, zero);
        // Each half holds two pixels of four 16-bit lanes with alpha in lane 3. The two shuffles
        // copy that alpha over its own pixel's lanes, one for the low pixel and one for the high.
        // It is taken from src and not from srcFull, whose alpha has been forced to 255.
        const __m128i aLo =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(srcLo, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i aHi =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(srcHi, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(srcFull, zero), _mm_unpacklo_epi8(dst, zero), aLo);
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(srcFull, zero), _mm_unpackhi_epi8(dst, zero), aHi);
        // After the shift no lane exceeds 255, so the saturating pack changes no value.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

Color32 UnpackArgb(Uint32 p)
{
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
            static_cast<std::uint8_t>(p >> 24)};
}

}  // namespace

// A surface in another format is treated as no surface. mScreen then stays null, Upload keeps no
// packed copy, and drawing goes through SDL alone. Neither the renderer nor the surface is owned
// here.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* screenSurface)
    : mRenderer(renderer),
      mScreen(screenSurface != nullptr && screenSurface->format->format == kTextureFormat ? screenSurface : nullptr)
{
}

// The renderer has to be alive still at this point, because SDL destroys a renderer's textures
// together with it.
SdlRenderDevice::~SdlRenderDevice()
{
    for (auto& [id, entry] : mTextures) Release(entry);
}

// SDL answers with the size of the current render target when one is set, so during a pass into a
// RenderTexture this is not the window's width. Without a renderer it is 0.
int SdlRenderDevice::width() const
{
    int w = 0;
    int h = 0;
    if (mRenderer != nullptr) SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return w;
}

int SdlRenderDevice::height() const
{
    int w = 0;
    int h = 0;
    if (mRenderer != nullptr) SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return h;
}

// The null pointer left behind makes a second call harmless and tells Upload and Prepare that a
// new SDL texture is needed.
void SdlRenderDevice::Release(Entry& entry)
{
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
}

// Frees the SDL textures whose engine texture is gone, which the expired life token shows. erase
// returns the next entry, so the iterator moves on by itself only when nothing was removed.
void SdlRenderDevice::ForgetDeadTextures()
{
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (it->second.life.expired()) {
            Release(it->second);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

// Turns the texture's pixels into an SDL texture and, for the direct paths, a packed copy in
// memory. It refuses an empty size or a pixel count that differs from width times height, since
// the row loop below reads exactly that many.
bool SdlRenderDevice::Upload(Entry& entry, const Texture& texture)
{
    const int w = texture.width();
    const int h = texture.height();
    if (w <= 0 || h <= 0 || texture.pixels().size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return false;
    // The SDL texture is reused while the size stays the same, so changed pixels alone cost no new
    // allocation. If creation fails the pointer stays null and the next Prepare tries again.
    if (entry.texture == nullptr || entry.width != w || entry.height != h) {
        Release(entry);
        entry.texture = SDL_CreateTexture(mRenderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (entry.texture == nullptr) {
            Log::Error(std::string("SdlRenderDevice: cannot make a texture: ") + SDL_GetError());
            return false;
        }
        entry.width = w;
        entry.height = h;
    }
    // Texture rows run bottom-up, SDL's top-down.
    mReadBuffer.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    auto* packed = reinterpret_cast<Uint32*>(mReadBuffer.data());
    const Color32* source = texture.pixels().data();
    // Found anew on each upload, because TryBlitQuad relies on it to replace alpha blending with a
    // plain copy. A single pixel below 255 turns that shortcut off.
    entry.opaque = std::all_of(texture.pixels().begin(), texture.pixels().end(), [](Color32 c) { return c.a == 255; });
    for (int row = 0; row < h; ++row) {
        // With h = 4, SDL's row 0 is read from source row 3 and its row 3 from source row 0.
        const Color32* from = source + static_cast<std::size_t>(h - 1 - row) * static_cast<std::size_t>(w);
        Uint32* to = packed + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) to[x] = PackArgb(from[x]);
    }
    SDL_UpdateTexture(entry.texture, nullptr, mReadBuffer.data(), w * 4);
    // The direct paths read texels from this copy, as SDL gives no way to read a static texture
    // back. Without a screen surface they never run, so the memory is spared.
    if (mScreen != nullptr)
        entry.packed.assign(packed, packed + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    entry.nearest = texture.filterMode() == FilterMode::Point;
    SDL_SetTextureScaleMode(entry.texture,
                            texture.filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Recorded last, so an upload that gave up earlier leaves the entry stale and is tried again.
    entry.version = texture.version();
    return true;
}

// Answers the up-to-date entry for a texture, or null when its SDL texture could not be made. The
// life token is taken only when the entry is new, and ForgetDeadTextures later judges the entry by
// it.
SdlRenderDevice::Entry* SdlRenderDevice::Prepare(const Texture& texture)
{
    auto [it, added] = mTextures.try_emplace(texture.id());
    Entry& entry = it->second;
    if (added) entry.life = texture.lifeToken();
    // A render target's pixels come from drawing, so only its size is compared and nothing is
    // uploaded. This branch does not fill packed either.
    if (texture.isRenderTarget()) {
        if (entry.texture == nullptr || entry.width != texture.width() || entry.height != texture.height()) {
            Release(entry);
            entry.texture = SDL_CreateTexture(mRenderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET, texture.width(),
                                              texture.height());
            if (entry.texture == nullptr) {
                Log::Error(std::string("SdlRenderDevice: cannot make a render target: ") + SDL_GetError());
                return nullptr;
            }
            entry.width = texture.width();
            entry.height = texture.height();
            entry.target = true;
        }
        return &entry;
    }
    if (entry.texture == nullptr || entry.version != texture.version()) {
        if (!Upload(entry, texture)) return nullptr;
    }
    return &entry;
}

// Uploads newly loaded textures at the start of a screen pass, so that their first draw does not
// have to. The count is compared first, which spares the walk over the loaded textures when
// nothing was loaded since the last time.
void SdlRenderDevice::TakeInLoadedTextures()
{
    const std::uint64_t loads = Texture2D::loadCount();
    if (loads == mLoadsSeen) return;
    mLoadsSeen = loads;
    Texture2D::ForEachLoaded([this](const Texture2D& texture) { Prepare(texture); });
}

// Calls the Now forms directly. Going through Clear or Draw would offer the same operation to the
// cache again.
void SdlRenderDevice::PrefixRunner::Run(const ScreenPrefixCache::Op& op)
{
    if (op.clear) {
        mDevice.ClearNow(op.color, op.area);
    } else {
        mDevice.DrawNow(op.batch);
    }
}

// SDL queues its render commands, so the screen surface shows what was drawn only after this.
void SdlRenderDevice::PrefixRunner::Flush()
{
    SDL_RenderFlush(mDevice.mRenderer);
}

// Opens a pass into the given texture or, for null, onto the screen. On false no drawing should
// follow.
bool SdlRenderDevice::BeginTarget(RenderTexture* target)
{
    if (mRenderer == nullptr) return false;
    if (target == nullptr) {
        // The sweep for dead textures walks the whole map, so it runs only on every 60th screen
        // pass.
        if (++mFrames % 60 == 0) ForgetDeadTextures();
        TakeInLoadedTextures();
        mStretched.NextFrame();
        mLayers.NextFrame();
        mTarget = nullptr;
        mTargetTexture = nullptr;
        if (SDL_SetRenderTarget(mRenderer, nullptr) != 0) return false;
        // Without a screen surface this stays a default PixelTarget when handed on to the cache.
        PixelTarget screen;
        if (mScreen != nullptr) screen = ScreenPixels();
        mPrefix.BeginPass(true, screen);
        return true;
    }
    Entry* entry = Prepare(*target);
    if (entry == nullptr) return false;
    if (SDL_SetRenderTarget(mRenderer, entry->texture) != 0) {
        Log::Error(std::string("SdlRenderDevice: cannot draw into a render target: ") + SDL_GetError());
        return false;
    }
    // Set only after SDL has accepted the target, so a failure above leaves both fields as they
    // were.
    mTarget = target;
    mTargetTexture = entry->texture;
    return true;
}

void SdlRenderDevice::Clear(Color color, const RectInt& area)
{
    if (mRenderer == nullptr || area.empty()) return;
    ScreenPrefixCache::Op op;
    op.clear = true;
    op.color = color;
    op.area = area;
    // When the offer is declined the clear has to happen now. Otherwise it is left to mPrefix,
    // which can run it through the runner.
    if (!mPrefix.Offer(op, mPrefixRunner)) ClearNow(color, area);
}

void SdlRenderDevice::ClearNow(Color color, const RectInt& area)
{
    const Color32 c = Color32::FromColor(color);
    // The draw blend mode is renderer state that DrawNow changes for each batch. Without setting
    // it here, a clear with a transparent colour would blend over the old pixels and not replace
    // them.
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_RenderFillRect(mRenderer, &rect);
}

// Draws the six indices at i as one rectangle when they form an upright one of a single colour.
// Each refusal comes before the first flush, so false leaves both mRun and the screen untouched
// and the caller can try another path.
bool SdlRenderDevice::TryBlitQuad(const DrawBatch& batch, int i, const Entry* entry)
{
    SDL_Texture* texture = entry != nullptr ? entry->texture : nullptr;
    const int textureWidth = entry != nullptr ? entry->width : 0;
    const int textureHeight = entry != nullptr ? entry->height : 0;
    if (i + 6 > batch.indexCount) return false;
    const int* first = batch.indices + i;
    // The second triangle must share exactly two corners with the first: four corners in all.
    int corners[4] = {first[0], first[1], first[2], -1};
    // For the indices 0 1 2, 2 3 0 the corners 2 and 0 are shared and 3 becomes the fourth. For 0
    // 1 2, 0 1 2 three are shared and there is no fourth, so the pair is refused.
    int shared = 0;
    for (int k = 3; k < 6; ++k) {
        const int index = first[k];
        if (index == corners[0] || index == corners[1] || index == corners[2]) {
            ++shared;
        } else if (corners[3] < 0) {
            corners[3] = index;
        } else {
            return false;
        }
    }
    if (shared != 2 || corners[3] < 0) return false;
    const RenderVertex& a = batch.vertices[corners[0]];
    float x0 = a.x;
    float x1 = a.x;
    float y0 = a.y;
    float y1 = a.y;
    for (const int index : corners) {
        const RenderVertex& v = batch.vertices[index];
        // A blit takes one colour for the whole rectangle, so a gradient has to stay with the
        // triangles.
        if (v.color != a.color) return false;
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return false;
    // Every corner on the box, each with the texture coordinate of its side.
    float uLeft = -1.0f;
    float uRight = -1.0f;
    float vTop = -1.0f;
    float vBottom = -1.0f;
    // A negative slot has no coordinate yet. The first corner on a side fills it and the other
    // must agree within 1e-5, since a blit cannot slant the texture.
    const auto match = [](float& slot, float value) {
        if (slot < 0.0f) slot = value;
        return std::abs(slot - value) < 1e-5f;
    };
    int seen = 0;
    for (const int index : corners) {
        const RenderVertex& v = batch.vertices[index];
        const bool left = v.x == x0;
        const bool top = v.y == y0;
        if ((!left && v.x != x1) || (!top && v.y != y1)) return false;
        if (!match(left ? uLeft : uRight, v.u) || !match(top ? vTop : vBottom, v.v)) return false;
        // Each corner of the box has its own bit: top left 1, top right 2, bottom left 4, bottom
        // right 8. Only a sum of 15 shows that the four vertices sit on four different corners.
        seen |= (left ? 1 : 2) << (top ? 0 : 2);
    }
    if (seen != 15) return false;

    // Edges snap to whole pixels (where the pixel centres change sides; a centre on the top or left
    // edge is inside, as for the filled triangles), so a sprite of its texture's size takes SDL's
    // unscaled blit instead of a scaled one over float noise.
    const float left = std::ceil(x0 - 0.5f);
    const float top = std::ceil(y0 - 0.5f);
    SDL_FRect destination{left, top, std::ceil(x1 - 0.5f) - left, std::ceil(y1 - 0.5f) - top};
    if (destination.w <= 0.0f || destination.h <= 0.0f) {
        FlushRun(batch, texture);
        return true;  // covers no pixel centre
    }
    // An untextured rectangle is a plain fill, using the draw blend mode that DrawNow set for the
    // batch.
    if (texture == nullptr) {
        FlushRun(batch, texture);
        SDL_SetRenderDrawColor(mRenderer, a.color.r, a.color.g, a.color.b, a.color.a);
        SDL_RenderFillRectF(mRenderer, &destination);
        return true;
    }
    // SDL's source rectangle needs a positive size, so coordinates running backwards are swapped
    // and the mirroring is kept as a flip.
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) {
        std::swap(uLeft, uRight);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (vTop > vBottom) {
        std::swap(vTop, vBottom);
        flip |= SDL_FLIP_VERTICAL;
    }
    // Both edges are rounded to texels and the size is their difference. For a texture 64 wide, u
    // from 0.25 to 0.75 gives sx 16 and sw 32.
    const int sx = static_cast<int>(std::lround(uLeft * static_cast<float>(textureWidth)));
    const int sy = static_cast<int>(std::lround(vTop * static_cast<float>(textureHeight)));
    const int sw = static_cast<int>(std::lround(uRight * static_cast<float>(textureWidth))) - sx;
    const int sh = static_cast<int>(std::lround(vBottom * static_cast<float>(textureHeight))) - sy;
    if (sw <= 0 || sh <= 0) return false;
    // A rectangle of its source's size keeps that size: one whose edges sit on half pixels would
    // otherwise round a pixel narrower or wider and be scaled.
    if (std::abs(x1 - x0 - static_cast<float>(sw)) < kSizeNoise) destination.w = static_cast<float>(sw);
    if (std::abs(y1 - y0 - static_cast<float>(sh)) < kSizeNoise) destination.h = static_cast<float>(sh);
    const SDL_Rect source{sx, sy, sw, sh};
    // What came before the rectangle is drawn first.
    FlushRun(batch, texture);
    // The fast road for an untinted, unflipped sprite drawn 1:1 on the screen. BlendDirect clips
    // against the screen and the batch's clip but not against the texture, so the part's far edges
    // are checked here.
    if (mScreen != nullptr && mTarget == nullptr && !entry->packed.empty() && flip == SDL_FLIP_NONE &&
        batch.blend != BlendMode::Additive && a.color == Color32::white() && static_cast<int>(destination.w) == sw &&
        static_cast<int>(destination.h) == sh && sx + sw <= textureWidth && sy + sh <= textureHeight) {
        // SDL may still hold earlier commands in its queue. Run after the direct write, they would
        // paint over it.
        SDL_RenderFlush(mRenderer);
        BlendDirect(*entry, sx, sy, sw, sh, static_cast<int>(destination.x), static_cast<int>(destination.y), batch);
        return true;
    }
    // Blending an opaque rectangle by alpha is a plain copy, which SDL does far faster.
    const bool copy = batch.blend == BlendMode::Alpha && entry->opaque && a.color.a == 255;
    if (flip == SDL_FLIP_NONE && TryBlendStretched(*entry, source, destination, a.color, copy, batch)) return true;
    SDL_SetTextureColorMod(texture, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(texture, a.color.a);
    if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(mRenderer, texture, &source, &destination);
    } else {
        SDL_RenderCopyExF(mRenderer, texture, &source, &destination, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    // DrawNow sets the texture's blend mode once for a batch, so the later rectangles and runs of
    // this batch need it back.
    if (copy) SDL_SetTextureBlendMode(texture, ToSdl(batch.blend));
    return true;
}

// Blends a rectangle whose size differs from its source's, using a scaled copy from mStretched.
// False means nothing was drawn and the caller goes on to SDL's copy.
bool SdlRenderDevice::TryBlendStretched(const Entry& entry, const SDL_Rect& source, const SDL_FRect& destination,
                                        Color32 color, bool copy, const DrawBatch& batch)
{
    if (mScreen == nullptr || mTarget != nullptr || entry.packed.empty() || entry.nearest) return false;
    // SDL's own road, step for step: the part scaled to the rectangle's size, then blended 1:1
    // with the colour and alpha mods, clipped. Only where the clip cuts a rectangle lying inside
    // the screen does SDL scale the clipped part instead; that case stays SDL's.
    const SDL_Rect to{static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
                      static_cast<int>(destination.h)};
    // Unscaled rectangles are not this method's work. They go on to SDL's copy.
    if (to.w == source.w && to.h == source.h) return false;
    const bool insideScreen = to.x >= 0 && to.y >= 0 && to.x + to.w <= mScreen->w && to.y + to.h <= mScreen->h;
    const bool insideClip = !batch.clipped || (to.x >= batch.clip.x && to.y >= batch.clip.y &&
                                               to.x + to.w <= batch.clip.xMax() && to.y + to.h <= batch.clip.yMax());
    if (insideScreen && !insideClip) return false;
    // The version is part of the key, so a copy scaled from older pixels does not match once the
    // texture has been uploaded again.
    StretchCache::Key key;
    key.texture = batch.texture->id();
    key.version = entry.version;
    key.part = RectInt(source.x, source.y, source.w, source.h);
    key.width = to.w;
    key.height = to.h;
    const StretchCache::Scaled found = mStretched.Find(key, {entry.packed.data(), entry.width, entry.height});
    if (found.surface == nullptr) return false;
    SDL_RenderFlush(mRenderer);
    const BlendMode blend = copy ? BlendMode::Opaque : batch.blend;
    // SDL blends without mods by a blitter of its own; with them, as BlendModulated.
    if (!(blend == BlendMode::Alpha && color == Color32::white())) {
        BlendModulated(found.pixels, to.w, to.h, ScreenPixels(), to.x, to.y, ClipOf(batch), color, blend, found.spans);
        return true;
    }
    SDL_Surface* scaled = found.surface;
    SDL_SetSurfaceColorMod(scaled, color.r, color.g, color.b);
    SDL_SetSurfaceAlphaMod(scaled, color.a);
    SDL_SetSurfaceBlendMode(scaled, copy ? SDL_BLENDMODE_NONE : ToSdl(batch.blend));
    // The blit obeys the surface's own clip rectangle, so that is replaced by the batch's for this
    // one call and put back afterwards.
    SDL_Rect kept;
    SDL_GetClipRect(mScreen, &kept);
    if (batch.clipped) {
        const SDL_Rect clip{batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height};
        SDL_SetClipRect(mScreen, &clip);
    } else {
        SDL_SetClipRect(mScreen, nullptr);
    }
    // SDL_BlitSurface writes the clipped rectangle back into its argument, hence the copy.
    SDL_Rect at = to;
    SDL_BlitSurface(scaled, nullptr, mScreen, &at);
    SDL_SetClipRect(mScreen, &kept);
    return true;
}

// Copies or blends a part of the texture onto the screen surface texel for pixel, with no tint.
// The caller must have checked that the part lies within the texture and flushed the renderer.
void SdlRenderDevice::BlendDirect(const Entry& entry, int sx, int sy, int width, int height, int x, int y,
                                  const DrawBatch& batch)
{
    // The visible part: the screen, and the batch's clip.
    int x0 = std::max(x, 0);
    int y0 = std::max(y, 0);
    int x1 = std::min(x + width, mScreen->w);
    int y1 = std::min(y + height, mScreen->h);
    if (batch.clipped) {
        x0 = std::max(x0, batch.clip.x);
        y0 = std::max(y0, batch.clip.y);
        x1 = std::min(x1, batch.clip.xMax());
        y1 = std::min(y1, batch.clip.yMax());
    }
    // Nothing is visible. Leaving here also keeps the row count below from going negative.
    if (x0 >= x1 || y0 >= y1) return;
    const bool opaque = batch.blend == BlendMode::Opaque;
    auto* screen = static_cast<std::uint8_t*>(mScreen->pixels);
    for (int row = y0; row < y1; ++row) {
        // The source start moves by as much as was cut off. With x = -3 and width 10, x0 is 0 and
        // x1 is 7, so reading begins three texels into the part.
        const std::uint32_t* from = entry.packed.data() +
                                    static_cast<std::size_t>(sy + row - y) * static_cast<std::size_t>(entry.width) +
                                    static_cast<std::size_t>(sx + x0 - x);
        // The pitch counts bytes and may exceed four times the width, so the row is found on the
        // byte pointer before x0 is added in pixels.
        auto* to = reinterpret_cast<std::uint32_t*>(screen + static_cast<std::ptrdiff_t>(row) * mScreen->pitch) + x0;
        const int count = x1 - x0;
        if (opaque) {
            std::copy_n(from, count, to);
            continue;
        }
        int i = 0;
#if defined(__SSE2__)
        i = BlendRowSse2(from, to, count);
#endif
        // Finishes the last pixels of the row, or the whole row where SSE2 is not compiled in.
        for (; i < count; ++i) to[i] = BlendArgb(from[i], to[i]);
    }
}

// A view of the surface's memory and not a copy, so writes through it land on the screen. mScreen
// must not be null.
PixelTarget SdlRenderDevice::ScreenPixels() const
{
    return {static_cast<std::uint8_t*>(mScreen->pixels), mScreen->pitch, mScreen->w, mScreen->h};
}

// A batch's own clip is returned as it is and may reach beyond the screen. InsideScreenAndClip
// therefore intersects it with the screen.
RectInt SdlRenderDevice::ClipOf(const DrawBatch& batch) const
{
    return batch.clipped ? batch.clip : RectInt(0, 0, mScreen->w, mScreen->h);
}

bool SdlRenderDevice::InsideScreenAndClip(const DrawBatch& batch, const RectInt& area) const
{
    const RectInt clip = ClipOf(batch);
    return area.x >= std::max(0, clip.x) && area.y >= std::max(0, clip.y) &&
           area.xMax() <= std::min(mScreen->w, clip.xMax()) && area.yMax() <= std::min(mScreen->h, clip.yMax());
}

// Takes upright tinted quads that TryBlitQuad refused, with pixels that mLayers provides for their
// corners. Like the other attempts it flushes only once it is sure to draw, so false has no effect
// on the run.
bool SdlRenderDevice::TryBlendLayer(const DrawBatch& batch, int i, const Entry* entry)
{
    if (!DrawsOnScreen(entry) || entry->nearest || batch.blend != BlendMode::Alpha || i + 6 > batch.indexCount)
        return false;
    const RenderVertex* corners[6];
    for (int k = 0; k < 6; ++k) corners[k] = &batch.vertices[batch.indices[i + k]];
    // Without a tint SDL blends by another blitter of its own, not matched here.
    const Color32 color = corners[0]->color;
    if (color == Color32::white()) return false;
    // Axis-aligned: two x and two y values in all.
    float xs[2] = {corners[0]->x, corners[0]->x};
    float ys[2] = {corners[0]->y, corners[0]->y};
    for (const RenderVertex* corner : corners) {
        if (corner->color != color) return false;
        if (corner->x != xs[0]) {
            if (xs[1] != xs[0] && corner->x != xs[1]) return false;
            xs[1] = corner->x;
        }
        if (corner->y != ys[0]) {
            if (ys[1] != ys[0] && corner->y != ys[1]) return false;
            ys[1] = corner->y;
        }
    }
    // With a single x or a single y the quad has no area.
    if (xs[0] == xs[1] || ys[0] == ys[1]) return false;
    const QuadLayerCache::Layer layer = mLayers.Find(
        {batch.texture->id(), entry->version, {entry->packed.data(), entry->width, entry->height}, false}, corners);
    if (!layer.found) return false;
    // Where the screen or the clip cuts the quad, SDL's own road stays.
    if (!InsideScreenAndClip(batch, RectInt(layer.x, layer.y, layer.width, layer.height))) return false;
    FlushRun(batch, entry->texture);
    SDL_RenderFlush(mRenderer);
    BlendModulated(layer.pixels, layer.width, layer.height, ScreenPixels(), layer.x, layer.y, ClipOf(batch), color,
                   BlendMode::Alpha, layer.spans);
    return true;
}

// Blends one small turned triangle of a whole-texture sprite. It comes after the quad attempts in
// DrawNow and asks for one tint, corner texture coordinates of exactly 0 or 1, and a reach lying
// wholly inside the screen and the clip.
bool SdlRenderDevice::TryBlendTriangle(const DrawBatch& batch, int i, const Entry* entry)
{
    if (!DrawsOnScreen(entry) || entry->nearest || batch.blend != BlendMode::Alpha) return false;
    const RenderVertex& a = batch.vertices[batch.indices[i]];
    const RenderVertex& b = batch.vertices[batch.indices[i + 1]];
    const RenderVertex& c = batch.vertices[batch.indices[i + 2]];
    // Without a tint SDL blends by another blitter of its own, not matched here.
    if (b.color != a.color || c.color != a.color || a.color == Color32::white()) return false;
    for (const RenderVertex* v : {&a, &b, &c}) {
        // Written as a negated range so that a NaN coordinate, which fails each comparison, is
        // refused too.
        if (!(v->x >= 0.0f && v->x < kDirectFillReach) || !(v->y >= 0.0f && v->y < kDirectFillReach)) return false;
        if ((v->u != 0.0f && v->u != 1.0f) || (v->v != 0.0f && v->v != 1.0f)) return false;
    }
    // A triangle with two corners in a row or a column may be half of a rectangle, which SDL draws
    // by another road; a turned one is always its triangle road's.
    if (a.x == b.x || b.x == c.x || a.x == c.x || a.y == b.y || b.y == c.y || a.y == c.y) return false;
    // Where the screen or the clip cuts the triangle, SDL's own road stays.
    const RectInt reach = TriangleReach(a, b, c);
    if (reach.width > kMostTurnedSide || reach.height > kMostTurnedSide) return false;
    if (!InsideScreenAndClip(batch, reach)) return false;
    FlushRun(batch, entry->texture);
    SDL_RenderFlush(mRenderer);
    BlendTriangleLikeSdl(a, b, c, {entry->packed.data(), entry->width, entry->height}, ScreenPixels(), a.color,
                         mTexelRow);
    return true;
}

// Fills a triangle whose texture is sampled by nearest texel. Unlike TryBlendTriangle it takes any
// blend mode and triangles cut by the clip, since the clip is passed on to the fill.
bool SdlRenderDevice::TryFillDirect(const DrawBatch& batch, int i, const Entry* entry)
{
    if (!DrawsOnScreen(entry) || !entry->nearest) return false;
    const RenderVertex& a = batch.vertices[batch.indices[i]];
    const RenderVertex& b = batch.vertices[batch.indices[i + 1]];
    const RenderVertex& c = batch.vertices[batch.indices[i + 2]];
    if (b.color != a.color || c.color != a.color) return false;
    for (const RenderVertex* v : {&a, &b, &c}) {
        // The negation also refuses NaN. The limit is 1048576 pixels either way from the origin.
        if (!(std::abs(v->x) < kDirectFillReach) || !(std::abs(v->y) < kDirectFillReach)) return false;
    }
    // What came before the triangle is drawn first.
    FlushRun(batch, entry->texture);
    SDL_RenderFlush(mRenderer);
    FillTexturedTriangle(a, b, c, {entry->packed.data(), entry->width, entry->height}, ScreenPixels(), batch.blend,
                         batch.clipped, batch.clip);
    return true;
}

// Draws the triangles gathered so far in one geometry call and empties the run, even on failure,
// so they are not tried twice. The indices refer to the whole vertex array of the batch, so the
// run must be flushed before another batch begins.
void SdlRenderDevice::FlushRun(const DrawBatch& batch, SDL_Texture* texture)
{
    if (mRun.empty()) return;
    if (SDL_RenderGeometry(mRenderer, texture, reinterpret_cast<const SDL_Vertex*>(batch.vertices), batch.vertexCount,
                           mRun.data(), static_cast<int>(mRun.size())) != 0) {
        static bool logged = false;
        // Logged once for the whole program, since a failing draw would otherwise repeat its
        // message for each run.
        if (!logged) {
            logged = true;
            Log::Error(std::string("SdlRenderDevice: drawing failed: ") + SDL_GetError());
        }
    }
    ++mDrawCalls;
    mRun.clear();
}

void SdlRenderDevice::Draw(const DrawBatch& batch)
{
    if (mRenderer == nullptr || batch.vertexCount <= 0 || batch.indexCount <= 0) return;
    ScreenPrefixCache::Op op;
    op.batch = batch;
    if (!mPrefix.Offer(op, mPrefixRunner)) DrawNow(batch);
}

void SdlRenderDevice::DrawNow(const DrawBatch& batch)
{
    SDL_Texture* texture = nullptr;
    const Entry* entry = nullptr;
    const SDL_BlendMode blend = ToSdl(batch.blend);
    if (batch.texture != nullptr) {
        // A target cannot draw from itself.
        if (batch.texture == mTarget) return;
        // A texture that cannot be prepared drops the whole batch. Drawing on without it would
        // give plain coloured shapes.
        entry = Prepare(*batch.texture);
        if (entry == nullptr) return;
        texture = entry->texture;
        SDL_SetTextureBlendMode(texture, blend);
    }
    SDL_SetRenderDrawBlendMode(mRenderer, blend);
    if (batch.clipped) {
        const SDL_Rect clip{batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height};
        SDL_RenderSetClipRect(mRenderer, &clip);
    }
    // Rectangles become blits; everything else gathers into geometry calls, in order.
    mRun.clear();
    int i = 0;
    // Indices left over from an incomplete triangle are ignored: with 8 indices only the first 6
    // are used.
    const int count = batch.indexCount - batch.indexCount % 3;
    while (i < count) {
        // The order matters: a quad consumes six indices, the later attempts three. When both quad
        // attempts fail only one triangle is passed, so the next round can still find a quad that
        // starts at the second triangle.
        if (TryBlitQuad(batch, i, entry)) {
            ++mDrawCalls;
            i += 6;
            continue;
        }
        if (TryBlendLayer(batch, i, entry)) {
            ++mDrawCalls;
            i += 6;
            continue;
        }
        if (TryBlendTriangle(batch, i, entry) || TryFillDirect(batch, i, entry)) {
            i += 3;
            continue;
        }
        mRun.insert(mRun.end(), batch.indices + i, batch.indices + i + 3);
        i += 3;
    }
    // The triangles after the last blit are still waiting, and they need the clip that is taken
    // off below.
    FlushRun(batch, texture);
    if (texture != nullptr) {
        // The blits leave their tint on the texture, so it is set back to neutral for whatever
        // uses the texture next.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // The clip is renderer state, and left in place it would cut later clears and batches that set
    // none.
    if (batch.clipped) SDL_RenderSetClipRect(mRenderer, nullptr);
}

// Closes the pass. For the screen the prefix cache finishes first, while its operations can still
// be drawn. For a render target the pixels are read back into the RenderTexture and the screen
// becomes the target again, even when the reading failed.
void SdlRenderDevice::EndTarget()
{
    if (mRenderer == nullptr) return;
    if (mTarget == nullptr) mPrefix.EndPass(mPrefixRunner);
    if (mTarget != nullptr) {
        const int w = mTarget->width();
        const int h = mTarget->height();
        // Upload uses this buffer too, so its contents hold only within one call.
        mReadBuffer.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (SDL_RenderReadPixels(mRenderer, nullptr, kTextureFormat, mReadBuffer.data(), w * 4) == 0) {
            mStoreBuffer.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            const auto* packed = reinterpret_cast<const Uint32*>(mReadBuffer.data());
            for (int row = 0; row < h; ++row) {
                const Uint32* from = packed + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
                // SDL's top row becomes the last row stored, the same turning over as in Upload.
                Color32* to = mStoreBuffer.data() + static_cast<std::size_t>(h - 1 - row) * static_cast<std::size_t>(w);
                for (int x = 0; x < w; ++x) to[x] = UnpackArgb(from[x]);
            }
            mTarget->StorePixels(mStoreBuffer.data(), static_cast<int>(mStoreBuffer.size()));
            // The SDL target already holds these pixels; no upload needed.
            mTextures[mTarget->id()].version = mTarget->version();
        } else {
            Log::Error(std::string("SdlRenderDevice: cannot read a render target back: ") + SDL_GetError());
        }
        SDL_SetRenderTarget(mRenderer, nullptr);
        mTarget = nullptr;
        mTargetTexture = nullptr;
    }
    // Carries out what SDL still has queued, so the drawing is complete when the pass ends.
    SDL_RenderFlush(mRenderer);
}

// Copies the screen into out with the rows top-down as SDL delivers them, unlike EndTarget, which
// turns them over. When the reading fails, out has already been resized.
bool SdlRenderDevice::ReadScreen(DecodedImage& out)
{
    if (mRenderer == nullptr) return false;
    // Both the size queries and the reading below go to the current target, so the screen has to
    // be selected first.
    SDL_SetRenderTarget(mRenderer, nullptr);
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // RGBA32 stands for the byte order red, green, blue, alpha on any machine, so the pixels need
    // no unpacking.
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) != 0) {
        Log::Error(std::string("SdlRenderDevice: cannot read the screen: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
