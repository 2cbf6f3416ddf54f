#pragma once

#include <array>
#include <memory>

#include "engine/core/math/Vector4.h"
#include "engine/core/render/Material.h"

// Ten digit materials cut from one 4 × 4 digit texture, read left to right from the top-left.
class NumText {
public:
    static constexpr const char* PROPERTY_MAIN_TEX = "_MainTex";
    static constexpr const char* PROPERTY_RANGE = "_Range";
    static constexpr const char* GOLD_NUM_TEX_PATH = "Textures/NumText/NumText_Gold";
    static constexpr const char* SHADER_NAME = "Custom/TextureClip";

    static NumText& Instance();

    // Loads the texture and makes the materials; again does nothing. Without the texture the
    // materials still exist and draw untextured (the texture's load logs).
    void LoadDatas();
    // The material of a digit 0..9 (loading first); null for any other digit.
    std::shared_ptr<engine::Material> GetGoldNumTextMaterial(int digit);

    // The texture rectangle (x, y, w, h) of a digit.
    static engine::Vector4 DigitRange(int digit);

private:
    std::array<std::shared_ptr<engine::Material>, 10> mGoldNumTextMats;
    bool mLoaded = false;
};
