#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/render/IFontRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Labels' text through SDL2_ttf, from one font file (by default Debian's WenQuanYi Micro Hei, which
// holds Latin and CJK glyphs). Fonts are opened per pixel size and outline on first use and kept.
// Needs no video subsystem, so it works with the software back end and without a display.
class SdlFontRasterizer final : public IFontRasterizer {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // Null (logged) when SDL_ttf cannot start or the font cannot be opened.
    static std::shared_ptr<SdlFontRasterizer> Create(const std::string& fontPath = kDefaultFontPath);
    // Makes a rasteriser the widget kit's (UIKit::SetFontRasterizer); false (logged) when it failed.
    static bool Install(const std::string& fontPath = kDefaultFontPath);

    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;
    ~SdlFontRasterizer() override;

    Metrics GetMetrics(int pixelSize) override;
    int MeasureWidth(std::string_view utf8, int pixelSize) override;
    bool Rasterize(std::string_view utf8, int pixelSize, int outline, std::vector<std::uint8_t>& coverage, int& width,
                   int& height) override;

private:
    explicit SdlFontRasterizer(std::string fontPath);
    TTF_Font* Font(int pixelSize, int outline);

    std::string mPath;
    std::map<std::pair<int, int>, TTF_Font*> mFonts;
};

}  // namespace engine
