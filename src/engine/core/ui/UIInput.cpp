/*
 * Keeps one selection shared by all inputs and edits the selected input's text as UTF-8. Update
 * passes the frame's typed text and keys to Insert, Backspace and Submit. Both edits go through
 * SetValue, which cuts the text, refreshes the label and then runs onChange.
 */
#include "engine/core/ui/UIInput.h"

#include "engine/core/input/Input.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/ui/UILabel.h"

namespace engine {

namespace {

UIInput* gCurrent = nullptr;
Ref<UIInput> gSelection;

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Cuts to at most limit characters, never inside one.
void Limit(std::string& text, int limit)
{
    if (limit <= 0) return;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only bytes that start a character count: with limit 2, "aéb" (4 bytes) reaches its third
        // character at byte 3 and is cut to "aé".
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (++characters > limit) {
            text.resize(i);
            return;
        }
    }
}

// Puts the previous input back on exit, so a handler that changes another input finds its own
// current() again afterwards.
struct CurrentScope {
    explicit CurrentScope(UIInput* input) : previous(gCurrent) { gCurrent = input; }
    ~CurrentScope() { gCurrent = previous; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;
    UIInput* previous;
};

}  // namespace

UIInput* UIInput::current()
{
    return gCurrent;
}

UIInput* UIInput::selection()
{
    return gSelection.Get();
}

void UIInput::SetValue(std::string value)
{
    Limit(value, mCharacterLimit);
    // Compared after the cut, so typing into a full field runs no onChange.
    if (value == mValue) return;
    mValue = std::move(value);
    UpdateLabel();
    CurrentScope scope(this);
    EventDelegate::Execute(onChange);
}

void UIInput::SetDefaultText(std::string text)
{
    mDefaultText = std::move(text);
    UpdateLabel();
}

void UIInput::SetCharacterLimit(int limit)
{
    mCharacterLimit = limit > 0 ? limit : 0;
    SetValue(mValue);
}

UILabel* UIInput::label() const
{
    return mLabel.Get();
}

void UIInput::SetLabel(UILabel* label)
{
    mLabel = Ref<UILabel>(label);
    UpdateLabel();
}

bool UIInput::isSelected() const
{
    return gSelection.Get() == this;
}

// Deselecting an input that isn't selected leaves another input's selection alone.
void UIInput::SetSelected(bool selected)
{
    if (selected)
        gSelection = Ref<UIInput>(this);
    else if (isSelected())
        gSelection.Reset();
}

void UIInput::Insert(std::string_view text)
{
    if (!isSelected()) return;
    std::string typed;
    for (char c : text) {
        // The cast keeps UTF-8 bytes above 0x7F, which a signed char would make negative.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    }
    if (!typed.empty()) SetValue(mValue + typed);
}

void UIInput::Backspace()
{
    if (!isSelected() || mValue.empty()) return;
    std::string value = mValue;
    // "aé" is 3 bytes; the cut steps from byte 2 back to byte 1 and leaves "a".
    std::size_t cut = value.size() - 1;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(value[cut]))) --cut;
    value.resize(cut);
    SetValue(std::move(value));
}

void UIInput::Submit()
{
    // Deselecting first lets an onSubmit handler select an input without that being undone here.
    SetSelected(false);
    CurrentScope scope(this);
    EventDelegate::Execute(onSubmit);
}

void UIInput::Update()
{
    if (!isSelected()) return;
    // Typed text goes in before Return is handled, so it is part of what gets submitted.
    if (const std::string typed = Input::inputString(); !typed.empty()) Insert(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return)) Submit();
}

void UIInput::OnDisable()
{
    SetSelected(false);
}

void UIInput::UpdateLabel()
{
    if (UILabel* shown = mLabel.Get()) shown->SetText(mValue.empty() ? mDefaultText : mValue);
}

bool UIInput::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    reader.Read("value", mValue);
    reader.Read("defaultText", mDefaultText);
    reader.Read("characterLimit", mCharacterLimit);
    if (mCharacterLimit < 0) mCharacterLimit = 0;
    // Cut here because the fields bypass SetValue; no onChange runs, and Awake brings the label up
    // to date.
    Limit(mValue, mCharacterLimit);
    reader.ReadRef("label", mLabel);
    reader.ReadEvents("onChange", onChange);
    reader.ReadEvents("onSubmit", onSubmit);
    return reader.ok();
}

}  // namespace engine
