#pragma once

#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/core/templates/EventDelegate.h"

namespace engine {

class UIWidget;

// A bar showing a value in 0..1 on its foreground widget: a filled sprite gets the value as its fill
// amount, any other widget is resized to value × its full width. With numberOfSteps above 1 the
// value snaps to that many steps. A change runs onChange.
//
// Fields: "value", "numberOfSteps", "foreground" (reference to a widget), "onChange".
class UIProgressBar : public Component {
public:
    UIProgressBar() = default;

    static UIProgressBar* current();

    std::vector<EventDelegate> onChange;

    float value() const { return mValue; }
    // Clamped to 0..1 (and snapped to the steps); non-finite values are refused.
    void SetValue(float value);
    int numberOfSteps() const { return mSteps; }
    void SetNumberOfSteps(int steps);
    UIWidget* foregroundWidget() const;
    void SetForegroundWidget(UIWidget* widget);

    // Shows the value on the foreground again.
    void ForceUpdate();

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void Awake() override;

private:
    float Snap(float value) const;

    float mValue = 1.0f;
    int mSteps = 0;
    Ref<UIWidget> mForeground;
    int mFullWidth = -1;
};

}  // namespace engine
