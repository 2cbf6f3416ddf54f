/*
 * Checks that a WarRequest ends with one reply to its caller, whether it was answered, not sent,
 * timed out or answered with broken JSON. Send hands over a callback that appends to replies, so
 * the list's size shows how many ends were told. Most ends arrive while frames run, but a request
 * that cannot be sent is told before Send returns.
 */
#include "online/net/WarRequest.h"

#include <gtest/gtest.h>

#include "NetSocketFixture.h"

namespace {

using Outcome_ = WarRequestReply::Outcome;

// The battle's view of its requests: one end each, whatever the server does.
class WarRequestTest : public NetSocketTest {
protected:
    void Send(const nlohmann::ordered_json& record = {{"coin", 50}})
    {
        request.Send("mini_game_buy_skill", record, [this](const WarRequestReply& reply) { replies.push_back(reply); });
    }

    zr::net::WarRequest request;
    std::vector<WarRequestReply> replies;
};

TEST_F(WarRequestTest, AnAnswerKeepsItsCodeNumbersAndWarningText)
{
    ConnectZone();
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; passing through one would turn it
    // into 9007199254740992.
    Send({{"coin", 50}, {"big", 9007199254740993LL}});
    ASSERT_EQ(journal->sent.size(), 1u);
    EXPECT_NE(journal->sent[0].Params->find("9007199254740993"), std::string::npos);
    Reply(LastPid(), "mini_game_buy_skill", R"({"coin":9007199254740993,"rate":0.25,"whole":2.0})");
    ASSERT_TRUE(FramesUntil([&] { return !replies.empty(); }));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].outcome, Outcome_::ANSWERED);
    EXPECT_TRUE(replies[0].IsAccepted());
    EXPECT_EQ(replies[0].Data["coin"].get<std::int64_t>(), 9007199254740993LL);
    EXPECT_TRUE(replies[0].Data["rate"].is_number_float());
    EXPECT_DOUBLE_EQ(replies[0].Data["rate"].get<double>(), 0.25);
    // 2.0 has to stay a floating-point number and not become the integer 2.
    EXPECT_TRUE(replies[0].Data["whole"].is_number_float());

    Send();
    Reply(LastPid(), "mini_game_buy_skill", R"({"msg":"refused_key"})", "3");
    ASSERT_TRUE(FramesUntil([&] { return replies.size() == 2; }));
    EXPECT_EQ(replies[1].outcome, Outcome_::ANSWERED);
    EXPECT_EQ(replies[1].Code, 3);
    // The reply carries a key in msg, and the caller gets the text that belongs to it.
    EXPECT_EQ(replies[1].Message, "Not enough gold");
}

TEST_F(WarRequestTest, NotSentIsToldInsideSendAndTheCooldownIsSkipped)
{
    Send();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].outcome, Outcome_::NOT_SENT);

    ConnectZone();
    Send();
    Reply(LastPid(), "mini_game_buy_skill", "{}");
    ASSERT_TRUE(FramesUntil([&] { return replies.size() == 2; }));
    // At once again: the battle paces these itself.
    Send();
    // The last request went out and waits for its answer: a cooldown refusal would have added a
    // third reply at once.
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_EQ(journal->sent.size(), 2u);
}

TEST_F(WarRequestTest, TimeOutsAndBadRepliesEndOnce)
{
    ConnectZone();
    Send();
    GameSeconds(15.2);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].outcome, Outcome_::TIMED_OUT);
    // Its late answer tells the battle nothing more.
    Reply(*journal->sent.back().Pid, "mini_game_buy_skill", "{}");
    // Runs some frames so that the late answer is really read before the count is checked.
    GameSeconds(0.2);
    EXPECT_EQ(replies.size(), 1u);

    Send();
    // The cut-off array does not parse, which ends the request as a server error rather than
    // leaving it to time out.
    Reply(LastPid(), "mini_game_buy_skill", "[1,");
    ASSERT_TRUE(FramesUntil([&] { return replies.size() == 2; }));
    EXPECT_EQ(replies[1].outcome, Outcome_::SERVER_ERROR);
    EXPECT_FALSE(replies[1].IsAccepted());
}

}  // namespace
