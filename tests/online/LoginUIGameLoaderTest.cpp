/*
 * Runs the loader window in a stepped engine and checks both directions of its bond with the login
 * controller: the controller's state decides which groups are shown and what the fields hold, and
 * button clicks come back through the controller to counting ports. A test creates the window,
 * binds it to the fixture's controller, changes the controller and steps a frame before reading
 * the children. The window is bound by plain pointer, so the tear-down destroys the windows before
 * the controller.
 */
#include "online/ui/UIGameLoader.h"

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIInput.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UISprite.h"
#include "online/SdkFakes.h"
#include "online/login/GameLoaderLogin.h"
#include "online/sdk/TapTapUtil.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "ui/InputController.h"
#include "ui/UIManager.h"

namespace {

class LoginUIGameLoaderTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterOnlineComponents();
        InputController::ResetForTest();
        UIManager::ResetForTest();
        IOnlineUi::Install(ui);
        TapTapUtil::ResetForTest();
        TapTapUtil::ageRange = 18;
        GameLoaderLogin::Ports ports;
        ports.isServerListOk = [] { return true; };
        ports.connectToZone = [this] {
            ++connects;
            return true;
        };
        ports.reqRandomName = [this] { ++randomNames; };
        // Each reading is 2000 later than the one before, starting at 2000, so two calls never see
        // the same time.
        ports.serverTime = [this] { return serverNow += 2000; };
        ports.createPlayer = [this](const std::string& param) {
            created.push_back(param);
            return true;
        };
        ports.quit = [this] { ++quits; };
        ports.showAgeTip = [this] { ++ageTips; };
        controller.emplace(std::move(ports));
    }
    void TearDown() override
    {
        UIManager::ResetForTest();
        EngineFixture::TearDown();
        controller.reset();
        TapTapUtil::ResetForTest();
        IOnlineUi::Install(nullptr);
        InputController::ResetForTest();
    }
    UIGameLoader* Window() { return dynamic_cast<UIGameLoader*>(UIManager::Instance().GetWindow("UIGameLoader")); }
    // The window must exist, as the result of Window() is used unchecked; the child itself may be
    // missing, which Shown allows for.
    engine::GameObject* Find(const char* name) { return Window()->FindChildObj(name); }
    bool Shown(const char* name)
    {
        engine::GameObject* obj = Find(name);
        // A missing child counts as hidden. The flag is the object's own, so a hidden parent does
        // not make its child count as hidden.
        return obj != nullptr && obj->activeSelf();
    }
    // Calls the button's handler directly, without pointer input; the child and its button must
    // exist.
    void Click(const char* name) { Find(name)->GetComponent<engine::UIButton>()->OnClick(); }

    std::shared_ptr<RecordingOnlineUi> ui = std::make_shared<RecordingOnlineUi>();
    std::optional<GameLoaderLogin> controller;
    int connects = 0, randomNames = 0, quits = 0, ageTips = 0;
    double serverNow = 0;
    std::vector<std::string> created;
};

TEST_F(LoginUIGameLoaderTest, TheTemplateHasEveryChildAndTheViewsShowTheirGroups)
{
    LogCapture log;
    UIBehaviour* window = UIManager::Instance().CreateAndShowWindow("UIGameLoader");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(Window(), nullptr);
    Window()->Bind(&*controller);
    StepFrames(2);
    EXPECT_FALSE(log.Contains("has no child")) << log.Dump();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();

    struct Case {
        const char* name;
        std::function<void()> to;
        std::vector<const char*> shown;
    };
    const std::vector<const char*> groups = {"LoadingProgressRoot", "AgeRoot",    "StartBtn",  "Quit",
                                             "GameTitleRoot",       "CreateRole", "ServerRoot"};
    // The cases run in order on one window, so a view must also hide what the one before it
    // showed: the start view, for one, has to drop LoadingProgressRoot.
    const Case cases[] = {
        {"loading", [] {}, {"LoadingProgressRoot"}},
        {"start",
         [this] { controller->event_server_select_change("18003"); },
         {"AgeRoot", "StartBtn", "Quit", "GameTitleRoot"}},
        {"create role", [this] { controller->CreateRole(); }, {"AgeRoot", "Quit", "GameTitleRoot", "CreateRole"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.to();
        StepFrames(1);
        for (const char* group : groups) {
            // The string_view makes std::find compare the text; two const char* would be compared
            // by address.
            const bool expected = std::find(c.shown.begin(), c.shown.end(), std::string_view(group)) != c.shown.end();
            EXPECT_EQ(Shown(group), expected) << group;
        }
    }
    EXPECT_EQ(randomNames, 1) << "the create-role view asks for a name";
    EXPECT_EQ(Find("serverName")->GetComponent<engine::UILabel>()->text(), "18001")
        << "the label takes the zone's name though its group stays hidden";
}

TEST_F(LoginUIGameLoaderTest, TheControlsReachTheController)
{
    UIManager::Instance().CreateAndShowWindow("UIGameLoader");
    Window()->Bind(&*controller);
    controller->UpdateLoadingProgress(0.4f);
    StepFrames(1);
    // The bar is filled by cutting the sprite's draw region, whose z carries the progress.
    EXPECT_FLOAT_EQ(Find("LoadingProgressBarFg")->GetComponent<engine::UISprite>()->drawRegion().z, 0.4f);

    controller->CreateRole();
    controller->OnRandomName("Grey Wolf");
    StepFrames(1);
    auto* input = Find("Input")->GetComponent<engine::UIInput>();
    EXPECT_EQ(input->value(), "Grey Wolf");
    // The space is taken out before the request is made: Iron Hand goes out as IronHand.
    input->SetValue("Iron Hand");
    Click("CreateBtn");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_NE(created[0].find(R"("uname":"IronHand")"), std::string::npos) << created[0];
    Click("RandomBtn");
    // One request came from entering the create-role view, the second from this click.
    EXPECT_EQ(randomNames, 2);
    Click("AgeRoot");
    EXPECT_EQ(ageTips, 1);
    Click("Quit");
    EXPECT_EQ(quits, 1);

    controller->event_server_select_change("18001");
    StepFrames(1);
    Click("StartBtn");
    EXPECT_EQ(connects, 1);
}

}  // namespace
