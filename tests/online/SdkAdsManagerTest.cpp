/*
 * Tests the ads manager and the anti-addiction controller against recording fakes, with no
 * platform service behind them. An ad request must end in failure with a notice and input
 * restored. The controller is driven by calling the status callback it gave to the kit, and its
 * effects are read from the profile and from its login flag.
 */
#include "online/sdk/AdsManager.h"

#include <gtest/gtest.h>

#include <map>

#include "online/SdkFakes.h"
#include "online/sdk/AntiAddictionCtrl.h"

namespace {

TEST(SdkAdsManagerTest, EveryRequestShowsTheNoticeFailsToPlayNeverRewardsAndGivesInputBack)
{
    auto ui = std::make_shared<RecordingOnlineUi>();
    IOnlineUi::Install(ui);
    AdsManager::Instance()->Init();
    int rewards = 0;
    // A second round shows that the first left nothing behind that would swallow the notice or
    // keep input blocked.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IRewardedAds::Instance()->ShowRewardedAds([&] { ++rewards; }),
                  IRewardedAds::VideoState::FAILED_TO_PLAY);
        EXPECT_TRUE(ui->inputEnabled);
    }
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ui->inputSwitches, (std::vector<bool>{false, true, false, true})) << "blocked only within a request";
    ASSERT_EQ(ui->dialogs.size(), 2u) << "two requests show the notice twice";
    // The square brackets are added by the fake's Translate, so they prove the text went through
    // translation.
    EXPECT_EQ(ui->dialogs[0].text, "[No more available ads. Please try again later.]") << "translated";
    EXPECT_EQ(ui->dialogs[0].okText, "") << "the dialog's own OK";
    EXPECT_EQ(ui->dialogs[0].cancelText, "");
    EXPECT_FALSE(ui->dialogs[0].onOk);
    // These are plain tests without a fixture, so the static hooks are cleared by hand for
    // whichever test runs next.
    IRewardedAds::Install(nullptr);
    IOnlineUi::Install(nullptr);
}

class RecordingAntiAddictionKit : public IAntiAddictionKit {
public:
    void Configure(bool realName, bool payment, bool onlineTime, bool switchButton) override
    {
        configured = {realName, payment, onlineTime, switchButton};
    }
    // Keeping the callback lets the test play the kit and send status codes whenever it likes.
    void Init(StatusCallback callback) override { status = std::move(callback); }
    void Login(const std::string& userId, std::int32_t userType) override { logins.emplace_back(userId, userType); }
    std::int32_t GetUserType(const std::string&) override { return userType; }

    std::vector<bool> configured;
    StatusCallback status;
    std::vector<std::pair<std::string, std::int32_t>> logins;
    std::int32_t userType = 0;
};

class CountingRealNameProfile : public IRealNameProfile {
public:
    std::int32_t GetShiMingZhiUserType() const override { return stored; }
    void SetShiMingZhiUserType(std::int32_t userType) override
    {
        stored = userType;
        // Counts every call, even one that stores the same value, so a needless write shows up.
        ++writes;
    }
    std::int32_t stored = 0;
    int writes = 0;
};

TEST(SdkAntiAddictionCtrlTest, StatusCallbackStoresAChangedUserTypeOnceAndLogsInOn500)
{
    auto kit = std::make_shared<RecordingAntiAddictionKit>();
    auto profile = std::make_shared<CountingRealNameProfile>();
    AntiAddictionCtrl ctrl(kit, profile);
    ctrl.Init();
    EXPECT_EQ(kit->configured, (std::vector<bool>{true, true, true, false}));
    ASSERT_TRUE(kit->status);

    ctrl.Login();
    EXPECT_EQ(kit->logins, (std::vector<std::pair<std::string, std::int32_t>>{{"Veldoran", 0}}))
        << "no stored type passes 0";

    // The kit now reports 2 while the profile holds 0, so the first status writes it. At the
    // second status both are 2 and no write follows.
    kit->userType = 2;
    kit->status(1500, "type");
    kit->status(1500, "type again");
    EXPECT_EQ(profile->stored, 2);
    EXPECT_EQ(profile->writes, 1) << "the same user type twice writes the profile once";

    EXPECT_FALSE(ctrl.IsLoginSuccess());
    // Code 1030 must leave the flag alone; only the 500 that follows marks the login as done.
    kit->status(1030, "ignored");
    EXPECT_FALSE(ctrl.IsLoginSuccess());
    kit->status(500, "in");
    EXPECT_TRUE(ctrl.IsLoginSuccess());
    ctrl.Init();
    EXPECT_FALSE(ctrl.IsLoginSuccess()) << "a new start resets it";
}

}  // namespace
