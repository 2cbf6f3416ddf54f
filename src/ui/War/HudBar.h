#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/ui/UITexture.h"

// A bar that shows a share of itself from its left end: a texture widget (pivoted on its left
// edge in its template) whose width and texture window shrink with the fill.
class HudBar {
public:
    void Bind(engine::UITexture* bar)
    {
        mBar = bar;
        if (bar != nullptr) {
            mFullWidth = bar->width();
            mFullUv = bar->uvRect();
        }
    }
    // Clamped to 0..1.
    void SetFill(float fill)
    {
        mFill = std::clamp(fill, 0.0f, 1.0f);
        if (mBar == nullptr) return;
        mBar->SetWidth(static_cast<int>(std::lround(static_cast<float>(mFullWidth) * mFill)));
        engine::Rect uv = mFullUv;
        uv.width *= mFill;
        mBar->SetUvRect(uv);
    }
    float Fill() const { return mFill; }
    engine::UITexture* Bar() const { return mBar; }

private:
    engine::UITexture* mBar = nullptr;
    int mFullWidth = 0;
    engine::Rect mFullUv{0.0f, 0.0f, 1.0f, 1.0f};
    float mFill = 1.0f;
};
