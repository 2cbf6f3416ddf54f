/*
 * Drives the window manager over the committed window templates: how it creates, reuses, stacks
 * and destroys windows, and how the confirmation dialog and the tip windows behave once shown. The
 * fixture puts its own JSON loader in front of the template files, so a test can replace or
 * withhold single paths before a window is made from them. Presses are made by calling the click
 * handlers directly, and template errors are read from a captured log. The window manager, input
 * controller and client event manager are singletons, so they are reset before and after each
 * test.
 */
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/ClientEventManager.h"
#include "battle/GameUtils/GameTexts.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/IFontRasterizer.h"
#include "engine/core/resources/Resources.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIKit.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UIWidget.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "ui/InputController.h"
#include "ui/UIConfirmation.h"
#include "ui/UITipWindows.h"

namespace {

using Json = nlohmann::ordered_json;

// The committed templates, with some paths replaced or removed per test.
class UIManagerTest : public EngineFixture {
protected:
    void Configure(engine::EngineConfig& config) override
    {
        // An override wins over an entry in missing, and a path in neither set loads the committed
        // file. Both containers are read at the time of the call, so a test can fill them after
        // SetUp as long as the template hasn't been loaded yet.
        config.jsonLoader = [this](std::string_view path) -> std::optional<Json> {
            if (auto it = overrides.find(std::string(path)); it != overrides.end()) return it->second;
            if (missing.count(std::string(path)) != 0) return std::nullopt;
            return engine::Resources::LoadJson(path);
        };
    }
    void SetUp() override
    {
        EngineFixture::SetUp();
        InputController::ResetForTest();
        UIManager::ResetForTest();
        ClientEventManager::ResetForTest();
    }
    void TearDown() override
    {
        // The manager is reset while the engine is still up, because its windows are engine
        // objects.
        UIManager::ResetForTest();
        EngineFixture::TearDown();
        InputController::ResetForTest();
        ClientEventManager::ResetForTest();
    }

    UIManager& ui() { return UIManager::Instance(); }
    // Null when there is no such window, and also when the window found under that name is of
    // another type.
    UIConfirmation* Confirmation() { return dynamic_cast<UIConfirmation*>(ui().GetWindow("UIConfirmation")); }
    template <class T>
    static T* Child(UIBehaviour* window, const char* name)
    {
        // Null both when the child is absent and when it has no component of type T. Tests that
        // use the result unchecked rely on the template providing both.
        engine::GameObject* obj = window->FindChildObj(name);
        return obj != nullptr ? obj->GetComponent<T>() : nullptr;
    }

    std::map<std::string, Json> overrides;
    std::set<std::string> missing;
};

TEST_F(UIManagerTest, TheRootAndEveryDialogTemplateHaveTheirChildren)
{
    // Capturing starts before the first call that builds the root, so errors from the root
    // template count as well as those from the dialogs.
    LogCapture log;
    ASSERT_NE(ui().ContentRoot(), nullptr);
    EXPECT_NE(ui().UICam(), nullptr);
    EXPECT_NE(ui().Root(), nullptr);
    for (const char* name : {"UIConfirmation", "UIAgeTip", "UIComTip"}) {
        SCOPED_TRACE(name);
        UIBehaviour* window = ui().CreateWindow(name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->transform()->parent(), ui().ContentRoot());
        EXPECT_EQ(window->State(), FSMState::UI_WND_READY);
        // A window made from a template waits inactive; it is showing it that turns its object on.
        EXPECT_FALSE(window->gameObject()->activeSelf());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
}

TEST_F(UIManagerTest, CreateReplacesAtOnceAndGetOrCreateReusesTheLiveWindow)
{
    UIBehaviour* first = ui().CreateAndShowWindow("UIAgeTip");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(InputController::Instance().BackHandlerCount(), 1);
    // Fetched while the window is alive: the next CreateWindow destroys it, and afterwards only
    // the object is asked about.
    engine::GameObject* firstObj = first->gameObject();

    UIBehaviour* second = ui().CreateWindow("UIAgeTip");
    // No frame has been stepped, so the old window went during the call itself and took its back
    // handler along. The new one isn't shown yet and has registered none, hence the count of 0.
    EXPECT_TRUE(firstObj->IsDestroyed());
    EXPECT_EQ(InputController::Instance().BackHandlerCount(), 0);
    EXPECT_EQ(ui().GetWindow("UIAgeTip"), second);
    EXPECT_EQ(ui().GetOrCreateWindow("UIAgeTip"), second);

    ui().GetOrCreateAndShowWindow("UIAgeTip");
    ASSERT_TRUE(second->IsDisplaying());
    // Showing a displayed window runs no hook again: still one back handler.
    EXPECT_EQ(ui().GetOrCreateAndShowWindow("UIAgeTip"), second);
    EXPECT_EQ(InputController::Instance().BackHandlerCount(), 1);
}

TEST_F(UIManagerTest, DestroyedAndClearedWindowsCountAsAbsentAndAreMadeAnew)
{
    ui().CreateAndShowWindow("UIAgeTip");
    ui().DestroyWindows("UIAgeTip");
    EXPECT_EQ(InputController::Instance().BackHandlerCount(), 0);
    // The name counts as absent straight away, before a frame has run.
    EXPECT_EQ(ui().GetWindow("UIAgeTip"), nullptr);
    StepFrames();
    // Its object is gone, so get-or-create makes a fresh one rather than answering none.
    UIBehaviour* again = ui().GetOrCreateWindow("UIAgeTip");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->State(), FSMState::UI_WND_READY);

    again->Show();
    ui().CreateAndShowWindow("UIComTip");
    ui().ClearAllUIWindows();
    EXPECT_EQ(InputController::Instance().BackHandlerCount(), 0);
    EXPECT_EQ(ui().GetWindow("UIAgeTip"), nullptr);
    // Made in the same frame as the clearing. The frames stepped below must remove the cleared
    // windows without touching this one, although it has the name of one of them.
    UIBehaviour* later = ui().CreateWindow("UIComTip");
    EXPECT_EQ(ui().GetWindow("UIComTip"), later);
    StepFrames();
    EXPECT_EQ(ui().GetWindow("UIComTip"), later);
    // Only the new window is left; the cleared age tip and the first UIComTip have both gone from
    // the root.
    EXPECT_EQ(ui().ContentRoot()->childCount(), 1);
}

TEST_F(UIManagerTest, WindowsStackByTheirBandNotByCreationOrder)
{
    auto depths = [](UIBehaviour* window) {
        std::vector<int> out;
        // The true includes inactive widgets, which is needed here because the windows are created
        // but not shown.
        for (auto* widget : window->gameObject()->GetComponentsInChildren<engine::UIWidget>(true))
            out.push_back(widget->depth());
        return out;
    };
    UIBehaviour* dialog = ui().CreateWindow("UIConfirmation");
    UIBehaviour* tip = ui().CreateWindow("UIAgeTip");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(tip, nullptr);
    const std::vector<int> dialogDepths = depths(dialog);
    const std::vector<int> tipDepths = depths(tip);
    ASSERT_FALSE(dialogDepths.empty());
    ASSERT_FALSE(tipDepths.empty());
    // The dialog was made first, yet its lowest widget must lie above the highest widget of the
    // tip made after it. Comparing these two extremes covers every pair of widgets.
    EXPECT_GT(*std::min_element(dialogDepths.begin(), dialogDepths.end()),
              *std::max_element(tipDepths.begin(), tipDepths.end()));
    // Made again, a window is lifted once, not on top of its old lift.
    EXPECT_EQ(depths(ui().CreateWindow("UIAgeTip")), tipDepths);
}

TEST_F(UIManagerTest, ConfirmationLaysOutOneOrTwoButtons)
{
    struct Case {
        const char* name;
        std::string cancel;
        engine::Vector3 okPos;
        bool cancelShown;
    };
    // Both rows use the same dialog. The second finds the cancel button switched off by the first,
    // so it also checks that the button comes back on and the OK button moves.
    for (const Case& c : {Case{"single", "", UIConfirmation::OK_BTN_POS_SINGLE_BTN, false},
                          Case{"two", "No", UIConfirmation::OK_BTN_POS_TWO_BTNS, true}}) {
        SCOPED_TRACE(c.name);
        ui().ShowConfirmationWnd("Leave?", "", c.cancel, nullptr, nullptr);
        UIConfirmation* dialog = Confirmation();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsDisplaying());
        engine::GameObject* ok = dialog->FindChildObj("OKBtn");
        engine::GameObject* cancel = dialog->FindChildObj("CancelBtn");
        EXPECT_EQ(ok->transform()->localPosition(), c.okPos);
        EXPECT_EQ(cancel->activeSelf(), c.cancelShown);
        EXPECT_EQ(cancel->GetComponent<engine::UIButton>()->isEnabled(), c.cancelShown);
        EXPECT_EQ(Child<engine::UILabel>(dialog, "OKBtnLbl")->text(), "OK");
        // The caller passes only the message; the dialog adds the colour markup around it.
        EXPECT_EQ(Child<engine::UILabel>(dialog, "ConfirmationInfos")->text(), "[000000]Leave?[-]");
        if (c.cancelShown) {
            EXPECT_EQ(Child<engine::UILabel>(dialog, "CancelBtnLbl")->text(), "No");
        }
    }
}

// The one-button confirmation's button reads its key: the English text, which both tables translate.
TEST_F(UIManagerTest, TheSingleButtonConfirmationLabelsItsButtonByAKey)
{
    ui().ShowConfirmationWnd1("Leave?", nullptr);
    UIConfirmation* dialog = Confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Child<engine::UILabel>(dialog, "OKBtnLbl")->text(), GameTexts::BTN_QUIT);
    EXPECT_FALSE(dialog->FindChildObj("CancelBtn")->activeSelf());
}

TEST_F(UIManagerTest, ConfirmationCallsOnlyTheNewestCallbackAfterHiding)
{
    std::vector<std::string> calls;
    auto note = [&](std::string what) {
        // The text is copied into the callback, since the parameter is gone by the time a button
        // is pressed, while calls is shared by reference.
        return Callback<void()>::FromLambda([&calls, what] { calls.push_back(what); });
    };
    ui().ShowConfirmationWnd("first", note("old ok"));
    UIConfirmation* dialog = Confirmation();
    ASSERT_NE(dialog, nullptr);
    ui().ShowConfirmationWnd("second", "Yes", "No", note("new ok"), note("cancel"));
    // Starts as true so that a later false proves a callback ran and found the dialog hidden. The
    // third dialog's callback would set it too, but the fourth replaces it before any press.
    bool displayedInCallback = true;
    ui().ShowConfirmationWnd("third", "Yes", "No",
                             Callback<void()>::FromLambda([&] { displayedInCallback = dialog->IsDisplaying(); }),
                             nullptr);
    ui().ShowConfirmationWnd("fourth", "Yes", "No", note("new ok"), note("cancel"));

    // Four requests have gone to one dialog without a press between them. The second and the
    // fourth both note "new ok", so a single entry shows that only the last one's callback ran.
    Child<engine::UIButton>(dialog, "OKBtn")->OnClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"new ok"}));
    EXPECT_FALSE(dialog->IsDisplaying());

    // Hidden: the old callbacks are gone; a press now only hides.
    Child<engine::UIButton>(dialog, "CancelBtn")->OnClick();
    EXPECT_EQ(calls.size(), 1u);

    // A callback sees the dialog hidden already, so it can show it again.
    ui().ShowConfirmationWnd("again", "Yes", "No", Callback<void()>::FromLambda([&] {
                                 // Read before the chained request, which puts the dialog back on
                                 // display.
                                 displayedInCallback = dialog->IsDisplaying();
                                 ui().ShowConfirmationWnd("chained", note("chained ok"));
                             }),
                             nullptr);
    Child<engine::UIButton>(dialog, "OKBtn")->OnClick();
    EXPECT_FALSE(displayedInCallback);
    // The press hid the dialog before running the callback, so the show made inside the callback
    // isn't undone when the press ends.
    EXPECT_TRUE(dialog->IsDisplaying());
    // This press must reach the callback set during the previous press, which shows that clearing
    // the old callbacks didn't wipe the new one.
    Child<engine::UIButton>(dialog, "OKBtn")->OnClick();
    EXPECT_EQ(calls.back(), "chained ok");

    // No back action: the key passes through the dialog.
    ui().ShowConfirmationWnd("back", nullptr);
    EXPECT_FALSE(InputController::Instance().DispatchBackKey());
    EXPECT_TRUE(dialog->IsDisplaying());
}

TEST_F(UIManagerTest, TipWindowsCloseFromTheirExitButtonsAndTellTheirListeners)
{
    std::vector<std::string> closed;
    const auto onClosed = Callback<void(const std::any&)>::FromLambda([&](const std::any& arg) {
        // The pointer form of any_cast gives null instead of throwing when the argument holds
        // something other than a string, so a window that doesn't name itself appears as "(none)".
        const auto* sender = std::any_cast<std::string>(&arg);
        closed.push_back(sender != nullptr ? *sender : "(none)");
    });
    ClientEventManager::Instance().Register(ClientEvent::CE_QUICK_TIPS_WND_CLOSED, onClosed);
    for (const char* name : {"UIAgeTip", "UIComTip"}) {
        SCOPED_TRACE(name);
        UIBehaviour* tip = ui().CreateAndShowWindow(name);
        ASSERT_NE(tip, nullptr);
        // The press takes full effect at once: the window is hidden and its listeners are told
        // without a frame being stepped.
        Child<engine::UIButton>(tip, "ExitBtn")->OnClick();
        EXPECT_FALSE(tip->IsDisplaying());
    }
    // Each names itself, so the battle's tips state can tell them from its own window.
    EXPECT_EQ(closed, (std::vector<std::string>{"UIAgeTip", "UIComTip"}));
    auto* comTip = dynamic_cast<UIComTip*>(ui().GetWindow("UIComTip"));
    // The press above left this window hidden, so it is ResetDatas that shows it again.
    comTip->ResetDatas();
    EXPECT_TRUE(comTip->IsDisplaying());
}

TEST_F(UIManagerTest, BrokenTemplatesAreNamedAndNeverCrash)
{
    // Three kinds of damage: no template at all, a root object without any component, and a dialog
    // that has its component but no children.
    missing.insert("UI/UIAgeTip");
    overrides["UI/UIComTip"] = Json::parse(R"({"objects": [{"name": "UIComTip", "children": []}]})");
    overrides["UI/UIConfirmation"] =
        Json::parse(R"({"objects": [{"name": "UIConfirmation", "components": [{"type": "UIConfirmation"}]}]})");
    LogCapture log;

    UIBehaviour* kept = ui().CreateWindow("UIAgeTip");
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(ui().CreateAndShowWindow("UIAgeTip"), nullptr);
    // The same path failed twice but is logged only once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains("\"UI/UIAgeTip\""));

    // A root without a window component: none, logged with the path.
    EXPECT_EQ(ui().CreateWindow("UIComTip"), nullptr);
    EXPECT_TRUE(log.Contains("\"UI/UIComTip\" has no window")) << log.Dump();

    // A dialog without its children: each missing child named once; showing and pressing still work.
    log.Clear();
    bool called = false;
    ui().ShowConfirmationWnd("text", Callback<void()>::FromLambda([&] { called = true; }));
    // The second request replaces the callback of the first with none, so called has to stay false
    // from here on.
    ui().ShowConfirmationWnd("text", nullptr);
    ASSERT_NE(Confirmation(), nullptr);
    EXPECT_TRUE(Confirmation()->IsDisplaying());
    EXPECT_TRUE(log.Contains("\"UIConfirmation\" has no child \"OKBtn\"")) << log.Dump();
    EXPECT_TRUE(log.Contains("\"ConfirmationInfos\""));
    ui().CreateWindow("UIConfirmation");
    // Still three errors, one for each missing child, although the dialog was shown twice and has
    // just been built a second time.
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << log.Dump();
    // Called directly because there is no OK button to press. The dialog was made anew above and
    // not shown since, so it has no callback to run.
    Confirmation()->OnClickOKBtn();
    EXPECT_FALSE(called);
}

TEST_F(UIManagerTest, ARootMissingOrWithoutContentRootIsNamedAndStillGivesWindows)
{
    // root is the template served for the UI root, or nullopt to withhold it; logged is a piece of
    // the message expected for that row.
    struct Case {
        const char* name;
        std::optional<Json> root;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "UI root could not be built"},
        {"no content root", Json::parse(R"({"objects": [{"name": "UI Root", "children": [{"name": "Camera"}]}]})"),
         "has no \"ContentRoot\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager keeps its root once built, so each row resets it to have the root built
        // again from its own template.
        UIManager::ResetForTest();
        missing.clear();
        overrides.clear();
        if (c.root) {
            overrides["UI/UI Root"] = *c.root;
        } else {
            missing.insert("UI/UI Root");
        }
        LogCapture log;
        // Null in both rows: without a root, and with a root that has only a camera below it. The
        // tip made next must be displayed all the same.
        EXPECT_EQ(ui().ContentRoot(), nullptr);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Dump();
        UIBehaviour* tip = ui().CreateAndShowWindow("UIAgeTip");
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->IsDisplaying());
    }
}

// Every character 12 wide, lines 28 apart.
class WideFont final : public engine::IFontRasterizer {
public:
    Metrics GetMetrics(int) override { return {22, 6, 28}; }
    // The font size is ignored, so a smaller size makes nothing narrower. "Leave" measures 5 * 12
    // = 60 at any size.
    int MeasureWidth(std::string_view text, int) override { return 12 * static_cast<int>(text.size()); }
    bool Rasterize(std::string_view text, int, int outline, std::vector<std::uint8_t>& coverage, int& width,
                   int& height) override
    {
        // The outline is added on both sides. Two characters with an outline of 1 give 2 * 12 + 2
        // = 26 by 28 + 2 = 30, so 780 bytes of full coverage.
        width = 12 * static_cast<int>(text.size()) + 2 * outline;
        height = 28 + 2 * outline;
        coverage.assign(static_cast<std::size_t>(width * height), 255);
        // Empty text without an outline has no width and counts as not drawn.
        return width > 0;
    }
};

TEST_F(UIManagerTest, DialogTextsWrapInsideTheirPanels)
{
    engine::UIKit::SetFontRasterizer(std::make_shared<WideFont>());
    // The message has 144 characters, which at 12 each would be 1728 wide on a single line.
    ui().ShowConfirmationWnd(
        "Leave the battle now? The troops on the field and the command points you have "
        "gathered are lost, and the battle starts again from the beginning.",
        nullptr);
    struct Case {
        const char* window;
        const char* text;
    };
    const Case cases[] = {{"UIConfirmation", "ConfirmationInfos"}, {"UIAgeTip", "Content"}, {"UIComTip", "Content"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The confirmation is reused as it stands, since making it anew would lose the long
        // message. The two tips are created here and bring their own text.
        UIBehaviour* window = ui().GetOrCreateAndShowWindow(c.window);
        ASSERT_NE(window, nullptr);
        auto* label = Child<engine::UILabel>(window, c.text);
        auto* panel = Child<engine::UIWidget>(window, "Panel");
        ASSERT_NE(label, nullptr);
        ASSERT_NE(panel, nullptr);
        // The result is dropped; the call is there so that the label has laid out its text before
        // its size is read.
        label->texture();
        EXPECT_LE(label->width(), panel->width());
        EXPECT_GT(label->height(), 28) << "the text takes more than one line";
    }
    // The font was set on UIKit and not through the fixture, so the test resets UIKit itself.
    engine::UIKit::ResetForTest();
}

}  // namespace
