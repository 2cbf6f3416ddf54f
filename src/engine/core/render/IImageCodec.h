#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Color32.h"

namespace engine {

// A decoded image: width × height pixels, TOP row first (as image files store them).
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// Image files in and out, supplied by a back end (SDL2_image) and installed in Graphics.
class IImageCodec {
public:
    virtual ~IImageCodec() = default;

    // False when the bytes are not an image the codec reads.
    virtual bool Decode(const std::vector<std::uint8_t>& encoded, DecodedImage& out) = 0;
    // PNG bytes of the image; empty on failure.
    virtual std::vector<std::uint8_t> EncodePng(const DecodedImage& image) = 0;
};

}  // namespace engine
