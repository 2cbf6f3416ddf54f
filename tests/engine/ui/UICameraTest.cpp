/*
 * Drives on-screen UI input end to end: scripted touches go in through the input source, a stepped
 * frame lets the UI camera find the widget under each finger, and the resulting press, click and
 * drag events are checked. The fixture builds a root with its own camera, and the buttons it makes
 * append their names to a shared click list, so most tests read that list to learn who was hit.
 * Nothing reaches a widget until a frame is stepped after the scripted input changes; the static
 * raycast queries can be asked directly.
 */
#include "engine/core/ui/UICamera.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/audio/Audio.h"
#include "engine/core/audio/AudioClip.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/physics/BoxCollider.h"
#include "engine/core/render/Camera.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIEventListener.h"
#include "engine/core/ui/UIKit.h"
#include "engine/core/ui/UIPanel.h"
#include "engine/core/ui/UIRoot.h"
#include "engine/core/ui/UIScrollView.h"
#include "engine/core/ui/UIWidget.h"
#include "engine/null/NullAudioDevice.h"
#include "engine/null/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::UIButton;
using engine::UICamera;
using engine::Vector2;
using ::testing::ElementsAre;

constexpr int kUILayer = 5;

// A UI root of 720 units high on a 1280 × 720 screen, so one UI unit is one pixel and the screen
// centre (640, 360) is the root's origin.
class UICameraTest : public EngineFixture {
protected:
    // The input source is installed before the UI is built, so the frames the tests step read the
    // scripted touches. The camera is a child of the root with an unchanged local placement, which
    // puts the root's origin at the screen centre. An orthographic size of 1 shows 2 world units
    // of height, the same 2 that the root's scale makes out of its 720 units. The culling mask 1
    // << 5 admits just the UI layer.
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::UIKit::ResetForTest();
        input = std::make_shared<engine::ScriptedInput>();
        engine::Input::SetSource(input);
        root = GameObject::Create("UI Root");
        root->SetLayer(kUILayer);
        root->AddComponent<engine::UIRoot>();
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetParent(root->transform(), false);
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1.0f);
        camera->SetCullingMask(1 << kUILayer);
        camera->SetDepth(1.0f);
        cameraObject->AddComponent<UICamera>();
    }
    void TearDown() override
    {
        engine::UIKit::ResetForTest();
        EngineFixture::TearDown();
    }

    // A button of 100 × 100 units centred at (x, y) of the root.
    UIButton* Button(const std::string& name, float x, float y, int depth, engine::Transform* parent = nullptr)
    {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(kUILayer);
        // Passing false keeps the local values, so the position set next is in units of the
        // parent, not in world space.
        object->transform()->SetParent(parent != nullptr ? parent : root->transform(), false);
        object->transform()->SetLocalPosition({x, y, 0});
        object->AddComponent<engine::UIWidget>()->SetDepth(depth);
        auto* button = object->AddComponent<UIButton>();
        // The name is captured by value because the handler runs long after this call returns.
        button->onClick.push_back(
            engine::EventDelegate(Callback<void()>::FromLambda([this, name] { clicks.push_back(name); })));
        return button;
    }

    // Press and release need a frame each: the first lets the camera record which object the touch
    // began on, the second ends the touch there and yields the click.
    void Tap(Vector2 screen)
    {
        input->Press(0, screen);
        StepFrames(1);
        input->Release(0, screen);
        StepFrames(1);
    }

    std::shared_ptr<engine::ScriptedInput> input;
    GameObject* root = nullptr;
    std::vector<std::string> clicks;
};

// On screen Low spans x 590 to 690 and High spans 640 to 740, so 680 is in both and 600 in Low
// alone. The larger depth wins; once High drops from 5 to 0, Low with its 1 takes the same point.
// The last raycast lies beyond both and finds null.
TEST_F(UICameraTest, TheDeepestWidgetUnderTheFingerTakesTheClick)
{
    Button("Low", 0, 0, 1);
    UIButton* high = Button("High", 50, 0, 5);
    Tap({680, 360});  // inside both
    Tap({600, 360});  // inside Low only
    EXPECT_THAT(clicks, ElementsAre("High", "Low"));

    high->GetComponent<engine::UIWidget>()->SetDepth(0);
    clicks.clear();
    Tap({680, 360});
    EXPECT_THAT(clicks, ElementsAre("Low")) << "depth, not creation order, decides";
    EXPECT_EQ(UICamera::Raycast({1200, 700}), nullptr);
}

// With the camera 200 units to the right, the screen centre shows root x 200, the middle of the
// button. Screen x 840 is then root x 400, well past the button's right edge at 250.
TEST_F(UICameraTest, HitsGoThroughTheUICameraPlacement)
{
    GameObject* cameraObject = root->transform()->Find("Camera")->gameObject();
    cameraObject->transform()->SetLocalPosition({200, 0, 0});  // the view moves right by 200 units
    Button("Right", 200, 0, 1);
    EXPECT_NE(UICamera::Raycast({640, 360}), nullptr);
    EXPECT_EQ(UICamera::Raycast({840, 360}), nullptr);
}

// Each case disables a button at depth 9 in its own way, and the click must land on the one at
// depth 1 behind it. A button that still took the hit would add "Top" to the list or swallow the
// click.
TEST_F(UICameraTest, WhatTakesNoHit)
{
    // The change is applied after the button is complete, so it tests switching off a working
    // button rather than building one without some part.
    struct Case {
        const char* name;
        std::function<void(UIButton&)> change;
    };
    const std::vector<Case> cases = {
        {"disabled button", [](UIButton& b) { b.SetIsEnabled(false); }},
        {"collider off", [](UIButton& b) { b.SetColliderEnabled(false); }},
        {"inactive object", [](UIButton& b) { b.gameObject()->SetActive(false); }},
        {"layer the camera does not see", [](UIButton& b) { b.gameObject()->SetLayer(0); }},
        {"disabled component", [](UIButton& b) { b.SetEnabled(false); }},
        {"box collider switched off",
         [](UIButton& b) { b.gameObject()->AddComponent<engine::BoxCollider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Button("Below", 0, 0, 1);
        UIButton* top = Button("Top", 0, 0, 9);
        c.change(*top);
        Tap({640, 360});
        EXPECT_THAT(clicks, ElementsAre("Below")) << "the hit falls through to the widget below";
        // Both buttons go at once, before the next case creates new ones with the same names;
        // leftovers would take hits and confuse the lookup by name. The inactive case also relies
        // on Find returning inactive children.
        for (const char* name : {"Below", "Top"})
            engine::Object::DestroyImmediate(root->transform()->Find(name)->gameObject());
    }
}

// A box collider replaces the widget's rectangle for hit testing. Screen x 780 is 140 units from
// the centre: outside the widget's half width of 50, inside the collider's 150.
TEST_F(UICameraTest, BoxColliderIsTheHitArea)
{
    UIButton* wide = Button("Wide", 0, 0, 1);
    wide->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({300, 100, 1});
    Tap({780, 360});  // outside the 100-unit widget, inside the collider
    EXPECT_THAT(clicks, ElementsAre("Wide"));
}

// The press belongs to the object the touch began on: A gets both the down and the up, although
// the finger is over B (screen x 890 to 990) when it lifts.
TEST_F(UICameraTest, ClickNeedsTheTouchToEndOnTheObjectItBeganOn)
{
    UIButton* a = Button("A", 0, 0, 1);
    Button("B", 300, 0, 1);
    std::vector<bool> presses;
    a->onPress.Add(Callback<void(bool)>::FromLambda([&](bool down) { presses.push_back(down); }));

    input->Press(0, {640, 360});
    StepFrames(1);
    EXPECT_TRUE(a->isPressed());
    input->Move(0, {940, 360});
    StepFrames(1);
    input->Release(0, {940, 360});
    StepFrames(1);
    EXPECT_THAT(presses, ElementsAre(true, false));
    EXPECT_TRUE(clicks.empty()) << "released over B, pressed on A: nobody clicks";

    // A second finger id starts a fresh touch. Cancelling must still release the button, or it
    // would stay pressed with no finger on it.
    input->Press(1, {640, 360});
    StepFrames(1);
    input->Cancel(1);
    StepFrames(1);
    EXPECT_TRUE(clicks.empty()) << "a cancelled touch never clicks";
    EXPECT_FALSE(a->isPressed());
}

// Switching events off has to undo a press in progress, not just ignore new ones. The click list
// is never cleared here, so the single "A" at the end also proves that no click was saved up while
// events were off.
TEST_F(UICameraTest, EventSwitchStopsEverything)
{
    UIButton* a = Button("A", 0, 0, 1);
    input->Press(0, {640, 360});
    StepFrames(1);
    ASSERT_TRUE(a->isPressed());
    engine::UIKit::SetEventsEnabled(false);
    StepFrames(1);
    EXPECT_FALSE(a->isPressed()) << "switching off releases the pressed widget";
    // The finger is lifted while events are off, so the taps that follow start as new touches.
    input->Release(0, {640, 360});
    StepFrames(1);
    Tap({640, 360});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(UICamera::isOverUI());

    engine::UIKit::SetEventsEnabled(true);
    Tap({640, 360});
    EXPECT_THAT(clicks, ElementsAre("A"));
}

// The clip region is a centre and a size, so it covers 50 units each way from the panel's origin.
// Outside is centred 150 units up, at screen y 510, and would be hit there if its panel did not
// clip.
TEST_F(UICameraTest, ClippingPanelHidesHitsOutsideItsRegion)
{
    GameObject* panelObject = GameObject::Create("Panel");
    panelObject->SetLayer(kUILayer);
    panelObject->transform()->SetParent(root->transform(), false);
    auto* panel = panelObject->AddComponent<engine::UIPanel>();
    panel->SetClipping(true);
    panel->SetClipRegion({0, 0}, {100, 100});
    Button("Inside", 0, 0, 1, panelObject->transform());
    Button("Outside", 0, 150, 1, panelObject->transform());
    Tap({640, 360});
    Tap({640, 510});
    EXPECT_THAT(clicks, ElementsAre("Inside"));
}

// Icon has a widget and a listener but no button, so the listener alone is enough to receive
// events. Asking for the listener twice must give the same component, otherwise handlers could end
// up on different ones.
TEST_F(UICameraTest, ListenersGetTheirSenderAndTheCurrentTouch)
{
    GameObject* icon = GameObject::Create("Icon");
    icon->SetLayer(kUILayer);
    icon->transform()->SetParent(root->transform(), false);
    icon->AddComponent<engine::UIWidget>();
    auto* listener = engine::UIEventListener::Get(icon);
    ASSERT_EQ(engine::UIEventListener::Get(icon), listener);

    std::vector<std::string> seen;
    listener->onClick.Add(Callback<void(GameObject*)>::FromLambda([&](GameObject* sender) {
        // The static touch state is read inside the handler because it holds only while an event
        // is being delivered; after the tap the current touch is null.
        seen.push_back("click " + sender->name() + " by " + UICamera::currentTouchObject()->name());
        EXPECT_EQ(UICamera::lastTouchPosition(), Vector2(650, 370));
        EXPECT_EQ(UICamera::currentTouchID(), 0);
    }));
    listener->onPress.Add(Callback<void(GameObject*, bool)>::FromLambda(
        [&](GameObject* sender, bool down) { seen.push_back(std::string(down ? "down " : "up ") + sender->name()); }));
    Tap({650, 370});
    EXPECT_THAT(seen, ElementsAre("down Icon", "up Icon", "click Icon by Icon"));
    EXPECT_EQ(UICamera::currentTouch(), nullptr) << "outside an event there is no current touch";
}

TEST_F(UICameraTest, WidgetUnderThePointer)
{
    Button("A", 0, 0, 1);
    input->Press(0, {640, 360});
    StepFrames(1);
    EXPECT_TRUE(UICamera::isOverUI());
    EXPECT_EQ(UICamera::hoveredObject()->name(), "A");
    ASSERT_NE(UICamera::WidgetUnder({640, 360}), nullptr);
    EXPECT_EQ(UICamera::WidgetUnder({640, 360})->name(), "A");
    // The finger is still down, so this shows that being over the UI follows where the finger is
    // now, not the object it pressed.
    input->Move(0, {100, 100});
    StepFrames(1);
    EXPECT_FALSE(UICamera::isOverUI());
}

TEST_F(UICameraTest, KitSoundsFollowTheirSwitch)
{
    auto device = std::make_shared<engine::NullAudioDevice>();
    engine::Audio::SetDevice(device);
    const std::vector<std::uint8_t> bytes(64, 0);
    UIButton* button = Button("A", 0, 0, 1);
    button->SetClickSound(engine::AudioClip::FromBytes("Sounds/TAP", bytes));
    const auto plays = [&] {
        int count = 0;
        // rfind with position 0 can match only at the start, which makes it a prefix test for
        // journal lines that begin with "play".
        for (const std::string& line : device->journal()) count += line.rfind("play", 0) == 0 ? 1 : 0;
        return count;
    };
    engine::UIKit::SetSoundEnabled(false);
    Tap({640, 360});
    EXPECT_EQ(plays(), 0);
    engine::UIKit::SetSoundEnabled(true);
    Tap({640, 360});
    EXPECT_EQ(plays(), 1) << ::testing::PrintToString(device->journal());
    EXPECT_THAT(clicks, ElementsAre("A", "A")) << "the sound switch leaves the clicks alone";
    // The engine is taken down while its audio device is still set, and only then is the device
    // removed.
    DestroyEngine();
    engine::Audio::SetDevice(nullptr);
}

// Four rows of 100 units fill 400 units in a panel 100 high, so there are 300 units of travel and
// a drag of 60 is not cut short. The finger ends 60 units up, above the panel's clip edge at 50,
// and the drag still counts because the touch began on a row inside it.
TEST_F(UICameraTest, DraggingARowScrollsItsList)
{
    GameObject* panelObject = GameObject::Create("Panel");
    panelObject->SetLayer(kUILayer);
    panelObject->transform()->SetParent(root->transform(), false);
    auto* panel = panelObject->AddComponent<engine::UIPanel>();
    panel->SetClipping(true);
    panel->SetClipRegion({0, 0}, {100, 100});
    auto* scroll = panelObject->AddComponent<engine::UIScrollView>();
    GameObject* grid = GameObject::Create("Grid");
    grid->SetLayer(kUILayer);
    grid->transform()->SetParent(panelObject->transform(), false);
    for (int i = 0; i < 4; ++i) Button("Row" + std::to_string(i), 0, 0 - 100.0f * i, 1, grid->transform());
    StepFrames(1);

    input->Press(0, {640, 360});
    StepFrames(1);
    input->Move(0, {640, 420});
    StepFrames(1);
    input->Release(0, {640, 420});
    StepFrames(1);
    EXPECT_NEAR(grid->transform()->localPosition().y, 60.0f, 1e-3) << "up by the drag";
    EXPECT_FLOAT_EQ(grid->transform()->localPosition().x, 0.0f) << "a vertical list moves up and down only";
    EXPECT_TRUE(clicks.empty()) << "a drag is no click";
    (void)scroll;
}

}  // namespace
