/*
 * Tests the connection registry against a loopback peer, and on their own its address ciphering,
 * its random selection and the reconnect delays. Connections are looked up by enciphered address
 * and port, and each record carries the callbacks that the tests collect as text in events. What
 * the network side delivers is handled only when Frames pumps the action queue, the manager and
 * the registry, so the order of events can be checked exactly. Heartbeats follow a server clock
 * moved by hand, and the random parts run from fixed seeds.
 */
#include "online/net/Network.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "LoopbackPeer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/URLTool.h"
#include "online/net/MainThreadActionQueue.h"
#include "online/net/NetworkManager.h"
#include "online/net/ReconnectBackoff.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "services/Global.h"
#include "support/LogCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A server clock the test moves by hand.
class FakeServerClock : public zr::cfg::ServerConfigSource {
public:
    DataRef GetConfig(std::string_view) const override { return {}; }
    double getServerTimer() const override { return now; }
    DataRef getZone(std::string_view) const override { return {}; }
    DataRef Parse(std::string_view) const override { return {}; }
    // In milliseconds: the heartbeat test steps ten seconds as 10000.
    double now = 1'000'000.0;
};

// The registry against a loopback peer; the test thread plays the main thread's frames.
class NetworkTest : public ::testing::Test {
protected:
    NetworkTest()
    {
        engine::Log::InstallAsDebugerSink();
        URLTool::s1 = "0123456789abcdef";
        URLTool::s2 = "fedcba9876543210";
        zr::cfg::ServerConfigSource::SetCurrent(clock);
        Global::loginSuccess = false;
        MainThreadActionQueue::Clear();
        // The keys above must be set before this call, since the address is enciphered with them;
        // the registry is then asked with this enciphered text and not with the plain address.
        ip = Network::Encrypt({"127.0.0.1"}).front();
        key = Network::getSocketKey(ip, peer.port());
    }
    ~NetworkTest() override
    {
        Network::DestroyInstance();
        MainThreadActionQueue::Clear();
        zr::cfg::ServerConfigSource::SetCurrent(nullptr);
        Global::loginSuccess = false;
        URLTool::s1.clear();
        URLTool::s2.clear();
    }

    // Runs frames until the condition holds, for at most 5 s.
    bool Frames(const std::function<bool()>& done)
    {
        // The condition is checked after the frame's work, so at least one full frame runs even
        // when it already holds. RunFrames relies on this by passing a condition that is true from
        // the start.
        for (int i = 0; i < 5000; ++i) {
            MainThreadActionQueue::Process();
            NetworkManager::GetInstance().Update();
            Network::Instance().OnUpdate();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frames([] { return true; }), std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    ConnectServer& Record() { return Network::Instance().GetConnect(ip, peer.port()); }

    void Connect()
    {
        ConnectServer& record = Record();
        // The callbacks go onto the record before ConnectTo, so the opening itself is heard as the
        // first event.
        record.onopen = [this](const std::string& text) { events.push_back("open " + text); };
        record.onclose = [this](const std::string& text) { events.push_back("close " + text); };
        record.onerror = [this](const std::string& text) { events.push_back("error " + text); };
        Network::Instance().ConnectTo(ip, peer.port(), nullptr, true);
        peer.Accept();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(Frames([this] { return Network::Instance().IsConnected(ip, peer.port()); }));
    }

    std::shared_ptr<FakeServerClock> clock = std::make_shared<FakeServerClock>();
    LoopbackPeer peer;
    std::string ip;
    std::string key;
    std::vector<std::string> events;
    LogCapture log;
};

TEST_F(NetworkTest, FramesBeforeAnEndAreDispatchedBeforeTheCloseIsHeard)
{
    Connect();
    EXPECT_EQ(events, std::vector<std::string>{"open Network.OnConnected." + ip + ":" + std::to_string(peer.port())});
    Network::Instance().RegisterMsgHandle(
        5001, "S2C_Error", [this](const GameCore::Message::IMessageRaw& message, const std::string&, std::int32_t) {
            events.push_back("reason " +
                             dynamic_cast<const GameCore::Message::S2C_Error&>(message).Reason.value_or("none"));
        });

    // A known frame, one without handler, one too short for its field, one with no body.
    Bytes stream = ServerFrame(5001, {0, 0, 0, 2, 'n', 'o'});
    for (const Bytes& frame : {ServerFrame(5010, {}), ServerFrame(5001, {0}), ServerFrame(5001, {})}) {
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // Four frames go out as one block with the close right behind them, so the reader has to split
    // the block and deliver its frames before reporting the end.
    peer.Send(stream);
    peer.CloseConnection();
    // Four events are the opening, two reasons and the close. The frame without a handler and the
    // short one leave only log entries, and neither stops the frames after it.
    ASSERT_TRUE(Frames([this] { return events.size() == 4; })) << log.Dump() << testing::PrintToString(events);

    EXPECT_EQ(events[1], "reason no");
    // An empty body still decodes, with Reason unset, and the handler turns that into "none".
    EXPECT_EQ(events[2], "reason none");
    EXPECT_TRUE(events[3].starts_with("close ConnException:")) << events[3];
    EXPECT_EQ(Record().connectState, ConnectState::none);
    EXPECT_TRUE(log.Contains("this.OnReceivedMessage.Can not find process handle by key:5010"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "decode error."));
}

TEST_F(NetworkTest, AHeartbeatReplySetsTheServerClock)
{
    // The time is static and could be left over from another test, which would satisfy the wait
    // below before the reply arrives.
    zr::cfg::ConfigServer::ClearForTest();
    Connect();
    // Time 1700000000 s, big-endian.
    peer.Send(ServerFrame(5006, {0x65, 0x53, 0xF1, 0x00}));
    ASSERT_TRUE(Frames([] { return zr::cfg::ConfigServer::serverNow > 0.0; })) << log.Dump();
    // The wire carries seconds and the clock keeps milliseconds, hence the factor of 1000.
    EXPECT_DOUBLE_EQ(zr::cfg::ConfigServer::serverNow, 1700000000000.0);
    zr::cfg::ConfigServer::ClearForTest();
}

TEST_F(NetworkTest, ClosingAtTheCallersRequestReachesTheListenerByReason)
{
    struct Case {
        DisType why;
        std::vector<std::string> heard;
    };
    for (const Case& c :
         {Case{DisType::ClearNet, {}}, Case{DisType::NetDie, {"error NetDie:Initiative Disconnect._0"}}}) {
        events.clear();
        Connect();
        events.clear();
        Network::Instance().Disconnect(ip, peer.port(), c.why);
        // The record is reset inside Disconnect, before any frame runs.
        EXPECT_EQ(Record().connectState, ConnectState::none);
        // The frames give late notices time to arrive: ClearNet must stay silent, and NetDie must
        // be heard once, as an error and not as a close.
        RunFrames(20);
        EXPECT_EQ(events, c.heard) << EnumName(c.why);
        peer.CloseConnection();
    }
}

TEST_F(NetworkTest, HeartbeatWaitsForLoginThenGoesEveryTenSecondsOfServerClock)
{
    Connect();
    const auto sent = [this] { return peer.Read(12); };
    // A header with no body: the second little-endian word is the frame length, 12, and the third
    // is the message id, 0x3E81 or 16001.
    const Bytes heartbeat{0x76, 0, 0, 0, 0x0C, 0, 0, 0, 0x81, 0x3E, 0, 0};

    clock->now += 20000;
    RunFrames(20);  // not logged in: nothing goes
    Global::loginSuccess = true;
    Frames([] { return true; });
    EXPECT_EQ(sent(), heartbeat);

    // One millisecond short of the interval nothing may go out; the next step completes exactly
    // 10000 and makes the heartbeat due.
    clock->now += 9999;
    Network::Instance().OnUpdate();
    clock->now += 1;
    Network::Instance().OnUpdate();
    // Exactly one more frame: a second one would be read here instead of the peer's close.
    EXPECT_EQ(sent(), heartbeat);
    Network::Instance().Disconnect(ip, peer.port(), DisType::ClearNet);
    Bytes rest(1);
    std::error_code ended;
    // The comma expression reads first and then yields the error code, and its parentheses keep
    // the macro from splitting it into more arguments. End of stream means that no byte followed
    // the second heartbeat.
    EXPECT_EQ(asio::error::eof, (asio::read(*peer.Socket(), asio::buffer(rest), ended), ended));
}

TEST_F(NetworkTest, ConnectingTwiceStartsNothingAndAnUndecipherableAddressFails)
{
    Network::Instance().ConnectTo(ip, peer.port(), nullptr, false);
    // No frame has run since the first call, so the record is still connecting and the repeat only
    // logs a warning.
    Network::Instance().ConnectTo(ip, peer.port(), nullptr, false);
    EXPECT_TRUE(log.Contains("this.ConnectTo:warning,this is connecting"));
    peer.Accept();

    ConnectServer& bad = Network::Instance().GetConnect("not Base64!", 1);
    // The failure arrives through the record's close callback during a later frame, not as an
    // exception out of ConnectTo.
    bad.onclose = [this](const std::string& text) { events.push_back(text); };
    Network::Instance().ConnectTo("not Base64!", 1, nullptr, false);
    ASSERT_TRUE(Frames([this] { return !events.empty(); }));
    EXPECT_TRUE(events[0].starts_with("Exception:")) << events[0];
    EXPECT_TRUE(events[0].ends_with("_1")) << events[0];
}

TEST_F(NetworkTest, SendingWithoutRecordOrWithAnUnknownClassIsLoggedAndDropped)
{
    Network::Instance().SendMessage("nowhere.1", "C2S_Common", GameCore::Message::C2S_Common{}, false);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "failed to find sever:nowhere.1"));
    // The class name is not registered and gives key 0, which is refused with a message of its
    // own.
    Network::Instance().SendServerMessage("nowhere.1", "C2S_Nothing", GameCore::Message::C2S_Common{}, false);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "this.SendMessage.Invalid key-0"));
}

TEST_F(NetworkTest, AddressTextsDecipherOnlyFromBase64)
{
    EXPECT_EQ(Network::Decrypt(ip), "127.0.0.1");
    EXPECT_NE(ip, Network::Encrypt({"127.0.0.2"}).front());
    EXPECT_ANY_THROW(Network::Decrypt("not Base64!"));
    // A valid Base64 text that is no cipher text of these keys.
    EXPECT_ANY_THROW(Network::Decrypt("YWJj"));
    URLTool::s2.clear();
    // With one key cleared, the text comes back unchanged, but it must still be valid Base64.
    EXPECT_EQ(Network::Decrypt("YWJj"), "YWJj");
    EXPECT_ANY_THROW(Network::Decrypt("not Base64!"));
}

TEST_F(NetworkTest, RandomSelectionTakesTenToFourteenDistinctEntries)
{
    engine::Random::InitState(7);
    const std::vector<std::string> three{"a", "b", "c"};
    // Three entries are fewer than the minimum of ten, so all are taken; sorting removes the
    // random order before the comparison.
    std::vector<std::string> all = Network::ramdomTemp(three);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, three);

    std::vector<std::string> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back(std::to_string(i));
    std::set<std::size_t> sizes;
    for (int round = 0; round < 200; ++round) {
        const std::vector<std::string> taken = Network::ramdomTemp(twenty);
        EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()).size(), taken.size());
        sizes.insert(taken.size());
    }
    // Over 200 rounds each of the five sizes should turn up, and the fixed seed makes the outcome
    // repeatable.
    EXPECT_EQ(sizes, (std::set<std::size_t>{10, 11, 12, 13, 14}));
}

TEST(ReconnectBackoffTest, GrowsWithJitterUpToTheCapAndTheTenthTryGivesUp)
{
    engine::Random::InitState(3);
    ReconnectBackoff backoff;
    double nominal = ReconnectBackoff::kFirstDelayMs;
    for (int attempt = 1; attempt <= 9; ++attempt) {
        const std::optional<double> delay = backoff.NextDelay();
        ASSERT_TRUE(delay) << attempt;
        // The jitter is 20 percent either way and the cap applies after it: a nominal 1000 ms
        // allows 800 to 1200. The nominal value itself grows without jitter, so one attempt's
        // random part does not carry into the next bounds.
        EXPECT_GE(*delay, std::min(nominal * 0.8, ReconnectBackoff::kMaxDelayMs)) << attempt;
        EXPECT_LE(*delay, std::min(nominal * 1.2, ReconnectBackoff::kMaxDelayMs)) << attempt;
        nominal *= ReconnectBackoff::kFactor;
    }
    EXPECT_FALSE(backoff.NextDelay());
    // Giving up lasts: further calls return no delay until Reset starts again from the first step.
    EXPECT_FALSE(backoff.NextDelay());
    backoff.Reset();
    EXPECT_LE(*backoff.NextDelay(), 1200.0);
}

}  // namespace
