/*
 * Turns a label's text into a texture and draws it as one quad. Setters only mark the text as
 * changed; RenderText runs later, from OnUpdateContent or texture(), when the text, the colour or
 * the installed rasteriser differs from the last rendering. It parses and wraps the text, measures
 * the lines, paints them on a canvas, flips that into the texture and sizes the widget to match.
 * With a key, Localize supplies the text through SetText.
 */
#include "engine/core/ui/UILabel.h"

#include <algorithm>
#include <vector>

#include "engine/core/render/IFontRasterizer.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/TextMarkup.h"
#include "engine/core/ui/UIKit.h"

namespace engine {

namespace {

// Paints coverage in a colour over the canvas (top row first), "source over".
void Blend(std::vector<Color32>& canvas, int canvasWidth, int canvasHeight, const std::vector<std::uint8_t>& coverage,
           int width, int height, int left, int top, Color color)
{
    for (int y = 0; y < height; ++y) {
        const int cy = top + y;
        if (cy < 0 || cy >= canvasHeight) continue;
        for (int x = 0; x < width; ++x) {
            const int cx = left + x;
            if (cx < 0 || cx >= canvasWidth) continue;
            const float a = coverage[static_cast<std::size_t>(y * width + x)] / 255.0f * color.a;
            if (a <= 0.0f) continue;
            Color32& pixel = canvas[static_cast<std::size_t>(cy * canvasWidth + cx)];
            const Color under = pixel.ToColor();
            // Colours are stored unmultiplied, so the mix is divided by the resulting alpha:
            // half-covered white over clear stays white with alpha 0.5, and over opaque black it
            // becomes mid grey with alpha 1.
            const float outA = a + under.a * (1.0f - a);
            const auto mix = [&](float src, float dst) {
                return outA > 0.0f ? (src * a + dst * under.a * (1.0f - a)) / outA : 0.0f;
            };
            pixel = Color32::FromColor({mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA});
        }
    }
}

}  // namespace

void UILabel::SetText(std::string_view text)
{
    // Equal text returns early, so setting the same text each frame causes no new rendering.
    if (text == mText) return;
    mText.assign(text);
    MarkTextChanged();
}

void UILabel::SetKey(std::string key)
{
    mKey = std::move(key);
    Localize();
}

void UILabel::Localize()
{
    if (mKey.empty()) return;
    // Records the version this text belongs to, which OnEnable compares to find out whether the
    // language changed while the label was disabled.
    mLocalizedVersion = Localization::version();
    SetText(Localization::Get(mKey));
}

void UILabel::SetFontSize(int size)
{
    size = std::clamp(size, 1, 512);
    if (size == mFontSize) return;
    mFontSize = size;
    MarkTextChanged();
}

void UILabel::SetAlignment(Alignment alignment)
{
    if (alignment == mAlignment) return;
    mAlignment = alignment;
    MarkTextChanged();
}

void UILabel::SetEffect(Effect effect)
{
    if (effect == mEffect) return;
    mEffect = effect;
    MarkTextChanged();
}

void UILabel::SetEffectColor(Color color)
{
    if (color == mEffectColor) return;
    mEffectColor = color;
    MarkTextChanged();
}

void UILabel::SetEffectDistance(int pixels)
{
    pixels = std::clamp(pixels, 0, 16);
    if (pixels == mEffectDistance) return;
    mEffectDistance = pixels;
    MarkTextChanged();
}

void UILabel::SetSpacingY(int pixels)
{
    if (pixels == mSpacingY) return;
    mSpacingY = pixels;
    MarkTextChanged();
}

void UILabel::SetMaxWidth(int pixels)
{
    pixels = std::max(pixels, 0);
    if (pixels == mMaxWidth) return;
    mMaxWidth = pixels;
    MarkTextChanged();
}

void UILabel::SetSupportEncoding(bool encoding)
{
    if (encoding == mEncoding) return;
    mEncoding = encoding;
    MarkTextChanged();
}

std::string UILabel::processedText() const
{
    if (!mEncoding) return mText;
    return TextMarkup::StripMarkup(mText);
}

void UILabel::MarkTextChanged()
{
    mTextChanged = true;
    MarkAsChanged();
}

const std::shared_ptr<Texture2D>& UILabel::texture()
{
    OnUpdateContent();
    return mTexture;
}

void UILabel::Awake()
{
    if (!mKey.empty()) Localize();
}

void UILabel::OnEnable()
{
    if (!mKey.empty() && mLocalizedVersion != Localization::version()) Localize();
}

void UILabel::OnUpdateContent()
{
    const IFontRasterizer* rasterizer = UIKit::fontRasterizer().get();
    // Alpha is left out, so a fade that changes only the widget's alpha doesn't render the text
    // again.
    const Color base(color().r, color().g, color().b, 1.0f);
    if (!mTextChanged && mRenderedColor == base && mRenderedWith == rasterizer) return;
    RenderText();
}

void UILabel::RenderText()
{
    const std::shared_ptr<IFontRasterizer> rasterizer = UIKit::fontRasterizer();
    const Color base(color().r, color().g, color().b, 1.0f);
    // Recorded before the early returns below, so a label without a rasteriser or visible text
    // isn't rendered again until something changes.
    mTextChanged = false;
    mRenderedColor = base;
    mRenderedWith = rasterizer.get();
    MarkAsChanged();
    if (rasterizer == nullptr) {
        mTexture.reset();
        return;
    }
    ++mRenderCount;

    const auto lines =
        TextMarkup::Wrap(TextMarkup::Parse(mText, base, mEncoding), mMaxWidth,
                         [&](std::string_view text) { return rasterizer->MeasureWidth(text, mFontSize); });
    const IFontRasterizer::Metrics metrics = rasterizer->GetMetrics(mFontSize);
    // Spacing may be negative, but each line still starts below the one before: a height of 24
    // with spacing -30 gives 1, not -6.
    const int lineHeight = std::max(metrics.lineHeight + mSpacingY, 1);
    const int outline = mEffect == Effect::Outline ? mEffectDistance : 0;

    std::vector<int> lineWidths;
    int widest = 0;
    for (const auto& line : lines) {
        int width = 0;
        for (const auto& run : line) width += rasterizer->MeasureWidth(run.text, mFontSize);
        lineWidths.push_back(width);
        widest = std::max(widest, width);
    }
    // Absurd texts (a whole file in one label) are cut to a texture the device can still take.
    const int canvasWidth = std::min(widest + 2 * outline, kMaxTextureSize);
    // The product is taken in size_t and capped before the cast, so a huge line count can't
    // overflow an int. Three lines of 24 pixels with an outline of 2 give 76.
    const int canvasHeight = static_cast<int>(std::min<std::size_t>(
        lines.size() * static_cast<std::size_t>(lineHeight) + static_cast<std::size_t>(2 * outline), kMaxTextureSize));
    // With nothing to show the width is 0, but the lines still count towards the height.
    if (widest <= 0) {
        mTexture.reset();
        SetDimensions(0, canvasHeight);
        return;
    }
    std::vector<Color32> canvas(static_cast<std::size_t>(canvasWidth) * static_cast<std::size_t>(canvasHeight),
                                Color32::clear());
    std::vector<std::uint8_t> coverage;
    // Outlines of all lines are painted before any fill, so one run's outline never covers a
    // neighbour's letters. Without an outline the loop starts at pass 1.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (std::size_t l = 0; l < lines.size(); ++l) {
            int x = 0;
            // Offsets are relative to the widest line: 60 pixels in a widest of 100 start at 20
            // when centred and at 40 when right-aligned.
            if (mAlignment == Alignment::Center) x = (widest - lineWidths[l]) / 2;
            if (mAlignment == Alignment::Right) x = widest - lineWidths[l];
            const int top = static_cast<int>(l) * lineHeight;
            if (top >= canvasHeight) break;
            for (const auto& run : lines[l]) {
                int width = 0;
                int height = 0;
                const bool outlined = pass == 0;
                // A run that fails to rasterise, or yields too little coverage for its size, is
                // left out but still takes its width, so later runs keep their place.
                if (rasterizer->Rasterize(run.text, mFontSize, outlined ? outline : 0, coverage, width, height) &&
                    coverage.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
                    const Color paint =
                        outlined ? Color(mEffectColor.r, mEffectColor.g, mEffectColor.b, mEffectColor.a * run.color.a)
                                 : run.color;
                    // The outline pass paints at the line's origin; the fill is shifted by the
                    // outline width both ways, leaving the border its margin at the left and top.
                    Blend(canvas, canvasWidth, canvasHeight, coverage, width, height, outlined ? x : x + outline,
                          outlined ? top : top + outline, paint);
                }
                x += rasterizer->MeasureWidth(run.text, mFontSize);
            }
        }
    }
    // Textures keep the bottom row first.
    std::vector<Color32> flipped(canvas.size());
    // With a height of 76, canvas row 0 lands in row 75.
    for (int y = 0; y < canvasHeight; ++y) {
        std::copy_n(canvas.begin() + static_cast<std::ptrdiff_t>(y) * canvasWidth, canvasWidth,
                    flipped.begin() + static_cast<std::ptrdiff_t>(canvasHeight - 1 - y) * canvasWidth);
    }
    if (mTexture == nullptr) {
        mTexture = Texture2D::Create(canvasWidth, canvasHeight);
        mTexture->SetName("UILabel " + name());
        mTexture->SetWrapMode(TextureWrapMode::Clamp);
    }
    mTexture->SetPixels32(canvasWidth, canvasHeight, std::move(flipped));
    SetDimensions(canvasWidth, canvasHeight);
}

void UILabel::OnFill(Geometry& geometry)
{
    if (mTexture == nullptr) return;
    geometry.texture = mTexture.get();
    // White, because the text colours are already in the texture and a tint would apply them
    // twice.
    geometry.AddQuad(localRect(), {0.0f, 0.0f}, {1.0f, 1.0f}, Color32::white());
}

bool UILabel::ApplyFields(const nlohmann::ordered_json& fields)
{
    if (!UIWidget::ApplyFields(fields)) return false;
    FieldReader reader(fields);
    // The fields are written directly, so the setters' range checks are repeated here and one
    // MarkTextChanged at the end covers them all. A key is only stored; Awake looks its text up.
    reader.Read("text", mText);
    reader.Read("key", mKey);
    reader.Read("fontSize", mFontSize);
    mFontSize = std::clamp(mFontSize, 1, 512);
    reader.ReadEnum("alignment", mAlignment,
                    {{"Left", Alignment::Left}, {"Center", Alignment::Center}, {"Right", Alignment::Right}});
    reader.ReadEnum("effect", mEffect, {{"None", Effect::None}, {"Outline", Effect::Outline}});
    reader.Read("effectColor", mEffectColor);
    reader.Read("effectDistance", mEffectDistance);
    mEffectDistance = std::clamp(mEffectDistance, 0, 16);
    reader.Read("spacingY", mSpacingY);
    reader.Read("encoding", mEncoding);
    if (reader.Read("maxWidth", mMaxWidth)) mMaxWidth = std::max(mMaxWidth, 0);
    MarkTextChanged();
    return reader.ok();
}

}  // namespace engine
