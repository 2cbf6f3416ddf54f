/*
 * Checks a text field from both sides: values set by code and characters typed by the user, with
 * the result read from the field, its label and a change handler. The fixture links a field to a
 * label and records the value at every change. Typing has an effect only while the field is
 * selected, and submitting ends the selection.
 */
#include "engine/core/ui/UIInput.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/input/Input.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UILabel.h"
#include "engine/null/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::UIInput;
using ::testing::ElementsAre;

class UIInputTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        label = GameObject::Create("Label")->AddComponent<engine::UILabel>();
        input = GameObject::Create("Name")->AddComponent<UIInput>();
        input->SetLabel(label);
        input->SetDefaultText("Your name");
        // The handler takes no argument, so it finds the field that changed through the static
        // current().
        input->onChange.push_back(engine::EventDelegate(
            Callback<void()>::FromLambda([this] { seen.push_back(UIInput::current()->value()); })));
    }
    engine::UILabel* label = nullptr;
    UIInput* input = nullptr;
    std::vector<std::string> seen;
};

// Setting "Ann" a second time changes nothing and is not reported. An empty value brings the
// default text back on the label, yet the handler sees "", not that text.
TEST_F(UIInputTest, EveryChangeRunsOnChangeAndShowsOnTheLabel)
{
    EXPECT_EQ(label->text(), "Your name");
    input->SetValue("Ann");
    input->SetValue("Ann");
    EXPECT_EQ(label->text(), "Ann");
    input->SetValue("");
    EXPECT_EQ(label->text(), "Your name");
    EXPECT_THAT(seen, ElementsAre("Ann", ""));
}

TEST_F(UIInputTest, TypingNeedsSelectionAndRespectsTheLimit)
{
    input->Insert("x");
    EXPECT_EQ(input->value(), "") << "not selected";
    input->OnClick();
    EXPECT_TRUE(input->isSelected());
    input->SetCharacterLimit(4);
    // Without the line break six characters remain, and the limit of 4 keeps the first four. Three
    // backspaces then remove b, a and the whole three-byte second character.
    input->Insert("中文ab\ncd");
    EXPECT_EQ(input->value(), "中文ab") << "control characters dropped, cut at whole characters";
    input->Backspace();
    input->Backspace();
    input->Backspace();
    EXPECT_EQ(input->value(), "中");
    input->Submit();
    EXPECT_FALSE(input->isSelected());
}

TEST_F(UIInputTest, TypedKeysEditTheSelectedField)
{
    auto keys = std::make_shared<engine::ScriptedInput>();
    engine::Input::SetSource(keys);
    // Keys typed while the field is unselected are dropped, not kept for later; otherwise the
    // later result would begin with this text.
    keys->Type("Bo");
    StepFrames(1);
    EXPECT_EQ(input->value(), "") << "not selected yet";
    input->SetSelected(true);
    keys->Type("Bob");
    StepFrames(1);
    keys->TapKey(engine::KeyCode::Backspace);
    StepFrames(1);
    EXPECT_EQ(input->value(), "Bo");
    keys->TapKey(engine::KeyCode::Return);
    StepFrames(1);
    EXPECT_FALSE(input->isSelected());
}

}  // namespace
