#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/object/Component.h"

namespace engine {

// Groups widgets: its alpha multiplies theirs, and with clipping on, nothing of the widgets below
// it shows outside its clip region (a rectangle in the panel's local space, moved by clipOffset as a
// scroll view scrolls its content).
//
// Fields: "alpha", "clipping" (true/false), "clipRegion" ([x, y] centre then size via
// "clipSize" [w, h]).
class UIPanel : public Component {
public:
    float alpha() const { return mAlpha; }
    void SetAlpha(float alpha);
    bool clipping() const { return mClipping; }
    void SetClipping(bool clipping) { mClipping = clipping; }
    // Centre and size of the region, in local units.
    Vector2 clipCenter() const { return mClipCenter; }
    Vector2 clipSize() const { return mClipSize; }
    void SetClipRegion(Vector2 center, Vector2 size);
    // What the region shows of the content: it moves opposite to the content.
    Vector2 clipOffset() const { return mClipOffset; }
    void SetClipOffset(Vector2 offset) { mClipOffset = offset; }

    // The region in local space (including the offset) and in world space.
    Rect localClipRect() const;
    Rect worldClipRect() const;

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

private:
    float mAlpha = 1.0f;
    bool mClipping = false;
    Vector2 mClipCenter;
    Vector2 mClipSize{100.0f, 100.0f};
    Vector2 mClipOffset;
};

}  // namespace engine
