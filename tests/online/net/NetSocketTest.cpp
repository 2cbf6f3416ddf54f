/*
 * Exercises the life of a request over the fake connection: how it is enveloped, when it is
 * refused, how it ends, and what becomes of late replies, pushes and reconnects. Sent messages
 * land in the journal, and the tests play the server by calling the listener stored there through
 * Reply, Open and Drop. Refusals, and the time-outs caused by a drop, are reported inside the
 * call, while replies are parsed on a worker and need frames to come through. Time-outs follow the
 * game clock at 1/60 s a frame, so fifteen seconds pass without a real wait.
 */
#include "online/net/NetSocket.h"

#include <gtest/gtest.h>

#include "NetSocketFixture.h"
#include "support/LogCapture.h"

namespace {

TEST_F(NetSocketTest, PackageIdsStartAtTwoAndTheEnvelopeIsComplete)
{
    ConnectZone();
    Outcome first, second;
    // The two requests use different methods because a second one of the same method would be
    // refused while the first is in flight.
    Send("login", first, -1, R"({"uid":"u1","sessionId":"s-secret-1"})");
    Send("minigame_yurb_property", second);
    ASSERT_EQ(journal->sent.size(), 2u);
    const C2S_Common& login = journal->sent[0];
    EXPECT_EQ(login.Pid, "2");
    EXPECT_EQ(journal->sent[1].Pid, "3");
    EXPECT_EQ(login.Method, "login");
    EXPECT_EQ(login.Lan, "cn");
    EXPECT_EQ(login.PlatformType, "1");
    EXPECT_EQ(login.PhoneIdId, "test1");
    EXPECT_EQ(login.AppIdId, "test2");
    EXPECT_FALSE(login.Guide.has_value());
    ASSERT_TRUE(login.Params.has_value());
    EXPECT_NE(login.Params->find("s-secret-1"), std::string::npos);

    // Null data still produces an empty JSON object, so the server is sent a document in either
    // case.
    socket().send("no_params", nullptr);
    EXPECT_EQ(journal->sent.back().Params, "{}");
}

TEST_F(NetSocketTest, TheSendLogLeavesTheSessionIdOut)
{
    ConnectZone();
    LogCapture log;
    Outcome outcome;
    Send("login", outcome, -1, R"({"uid":"u1","sessionId":"s-secret-2"})");
    // This check comes first so that the next one means something: the send was logged, and the id
    // is missing from that log even though it travels in Params.
    EXPECT_TRUE(log.Contains("-------------send msg:login")) << log.Dump();
    EXPECT_FALSE(log.Contains("s-secret-2")) << log.Dump();
}

// How a sent request ends, by what the server (or the connection) does next.
struct EndCase {
    const char* name;
    // Takes the base fixture because the derived one is declared further down; the rows cast to
    // NetSocketEndTest, which holds because the suite runs them on that type alone.
    std::function<void(NetSocketTest&, const std::string& pid)> server;
    SendReport::Outcome outcome;
    int code;
    int handlerRuns;
    int listenerRuns;
    // Expected both as the report's message and as the one warning shown; empty means that neither
    // carries a text.
    std::string warning;
};

// The using-declarations make these protected helpers public, because the lambdas in the case
// table are not members and could not call them otherwise.
class NetSocketEndTest : public NetSocketTest, public ::testing::WithParamInterface<EndCase> {
public:
    using NetSocketTest::Drop;
    using NetSocketTest::GameSeconds;
    using NetSocketTest::Reply;
};

TEST_P(NetSocketEndTest, EndsOnceAndFreesTheMethod)
{
    const EndCase& row = GetParam();
    ConnectZone();
    int listenerRuns = 0;
    // One listener serves both methods, so its count shows whether the message went past the
    // request to the registered listeners. A matching answer goes to the request's own handler and
    // leaves this count at 0.
    const auto listener = std::make_shared<const NetSocket::Handler>([&](const MsgData&) { ++listenerRuns; });
    socket().registerHandler("mini_game_buy_skill", listener);
    socket().registerHandler("other_method", listener);

    Outcome outcome;
    Send("mini_game_buy_skill", outcome);
    ASSERT_TRUE(socket().InFlight("mini_game_buy_skill"));
    row.server(*this, LastPid());
    ASSERT_TRUE(FramesUntil([&] { return !outcome.reports.empty(); }));
    // Twelve more frames give a second report or a delayed handler run the time to appear, which
    // the exact counts below would then catch.
    GameSeconds(0.2);

    ASSERT_EQ(outcome.reports.size(), 1u);
    EXPECT_EQ(outcome.reports[0].outcome, row.outcome);
    EXPECT_EQ(outcome.reports[0].code, row.code);
    EXPECT_EQ(outcome.reports[0].message, row.warning);
    EXPECT_EQ(outcome.handlerRuns, row.handlerRuns);
    EXPECT_EQ(listenerRuns, row.listenerRuns);
    EXPECT_FALSE(socket().InFlight("mini_game_buy_skill"));
    if (row.warning.empty()) {
        EXPECT_TRUE(warnings.empty());
    } else {
        EXPECT_EQ(warnings, std::vector<std::string>{row.warning});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetSocketEndTest,
    ::testing::Values(EndCase{"AnsweredWithCodeZero",
                              [](NetSocketTest& t, const std::string& pid) {
                                  static_cast<NetSocketEndTest&>(t).Reply(pid, "mini_game_buy_skill", R"({"coin":50})");
                              },
                              SendReport::Outcome::Answered, 0, 1, 0, ""},
                      EndCase{"RefusedWithACode",
                              [](NetSocketTest& t, const std::string& pid) {
                                  // The msg value is a key into the dictionary filled in SetUp and
                                  // comes out as the warning text. The request counts as answered,
                                  // with code 7 in its report, but its handler does not run.
                                  static_cast<NetSocketEndTest&>(t).Reply(pid, "mini_game_buy_skill",
                                                                          R"({"msg":"refused_key"})", "7");
                              },
                              SendReport::Outcome::Answered, 7, 0, 0, "Not enough gold"},
                      EndCase{"ReplyThatIsNotJson",
                              [](NetSocketTest& t, const std::string& pid) {
                                  static_cast<NetSocketEndTest&>(t).Reply(pid, "mini_game_buy_skill", "{\"coin\":");
                              },
                              SendReport::Outcome::Unparseable, 0, 0, 0, ""},
                      EndCase{"ReplyOfAScalarDocument",
                              [](NetSocketTest& t, const std::string& pid) {
                                  // A bare number is valid JSON but not an object, and it ends the
                                  // request the same way as broken text.
                                  static_cast<NetSocketEndTest&>(t).Reply(pid, "mini_game_buy_skill", "123");
                              },
                              SendReport::Outcome::Unparseable, 0, 0, 0, ""},
                      EndCase{"ReplyCarryingAnotherMethod",
                              [](NetSocketTest& t, const std::string& pid) {
                                  // The Pid matches the pending request but the method does not:
                                  // the request ends as unparseable, while the message itself
                                  // still reaches the listener of the method it names, hence the
                                  // single listener run.
                                  static_cast<NetSocketEndTest&>(t).Reply(pid, "other_method", "{}");
                              },
                              SendReport::Outcome::Unparseable, 0, 0, 1, ""},
                      EndCase{"NoReplyWithinFifteenSeconds",
                              [](NetSocketTest& t, const std::string&) {
                                  // 15.2 s is 912 frames, twelve past the 900 that make up fifteen
                                  // seconds, so rounding in the summed clock cannot leave the
                                  // time-out just short.
                                  static_cast<NetSocketEndTest&>(t).GameSeconds(15.2);
                              },
                              SendReport::Outcome::TimedOut, 0, 0, 0, ""},
                      EndCase{"ConnectionClosedInFlight",
                              [](NetSocketTest& t, const std::string&) { static_cast<NetSocketEndTest&>(t).Drop(); },
                              SendReport::Outcome::TimedOut, 0, 0, 0, ""}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(NetSocketTest, RequestsThatAreNotSentSaySoInsideSend)
{
    Outcome beforeConnect;
    // No frame runs between the send and the check, so the report must have come from within the
    // call.
    Send("login", beforeConnect);
    ASSERT_EQ(beforeConnect.reports.size(), 1u);
    EXPECT_EQ(beforeConnect.reports[0].why, SendReport::Why::NoConnection);

    // This only starts the try; the fake link stays in its connecting state until Open, and a
    // request made in between is refused just as it is without a zone.
    socket().setURLtoConnect(Network::Encrypt({"127.0.0.1"}).front(), 7000, false, "", "", true);
    Outcome connecting;
    Send("login", connecting);
    EXPECT_EQ(connecting.reports.at(0).why, SendReport::Why::NoConnection);
    Open();

    Outcome first, inFlight;
    Send("login", first);
    Send("login", inFlight);
    EXPECT_TRUE(first.reports.empty());
    ASSERT_EQ(inFlight.reports.size(), 1u);
    EXPECT_EQ(inFlight.reports[0].outcome, SendReport::Outcome::NotSent);
    EXPECT_EQ(inFlight.reports[0].why, SendReport::Why::InFlight);
    EXPECT_EQ(journal->sent.size(), 1u);

    // With the cooldown in force, the same method and variant right after an answer is refused.
    Outcome cooled, tooSoon;
    Send("minigame_yurb_property", cooled, 0);
    Reply(LastPid(), "minigame_yurb_property", "{}");
    // Waiting for the report matters: while the first request is still pending, the repeat would
    // be refused as in flight and the cooldown would go untested.
    ASSERT_TRUE(FramesUntil([&] { return !cooled.reports.empty(); }));
    Send("minigame_yurb_property", tooSoon, 0);
    ASSERT_EQ(tooSoon.reports.size(), 1u);
    EXPECT_EQ(tooSoon.reports[0].why, SendReport::Why::Cooldown);
}

TEST_F(NetSocketTest, ALateReplyAfterATimedOutReportReachesOnlyTheListeners)
{
    ConnectZone();
    int listenerRuns = 0;
    socket().registerHandler("login",
                             std::make_shared<const NetSocket::Handler>([&](const MsgData&) { ++listenerRuns; }));
    Outcome reported;
    Send("login", reported);
    const std::string pid = LastPid();
    // The time-out gives the report, which closes the request for its sender. The reply that
    // follows may therefore run the listeners but neither the handler nor a second report.
    GameSeconds(15.2);
    ASSERT_EQ(reported.reports.size(), 1u);
    EXPECT_EQ(reported.reports[0].outcome, SendReport::Outcome::TimedOut);

    LogCapture log;
    Reply(pid, "login", R"({"uid":"u"})");
    ASSERT_TRUE(FramesUntil([&] { return listenerRuns == 1; }));
    EXPECT_EQ(reported.reports.size(), 1u);
    EXPECT_EQ(reported.handlerRuns, 0);
    EXPECT_TRUE(log.Contains("late reply")) << log.Dump();
    // A login message sets the flag whatever became of the request.
    EXPECT_TRUE(Global::loginSuccess);
}

TEST_F(NetSocketTest, WithoutAReportALateReplyStillRunsTheHandler)
{
    ConnectZone();
    int handlerRuns = 0;
    // No report callback is passed, so the sender is never told of the time-out; its handler stays
    // bound to the id and can still be run by a late reply.
    socket().send("minigame_yurb_pass_level", nullptr, [&](const MsgData&) { ++handlerRuns; });
    const std::string pid = LastPid();
    GameSeconds(15.2);
    // The time-out frees the method for new requests even though the old handler is still waiting.
    EXPECT_FALSE(socket().InFlight("minigame_yurb_pass_level"));
    Reply(pid, "minigame_yurb_pass_level", "{}");
    ASSERT_TRUE(FramesUntil([&] { return handlerRuns == 1; }));
    // A second reply of that id finds nothing pending.
    Reply(pid, "minigame_yurb_pass_level", "{}");
    // There is no condition to wait for when nothing should happen, so a fixed run of frames gives
    // the worker's parse time to come back.
    GameSeconds(0.2);
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(NetSocketTest, ARequestForgottenByAReconnectNoLongerFreesItsMethodLater)
{
    ConnectZone();
    Outcome old;
    Send("login", old);
    GameSeconds(1.0);
    // The drop ends the pending request at once, without a frame, and also has to cancel its
    // time-out.
    Drop();
    ASSERT_EQ(old.reports.size(), 1u);
    EXPECT_EQ(old.reports[0].outcome, SendReport::Outcome::TimedOut);
    Open();

    // The re-sent login goes through at once; the old one's time-out, due at 15 s, is gone.
    GameSeconds(1.0);
    Outcome resent;
    Send("login", resent);
    EXPECT_TRUE(resent.reports.empty());
    // Now 15.5 s after the old send but 13.5 s after the new one. A leftover time-out of the old
    // request would have freed the method by now; two more seconds bring the new request to its
    // own limit.
    GameSeconds(13.5);
    EXPECT_TRUE(socket().InFlight("login"));
    EXPECT_TRUE(resent.reports.empty());
    GameSeconds(2.0);
    ASSERT_EQ(resent.reports.size(), 1u);
    EXPECT_EQ(resent.reports[0].outcome, SendReport::Outcome::TimedOut);
    EXPECT_EQ(old.reports.size(), 1u);
}

TEST_F(NetSocketTest, PushesReachEveryListenerInRegistrationOrder)
{
    ConnectZone();
    std::vector<std::string> heard;
    const auto first = std::make_shared<const NetSocket::Handler>(
        [&](const MsgData& data) { heard.push_back("first " + data.receiveData->ToString(Formatting::None)); });
    const auto second = std::make_shared<const NetSocket::Handler>([&](const MsgData&) { heard.push_back("second"); });
    EXPECT_TRUE(socket().registerHandler("get_coin", first, "wallet"));
    EXPECT_TRUE(socket().registerHandler("get_coin", second));
    // The same handler object is refused a second time for one method, even though the group name
    // is left out here.
    EXPECT_FALSE(socket().registerHandler("get_coin", first));

    // An empty Pid belongs to no request, so the message is handled as a push.
    Reply("", "get_coin", R"({"coin":5})");
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == 2; }));
    // The listeners get the params object with the method and the numeric code appended after its
    // own keys.
    EXPECT_EQ(heard[0], R"(first {"coin":5,"method":"get_coin","code":0})");
    EXPECT_EQ(heard[1], "second");

    // A refusal code reaches the listeners too, with its warning.
    heard.clear();
    Reply("", "get_coin", R"({"msg":"refused_key"})", "-1");
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(warnings, std::vector<std::string>{"Not enough gold"});

    heard.clear();
    // Removing the group takes out only the handler registered under that name; a group that was
    // never used is accepted without effect.
    socket().removeGroupHandler("wallet");
    socket().removeGroupHandler("never recorded");
    Reply("", "get_coin", "{}");
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0], "second");

    // A test push is dropped on arrival.
    Reply("", "w_push_fight_test", "{}");
    GameSeconds(0.1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(NetSocketTest, TheRotationTriesEachAddressAndTheTenthCloseGivesUp)
{
    int errors = 0;
    socket().on(NetSocket::EVENT_SOCKET_ERROR, nullptr,
                runtime::utils::Callback::Typed<>("count", this, [&errors] { ++errors; }));
    // One enciphered text holds the whole list, with the addresses separated by semicolons.
    socket().setURLtoConnect(Network::Encrypt({"10.0.0.1;10.0.0.2;10.0.0.3"}).front(), 7000, false, "", "", true);
    for (int close = 1; close <= 9; ++close) {
        Drop();
        EXPECT_EQ(errors, 0) << close;
    }
    // The first try plus one reconnect for each of the nine closes; no frames run here, so each
    // reconnect starts inside the close itself.
    ASSERT_EQ(journal->connects.size(), 10u);
    // Every address in turn, from a random start.
    for (std::size_t i = 3; i < journal->connects.size(); ++i)
        EXPECT_EQ(journal->connects[i], journal->connects[i - 3]);
    // The first three tries differ from one another, and the loop above shows the sequence
    // repeating with a period of three, so together they prove that no address is skipped.
    EXPECT_NE(journal->connects[0], journal->connects[1]);
    EXPECT_NE(journal->connects[1], journal->connects[2]);
    EXPECT_NE(journal->connects[0], journal->connects[2]);

    // The tenth close raises the error event, closes the link as NetDie and starts no further try,
    // so the count of connects stays at ten.
    Drop();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(journal->connects.size(), 10u);
    EXPECT_EQ(journal->closes.back(), DisType::NetDie);
}

TEST_F(NetSocketTest, AListThatDoesNotDecipherFailsItsTryAndTheReconnectsGoOn)
{
    LogCapture log;
    socket().setURLtoConnect("not-base64!", 7000, false, "", "", true);
    EXPECT_TRUE(log.Contains("does not decipher")) << log.Dump();
    ASSERT_EQ(journal->connects, std::vector<std::string>{"undecipherable"});
    // A list that cannot be read counts like a failed connection: the close is counted and a
    // second try follows.
    Drop();
    EXPECT_EQ(journal->connects.size(), 2u);
    EXPECT_EQ(socket().closeTimes, 1);
}

}  // namespace
