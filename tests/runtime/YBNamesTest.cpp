// The name tables and the request layer's send cooldown.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../record/RecordLog.h"
#include "runtime/YBEvent.h"
#include "runtime/YBMsg.h"
#include "runtime/utils/ProfilerRecorder.h"

namespace {

using runtime::utils::ProfilerRecorder;

TEST(YBNamesTest, TablesHoldTheListedNamesAsTheirOwnValues)
{
    EXPECT_EQ(YBEvent::All().size(), 540u);
    EXPECT_EQ(YBMsg::All().size(), 585u);
    // A set keeps one copy of each value, so 540 entries here mean that no name is listed twice
    // among the 540 events.
    EXPECT_EQ(std::set<std::string_view>(YBEvent::All().begin(), YBEvent::All().end()).size(), 540u);
    EXPECT_EQ(YBEvent::GOTO, "goto");
    EXPECT_EQ(YBEvent::re_login, "re_login");
    EXPECT_EQ(YBMsg::login, "login");
    EXPECT_EQ(YBMsg::mini_game_buy_skill, "mini_game_buy_skill");
}

class YBMsgCooldownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        YBMsg::Reset();
        // The lambda reads now at each call, so a test moves the clock by changing that field.
        ProfilerRecorder::SetClockSource([this] { return now; });
    }
    void TearDown() override
    {
        // The installed lambda holds a pointer to this fixture, so it has to be taken out before
        // the fixture is destroyed.
        ProfilerRecorder::SetClockSource(nullptr);
        YBMsg::Reset();
    }
    // The request layer's use: check, and record a request that went out.
    bool Send(std::string_view method, int ex)
    {
        // An ex of -1 skips the check but not SetCd, which is why the key ending in _-1 is found
        // in keepCd later. A refused request returns before SetCd, so the time of the earlier send
        // stays.
        if (ex != -1 && YBMsg::IsInCd(method, ex)) return false;
        YBMsg::SetCd(method, ex);
        return true;
    }
    double now = 1000.0;
};

TEST_F(YBMsgCooldownTest, RequestsWithinTwoHundredMillisecondsAreDropped)
{
    RecordLog log;
    EXPECT_TRUE(Send(YBMsg::login, 0));
    now += 150;
    EXPECT_FALSE(Send(YBMsg::login, 0));
    now += 50;  // 200 ms after the first send; the dropped one moved nothing
    EXPECT_TRUE(Send(YBMsg::login, 0));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"msg:login_0 in send cd"}));
}

TEST_F(YBMsgCooldownTest, KeysBypassesAndClockSteps)
{
    EXPECT_TRUE(Send(YBMsg::exchange_coin, 0));
    EXPECT_TRUE(Send(YBMsg::exchange_coin, 1));  // another key
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Send("minigame_yurb_property", -1));
    EXPECT_TRUE(YBMsg::keepCd().contains("minigame_yurb_property_-1"));
    now -= 5000;  // a clock reading earlier than the record is outside the cooldown
    EXPECT_TRUE(Send(YBMsg::exchange_coin, 0));
}

TEST_F(YBMsgCooldownTest, FightCooldownsAreRegisteredOnce)
{
    YBMsg::Init();
    EXPECT_EQ(YBMsg::fightCd().at("pve_combat_0"), 2000.0);
    EXPECT_EQ(YBMsg::fightCd().at("do_ftask_1"), 1000.0);
    // The second registration of do_ftask_1, with 5, leaves the 1000 from Init in place.
    YBMsg::AddFightCd(YBMsg::do_ftask, 1, 5);
    EXPECT_EQ(YBMsg::fightCd().at("do_ftask_1"), 1000.0);
    RecordLog log;
    EXPECT_TRUE(Send(YBMsg::pve_combat, 0));
    // 1500 ms is well past the 200 ms after which login went out again, so this refusal must come
    // from the 2000 registered for pve_combat_0.
    now += 1500;
    EXPECT_FALSE(Send(YBMsg::pve_combat, 0));
}

}  // namespace
