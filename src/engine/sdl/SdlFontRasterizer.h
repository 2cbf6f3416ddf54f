#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/render/IFontRasterizer.h"
#include "engine/sdl/FontLocator.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Labels' text through SDL2_ttf, from one font file with Latin and CJK glyphs (FontLocator says
// which). Fonts are opened per pixel size and outline on first use and kept. Needs no video
// subsystem, so it works with the software back end and without a display.
class SdlFontRasterizer final : public IFontRasterizer {
public:
    // Null when SDL_ttf cannot start or the font cannot be opened, with one error in the log.
    static std::shared_ptr<SdlFontRasterizer> Create(const FontLocator::Choice& font = FontLocator::Find());
    // Makes a rasteriser the widget kit's (UIKit::SetFontRasterizer). When it fails (the one error of
    // Create) the kit is left without one, so labels draw nothing and the game goes on.
    static bool Install(const FontLocator::Choice& font = FontLocator::Find());

    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;
    ~SdlFontRasterizer() override;

    Metrics GetMetrics(int pixelSize) override;
    int MeasureWidth(std::string_view utf8, int pixelSize) override;
    bool Rasterize(std::string_view utf8, int pixelSize, int outline, std::vector<std::uint8_t>& coverage, int& width,
                   int& height) override;

private:
    SdlFontRasterizer(std::string fontPath, int faceIndex);
    // Opened fonts are kept; a font that cannot be opened is logged once per size.
    TTF_Font* Font(int pixelSize, int outline);
    TTF_Font* Open(int pixelSize, int outline) const;

    std::string mPath;
    int mFaceIndex = 0;
    std::map<std::pair<int, int>, TTF_Font*> mFonts;
};

}  // namespace engine
