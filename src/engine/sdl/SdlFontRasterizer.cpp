/*
 * Turns UTF-8 text into line metrics, widths and one-byte-per-pixel coverage using SDL_ttf. Create
 * checks the font file, starts SDL_ttf and opens one probe font, so an unusable font shows up
 * there and not at the first label. GetMetrics, MeasureWidth and Rasterize fetch their font
 * through Font, which keeps what it opens in mFonts until the destructor closes it.
 */
#include "engine/sdl/SdlFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ui/UIKit.h"

namespace engine {

namespace {

constexpr int kProbeSize = 20;

std::string Describe(const FontLocator::Choice& font)
{
    return font.origin.empty() ? font.path : font.path + " (from " + font.origin + ")";
}

}  // namespace

std::shared_ptr<SdlFontRasterizer> SdlFontRasterizer::Create(const FontLocator::Choice& font)
{
    const std::string failed = "SdlFontRasterizer: labels will draw no text: ";
    std::error_code error;
    if (!std::filesystem::is_regular_file(font.path, error)) {
        Log::Error(failed + "no font file at " + Describe(font) + "; set " + FontLocator::kOverrideVariable +
                   " to a font file with Chinese glyphs");
        return nullptr;
    }
    if (TTF_Init() != 0) {
        Log::Error(failed + "SDL_ttf cannot start: " + TTF_GetError());
        return nullptr;
    }
    // From here the destructor balances TTF_Init, so the probe failure below needs no TTF_Quit of
    // its own.
    std::shared_ptr<SdlFontRasterizer> rasterizer(new SdlFontRasterizer(font.path, font.faceIndex));
    TTF_Font* probe = rasterizer->Open(kProbeSize, 0);
    if (probe == nullptr) {
        Log::Error(failed + "cannot open the font " + Describe(font) + ": " + TTF_GetError());
        return nullptr;
    }
    rasterizer->mFonts[{kProbeSize, 0}] = probe;
    Log::Info("SdlFontRasterizer: font " + Describe(font));
    return rasterizer;
}

bool SdlFontRasterizer::Install(const FontLocator::Choice& font)
{
    auto rasterizer = Create(font);
    // Read before the move, which leaves the pointer null.
    const bool ok = rasterizer != nullptr;
    UIKit::SetFontRasterizer(std::move(rasterizer));
    return ok;
}

SdlFontRasterizer::SdlFontRasterizer(std::string fontPath, int faceIndex)
    : mPath(std::move(fontPath)), mFaceIndex(faceIndex)
{
}

SdlFontRasterizer::~SdlFontRasterizer()
{
    // Fonts have to be closed before TTF_Quit. Null entries are failed opens that Font remembered.
    for (auto& [key, font] : mFonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    TTF_Quit();
}

TTF_Font* SdlFontRasterizer::Open(int pixelSize, int outline) const
{
    TTF_Font* font = TTF_OpenFontIndex(mPath.c_str(), pixelSize, mFaceIndex);
    if (font == nullptr) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return font;
}

TTF_Font* SdlFontRasterizer::Font(int pixelSize, int outline)
{
    // Clamping comes before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 16);
    const auto key = std::make_pair(pixelSize, outline);
    if (const auto it = mFonts.find(key); it != mFonts.end()) return it->second;
    TTF_Font* font = Open(pixelSize, outline);
    if (font == nullptr) Log::Error("SdlFontRasterizer: cannot open " + mPath + ": " + TTF_GetError());
    // A null is stored too, so a failed open is neither retried nor logged again for the same size
    // and outline.
    mFonts[key] = font;
    return font;
}

IFontRasterizer::Metrics SdlFontRasterizer::GetMetrics(int pixelSize)
{
    TTF_Font* font = Font(pixelSize, 0);
    if (font == nullptr) return {};
    // SDL_ttf gives the descent as a negative distance below the baseline; -5 becomes 5 here.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

int SdlFontRasterizer::MeasureWidth(std::string_view utf8, int pixelSize)
{
    TTF_Font* font = Font(pixelSize, 0);
    if (font == nullptr || utf8.empty()) return 0;
    // A string_view need not end in a zero byte, which SDL_ttf expects.
    const std::string text(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

bool SdlFontRasterizer::Rasterize(std::string_view utf8, int pixelSize, int outline,
                                  std::vector<std::uint8_t>& coverage, int& width, int& height)
{
    // Cleared first, so that each false return leaves an empty result and not the previous text.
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
        // RGBA32 puts alpha in the fourth byte on any byte order, and for this opaque white text
        // alpha is the coverage. Rows step by pitch, which may exceed width * 4. With width 10,
        // the pixel at x 2, y 1 goes from byte 11 of its row to coverage[12].
        for (int x = 0; x < width; ++x) coverage[static_cast<std::size_t>(y * width + x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
