/*
 * Checks how touches become press, click, drag, zoom and back events, on two levels. The first
 * fixture hands made-up touches straight to ProcessFrame through a script of fingers; the second
 * sends scripted input through the engine's frames, the widget kit and the installed singleton. In
 * both, recorders registered as handlers write what they hear as short strings, and the tests
 * compare those lists, so the order of events counts as much as their content. A recorder's answer
 * decides whether an event goes on to handlers registered earlier. The controller has static state
 * that outlives a test, so both fixtures reset it before and after.
 */
#include "ui/InputController.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/WarSystem/Input/WarInputController.h"
#include "engine/core/input/Input.h"
#include "engine/core/input/KeyCode.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/render/Camera.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UICamera.h"
#include "engine/core/ui/UIKit.h"
#include "engine/core/ui/UIRoot.h"
#include "engine/core/ui/UIWidget.h"
#include "engine/null/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace {

using Events = std::vector<std::string>;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// Rounds to whole pixels, so small float errors in an offset cannot upset the comparison of
// strings; the z part is left out. An offset of 40.9999 across and 0 up, noted as a drag, reads
// "drag(41,0)".
std::string Xy(const char* kind, Vector3 v)
{
    return std::string(kind) + "(" + std::to_string(std::lround(v.x)) + "," + std::to_string(std::lround(v.y)) + ")";
}

// Writes every event it is offered; answers `takes`.
struct Recorder {
    Events events;
    // The answer given to the controller: true ends the walk at this recorder, false lets the
    // handlers registered before it be asked too.
    bool takes = true;

    bool Press(Vector3 pos) { return Note(Xy("press", pos)); }
    bool Click(Vector3 pos) { return Note(Xy("click", pos)); }
    bool Drag(Vector3 offset) { return Note(Xy("drag", offset)); }
    bool Zoom(float delta) { return Note("zoom(" + std::to_string(std::lround(delta)) + ")"); }
    bool Back() { return Note("back"); }
    // Records before it answers, so an event that is declined still shows in the list.
    bool Note(std::string event)
    {
        events.push_back(std::move(event));
        return takes;
    }

    // The handlers carry this recorder's address, so it must stay where it is for as long as the
    // controller may call them. Calling this twice with the same recorder adds nothing the second
    // time.
    void ListenTo(InputController& input)
    {
        input.RegisterPressHandler({this, &Recorder::Press});
        input.RegisterClickHandler({this, &Recorder::Click});
        input.RegisterDragHandler({this, &Recorder::Drag});
        input.RegisterZoomHandler({this, &Recorder::Zoom});
        input.RegisterBackHandler({this, &Recorder::Back});
    }
};

// Fingers on a screen, turned into the engine's touches one frame at a time: a finger put down
// this frame has begun, one lifted has ended, one moved has moved by its change since the last frame.
class TouchScript {
public:
    explicit TouchScript(InputController& input) : input(input) {}

    // Sets both positions to the same point. An id may be used again once its finger has been
    // lifted and a frame has run; putting it down earlier would list it twice in `order` and send
    // two touches with one id.
    TouchScript& Down(int finger, float x, float y)
    {
        fingers[finger] = {{x, y}, {x, y}, TouchPhase::Began};
        order.push_back(finger);
        return *this;
    }
    // Changes the current position and leaves `last` alone, so several calls before one Frame add
    // up to a single move. An id never put down is not in `order` and sends nothing.
    TouchScript& To(int finger, float x, float y)
    {
        fingers[finger].pos = {x, y};
        return *this;
    }
    // Marks the finger; the touch that ends it goes out with the next Frame, at the finger's
    // latest position. Without a Frame between Down and Up the controller would see the end of a
    // touch and never its beginning.
    TouchScript& Up(int finger)
    {
        fingers[finger].phase = TouchPhase::Ended;
        return *this;
    }
    TouchScript& Cancel(int finger)
    {
        fingers[finger].phase = TouchPhase::Cancelled;
        return *this;
    }
    // One frame; `widget` stands for a widget of the kit under a finger.
    TouchScript& Frame(bool widget = false, bool back = false)
    {
        std::vector<engine::Touch> touches;
        // Goes by the order in which the fingers were put down, not by id as the map would, so a
        // test settles which touch comes first in the list.
        for (int id : order) {
            Finger& f = fingers[id];
            engine::Touch touch;
            touch.fingerId = id;
            touch.position = f.pos;
            // A finger that has just begun has no earlier frame to differ from, so its change is
            // zero even if To was called after Down in the same frame.
            touch.deltaPosition = f.phase == TouchPhase::Began ? Vector2{} : f.pos - f.last;
            touch.phase = f.phase;
            // Began, Ended and Cancelled are sent as the script set them; between those, the phase
            // follows from whether the position changed since the last frame.
            if (f.phase != TouchPhase::Began && f.phase != TouchPhase::Ended && f.phase != TouchPhase::Cancelled)
                touch.phase = touch.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
            touches.push_back(touch);
            f.last = f.pos;
            // Began must last one frame only. From the next frame on, the branch above picks Moved
            // or Stationary afresh.
            if (f.phase == TouchPhase::Began) f.phase = TouchPhase::Stationary;
        }
        // Done after the touches are gathered, so the ending phase is sent exactly once. The
        // finger's record stays in the map, which does no harm because `order` decides what is
        // sent.
        std::erase_if(order, [&](int id) {
            const TouchPhase phase = fingers[id].phase;
            return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
        });
        // ProcessFrame takes the back key before the widget flag, the other way round from Frame's
        // own parameters; both are bool, so a swap would compile.
        input.ProcessFrame(touches, back, widget);
        return *this;
    }

private:
    struct Finger {
        Vector2 pos;
        // Where the finger was in the last frame sent, the base for the next deltaPosition.
        Vector2 last;
        TouchPhase phase = TouchPhase::Began;
    };
    InputController& input;
    std::map<int, Finger> fingers;
    // Ids of the fingers now on the screen, oldest first.
    std::vector<int> order;
};

// A dispatcher with a recorder on all five kinds and a script of touches: one per case.
struct Stage {
    Stage() { seen.ListenTo(input); }
    // Declared before the script, which binds a reference to it while the stage is being built.
    // The recorder is registered in the constructor's body, when all three members exist.
    InputController input;
    Recorder seen;
    TouchScript script{input};
};

// Works on a controller of its own rather than the installed singleton, and without the engine, so
// a frame is just a call of ProcessFrame.
class InputControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // IsHandlingEvents is static and one test below switches it off; without the reset a test
        // could start deaf.
        InputController::ResetForTest();
        recorder.ListenTo(input);
    }
    void TearDown() override { InputController::ResetForTest(); }

    InputController input;
    Recorder recorder;
    TouchScript touches{input};
};

// The cases lie on both sides of the drag threshold: 39 px from the start is still a tap, 41 px is
// a drag. Each case gets a new Stage, so no tracked touch or half-finished gesture passes to the
// next.
TEST_F(InputControllerTest, Gestures)
{
    struct Case {
        const char* name;
        std::function<void(TouchScript&)> play;
        Events events;
    };
    const std::vector<Case> cases = {
        {"a tap that moves 39 px clicks",
         [](TouchScript& t) { t.Down(0, 100, 100).Frame().To(0, 139, 100).Frame().Up(0).Frame(); },
         {"press(100,100)", "click(139,100)"}},
        {"one that moves 41 px and is lifted there drags and does not click",
         [](TouchScript& t) { t.Down(0, 100, 100).Frame().To(0, 141, 100).Frame().Up(0).Frame(); },
         {"press(100,100)", "drag(41,0)"}},
        {"one that comes back to 10 px from its start drags, then clicks",
         [](TouchScript& t) {
             // The step back is 110 - 141 = -31. The lift is 10 px from the start, inside the tap
             // range, so a click follows although the touch has dragged.
             t.Down(0, 100, 100).Frame().To(0, 141, 100).Frame().To(0, 110, 100).Frame().Up(0).Frame();
         },
         {"press(100,100)", "drag(41,0)", "drag(-31,0)", "click(110,100)"}},
        {"the first drag step carries the whole offset, later ones the step",
         [](TouchScript& t) {
             // At 130 the finger is 30 px from its start and nothing is sent. At 160 it is 60 px
             // away and the drag opens with all 60, so the silent 30 are not lost. After that
             // comes the plain step of 10 and 10.
             t.Down(0, 100, 100).Frame().To(0, 130, 100).Frame().To(0, 160, 100).Frame().To(0, 170, 110).Frame();
         },
         {"press(100,100)", "drag(60,0)", "drag(10,10)"}},
        {"a cancelled touch never clicks",
         [](TouchScript& t) { t.Down(0, 100, 100).Frame().Cancel(0).Frame(); },
         {"press(100,100)"}},
        {"two fingers: no drag, no click for either, also after one is lifted",
         [](TouchScript& t) {
             t.Down(0, 100, 100).Down(1, 300, 100).Frame();
             // Both fingers move 60 px the same way. That is far enough for a drag by one finger,
             // but the distance between them stays 200, so there is no zoom either.
             t.To(0, 100, 160).To(1, 300, 160).Frame();
             t.Up(1).Frame().Up(0).Frame();
         },
         {"press(100,100)", "press(300,100)"}},
        {"the finger left alone drags from where it was when the other was lifted, and never clicks",
         [](TouchScript& t) {
             t.Down(0, 100, 100).Down(1, 300, 100).Frame();
             t.To(0, 120, 100).Frame();  // closing by 20 px: one zoom step
             t.Up(1).Frame();
             // The drag is measured from 120, where the finger was when the other left. At 150 it
             // is 30 px off and silent, at 170 it is 50 px off and drags, and the step to 125 is
             // -45. It is lifted 5 px from 120, yet having been one of two fingers rules out the
             // click.
             t.To(0, 150, 100).Frame().To(0, 170, 100).Frame().To(0, 125, 100).Frame().Up(0).Frame();
         },
         {"press(100,100)", "press(300,100)", "zoom(-20)", "drag(50,0)", "drag(-45,0)"}},
        {"a zoom step needs the fingers' moves to differ by 2 px",
         [](TouchScript& t) {
             t.Down(0, 100, 100).Down(1, 300, 100).Frame();
             t.To(0, 99, 100).Frame();                  // 1 px: nothing, the distance is kept
             // The fingers are now 204 px apart against 201 in the frame before, hence 3 and not
             // 4: the silent pixel is not saved up. Moving to 107 leaves 194, and 194 - 204 gives
             // -10.
             t.To(0, 97, 100).To(1, 301, 100).Frame();  // 3 px apart from 200: opening
             t.To(0, 107, 100).Frame();                 // closing
         },
         {"press(100,100)", "press(300,100)", "zoom(3)", "zoom(-10)"}},
        {"three fingers never zoom",
         [](TouchScript& t) {
             t.Down(0, 100, 100).Down(1, 300, 100).Down(2, 500, 100).Frame();
             // The outer fingers move 100 and 200 px, well past both thresholds, and still neither
             // a drag nor a zoom may come out.
             t.To(0, 0, 100).To(2, 700, 100).Frame();
         },
         {"press(100,100)", "press(300,100)", "press(500,100)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        c.play(stage.script);
        EXPECT_EQ(stage.seen.events, c.events);
    }
}

TEST_F(InputControllerTest, ATouchFirstSeenAfterItBeganStartsWhereItIs)
{
    // Built by hand because TouchScript starts a finger with Began. The deltaPosition is never
    // set, so the expected 50 has to come from the two positions. The lift is 50 px from where the
    // touch was taken up, too far for a click.
    engine::Touch touch;
    touch.fingerId = 3;
    touch.position = {200, 200};
    touch.phase = TouchPhase::Moved;
    input.ProcessFrame({touch}, false, false);
    touch.position = {250, 200};
    input.ProcessFrame({touch}, false, false);
    touch.phase = TouchPhase::Ended;
    input.ProcessFrame({touch}, false, false);
    EXPECT_EQ(recorder.events, (Events{"drag(50,0)"})) << "no press: it began elsewhere";
}

// The drag and zoom states end with the last tracked touch, however it leaves.
TEST_F(InputControllerTest, AGestureEndsWhenEveryTrackedTouchIsForgotten)
{
    struct Case {
        const char* name;
        std::function<void(TouchScript&)> interrupt;
    };
    // The two ways out differ: a cancelled touch reports its own end, while a frame over a widget
    // drops the tracked touches, so the later lift is never seen as the end of a tracked one.
    const std::vector<Case> cases = {
        {"the dragging touch cancelled", [](TouchScript& t) { t.Cancel(0).Frame(); }},
        {"the touch lifted on a widget", [](TouchScript& t) { t.Frame(true).Up(0).Frame(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        stage.script.Down(0, 100, 100).Frame().To(0, 200, 100).Frame();
        // Without a drag under way the interruption below would prove nothing.
        ASSERT_TRUE(stage.input.IsDraging());
        c.interrupt(stage.script);
        // Drops the press and the drag of the lead-in, so the comparison sees the second touch
        // alone.
        stage.seen.events.clear();
        // A new touch that moves 10 px is a tap again, not a drag.
        stage.script.Down(1, 400, 400).Frame().To(1, 410, 400).Frame().Up(1).Frame();
        EXPECT_EQ(stage.seen.events, (Events{"press(400,400)", "click(410,400)"}));
    }

    // A pinch cut short by a widget: the next pinch starts afresh, so opening reads as opening.
    touches.Down(0, 100, 100).Down(1, 500, 100).Frame().To(1, 520, 100).Frame();
    ASSERT_TRUE(input.IsZooming());
    // Both lifts fall in a frame over a widget, so the pinch ends without its touches being
    // handled. Its last distance was 520 - 100 = 420; were that kept, the next pair, 100 px apart,
    // would read as closing.
    touches.Up(0).Up(1).Frame(true);
    recorder.events.clear();
    touches.Down(2, 100, 100).Down(3, 200, 100).Frame().To(3, 210, 100).Frame();
    EXPECT_EQ(recorder.events, (Events{"press(100,100)", "press(200,100)", "zoom(10)"}));
}

TEST_F(InputControllerTest, AWidgetUnderTheFingerDropsTheTouchesButNotTheBackKey)
{
    // Widget and back key come in the same frame: the press is swallowed, the key is not.
    touches.Down(0, 100, 100).Frame(true, true);
    EXPECT_EQ(recorder.events, (Events{"back"}));
    EXPECT_EQ(input.TrackedTouchCount(), 0);

    // The finger stays down on the field once the widget is gone: taken up where it is.
    touches.To(0, 120, 100).Frame().Up(0).Frame();
    EXPECT_EQ(recorder.events, (Events{"back", "click(120,100)"}));
}

TEST_F(InputControllerTest, NothingAtAllWhileEventsAreOff)
{
    touches.Down(0, 100, 100).Frame();
    InputController::IsHandlingEvents = false;
    // Each of these would do something with events on: a 200 px move would drag, the back key
    // would reach the recorder, and the widget frame would drop the tracked touch. With the switch
    // off ProcessFrame changes nothing, so the count below stays 1.
    touches.To(0, 300, 100).Frame(false, true).Up(0).Frame(true);
    EXPECT_FALSE(input.DispatchBackKey());
    EXPECT_EQ(recorder.events, (Events{"press(100,100)"}));
    EXPECT_EQ(input.TrackedTouchCount(), 1) << "tracked touches are left as they are";
    InputController::IsHandlingEvents = true;
    EXPECT_TRUE(input.DispatchBackKey());
}

// One equality rule for all five kinds: the same operation on the same object.
TEST_F(InputControllerTest, HandlersAreKnownByTheirOperationAndObject)
{
    Recorder other;
    other.ListenTo(input);
    other.ListenTo(input);  // once each
    // Declining lets the older recorder hear the same events, so one run shows both the order of
    // asking and that the double registration calls `other` once per event.
    other.takes = false;
    // The lift and the back key share the last frame; the expected lists put "back" before
    // "click", so the key is handled ahead of the touches.
    touches.Down(0, 10, 10).Frame().Up(0).Frame(false, true);
    EXPECT_EQ(other.events, (Events{"press(10,10)", "back", "click(10,10)"})) << "the newest is asked first";
    EXPECT_EQ(recorder.events, (Events{"press(10,10)", "back", "click(10,10)"})) << "declined: the older one too";

    // Unregistered with handlers made anew.
    input.UnregisterPressHandler({&other, &Recorder::Press});
    input.UnregisterClickHandler({&other, &Recorder::Click});
    input.UnregisterDragHandler({&other, &Recorder::Drag});
    input.UnregisterZoomHandler({&other, &Recorder::Zoom});
    input.UnregisterBackHandler({&other, &Recorder::Back});
    input.UnregisterBackHandler({&other, &Recorder::Back});  // not registered: nothing
    other.events.clear();
    // With `other` still registered this would bring it two presses, a zoom of 10 as the distance
    // grows from 90 to 100, and the back key. Two fingers neither drag nor click, so those two
    // kinds are not tried here.
    touches.Down(0, 10, 10).Down(1, 100, 10).Frame().To(0, 0, 10).Frame().Up(0).Up(1).Frame(false, true);
    EXPECT_TRUE(other.events.empty());
    EXPECT_EQ(input.BackHandlerCount(), 1);
}

// A window that closes on the back key removes its handler inside the dispatch.
struct SelfRemoving {
    InputController* input = nullptr;
    Events* calls = nullptr;
    // When set, OnBack puts the handler back within the call that removed it, so the controller
    // has to undo a removal it has not yet carried out.
    bool registerAgain = false;
    // Declines on purpose: the walk then has to step past an entry removed under it and still find
    // the older handler.
    bool OnBack()
    {
        calls->push_back("self");
        input->UnregisterBackHandler({this, &SelfRemoving::OnBack});
        if (registerAgain) input->RegisterBackHandler({this, &SelfRemoving::OnBack});
        return false;
    }
};

TEST_F(InputControllerTest, AHandlerRemovedDuringItsOwnDispatchLeavesWhenItEnds)
{
    Events calls;
    recorder.takes = false;
    SelfRemoving self{&input, &calls};
    input.RegisterBackHandler({&self, &SelfRemoving::OnBack});
    // False because both handlers declined; the recorder was set to decline just above.
    EXPECT_FALSE(input.DispatchBackKey());
    EXPECT_EQ(calls, (Events{"self"}));
    EXPECT_EQ(recorder.events, (Events{"back"})) << "the walk goes on to the older handler";
    EXPECT_EQ(input.BackHandlerCount(), 1);

    // The first round left `self` unregistered, so it is registered anew. Both dispatches below
    // must reach it, which with the earlier call makes three entries, and it is still counted
    // beside the recorder at the end.
    self.registerAgain = true;
    input.RegisterBackHandler({&self, &SelfRemoving::OnBack});
    input.DispatchBackKey();
    input.DispatchBackKey();
    EXPECT_EQ(calls, (Events{"self", "self", "self"})) << "registered again within the dispatch: it stays";
    EXPECT_EQ(input.BackHandlerCount(), 2);
}

// The real road: the engine's touches, the widget kit and the desktop emulation.
class InputControllerEngineTest : public EngineFixture {
protected:
    // Shared by the root, the widgets and the camera, whose culling mask is 1 << 5, or 32. A
    // widget on another layer would lie outside what this camera covers.
    static constexpr int kUILayer = 5;

    void SetUp() override
    {
        // The engine has to be up before game objects are made and the input source is replaced.
        EngineFixture::SetUp();
        InputController::ResetForTest();
        engine::UIKit::ResetForTest();
        script = std::make_shared<engine::ScriptedInput>();
        engine::Input::SetSource(script);
        // One UI unit per pixel on the null back end's screen; the root's origin at its centre.
        root = engine::GameObject::Create("UI Root");
        root->SetLayer(kUILayer);
        root->AddComponent<engine::UIRoot>();
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetParent(root->transform(), false);
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1.0f);
        camera->SetCullingMask(1 << kUILayer);
        cameraObject->AddComponent<engine::UICamera>();
        // Has to come before the recorder registers, so that the handlers land on the instance the
        // engine will drive.
        InputController::Install();
        recorder.ListenTo(InputController::Instance());
    }
    void TearDown() override
    {
        // The controller and the widget kit are let go while the engine still stands; the base
        // class takes that down last.
        InputController::ResetForTest();
        engine::UIKit::ResetForTest();
        EngineFixture::TearDown();
    }

    // A 100 × 100 widget at the root's origin; with a button it takes events.
    engine::GameObject* Widget(bool withButton)
    {
        engine::GameObject* object = engine::GameObject::Create(withButton ? "Button" : "Label");
        object->SetLayer(kUILayer);
        object->transform()->SetParent(root->transform(), false);
        object->AddComponent<engine::UIWidget>();
        if (withButton) object->AddComponent<engine::UIButton>();
        return object;
    }
    // The null back end's screen is 1280 × 720.
    static Vector2 Centre() { return {640, 360}; }
    // Press and release each get a frame of their own, so the controller sees the touch begin and
    // end separately. Both are at the same point, which makes it a click.
    void Tap(Vector2 at)
    {
        script->Press(0, at);
        StepFrames(1);
        script->Release(0, at);
        StepFrames(1);
    }

    std::shared_ptr<engine::ScriptedInput> script;
    engine::GameObject* root = nullptr;
    Recorder recorder;
};

TEST_F(InputControllerEngineTest, OnlyWidgetsThatTakeEventsSwallowATap)
{
    Tap(Centre());
    engine::GameObject* label = Widget(false);
    Tap(Centre());
    // Gone at once, so that in the third tap the button is the one widget under the finger.
    engine::Object::DestroyImmediate(label);
    Widget(true);
    Tap(Centre());
    script->TapKey(engine::KeyCode::Escape);
    StepFrames(1);
    // The screen's centre makes these "press(640,360)" and "click(640,360)". Two pairs are
    // expected from three taps: the bare screen and the label let theirs through.
    const std::string press = Xy("press", {Centre().x, Centre().y, 0});
    const std::string click = Xy("click", {Centre().x, Centre().y, 0});
    EXPECT_EQ(recorder.events, (Events{press, click, press, click, "back"}))
        << "the button takes its tap; the back key still reaches the handlers";
}

TEST_F(InputControllerEngineTest, TheDesktopPinchEmulationZooms)
{
    script->PinchWheel({300, 300}, 1.0f);  // two fingers 200 px apart, then 24 px further
    // The first frame puts the two fingers down, at 200 and 400 across, and the second moves them
    // apart. The turn by -2 below needs a single frame, as the fingers are already down: -2 * 24 =
    // -48.
    StepFrames(2);
    script->PinchWheel({300, 300}, -2.0f);
    StepFrames(1);
    // The mouse with the mirror modifier: a second finger mirrored about the centre follows it.
    script->ReleasePinchModifier();
    // Gives the emulated fingers a frame to lift, so the mouse below starts a new pair with
    // presses of its own.
    StepFrames(1);
    // Mirrored about 400, the second finger is at 300 and the pair is 200 px apart. With the mouse
    // at 530 the mirror is at 270, the distance is 260, and the zoom is 60.
    script->MouseDown({500, 300}, true, {400, 300});
    StepFrames(1);
    script->MouseMove({530, 300});
    StepFrames(1);
    script->MouseUp({530, 300});
    StepFrames(1);
    EXPECT_EQ(recorder.events, (Events{"press(200,300)", "press(400,300)", "zoom(24)", "zoom(-48)", "press(500,300)",
                                       "press(300,300)", "zoom(60)"}))
        << "no click: the fingers were a multi-touch";
}

TEST_F(InputControllerEngineTest, TheBattleHearsItsTapsDragsPinchesAndBackKey)
{
    Recorder battle;
    WarInputController taps;
    taps.Reset();
    taps.WarUpdate_Enter();
    // Registered after the fixture's recorder, so the battle is asked first, and as its recorder
    // takes what it hears, those events stop there. No press handler is registered for it, which
    // is why the presses still reach the older recorder.
    taps.RegisterClickHandler({&battle, &Recorder::Click});
    IWarTouchInput::Instance()->RegisterDragHandler({&battle, &Recorder::Drag});
    IWarTouchInput::Instance()->RegisterZoomHandler({&battle, &Recorder::Zoom});
    IBackKeyInput::Current().RegisterBackHandler({&battle, &Recorder::Back});

    Tap({100, 100});
    script->Press(0, {100, 100});
    StepFrames(1);
    script->Move(0, {200, 100});
    StepFrames(1);
    script->Release(0);
    // No frame is run between the release and this pinch, so the end of the drag must not keep the
    // two new fingers from zooming.
    script->PinchWheel({300, 300}, 1.0f);
    StepFrames(2);
    script->TapKey(engine::KeyCode::Escape);
    StepFrames(1);
    EXPECT_EQ(battle.events, (Events{"click(100,100)", "drag(100,0)", "zoom(24)", "back"}));
    EXPECT_EQ(recorder.events, (Events{"press(100,100)", "press(100,100)", "press(200,300)", "press(400,300)"}))
        << "what the battle took goes no further";
    taps.Clear();
}

TEST_F(InputControllerEngineTest, InstallMakesItTheBattlesInputOnce)
{
    InputController::Install();
    EXPECT_NE(engine::GameObject::Find(InputController::OBJECT_NAME), nullptr);
    // The singleton is compared with what three interfaces hand out. The pointers are converted to
    // the interface type before comparing, so the check holds even where the base subobjects have
    // different addresses.
    InputController* self = &InputController::Instance();
    EXPECT_EQ(&IBackKeyInput::Current(), self);
    EXPECT_EQ(IWarTouchInput::Instance().get(), self);
    EXPECT_EQ(IWarTapInput::Instance().get(), self);

    InputController::ResetForTest();
    // After a reset each interface answers with its null implementation. A dynamic_cast from a
    // null pointer gives null, so these lines also show that an instance is present.
    EXPECT_NE(dynamic_cast<NullBackKeyInput*>(&IBackKeyInput::Current()), nullptr);
    EXPECT_NE(dynamic_cast<NullWarTouchInput*>(IWarTouchInput::Instance().get()), nullptr);
    EXPECT_NE(dynamic_cast<NullWarTapInput*>(IWarTapInput::Instance().get()), nullptr);
}

}  // namespace
