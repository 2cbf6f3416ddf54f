/*
 * Drives the request layer end to end over a TCP connection to a peer on the same machine. SetUp
 * routes incoming envelopes through Network to its onmessage; the test then sends through
 * NetSocket, reads the raw frame at the peer, answers it and waits for the report. Answers and
 * closes show up only while frames run, because FramesUntil is what pumps the main-thread queue
 * and the network manager. Accepts and reads on the peer sit between those pumps, on the test
 * thread.
 */
#include "online/net/NetSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackPeer.h"
#include "online/RuntimeEngineFixture.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/URLTool.h"
#include "online/net/MainThreadActionQueue.h"
#include "online/net/Network.h"
#include "online/net/NetworkManager.h"
#include "online/net/ThreadManager.h"
#include "online/net/protobuf.h"
#include "record/LogicData.h"
#include "runtime/YBMsg.h"
#include "support/LogCapture.h"

using GameCore::Message::C2S_Common;
using GameCore::Message::S2C_Common;
using zr::net::NetSocket;
using zr::net::SendReport;

namespace {

// The request layer over the network manager's real connection to a loopback peer.
class NetSocketLoopbackTest : public RuntimeEngineFixture {
protected:
    void SetUp() override
    {
        RuntimeEngineFixture::SetUp();
        GameUpdate::ThreadManager::ResetForTest();
        GameUpdate::ThreadManager::Instance();
        MainThreadActionQueue::Clear();
        YBMsg::Reset();
        URLTool::s1 = "0123456789abcdef";
        URLTool::s2 = "fedcba9876543210";
        NetSocket::ResetForTest();
        // As the login flow does: the JSON envelope goes to the connection's request layer.
        Network::Instance().RegisterMsgHandle(
            S2C_Common::kId, S2C_Common::kName,
            [](const GameCore::Message::IMessageRaw& message, const std::string& ip, std::int32_t port) {
                Network::Instance().onmessage(dynamic_cast<const S2C_Common&>(message), ip, port);
            });
    }
    void TearDown() override
    {
        // The request layer is reset while the Network instance still exists, and the queue is
        // cleared after both, so that actions posted on the way down do not run in a later test.
        NetSocket::ResetForTest();
        Network::DestroyInstance();
        MainThreadActionQueue::Clear();
        URLTool::s1.clear();
        URLTool::s2.clear();
        RuntimeEngineFixture::TearDown();
    }

    bool FramesUntil(const std::function<bool()>& done)
    {
        // Each round sleeps 1 ms, so the wait lasts at least 3 s before it gives up; the check
        // after the loop still counts the last frame.
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            MainThreadActionQueue::Process();
            NetworkManager::GetInstance().Update();
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The next client frame's body, read from the peer.
    std::unique_ptr<GameCore::Message::IMessageRaw> ReadClientFrame()
    {
        // The 12-byte header holds little-endian words: the one at offset 4 is the length of the
        // whole frame, header included, and the one at offset 8 is the message id. A length of 20
        // thus leaves 8 body bytes to read.
        const std::vector<std::uint8_t> head = peer.Read(12);
        const auto word = [&](int at) {
            return static_cast<std::uint32_t>(head[at] | head[at + 1] << 8 | head[at + 2] << 16 | head[at + 3] << 24);
        };
        const std::vector<std::uint8_t> body = peer.Read(word(4) - 12);
        return protobuf::decode(static_cast<std::int32_t>(word(8)), body);
    }

    LoopbackPeer peer;
};

TEST_F(NetSocketLoopbackTest, ARequestGoesOutAsAFrameAndItsAnswerComesBack)
{
    NetSocket& socket = NetSocket::instance();
    socket.setURLtoConnect(Network::Encrypt({"127.0.0.1"}).front(), peer.port(), false, "", "", true);
    peer.Accept();
    ASSERT_TRUE(FramesUntil([&] { return socket.isConnected(); }));

    std::vector<SendReport> reports;
    std::string seen;
    socket.send(
        "minigame_yurb_property", zr::cfg::ConfigServer::Parse(R"({"key":"k","value":"v"})"),
        [&](const MsgData& data) { seen = data.receiveData->GetString("ok").value_or(""); }, std::nullopt, -1,
        [&](const SendReport& report) { reports.push_back(report); });
    const auto request = ReadClientFrame();
    ASSERT_NE(request, nullptr);
    const auto& common = dynamic_cast<const C2S_Common&>(*request);
    EXPECT_EQ(common.Method, "minigame_yurb_property");

    S2C_Common answer;
    // The answer finds its request by Pid, and a differing method would end that request as
    // unparseable, so both are copied from the request.
    answer.Pid = common.Pid;
    answer.Method = common.Method;
    answer.Params = R"({"ok":"stored"})";
    answer.Code = "0";
    peer.Send(ServerFrame(S2C_Common::kId, protobuf::encode(answer)));
    ASSERT_TRUE(FramesUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports[0].outcome, SendReport::Outcome::Answered);
    EXPECT_EQ(seen, "stored");

    // The server goes away with a request in flight: it ends as timed out and reconnecting begins.
    reports.clear();
    socket.send("minigame_yurb_pass_level", nullptr, {}, std::nullopt, -1,
                [&](const SendReport& report) { reports.push_back(report); });
    // Reading the frame first proves that the request has left the client, so the close meets it
    // in flight.
    ReadClientFrame();
    peer.CloseConnection();
    ASSERT_TRUE(FramesUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports[0].outcome, SendReport::Outcome::TimedOut);
    EXPECT_GE(socket.closeTimes, 1);
    EXPECT_FALSE(socket.InFlight("minigame_yurb_pass_level"));
}

}  // namespace
