/*
 * Makes one material per digit, all sharing a texture and differing in the rectangle they show.
 * The getter loads on first use, so LoadDatas may be called early or not at all.
 */
#include "ui/Field/NumText.h"

#include "engine/core/render/Shader.h"
#include "engine/core/render/Texture2D.h"

NumText& NumText::Instance()
{
    static NumText instance;
    return instance;
}

engine::Vector4 NumText::DigitRange(int digit)
{
    const int column = digit % 4;
    const int row = digit / 4;
    // Texture y runs upward, so the row is counted down from 1. Digit 6 is column 2, row 1, which
    // gives x = 0.5 and y = 1 - 2 × 0.25 = 0.5.
    return {static_cast<float>(column) * 0.25f, 1.0f - static_cast<float>(row + 1) * 0.25f, 0.25f, 0.25f};
}

void NumText::LoadDatas()
{
    if (mLoaded) return;
    mLoaded = true;
    const std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::Load(GOLD_NUM_TEX_PATH);
    for (int digit = 0; digit < 10; ++digit) {
        auto material = std::make_shared<engine::Material>(engine::Shader::Find(SHADER_NAME));
        if (texture) material->SetTexture(PROPERTY_MAIN_TEX, texture);
        material->SetVector(PROPERTY_RANGE, DigitRange(digit));
        mGoldNumTextMats[static_cast<std::size_t>(digit)] = std::move(material);
    }
}

std::shared_ptr<engine::Material> NumText::GetGoldNumTextMaterial(int digit)
{
    if (digit < 0 || digit > 9) return nullptr;
    LoadDatas();
    return mGoldNumTextMats[static_cast<std::size_t>(digit)];
}
