/*
 * Checks how a progress bar shows its value on a foreground widget: a filled sprite gets it as its
 * fill amount, another widget is resized. Each bar made by the fixture counts its change events in
 * a shared counter.
 */
#include "engine/core/ui/UIProgressBar.h"

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UISprite.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::UIProgressBar;

class UIProgressBarTest : public EngineFixture {
protected:
    UIProgressBar* Bar(engine::UIWidget* foreground)
    {
        auto* bar = GameObject::Create("LiveBar")->AddComponent<UIProgressBar>();
        bar->SetForegroundWidget(foreground);
        bar->onChange.push_back(engine::EventDelegate(Callback<void()>::FromLambda([this] { ++changes; })));
        return bar;
    }
    int changes = 0;
};

TEST_F(UIProgressBarTest, FilledSpriteTakesTheValueAsFill)
{
    auto* sprite = GameObject::Create("Fill")->AddComponent<engine::UISprite>();
    sprite->SetType(engine::UISprite::Type::Filled);
    UIProgressBar* bar = Bar(sprite);
    // The first two calls change the value, to 0.25 and then to 7 limited to 1. NaN is ignored and
    // the last 1 is no change, so the count stays at 2.
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.25f);
    bar->SetValue(7.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    bar->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    bar->SetValue(1.0f);
    EXPECT_EQ(changes, 2) << "only real changes are reported";
}

TEST_F(UIProgressBarTest, OtherWidgetsAreResizedAndStepsSnap)
{
    auto* widget = GameObject::Create("Fg")->AddComponent<engine::UIWidget>();
    widget->SetDimensions(200, 10);
    UIProgressBar* bar = Bar(widget);
    bar->SetValue(0.5f);
    EXPECT_EQ(widget->width(), 100);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25. The 50 is a quarter of the
    // original 200, not of the current 100.
    bar->SetNumberOfSteps(5);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(widget->width(), 50);
}

}  // namespace
