/*
 * Runs GameUser's saves and level passes through the real request port against a scripted zone
 * connection, and checks what is sent, kept and let go. A save goes into the login manager's user
 * record at once and stays in Pending() until a reply to its latest attempt arrives. The login
 * manager is shared static state, so each test starts and ends by resetting it.
 */
#include "online/net/ShellRequestPort.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NetSocketFixture.h"
#include "online/cfg/ConfigServer.h"
#include "online/login/LoginManager.h"
#include "shell/GameUser.h"

namespace {

// Comparing parsed values instead of text makes key order and spacing irrelevant.
nlohmann::json Json(const std::string& text)
{
    return nlohmann::json::parse(text);
}

// The profile's requests over the real request layer and the login manager's user record.
class ShellRequestPortTest : public NetSocketTest {
protected:
    void SetUp() override
    {
        NetSocketTest::SetUp();
        LoginManager::ResetForTest();
        ASSERT_TRUE(LoginManager::Instance()->user.initUserData(
            zr::cfg::ConfigServer::Parse(R"({"coin":70,"minigame_records":{"yurb":{"property":{"A":"0"}}}})"), [] {}));
        user = std::make_unique<GameUser>(std::make_shared<zr::net::ShellRequestPort>());
    }
    void TearDown() override
    {
        // The user goes first, while the login manager whose record it works on is still set up.
        user.reset();
        LoginManager::ResetForTest();
        NetSocketTest::TearDown();
    }
    std::string Records() const { return LoginManager::Instance()->user.minigame_records->ToString(Formatting::None); }

    std::unique_ptr<GameUser> user;
};

TEST_F(ShellRequestPortTest, AnEntryNotSentForLackOfAConnectionGoesOnceTheLoginIsBack)
{
    EXPECT_EQ(user->GetString("A", "-"), "0");
    user->Save("A", "1");
    EXPECT_EQ(Records(), R"({"yurb":{"property":{"A":"1"}}})") << "the user record holds the value at once";
    EXPECT_TRUE(journal->sent.empty());

    ConnectZone();
    // ConnectZone alone is not what the entry waits for; the login coming back sends what is still
    // pending.
    LoginManager::Instance()->onLoginBack();
    ASSERT_EQ(journal->sent.size(), 1u);
    EXPECT_EQ(*journal->sent[0].Method, "minigame_yurb_property");
    EXPECT_EQ(Json(*journal->sent[0].Params), Json(R"({"key":"A","value":"1"})"));
    Reply(LastPid(), "minigame_yurb_property", "{}");
    ASSERT_TRUE(FramesUntil([&] { return user->Pending().Empty(); }));
}

TEST_F(ShellRequestPortTest, APassReplyMergesItsUserDataAndTheUnansweredEntriesHoldOnTheNewRecords)
{
    ConnectZone();
    user->SendLevelPassIml(1, 1, 0, 0);
    user->Save("B", "2");
    ASSERT_EQ(journal->sent.size(), 2u);
    const std::string passPid = *journal->sent[0].Pid;
    // The last argument is a level counted from 0 and goes out as curBattle 1; the first three are
    // the stars.
    EXPECT_EQ(Json(*journal->sent[0].Params), Json(R"({"curBattle":1,"star":[1,1,0]})"));
    Reply(passPid, "minigame_yurb_pass_level",
          R"({"user":{"coin":20,"minigame_records":{"yurb":{"level":{"1":[1,1,0]}}}}})");
    ASSERT_TRUE(FramesUntil([&] { return user->Pending().levels.empty(); }));
    EXPECT_EQ(LoginManager::Instance()->GetMaterial("coin", 0), 20);
    EXPECT_EQ(user->GetString("B", "-"), "2");
    EXPECT_TRUE(user->isPassLevel(0));
    // The reply's records hold no property at all, so B is here only because the unanswered entry
    // was laid over them again.
    EXPECT_EQ(Records(), R"({"yurb":{"level":{"1":[1,1,0]},"property":{"B":"2"}}})");
}

TEST_F(ShellRequestPortTest, ATimedOutEntryGoesAgainAndItsLateReplyIsIgnored)
{
    ConnectZone();
    user->Save("A", "1");
    const std::string first = LastPid();
    GameSeconds(NetSocket::timeOutTimer / 1000.0 + 0.5);
    user->Update(1.0);
    ASSERT_EQ(journal->sent.size(), 2u) << "tried again after its back-off";
    // Replies are matched by Pid, so this one belongs to an attempt already given up.
    Reply(first, "minigame_yurb_property", "{}");
    GameSeconds(0.2);
    EXPECT_EQ(user->Pending().properties.size(), 1u) << "the late reply of the first attempt lets nothing go";
    Reply(LastPid(), "minigame_yurb_property", "{}");
    ASSERT_TRUE(FramesUntil([&] { return user->Pending().Empty(); }));
}

}  // namespace
