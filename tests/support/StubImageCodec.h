#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Color32.h"
#include "engine/core/render/IImageCodec.h"

// Every image reads as a 4 x 4 white texture, so the HUD's art loads without a back end.
class StubImageCodec final : public engine::IImageCodec {
public:
    bool Decode(const std::vector<std::uint8_t>&, engine::DecodedImage& out) override
    {
        out.width = 4;
        out.height = 4;
        out.pixels.assign(16, engine::Color32{255, 255, 255, 255});
        return true;
    }
    std::vector<std::uint8_t> EncodePng(const engine::DecodedImage&) override { return {}; }
};
