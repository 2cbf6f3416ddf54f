/*
 * Checks tweens that change a widget's alpha or an object's position over time, by stepping a
 * known number of frames and comparing the value with the one worked out from the elapsed time.
 * Tweens are set up in three ways: by hand through the fixture, through the static Begin
 * functions, and from a JSON template. A tween runs while its component is enabled, and one that
 * plays once disables itself at its end, so the tests read the enabled flag as well as the value.
 */
#include "engine/core/ui/UITweener.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/templates/Template.h"
#include "engine/core/ui/TweenAlpha.h"
#include "engine/core/ui/TweenPosition.h"
#include "engine/core/ui/UIWidget.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::TweenAlpha;
using engine::TweenPosition;
using engine::UITweener;
using engine::UIWidget;

// Frames are 1/60 s of the fixture's fixed clock, so 60 frames make one second.
class UITweenerTest : public EngineFixture {
protected:
    TweenAlpha* AlphaTween(UITweener::Style style, float duration = 1.0f)
    {
        GameObject* object = GameObject::Create("Fader");
        widget = object->AddComponent<UIWidget>();
        auto* tween = object->AddComponent<TweenAlpha>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->SetDuration(duration);
        tween->SetStyle(style);
        // Called after the start value is set, because this is what puts that value on the widget
        // before the first frame.
        tween->ResetToBeginning();
        return tween;
    }

    // Points at the widget of the latest AlphaTween call, so a second call redirects the checks to
    // the new object.
    UIWidget* widget = nullptr;
};

TEST_F(UITweenerTest, StylesOverTime)
{
    struct Case {
        const char* name;
        UITweener::Style style;
        int frames;
        float alpha;
        bool enabled;
    };
    // With a duration of one second, 75 frames are 1.25 s: a loop is at 0.25 of its second run,
    // while ping-pong is 0.25 into the way back, at 0.75. At 135 frames, 2.25 s, ping-pong is
    // going up again at 0.25. The stop is checked at frame 61, just past the end, so it does not
    // hang on the frame times adding up to exactly 1.
    const Case cases[] = {
        {"once, half way", UITweener::Style::Once, 30, 0.5f, true},
        {"once, at the end it stops", UITweener::Style::Once, 61, 1.0f, false},
        {"once, long after the end", UITweener::Style::Once, 200, 1.0f, false},
        {"loop starts again", UITweener::Style::Loop, 75, 0.25f, true},
        {"ping-pong comes back", UITweener::Style::PingPong, 75, 0.75f, true},
        {"ping-pong turns again at the start", UITweener::Style::PingPong, 135, 0.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenAlpha* tween = AlphaTween(c.style);
        EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
        StepFrames(c.frames);
        EXPECT_NEAR(widget->alpha(), c.alpha, 1e-3);
        EXPECT_EQ(tween->enabled(), c.enabled);
        engine::Object::DestroyImmediate(tween->gameObject());
    }
}

TEST_F(UITweenerTest, OnceRunsOnFinishedOnce)
{
    TweenAlpha* tween = AlphaTween(UITweener::Style::Once, 0.5f);
    int finished = 0;
    tween->onFinished.push_back(engine::EventDelegate(Callback<void()>::FromLambda([&] { ++finished; })));
    // 100 frames are over three times the half-second duration, leaving plenty of time for a
    // second call to show up.
    StepFrames(100);
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenerTest, DelayAndTimeScale)
{
    TweenAlpha* tween = AlphaTween(UITweener::Style::Once);
    tween->SetDelay(0.5f);
    // The reset comes after the delay is set, so the wait counts from the start: 30 frames of
    // waiting, then 30 frames to reach 0.5.
    tween->ResetToBeginning();
    StepFrames(30);
    EXPECT_NEAR(widget->alpha(), 0.0f, 1e-3) << "still waiting";
    StepFrames(30);
    EXPECT_NEAR(widget->alpha(), 0.5f, 1e-3);

    engine::Time::SetTimeScale(0.0f);
    // Six frames are 0.1 s of real time, which takes the fade from 0.5 to 0.6 although game time
    // stands still. Once the tween follows the time scale, the same six frames add nothing.
    StepFrames(6);
    EXPECT_NEAR(widget->alpha(), 0.6f, 1e-3) << "unscaled time by default: a paused game still fades";
    tween->SetIgnoreTimeScale(false);
    StepFrames(6);
    EXPECT_NEAR(widget->alpha(), 0.6f, 1e-3);
    // The time scale is static state, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

// Follows one tween through its whole life, so each step depends on the state the previous one
// left.
TEST_F(UITweenerTest, RestartReverseAndTweenToAValue)
{
    TweenAlpha* tween = AlphaTween(UITweener::Style::Once);
    StepFrames(70);
    ASSERT_FALSE(tween->enabled());

    // Restart from the beginning: the start shows at once, then it plays again.
    tween->ResetToBeginning();
    tween->PlayForward();
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
    StepFrames(15);
    EXPECT_NEAR(widget->alpha(), 0.25f, 1e-3);

    // Reversing goes on from the current 0.25 instead of jumping to the end: six frames take off
    // 0.1. Twenty more would pass below 0, so the tween stops there.
    tween->PlayReverse();
    StepFrames(6);
    EXPECT_NEAR(widget->alpha(), 0.15f, 1e-3);
    StepFrames(20);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
    EXPECT_FALSE(tween->enabled()) << "a reversed Once tween stops at its start";

    // The result panel's fade: from where it stands to 1 over 0.38 s.
    widget->SetAlpha(0.2f);
    // Begin takes the current alpha as its start and has to turn the reversed, stopped tween
    // forward again. 0.38 s is just under 23 frames, so 30 are enough to finish.
    TweenAlpha* fade = TweenAlpha::Begin(widget->gameObject(), 0.38f, 1.0f);
    EXPECT_EQ(fade, tween) << "the object's tween is reused";
    EXPECT_FLOAT_EQ(fade->from, 0.2f);
    StepFrames(30);
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);

    TweenAlpha::Begin(widget->gameObject(), 0.0f, 0.3f);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.3f) << "no duration: at once";
}

// The parent sits at x 100, so a tween working in world space would give a different local x.
// Begin starts from the message's current local position, the origin, and half a second brings it
// half way to 50.
TEST_F(UITweenerTest, PositionTweenMovesTheLocalPosition)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({100, 0, 0});
    GameObject* message = GameObject::Create("Msg");
    message->transform()->SetParent(parent->transform(), false);
    TweenPosition* move = TweenPosition::Begin(message, 1.0f, {0, 50, 0});
    StepFrames(30);
    EXPECT_EQ(message->transform()->localPosition(), engine::Vector3(0, 25, 0));
    StepFrames(40);
    EXPECT_EQ(message->transform()->localPosition(), engine::Vector3(0, 50, 0));
    EXPECT_FALSE(move->enabled());
}

TEST_F(UITweenerTest, ParametersComeFromTheTemplate)
{
    // The fields are matched by name to the component's parameters. The template turns
    // ignoreTimeScale off, the opposite of the default, so the check below can pass only if the
    // field was read.
    const auto blink =
        engine::Template::FromJson(nlohmann::ordered_json::parse(R"({"objects": [{"name": "DayCounterLbl",
        "components": [{"type": "UIWidget", "fields": {"alpha": 0}},
                       {"type": "TweenAlpha", "fields": {"duration": 0.5, "from": 0, "to": 1, "style": "PingPong",
                                                          "method": "Linear", "ignoreTimeScale": false}}]}]})"),
                                   "UI/Prefabs/Blink");
    ASSERT_TRUE(blink.has_value());
    GameObject* label = blink->Instantiate();
    ASSERT_NE(label, nullptr);
    auto* tween = label->GetComponent<TweenAlpha>();
    EXPECT_EQ(tween->style(), UITweener::Style::PingPong);
    EXPECT_FALSE(tween->ignoreTimeScale());
    StepFrames(45);  // 0.75 s: up in 0.5 s, then half way down
    EXPECT_NEAR(label->GetComponent<UIWidget>()->alpha(), 0.5f, 1e-3);
    EXPECT_FALSE(tween->playingForward());
}

}  // namespace
