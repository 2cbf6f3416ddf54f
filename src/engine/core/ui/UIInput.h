#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/IUIEventHandler.h"

namespace engine {

class UILabel;

// A text field: a click selects it, typed text (Input::inputString each frame, or Insert) and
// Backspace edit it while selected, Return submits and deselects. Every change of the value runs
// onChange; its label shows the value, or the default text while the value is empty.
//
// Fields: "value", "defaultText", "characterLimit" (0: none), "label" (reference), "onChange",
// "onSubmit" (event bindings).
class UIInput : public Component, public IUIEventHandler {
public:
    UIInput() = default;

    // The input whose change or submit is being handled (null outside one).
    static UIInput* current();
    // The selected input, if any.
    static UIInput* selection();

    std::vector<EventDelegate> onChange;
    std::vector<EventDelegate> onSubmit;

    const std::string& value() const { return mValue; }
    // Cut to the character limit (whole UTF-8 characters); onChange runs when the value changes.
    void SetValue(std::string value);
    const std::string& defaultText() const { return mDefaultText; }
    void SetDefaultText(std::string text);
    int characterLimit() const { return mCharacterLimit; }
    void SetCharacterLimit(int limit);
    UILabel* label() const;
    void SetLabel(UILabel* label);

    bool isSelected() const;
    void SetSelected(bool selected);
    // Appends typed text (while selected); control characters are dropped.
    void Insert(std::string_view text);
    void Backspace();
    void Submit();

    void OnClick() override { SetSelected(true); }

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void Awake() override { UpdateLabel(); }
    void Update() override;
    void OnDisable() override;

private:
    void UpdateLabel();

    std::string mValue;
    std::string mDefaultText;
    int mCharacterLimit = 0;
    Ref<UILabel> mLabel;
};

}  // namespace engine
