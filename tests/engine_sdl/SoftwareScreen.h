#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/render/Texture2D.h"
#include "engine/sdl/SdlRenderDevice.h"

// Random texels with many fully opaque and fully clear ones, as sprites have.
inline std::vector<std::uint32_t> RandomTexels(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::uint32_t& texel : texels) {
        texel = static_cast<std::uint32_t>(random());
        if (random() % 3 == 0) texel |= 0xff000000u;
        if (random() % 4 == 0) texel &= 0x00ffffffu;
    }
    return texels;
}

// A texture of packed ARGB texels, rows top first (the texture's own rows run bottom-up).
inline std::shared_ptr<engine::Texture2D> TextureOfTexels(const std::vector<std::uint32_t>& packed, int size)
{
    auto texture = engine::Texture2D::Create(size, size);
    std::vector<engine::Color32> rows(packed.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint32_t p = packed[static_cast<std::size_t>(y * size + x)];
            rows[static_cast<std::size_t>((size - 1 - y) * size + x)] =
                engine::Color32(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24));
        }
    }
    texture->SetPixels32(size, size, rows);
    texture->Apply();
    return texture;
}

// A software screen: a surface and SDL's software renderer on it.
struct SoftwareScreen {
    SoftwareScreen(int width, int height, const std::vector<std::uint32_t>& background)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface))
    {
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch,
                        background.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                        static_cast<std::size_t>(width) * 4);
    }
    ~SoftwareScreen()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    std::uint32_t At(int x, int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                      y * surface->pitch)[x];
    }
    // Pixels that differ from the other screen's (of the same size).
    int Differing(const SoftwareScreen& other) const
    {
        int differing = 0;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) differing += At(x, y) != other.At(x, y) ? 1 : 0;
        }
        return differing;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// The batch drawn in two frames by a device of the screen: the second may come from its caches.
inline void DrawTwice(SoftwareScreen& screen, const engine::DrawBatch& batch)
{
    engine::SdlRenderDevice device(screen.renderer, screen.surface);
    for (int pass = 0; pass < 2; ++pass) {
        if (!device.BeginTarget(nullptr)) return;
        device.Draw(batch);
        device.EndTarget();
    }
}

// SDL's own texture of the texels on the screen's renderer, linearly filtered (null on failure).
inline SDL_Texture* LinearTexture(SoftwareScreen& screen, const std::vector<std::uint32_t>& packed, int size)
{
    SDL_Texture* texture =
        SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture == nullptr) return nullptr;
    SDL_UpdateTexture(texture, nullptr, packed.data(), size * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The batch's triangles drawn twice by SDL's renderer itself on the screen, from SDL's own linearly
// filtered texture of the texels, alpha blended, inside the batch's clip (false on failure).
inline bool DrawTwiceWithSdl(SoftwareScreen& screen, const engine::DrawBatch& batch,
                             const std::vector<std::uint32_t>& packed, int size)
{
    SDL_Texture* texture = LinearTexture(screen, packed, size);
    if (texture == nullptr) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (batch.clipped) {
        const SDL_Rect clip{batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height};
        SDL_RenderSetClipRect(screen.renderer, &clip);
    }
    bool drawn = true;
    for (int pass = 0; pass < 2; ++pass)
        drawn =
            drawn && SDL_RenderGeometry(screen.renderer, texture, reinterpret_cast<const SDL_Vertex*>(batch.vertices),
                                        batch.vertexCount, batch.indices, batch.indexCount) == 0;
    SDL_RenderFlush(screen.renderer);
    SDL_DestroyTexture(texture);
    return drawn;
}
