/*
 * Checks the life of a UI window and its place among the back-key handlers. A small window
 * subclass writes the hooks it receives into a list; the tests drive it with events, Show and
 * Hide, back-key presses and destruction, then compare the list, the state and the number of
 * registered handlers. A displayed window holds one handler in the shared InputController, and a
 * press goes from the newest handler towards the oldest until one returns true. That controller is
 * a singleton, so the fixture resets it on both sides of a test.
 */
#include "ui/UIBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "support/EngineFixture.h"
#include "ui/InputController.h"

namespace {

using Calls = std::vector<std::string>;

// A window that notes its hooks; its back action answers `takesBack` and may hide it.
class NotingWindow : public UIBehaviour {
public:
    Calls calls;
    bool takesBack = false;
    bool hidesOnBack = false;

protected:
    void InitWnd() override { calls.push_back("InitWnd"); }
    void ResetWnd() override { calls.push_back("ResetWnd"); }
    void HideWnd() override { calls.push_back("HideWnd"); }
    void OnReady_Start() override { calls.push_back("OnReady_Start"); }
    bool ProcessBackAction() override
    {
        calls.push_back("back");
        if (hidesOnBack) Hide();
        return takesBack;
    }
};

class UIBehaviourTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        InputController::ResetForTest();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        InputController::ResetForTest();
    }
    static NotingWindow* MakeWindow(const std::string& name)
    {
        return engine::GameObject::Create(name)->AddComponent<NotingWindow>();
    }
    static InputController& input() { return InputController::Instance(); }
};

TEST_F(UIBehaviourTest, StateSequencesRunEachHookOnceAndKeepOneBackHandler)
{
    // One row: the events in order, then what must hold after the last of them. The hooks that run
    // on creation are left out of calls.
    struct Case {
        const char* name;
        std::vector<FSMEvent> events;
        FSMState state;
        bool displayed;
        Calls calls;
    };
    const std::vector<Case> cases = {
        {"hide before any show does nothing", {FSMEvent::UI_WND_HIDE}, FSMState::UI_WND_READY, false, {}},
        {"show twice resets once",
         {FSMEvent::UI_WND_SHOW, FSMEvent::UI_WND_SHOW},
         FSMState::UI_WND_DISPLAY,
         true,
         {"ResetWnd"}},
        {"show, show, hide",
         {FSMEvent::UI_WND_SHOW, FSMEvent::UI_WND_SHOW, FSMEvent::UI_WND_HIDE},
         FSMState::UI_WND_HIDE,
         false,
         {"ResetWnd", "HideWnd"}},
        {"hidden twice hides once",
         {FSMEvent::UI_WND_SHOW, FSMEvent::UI_WND_HIDE, FSMEvent::UI_WND_HIDE},
         FSMState::UI_WND_HIDE,
         false,
         {"ResetWnd", "HideWnd"}},
        {"shown again after a hide",
         {FSMEvent::UI_WND_SHOW, FSMEvent::UI_WND_HIDE, FSMEvent::UI_WND_SHOW},
         FSMState::UI_WND_DISPLAY,
         true,
         {"ResetWnd", "HideWnd", "ResetWnd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotingWindow* window = MakeWindow(c.name);
        // Adding the component has already run both creation hooks, without a frame being stepped.
        // They are cleared next so that the list holds only what the events cause.
        EXPECT_EQ(window->calls, (Calls{"InitWnd", "OnReady_Start"}));
        window->calls.clear();
        for (FSMEvent event : c.events) window->OnEvent(event);
        EXPECT_EQ(window->State(), c.state);
        EXPECT_EQ(window->IsDisplaying(), c.displayed);
        // A window on a bare game object starts out active and stays so until it is hidden. That
        // is why the first case, which ends ready and not displayed, still expects an active
        // object.
        EXPECT_EQ(window->gameObject()->activeSelf(), c.displayed || c.state == FSMState::UI_WND_READY);
        EXPECT_EQ(window->calls, c.calls);
        EXPECT_EQ(input().BackHandlerCount(), c.displayed ? 1 : 0);
        // Some cases end displayed and so still hold a handler. After "show twice resets once" the
        // next case expects a count of 0, so the window has to be taken down between them.
        window->PrepareToBeDestroyed();
        engine::Object::DestroyImmediate(window->gameObject());
    }
}

TEST_F(UIBehaviourTest, BackKeyGoesNewestFirstAndSkipsClearedWindows)
{
    NotingWindow* older = MakeWindow("older");
    NotingWindow* newer = MakeWindow("newer");
    NotingWindow* gone = MakeWindow("gone");
    NotingWindow* dropped = MakeWindow("dropped");
    // Only this window takes the key; the newer one keeps the default of false, so a press it has
    // seen moves on to this one.
    older->takesBack = true;
    older->Show();
    newer->Show();
    gone->Show();
    dropped->Show();
    gone->PrepareToBeDestroyed();
    engine::Object::DestroyImmediate(gone->gameObject());
    // Destroyed by someone who skipped ClearWnd: its handler goes with it, so no call reaches it.
    engine::Object::DestroyImmediate(dropped->gameObject());
    // Drops the creation and show hooks, leaving only what the press adds.
    older->calls.clear();
    newer->calls.clear();

    EXPECT_TRUE(input().DispatchBackKey());
    EXPECT_EQ(newer->calls, (Calls{"back"}));
    EXPECT_EQ(older->calls, (Calls{"back"}));

    // With handling switched off the press answers false and reaches nobody: the single call still
    // in the list is from the press before.
    input().IsHandlingEvents = false;
    EXPECT_FALSE(input().DispatchBackKey());
    EXPECT_EQ(older->calls.size(), 1u);
}

TEST_F(UIBehaviourTest, AWindowHiddenByItsBackActionLeavesWhenTheDispatchEnds)
{
    NotingWindow* older = MakeWindow("older");
    NotingWindow* window = MakeWindow("window");
    older->Show();
    window->Show();
    window->takesBack = true;
    window->hidesOnBack = true;
    older->calls.clear();

    EXPECT_TRUE(input().DispatchBackKey());
    EXPECT_FALSE(window->IsDisplaying());
    // The press stopped at the window that took it, although that window hid itself while
    // answering. The one handler left is the older window's.
    EXPECT_TRUE(older->calls.empty());
    EXPECT_EQ(input().BackHandlerCount(), 1);

    // Shown again from inside its own dispatch: one registration survives the dispatch's end.
    window->hidesOnBack = false;
    // Neither earlier window would take the key now, so a true answer can only come from the
    // reshown one.
    window->takesBack = false;
    older->takesBack = false;
    struct Reshow : NotingWindow {
        bool ProcessBackAction() override
        {
            Hide();
            Show();
            return true;
        }
    };
    Reshow* reshow = engine::GameObject::Create("reshow")->AddComponent<Reshow>();
    reshow->Show();
    EXPECT_TRUE(input().DispatchBackKey());
    EXPECT_TRUE(reshow->IsDisplaying());
    // The older window and the reshown one. A doubled registration would give 3, a lost one 1.
    EXPECT_EQ(input().BackHandlerCount(), 2);
}

TEST_F(UIBehaviourTest, FindChildSearchesTheWholeSubtreeDepthFirstIncludingInactive)
{
    NotingWindow* window = MakeWindow("root");
    engine::Transform* root = window->transform();
    auto child = [](const std::string& name, engine::Transform* parent, bool active = true) {
        engine::GameObject* obj = engine::GameObject::Create(name);
        obj->transform()->SetParent(parent, false);
        obj->SetActive(active);
        return obj->transform();
    };
    // The hidden twin sits below "a", the first child, so a depth-first search meets it before the
    // active twin directly under the root. A level-by-level search would return the other one.
    engine::Transform* a = child("a", root);
    engine::Transform* hiddenTwin = child("twin", a, false);
    child("twin", root);
    child("Twin", root);

    EXPECT_EQ(window->FindChildTrans("twin"), hiddenTwin);
    // The search begins with the window's own transform, so a window can find itself by name.
    EXPECT_EQ(window->FindChildTrans("root"), root);
    EXPECT_EQ(window->FindChildObj("a"), a->gameObject());
    // Names must match whole: a leading part of "twin" finds nothing.
    EXPECT_EQ(window->FindChildTrans("twi"), nullptr);
    EXPECT_EQ(window->FindChildObj("missing"), nullptr);

    UIBehaviour::ClearChildren(root);
    // The count is read after stepping, so children destroyed only at the end of a frame are gone
    // by then.
    StepFrames();
    EXPECT_EQ(root->childCount(), 0);
}

}  // namespace

namespace {

// A back handler that registers another one while the key is being dispatched.
struct Chain {
    std::vector<std::string> calls;
    bool First()
    {
        calls.push_back("first");
        // Registered as the newest handler while the controller is still going through its
        // handlers, which must not make it part of the current press.
        InputController::Instance().RegisterBackHandler({this, &Chain::Second});
        return false;
    }
    bool Second()
    {
        calls.push_back("second");
        return true;
    }
};

TEST_F(UIBehaviourTest, AHandlerAddedDuringADispatchWaitsForTheNextPress)
{
    Chain chain;
    input().RegisterBackHandler({&chain, &Chain::First});
    EXPECT_FALSE(input().DispatchBackKey());
    EXPECT_EQ(chain.calls, (Calls{"first"}));
    // On this press the added handler is the newest, so it runs first and takes the key; the first
    // one isn't called again and registers nothing more.
    EXPECT_TRUE(input().DispatchBackKey());
    EXPECT_EQ(chain.calls, (Calls{"first", "second"}));
}

}  // namespace
