#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/render/Texture2D.h"
#include "engine/core/ui/UIWidget.h"

namespace engine {

// A widget showing text through the installed font rasteriser, with the kit's colour markup
// (TextMarkup), line breaks, an optional outline and alignment of its lines. The label sizes itself
// to its text; with a maxWidth its lines wrap to that many pixels (TextMarkup::Wrap: between CJK
// characters and at spaces, colours carried across breaks), the outline coming on top. The rendered text is kept in a
// texture and drawn again only when the text, colour, font size or effect changes, so a still label costs one quad per
// frame.
//
// With a key the label shows Localization::Get(key) and follows language changes.
//
// Fields (besides UIWidget's): "text", "key", "fontSize", "alignment" (Left, Center, Right),
// "effect" (None, Outline), "effectColor", "effectDistance", "spacingY", "encoding", "maxWidth".
class UILabel : public UIWidget {
public:
    enum class Alignment { Left, Center, Right };
    enum class Effect { None, Outline };

    // The rendered text is cut to this many pixels each way.
    static constexpr int kMaxTextureSize = 4096;

    UILabel() = default;

    const std::string& text() const { return mText; }
    // Copies the text into the label's own (kept) buffer.
    void SetText(std::string_view text);
    const std::string& key() const { return mKey; }
    // Sets the key and shows its text at once; an empty key keeps the current text.
    void SetKey(std::string key);
    // Shows the key's text in the current language (nothing without a key).
    void Localize();

    int fontSize() const { return mFontSize; }
    // Clamped to 1..512.
    void SetFontSize(int size);
    Alignment alignment() const { return mAlignment; }
    void SetAlignment(Alignment alignment);
    Effect effect() const { return mEffect; }
    void SetEffect(Effect effect);
    Color effectColor() const { return mEffectColor; }
    void SetEffectColor(Color color);
    int effectDistance() const { return mEffectDistance; }
    void SetEffectDistance(int pixels);
    int spacingY() const { return mSpacingY; }
    void SetSpacingY(int pixels);
    int maxWidth() const { return mMaxWidth; }
    // 0 (or less): lines as the text breaks them.
    void SetMaxWidth(int pixels);
    bool supportEncoding() const { return mEncoding; }
    void SetSupportEncoding(bool encoding);

    // The visible text without markup.
    std::string processedText() const;
    // Renders the text now if it changed (drawing does this too); answers the texture, or null.
    const std::shared_ptr<Texture2D>& texture();
    // How often the text was rendered, for tests of the cache.
    int renderCount() const { return mRenderCount; }

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnUpdateContent() override;
    void OnFill(Geometry& geometry) override;

private:
    void MarkTextChanged();
    void RenderText();

    std::string mText;
    std::string mKey;
    int mLocalizedVersion = -1;
    int mFontSize = 20;
    Alignment mAlignment = Alignment::Left;
    Effect mEffect = Effect::None;
    Color mEffectColor = Color::black();
    int mEffectDistance = 1;
    int mSpacingY = 0;
    int mMaxWidth = 0;
    bool mEncoding = true;

    bool mTextChanged = true;
    Color mRenderedColor;
    const void* mRenderedWith = nullptr;
    std::shared_ptr<Texture2D> mTexture;
    int mRenderCount = 0;
};

}  // namespace engine
