/*
 * Walks GameLoaderLogin along the login road and checks its view, its dialogs and what it asks of
 * its ports. loginSdk asks for the platform login, whose answer starts the zone login, whose reply
 * is applied and leads to the start view. Requests wait in vectors until the test calls their
 * callbacks, so the test decides when and how each is answered. The age held by TapTapUtil gates
 * the views and the start control. That age, the platform kit and the UI are global, so the
 * fixture sets them before building the loader and resets them afterwards.
 */
#include "online/login/GameLoaderLogin.h"

#include <gtest/gtest.h>

#include "online/SdkFakes.h"
#include "online/cfg/ConfigServer.h"
#include "online/login/LoginDialogs.h"
#include "online/sdk/TapTapUtil.h"
#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "services/Global.h"
#include "support/LogCapture.h"

namespace {

using View = GameLoaderLogin::View;

// The login road's ports as recordings, answered by the test.
class LoginGameLoaderTest : public ::testing::Test {
protected:
    LoginGameLoaderTest()
    {
        IPlatformKit::Install(kit);
        IOnlineUi::Install(ui);
        TapTapUtil::ResetForTest();
        TapTapUtil::Init();
        // An adult's age lets the tests through the gate by default; those about the gate set
        // their own.
        TapTapUtil::ageRange = 18;
        GameLoaderLogin::Ports ports;
        // The ports capture the fixture, not values, so a test can change serverListOk, chosenZone
        // or zoneRecord midway and the next call sees it.
        ports.isServerListOk = [this] { return serverListOk; };
        ports.platformLogin = [this](std::function<void(const DataRef&)> done) { platformLogins.push_back(done); };
        ports.postZoneLogin = [this](const DataRef& pa, std::function<void(const std::string&)> onReply,
                                     std::function<void()> onFailed) {
            // Written out as compact text at once, so a test can compare the whole request, field
            // order included.
            zoneLogins.push_back({pa->ToString(Formatting::None), std::move(onReply), std::move(onFailed)});
        };
        ports.applyZoneLogin = [this](const DataRef& reply) { applied.push_back(reply); };
        ports.chooseZone = [this] { return chosenZone; };
        ports.setLoginZone = [this](const std::string& zone) { loginZone = zone; };
        ports.serverName = [](const std::string& zone) { return "Zone " + zone; };
        ports.connectToZone = [this] {
            // Counted before the result is known, so failed attempts count too.
            ++connects;
            return zoneRecord;
        };
        ports.reqRandomName = [this] { ++randomNames; };
        ports.createPlayer = [this](const std::string& param) {
            created.push_back(param);
            return true;
        };
        ports.serverTime = [this] { return serverNow; };
        ports.quit = [this] { ++quits; };
        // The loader takes its ports when it is built, so it is an optional that stays empty until
        // they are filled in.
        loader.emplace(std::move(ports));
    }
    ~LoginGameLoaderTest() override
    {
        // The loader goes first, while the services and the members its ports refer to are still
        // there.
        loader.reset();
        TapTapUtil::ResetForTest();
        IPlatformKit::Install(nullptr);
        IOnlineUi::Install(nullptr);
    }
    // The road up to the zone choice, with the zone login answered by reply.
    void ThroughZoneLogin(const std::string& reply = R"({"code":"0000"})")
    {
        // Each step answers the newest request, so this also works after earlier rounds. A failed
        // ASSERT leaves only this helper; the calling test runs on.
        loader->loginSdk();
        ASSERT_FALSE(platformLogins.empty());
        platformLogins.back()(zr::cfg::ConfigServer::Parse(R"({"openid":"open-1","unionid":"u","name":"n"})"));
        ASSERT_FALSE(zoneLogins.empty());
        zoneLogins.back().onReply(reply);
    }

    struct ZoneLogin {
        std::string params;
        std::function<void(const std::string&)> onReply;
        std::function<void()> onFailed;
    };

    LogCapture log;
    HandTimer timer;
    std::shared_ptr<ScriptedPlatformKit> kit = std::make_shared<ScriptedPlatformKit>();
    std::shared_ptr<RecordingOnlineUi> ui = std::make_shared<RecordingOnlineUi>();
    std::optional<GameLoaderLogin> loader;
    bool serverListOk = true;
    std::vector<std::function<void(const DataRef&)>> platformLogins;
    std::vector<ZoneLogin> zoneLogins;
    std::vector<DataRef> applied;
    // Differs from the fixed zone 18001 on purpose, so that the two can be told apart; an empty
    // value means that no zone was chosen.
    std::optional<std::string> chosenZone = "18007";
    std::string loginZone;
    bool zoneRecord = true;
    int connects = 0;
    int randomNames = 0;
    std::vector<std::string> created;
    double serverNow = 5000.0;
    int quits = 0;
};

TEST_F(LoginGameLoaderTest, RoadFromPlatformLoginToTheStartViewOnTheFixedZone)
{
    serverListOk = false;
    loader->loginSdk();
    EXPECT_TRUE(platformLogins.empty()) << "no server list, no platform login";
    serverListOk = true;
    ThroughZoneLogin();
    // The platform's openid travels as sessionId, and its whole answer goes along as channelInfo.
    EXPECT_EQ(
        zoneLogins[0].params,
        R"({"channel":"taptap","sessionId":"open-1","channelInfo":{"openid":"open-1","unionid":"u","name":"n"}})");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(applied[0]);
    EXPECT_EQ(loginZone, "18001") << "whatever zone was chosen";
    EXPECT_EQ(loader->serverLabel(), "Zone 18001");
    EXPECT_EQ(loader->view(), View::Start);

    loader->OnClickStartGame();
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(ui->dialogs.empty());

    applied.clear();
    // Second round on the same loader: no zone chosen and an unreadable reply. Start is the view
    // left from the first round, so the check shows that it was not changed.
    chosenZone.reset();
    loader->loginSdk();
    platformLogins.back()(zr::cfg::ConfigServer::Parse(R"({"openid":"open-1"})"));
    zoneLogins.back().onReply("not json");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FALSE(applied[0]) << "a reply that does not parse applies as none";
    EXPECT_EQ(loader->view(), View::Start) << "no zone chosen changes nothing";
}

TEST_F(LoginGameLoaderTest, GateHoldsTheViewWhileTheAgeIsUnknownAndShowsItWhenAnAdultsAgeArrives)
{
    // -1 stands for an age not yet known, which is handled differently from one under 16: play is
    // held back, but no dialog appears.
    TapTapUtil::ageRange = -1;
    ThroughZoneLogin();
    EXPECT_EQ(loader->view(), View::Loading);
    loader->OnClickStartGame();
    EXPECT_EQ(connects, 0) << "the start control waits for the age too";
    // Replaces the view being held. CreateRole, and not the earlier Start, is therefore what
    // appears when the age arrives, and the random name is asked for only then.
    loader->CreateRole();
    EXPECT_EQ(randomNames, 0);
    EXPECT_TRUE(ui->dialogs.empty()) << "no under-16 text for an age not yet known";
    EXPECT_EQ(ui->quits, 0);

    // This answer makes TapTapUtil ask for the age; its result of 18 opens the gate.
    kit->compliance(500, "ok");
    ASSERT_EQ(kit->ageQueries.size(), 1u);
    kit->ageQueries[0].onResult(18);
    EXPECT_EQ(loader->view(), View::CreateRole) << "the held view shows once the gate lets play on";
    EXPECT_EQ(randomNames, 1);
    EXPECT_TRUE(ui->dialogs.empty());

    TapTapUtil::ageRange = 12;
    // With a known age of 12, OnGameInit leaves the view as it is and shows the under-16 text
    // instead.
    loader->OnGameInit();
    EXPECT_EQ(loader->view(), View::CreateRole);
    EXPECT_EQ(ui->DialogTexts(), (std::vector<std::string>{TapTapUtil::kUnder16Text}));
}

TEST_F(LoginGameLoaderTest, FailuresOfferRetryAndQuit)
{
    // fail drives the loader into one failure, and attempts reads how often the failing step has
    // been tried. Both refer to the fixture, so the counts are current at each call.
    struct Case {
        const char* name;
        std::function<void()> fail;
        LoginDialogs::Text text;
        std::function<int()> attempts;
    };
    const Case cases[] = {
        {"zone login failed",
         [this] {
             loader->loginSdk();
             platformLogins.back()(zr::cfg::ConfigServer::Parse(R"({"openid":"o"})"));
             zoneLogins.back().onFailed();
         },
         LoginDialogs::kZoneLoginFailed, [this] { return static_cast<int>(zoneLogins.size()); }},
        {"no record for the login zone",
         [this] {
             ThroughZoneLogin();
             // Set after the zone login, so that only the connection fails. The loop puts it back
             // for the next case.
             zoneRecord = false;
             loader->OnClickStartGame();
         },
         LoginDialogs::kNoZoneRecord, [this] { return connects; }},
        {"platform login cancelled",
         [this] {
             // The cancelled login starts in TapTapUtil, not in the loader, so platformLogins
             // grows only with the retry.
             TapTapUtil::Login();
             kit->logins.back().onCancel();
         },
         LoginDialogs::kPlatformLoginFailed, [this] { return static_cast<int>(platformLogins.size()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one loader and one UI, so dialogs and quits of the case before must not
        // be counted.
        ui->dialogs.clear();
        quits = 0;
        c.fail();
        ASSERT_EQ(ui->dialogs.size(), 1u);
        EXPECT_EQ(ui->dialogs[0].text, std::string("[") + c.text.fallback + "]") << "no message table: the fall-back";
        EXPECT_EQ(ui->dialogs[0].okText, "[Retry]");
        EXPECT_EQ(ui->dialogs[0].cancelText, "[Quit]");
        // Read after the failure, so that only the retry adds to it.
        const int before = c.attempts();
        ui->dialogs[0].onOk();
        EXPECT_EQ(c.attempts(), before + 1) << "retry tries the failed step again";
        // A recorded dialog stays usable after its OK, so both buttons are tried on the same one.
        ui->dialogs[0].onCancel();
        EXPECT_EQ(quits, 1);
        zoneRecord = true;
    }
}

TEST_F(LoginGameLoaderTest, ControlsProgressNameAndCreation)
{
    // Progress is clamped to the range 0 to 1, whatever comes in.
    loader->UpdateLoadingProgress(-0.5f);
    EXPECT_EQ(loader->progress(), 0.0f);
    loader->UpdateLoadingProgress(1.5f);
    EXPECT_EQ(loader->progress(), 1.0f);

    loader->OnClickRandomName();
    // The clock counts milliseconds: at 5999 the press is dropped, at 6000 it counts, so a full
    // 1000 is already enough.
    serverNow += 999;
    loader->OnClickRandomName();
    EXPECT_EQ(randomNames, 1) << "two presses within a second send one request";
    serverNow += 1;
    loader->OnClickRandomName();
    EXPECT_EQ(randomNames, 2);

    Global::recommendCoountry = 3;
    // The spaces inside the name go as well as those around it: \" Red Fox \" is sent as
    // \"RedFox\".
    loader->OnRandomName(" Red Fox ");
    loader->OnClickCreateRole();
    // An empty name is not held back here; the request goes out with an empty uname.
    loader->nameField.clear();
    loader->OnClickCreateRole();
    EXPECT_EQ(created,
              (std::vector<std::string>{R"({"country":3,"uname":"RedFox","pf_data":{},"pf":"taptap","ad_country":3})",
                                        R"({"country":3,"uname":"","pf_data":{},"pf":"taptap","ad_country":3})"}));
    // This value is static and would otherwise reach later tests.
    Global::recommendCoountry = 0;

    loader->OnClickLogOut();
    EXPECT_EQ(quits, 1);
}

}  // namespace
