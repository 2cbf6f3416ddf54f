#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Turns one line of UTF-8 text into coverage pixels, for labels. The back end supplies it (SDL2_ttf
// over a font file with Latin and CJK glyphs); without one, labels measure and draw nothing.
class IFontRasterizer {
public:
    struct Metrics {
        int ascent = 0;
        int descent = 0;     // below the baseline, positive
        int lineHeight = 0;  // from one baseline to the next
    };

    virtual ~IFontRasterizer() = default;

    virtual Metrics GetMetrics(int pixelSize) = 0;
    // The advance of the line in pixels.
    virtual int MeasureWidth(std::string_view utf8, int pixelSize) = 0;
    // The line's coverage (0..255), width × height bytes, top row first; with an outline of n
    // pixels, the glyphs grown by n on every side (the image is 2n wider and higher). False when
    // nothing can be drawn (empty text, no font).
    virtual bool Rasterize(std::string_view utf8, int pixelSize, int outline, std::vector<std::uint8_t>& coverage,
                           int& width, int& height) = 0;
};

}  // namespace engine
