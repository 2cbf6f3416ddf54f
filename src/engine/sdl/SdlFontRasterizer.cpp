#include "engine/sdl/SdlFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ui/UIKit.h"

namespace engine {

std::shared_ptr<SdlFontRasterizer> SdlFontRasterizer::Create(const std::string& fontPath)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fontPath, error)) {
        Log::Error("SdlFontRasterizer: no font file at " + fontPath);
        return nullptr;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("SdlFontRasterizer: SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<SdlFontRasterizer> rasterizer(new SdlFontRasterizer(fontPath));
    if (rasterizer->Font(20, 0) == nullptr) return nullptr;
    return rasterizer;
}

bool SdlFontRasterizer::Install(const std::string& fontPath)
{
    auto rasterizer = Create(fontPath);
    if (rasterizer == nullptr) return false;
    UIKit::SetFontRasterizer(std::move(rasterizer));
    return true;
}

SdlFontRasterizer::SdlFontRasterizer(std::string fontPath) : mPath(std::move(fontPath)) {}

SdlFontRasterizer::~SdlFontRasterizer()
{
    for (auto& [key, font] : mFonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    TTF_Quit();
}

TTF_Font* SdlFontRasterizer::Font(int pixelSize, int outline)
{
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 16);
    const auto key = std::make_pair(pixelSize, outline);
    if (const auto it = mFonts.find(key); it != mFonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(mPath.c_str(), pixelSize, 0);
    if (font == nullptr) {
        Log::Error("SdlFontRasterizer: cannot open " + mPath + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    mFonts[key] = font;
    return font;
}

IFontRasterizer::Metrics SdlFontRasterizer::GetMetrics(int pixelSize)
{
    TTF_Font* font = Font(pixelSize, 0);
    if (font == nullptr) return {};
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

int SdlFontRasterizer::MeasureWidth(std::string_view utf8, int pixelSize)
{
    TTF_Font* font = Font(pixelSize, 0);
    if (font == nullptr || utf8.empty()) return 0;
    const std::string text(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

bool SdlFontRasterizer::Rasterize(std::string_view utf8, int pixelSize, int outline,
                                  std::vector<std::uint8_t>& coverage, int& width, int& height)
{
    width = 0;
    height = 0;
    coverage.clear();
    TTF_Font* font = Font(pixelSize, outline);
    if (font == nullptr || utf8.empty()) return false;
    const std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return false;
    width = rgba->w;
    height = rgba->h;
    coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < width; ++x) coverage[static_cast<std::size_t>(y * width + x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
