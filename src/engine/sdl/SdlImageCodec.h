#pragma once

#include <string>

#include "engine/core/render/IImageCodec.h"

namespace engine {

// PNG (and the other formats SDL2_image reads) through SDL2_image.
class SdlImageCodec final : public IImageCodec {
public:
    bool Decode(const std::vector<std::uint8_t>& encoded, DecodedImage& out) override;
    std::vector<std::uint8_t> EncodePng(const DecodedImage& image) override;
    // Encodes and writes the file (created or replaced); false, logged, on failure.
    bool SavePng(const DecodedImage& image, const std::string& filePath);
};

}  // namespace engine
