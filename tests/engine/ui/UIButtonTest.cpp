/*
 * Checks a button's colours, its click list and its press handlers by calling OnPress and OnClick
 * directly, without input or a camera. The fixture puts a coloured sprite and a button on one
 * object; the button takes that sprite as its target and the sprite's colour as its normal one.
 * Click callbacks are delegates that can be compared and removed, while press handlers may be tied
 * to an owner.
 */
#include "engine/core/ui/UIButton.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UISprite.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::UIButton;
using ::testing::ElementsAre;

class UIButtonTest : public EngineFixture {
public:
    // Public because a test body is a derived class and may not form a pointer to a protected
    // member through the base's name. It records current() during the call, as that is null again
    // afterwards.
    void OnClickOK() { clicked.push_back(UIButton::current()); }

protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject* object = GameObject::Create("OKBtn");
        background = object->AddComponent<engine::UISprite>();
        // Set before the button is added, since the button takes its normal colour from the
        // widget.
        background->SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
        button = object->AddComponent<UIButton>();
    }
    engine::UISprite* background = nullptr;
    UIButton* button = nullptr;
    std::vector<UIButton*> clicked;
};

TEST_F(UIButtonTest, ColoursFollowTheState)
{
    EXPECT_EQ(button->tweenTarget(), background);
    EXPECT_EQ(button->defaultColor(), Color(0.2f, 0.4f, 0.6f, 0.5f)) << "the widget's colour is the normal one";
    button->SetDisabledColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    button->SetIsEnabled(false);
    // The disabled colour has an alpha of 1, but the widget keeps its 0.5; only red, green and
    // blue are taken over.
    EXPECT_EQ(background->color(), Color(0.5f, 0.5f, 0.5f, 0.5f)) << "alpha stays the widget's";
    button->SetIsEnabled(true);
    EXPECT_EQ(background->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    button->OnPress(true);
    EXPECT_EQ(background->color(), Color(0.72f, 0.72f, 0.72f, 0.5f));
    button->OnPress(false);
    EXPECT_EQ(background->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(UIButtonTest, ClickCallbacksRunInOrderAndCanBeRemoved)
{
    const engine::EventDelegate ok(Callback<void()>(this, &UIButtonTest::OnClickOK));
    std::vector<int> order;
    button->onClick.push_back(engine::EventDelegate(Callback<void()>::FromLambda([&] { order.push_back(1); })));
    // Added twice on purpose: Add compares with what is in the list, so the list ends up with the
    // lambda and one entry for ok.
    engine::EventDelegate::Add(button->onClick, ok);
    engine::EventDelegate::Add(button->onClick, ok);
    EXPECT_EQ(button->onClick.size(), 2u) << "an equal delegate is added once";
    button->OnClick();
    EXPECT_THAT(clicked, ElementsAre(button));
    EXPECT_THAT(order, ElementsAre(1));
    EXPECT_EQ(UIButton::current(), nullptr);

    // The delegate is built afresh and still matches, because equality goes by object and method.
    EXPECT_TRUE(engine::EventDelegate::Remove(button->onClick,
                                              engine::EventDelegate(Callback<void()>(this, &UIButtonTest::OnClickOK))));
    button->SetIsEnabled(false);
    button->OnClick();
    button->SetIsEnabled(true);
    button->OnClick();
    EXPECT_EQ(clicked.size(), 1u);
    // One entry comes from the first click and one from the last; the click while disabled adds
    // none. The removed delegate stays at its single call.
    EXPECT_THAT(order, ElementsAre(1, 1)) << "a disabled button does not click";
}

TEST_F(UIButtonTest, PressHandlersSeeDownAndUpOnce)
{
    std::vector<bool> presses;
    button->onPress.Add(Callback<void(bool)>::FromLambda([&](bool down) { presses.push_back(down); }));
    button->OnPress(true);
    button->OnPress(true);
    button->OnPress(false);
    button->SetIsEnabled(false);
    button->OnPress(true);
    // The second press in a row is no change and is not reported, nor is the press after
    // disabling. Only the first down and the up remain.
    EXPECT_THAT(presses, ElementsAre(true, false));
}

TEST_F(UIButtonTest, HandlersOfADestroyedOwnerAreSkipped)
{
    auto* owner = GameObject::Create("Window")->AddComponent<engine::UISprite>();
    int calls = 0;
    // The second argument ties the handler to the sprite in the other window, so it lapses with
    // that sprite although the button itself lives on.
    button->onPress.Add(Callback<void(bool)>::FromLambda([&](bool) { ++calls; }), owner);
    engine::Object::DestroyImmediate(owner->gameObject());
    button->OnPress(true);
    EXPECT_EQ(calls, 0);
}

}  // namespace
