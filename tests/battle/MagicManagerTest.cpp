/*
 * Checks how the spell stock changes through requests to the server: what is sent, when the next
 * request may go, and what each kind of reply does to the stock. A change of stock is sent as an
 * amount of coins, waits for its reply and reaches the profile only when accepted. The tests set
 * the clock by hand and answer the requests themselves, so the order of sending, answering and
 * moving the clock decides each outcome. Spell creation without data, the choice of the scarcest
 * type and the video rewards are checked too.
 */
#include <gtest/gtest.h>

#include <any>

#include "battle/PlayerItemsTestRig.h"
#include "battle/WarSystem/Interfaces/IRewardedAds.h"

// Adds to the shared rig a record of the stock events, each kept as the type and the count it
// carried.
class MagicManagerTest : public PlayerItemsRig {
protected:
    void SetUp() override
    {
        PlayerItemsRig::SetUp();
        ClientEventManager::Instance().Register(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                                {this, &MagicManagerTest::OnCount});
    }
    void OnCount(const std::any& arg)
    {
        // The pointer form of any_cast gives null for another payload instead of throwing, so such
        // an event is passed over.
        if (const auto* infos = std::any_cast<MagicManager::MagicCountInfos>(&arg))
            events.emplace_back(infos->MType, infos->Count);
    }
    // The sign tells the direction: a purchase is positive and a cast negative, at 50 coins an
    // item.
    static int Coin(const RecordingWarRequest::Sent& sent) { return sent.record.at("coin").get<int>(); }

    std::vector<std::pair<MagicType, int>> events;
};

TEST_F(MagicManagerTest, MissingMagicFileDisablesThatSpellWithAnError)
{
    EXPECT_TRUE(magic->HasMagicData(MagicType::FIRE));
    EXPECT_TRUE(magic->HasMagicData(MagicType::HEAL));
    EXPECT_FALSE(magic->HasMagicData(MagicType::ROCK));
    EXPECT_TRUE(quiet.ContainsAt(LogLevel::Error, "DB/Magics/ROCK is missing"));
    StartBattle();
    // The set-up has already logged an error about ROCK, so the log is emptied to make sure the
    // next one comes from CreateMagic.
    quiet.Clear();
    magic->CreateMagic(MagicType::ROCK, {5, 5}, 0);
    EXPECT_TRUE(magic->MagicList().empty());
    EXPECT_TRUE(quiet.ContainsAt(LogLevel::Error, "ROCK has no data"));
}

TEST_F(MagicManagerTest, StockChangesOnlyWhenTheServerAcceptsAndEveryOutcomeEndsThePendingCast)
{
    struct Case {
        const char* name;
        WarRequestReply::Outcome outcome;
        std::int32_t code;
        int stockAfter;
        bool event;
    };
    // Only an answer with code 0 takes the stock from 2 to 1 and raises the event. An answer with
    // code 12 did arrive but is a refusal, so it leaves the stock at 2 like the failures do.
    const Case cases[] = {
        {"accepted", WarRequestReply::Outcome::ANSWERED, 0, 1, true},
        {"refused by the server", WarRequestReply::Outcome::ANSWERED, 12, 2, false},
        {"server error", WarRequestReply::Outcome::SERVER_ERROR, -1, 2, false},
        {"not sent", WarRequestReply::Outcome::NOT_SENT, -1, 2, false},
        {"timed out", WarRequestReply::Outcome::TIMED_OUT, -1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile->SetMagicItemsCountByType(MagicType::FIRE, 2);
        request->sent.clear();
        events.clear();
        // The clock moves well past the 200 ms pause, so the send in the previous case cannot hold
        // this one back.
        clockSeconds += 10.0;
        magic->UpdateMagicItemCountByType(MagicType::FIRE, -1);
        ASSERT_EQ(request->sent.size(), 1u);
        EXPECT_EQ(request->sent[0].name, "mini_game_buy_skill");
        EXPECT_EQ(Coin(request->sent[0]), -50) << "a cast sends a negative amount";
        EXPECT_EQ(magic->PendingCastCount(MagicType::FIRE), 1);
        request->Answer(0, c.outcome, c.code);
        EXPECT_EQ(magic->PendingCastCount(MagicType::FIRE), 0);
        EXPECT_EQ(profile->GetMagicItemsCountByType(MagicType::FIRE), c.stockAfter);
        EXPECT_EQ(events.size(), c.event ? 1u : 0u);
        EXPECT_FALSE(magic->IsRequestInFlight());
    }
}

TEST_F(MagicManagerTest, RequestsWaitForThePreviousReplyAndTwoHundredMillisecondsAfterItsSend)
{
    magic->UpdateMagicItemCountByType(MagicType::FIRE, 2);
    magic->UpdateMagicItemCountByType(MagicType::HEAL, -1);
    ASSERT_EQ(request->sent.size(), 1u) << "the second waits for the first";
    EXPECT_EQ(magic->QueuedRequestCount(), 1);
    clockSeconds = 0.5;
    // The pause is long over at this point, so only the missing reply holds the second request
    // back.
    magic->PumpRequests();
    EXPECT_EQ(request->sent.size(), 1u) << "still unanswered";

    clockSeconds = 0.55;
    request->Accept(0);
    EXPECT_EQ(request->sent.size(), 2u) << "answered and 200 ms after its send: the next goes at once";

    clockSeconds = 0.6;
    magic->UpdateMagicItemCountByType(MagicType::FIRE, 20);
    request->Accept(1);
    EXPECT_EQ(request->sent.size(), 2u) << "answered, but only 50 ms after the previous send";
    // The second request went out at 0.55, so the third may go from 0.75: 0.74 is still too early
    // and 0.76 is late enough. The tick update sends waiting requests just as PumpRequests does.
    clockSeconds = 0.74;
    magic->Update_PerTick(1);
    EXPECT_EQ(request->sent.size(), 2u);
    clockSeconds = 0.76;
    magic->Update_PerTick(2);
    ASSERT_EQ(request->sent.size(), 3u);
    // 20 items at 50 coins each make 1000.
    EXPECT_EQ(Coin(request->sent[2]), 1000);
}

TEST_F(MagicManagerTest, RequestThatIsNotSentLetsTheNextGoAfterThePause)
{
    // A request that fails to go out ends at once, but it still starts the pause, so the second
    // cast stays queued and pending.
    request->autoNotSent = true;
    magic->UpdateMagicItemCountByType(MagicType::FIRE, -1);
    magic->UpdateMagicItemCountByType(MagicType::FIRE, -1);
    EXPECT_EQ(request->sent.size(), 1u);
    EXPECT_EQ(magic->PendingCastCount(MagicType::FIRE), 1) << "the first has ended, the second waits";
    clockSeconds = 0.2;
    magic->PumpRequests();
    EXPECT_EQ(request->sent.size(), 2u);
    EXPECT_EQ(magic->PendingCastCount(MagicType::FIRE), 0);
    // Neither cast reached the server, so the stock is unchanged although both have ended.
    EXPECT_EQ(profile->GetMagicItemsCountByType(MagicType::FIRE), 3);
}

TEST_F(MagicManagerTest, BuyingWithTooLittleGoldWarnsAndStillAsks)
{
    // 300 coins are less than the 1000 that 20 items cost. The warning does not stop the request;
    // the server's answer decides, and the stock stays at 3 until it comes.
    profile->coin = 300;
    magic->GetMoreMagicItemsByAds1(MagicType::FIRE);
    EXPECT_EQ(hud->warnings, (std::vector<std::string>{"Not enough gold!"}));
    ASSERT_EQ(request->sent.size(), 1u);
    EXPECT_EQ(Coin(request->sent[0]), 1000);
    EXPECT_EQ(profile->GetMagicItemsCountByType(MagicType::FIRE), 3);
    request->Accept(0, {{"coin", 12}});
    EXPECT_EQ(profile->GetMagicItemsCountByType(MagicType::FIRE), 23);
    EXPECT_EQ(profile->coin, 12) << "the reply's user data are taken";
    EXPECT_EQ(hud->highlights, (std::vector<std::string>{"item_FIRE_20"}));
    // The event carries the new total, 3 + 20 = 23, not the number added.
    EXPECT_EQ(events, (std::vector<std::pair<MagicType, int>>{{MagicType::FIRE, 23}}));
}

TEST_F(MagicManagerTest, StockNeverGoesBelowZeroAndZeroChangesNothing)
{
    profile->SetMagicItemsCountByType(MagicType::HEAL, 0);
    // A change of zero sends no request at all, while the cast below is sent even with an empty
    // stock and is held at 0 when accepted.
    magic->UpdateMagicItemCountByType(MagicType::HEAL, 0);
    EXPECT_TRUE(request->sent.empty());
    magic->UpdateMagicItemCountByType(MagicType::HEAL, -1);
    request->Accept(0);
    EXPECT_EQ(profile->GetMagicItemsCountByType(MagicType::HEAL), 0);
    EXPECT_TRUE(hud->highlights.empty());
}

TEST_F(MagicManagerTest, LeastStockIsNeverTheTypeWithMore)
{
    profile->SetMagicItemsCountByType(MagicType::FIRE, 3);
    profile->SetMagicItemsCountByType(MagicType::ROCK, 0);
    profile->SetMagicItemsCountByType(MagicType::HEAL, 0);
    // ROCK and HEAL are tied at 0, and either may be the answer; asking twenty times checks that
    // FIRE, with 3, does not come up.
    for (int i = 0; i < 20; ++i) EXPECT_NE(magic->GetMagicTypeHaveTheLeastAmount(), MagicType::FIRE);
    EXPECT_EQ(MagicManager::GetIAPProductIdByMagicType(MagicType::HEAL), "vd.medkit");
}

// An ads service that answers as told and, when it plays, runs the reward at once.
class ScriptedRewardedAds : public IRewardedAds {
public:
    explicit ScriptedRewardedAds(VideoState answer) : answer(answer) {}
    VideoState ShowRewardedAds(Reward reward) override
    {
        ++requests;
        // The reward runs before the answer is returned, so its request is already sent when the
        // offer's method comes back and can be checked right away.
        if (answer != VideoState::FAILED_TO_PLAY && reward) reward();
        return answer;
    }
    VideoState answer;
    int requests = 0;
};

TEST_F(MagicManagerTest, FreeRewardOffersAskForAVideoAndRewardOnlyWhenOnePlays)
{
    // These two calls need a state with no ads service installed, so they must come before the
    // cases that install one.
    EXPECT_FALSE(magic->GetFreeMagicItemsRewards_1(MagicType::HEAL)) << "no ads service: failed to play";
    EXPECT_FALSE(magic->GetFreeMagicItemsRewards_2());
    EXPECT_TRUE(request->sent.empty());

    struct Case {
        const char* name;
        IRewardedAds::VideoState answer;
        bool result;
    };
    const Case cases[] = {
        {"failed to play", IRewardedAds::VideoState::FAILED_TO_PLAY, false},
        {"playing", IRewardedAds::VideoState::PLAYING, true},
        {"about to play", IRewardedAds::VideoState::STAR_TO_PLAY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ads = std::make_shared<ScriptedRewardedAds>(c.answer);
        IRewardedAds::Install(ads);
        request->sent.clear();
        // Moving the clock before each offer keeps the pause after an earlier send from delaying
        // the request that is checked next.
        clockSeconds += 10.0;
        EXPECT_EQ(magic->GetFreeMagicItemsRewards_1(MagicType::HEAL), c.result);
        EXPECT_EQ(ads->requests, 1);
        if (c.result) {
            ASSERT_EQ(request->sent.size(), 1u);
            // Four items at 50 coins each make 200, sent as one request.
            EXPECT_EQ(Coin(request->sent[0]), 4 * MagicManager::PRICE_PER_ITEM) << "four of the chosen type";
            request->Accept(0);
        } else {
            EXPECT_TRUE(request->sent.empty());
        }
        clockSeconds += 10.0;
        request->sent.clear();
        EXPECT_EQ(magic->GetFreeMagicItemsRewards_2(), c.result);
        EXPECT_EQ(ads->requests, 2);
        EXPECT_EQ(request->sent.empty(), !c.result) << "one of every type is asked for only after a video";
        // The second offer asks for several types, and only one request may be open at a time.
        // Each round answers the latest request, moves the clock past the pause and sends the
        // next, until none is open. Without this, leftover requests would spoil the count in the
        // next case.
        while (!request->sent.empty() && magic->IsRequestInFlight()) {
            request->Accept(request->sent.size() - 1);
            clockSeconds += 1.0;
            magic->PumpRequests();
        }
    }
    // The service is shared beyond this test, so it is removed to let later tests start without
    // one.
    IRewardedAds::Install(nullptr);
}
