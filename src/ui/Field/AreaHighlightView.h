#pragma once

#include "battle/Presentation/IAreaHighlightView.h"

// An occupied area's highlight: the shared rotating plane with the area material in the owner's
// colour, over the look of the pooled renderer object.
class AreaHighlightView final : public IAreaHighlightView {
public:
    void SetupAreaObj(engine::GameObject& obj, int colorId) override;
    void SetRendererVisible(engine::GameObject& obj, bool visible) override;
};
