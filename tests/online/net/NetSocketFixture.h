#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/RuntimeEngineFixture.h"
#include "online/core/URLTool.h"
#include "online/net/NetSocket.h"
#include "online/net/Network.h"
#include "online/net/ThreadManager.h"
#include "record/LogicData.h"
#include "runtime/YBMsg.h"
#include "runtime/zr/utils/Tools.h"
#include "services/Global.h"

using GameCore::Message::C2S_Common;
using GameCore::Message::S2C_Common;
using zr::net::INetLink;
using zr::net::NetSocket;
using zr::net::SendReport;

// What the request layer did to its zone connection, and the hand that plays the server.
struct LinkJournal {
    std::vector<std::string> connects;
    std::vector<C2S_Common> sent;
    std::vector<DisType> closes;
    INetLink::Listener listener;
    bool connected = false;
    bool connecting = false;
};

class FakeLink : public INetLink {
public:
    explicit FakeLink(std::shared_ptr<LinkJournal> journal) : mJournal(std::move(journal)) {}
    void Connect(const std::string& ip, std::int32_t, Listener listener) override
    {
        // As the connection does: an address that does not decipher fails the try.
        try {
            mJournal->connects.push_back(Network::Decrypt(ip));
        } catch (const std::exception&) {
            mJournal->connects.push_back("undecipherable");
        }
        mJournal->listener = std::move(listener);
        mJournal->connecting = true;
    }
    void Send(const C2S_Common& message) override { mJournal->sent.push_back(message); }
    void Close(DisType disType) override
    {
        mJournal->closes.push_back(disType);
        mJournal->connected = mJournal->connecting = false;
    }
    bool Connected() const override { return mJournal->connected; }
    bool Connecting() const override { return mJournal->connecting; }

private:
    std::shared_ptr<LinkJournal> mJournal;
};

// Every report a request gave, and what its handler saw.
struct Outcome {
    std::vector<SendReport> reports;
    int handlerRuns = 0;
    std::string handlerSaw;
};

// The request layer over a fake connection in a headless engine: frames advance the game clock
// 1/60 s each, the reply parse runs on the real worker pool.
class NetSocketTest : public RuntimeEngineFixture {
protected:
    void SetUp() override
    {
        RuntimeEngineFixture::SetUp();
        GameUpdate::ThreadManager::ResetForTest();
        GameUpdate::ThreadManager::Instance();
        YBMsg::Reset();
        Global::loginSuccess = false;
        URLTool::s1 = "0123456789abcdef";
        URLTool::s2 = "fedcba9876543210";
        zr::utils::Tools::sMsgDic["refused_key"] = "Not enough gold";
        zr::net::NetPackage::ResetIdsForTest();
        NetSocket::ResetForTest([journal = journal] { return std::make_unique<FakeLink>(journal); });
        NetSocket::showWarning = [this](const std::string& text) { warnings.push_back(text); };
    }
    void TearDown() override
    {
        NetSocket::ResetForTest();
        NetSocket::showWarning = nullptr;
        zr::utils::Tools::sMsgDic.clear();
        URLTool::s1.clear();
        URLTool::s2.clear();
        Global::loginSuccess = false;
        RuntimeEngineFixture::TearDown();
    }

    NetSocket& socket() { return NetSocket::instance(); }

    // Connects to a zone of the given addresses and opens the connection.
    void ConnectZone(const std::string& addresses = "127.0.0.1")
    {
        socket().setURLtoConnect(Network::Encrypt({addresses}).front(), 7000, false, "", "", true);
        Open();
    }
    void Open()
    {
        journal->connecting = false;
        journal->connected = true;
        journal->listener.onOpen();
    }
    void Drop()
    {
        journal->connected = journal->connecting = false;
        journal->listener.onClose("RecvError:peer closed");
    }
    void Reply(const std::string& pid, const std::string& method, const std::string& params,
               const std::string& code = "0")
    {
        S2C_Common message;
        message.Pid = pid;
        message.Method = method;
        message.Params = params;
        message.Code = code;
        journal->listener.onMessage(message);
    }

    // One frame as the game runs it: the request layer's pump, then the engine's frame.
    void Frame()
    {
        NetSocket::PumpAll();
        StepFrames(1);
    }
    // Frames until the condition holds (the parse finishes on a worker), at most 2 s of real time.
    bool FramesUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Frames of game time (1/60 s each) without waiting.
    void GameSeconds(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) Frame();
    }

    void Send(const std::string& method, Outcome& outcome, std::int32_t ex = -1, const std::string& json = "{}")
    {
        socket().send(
            method, LogicData::parse(json),
            [&outcome](const MsgData& data) {
                ++outcome.handlerRuns;
                outcome.handlerSaw = data.receiveData ? data.receiveData->ToString(Formatting::None) : "";
            },
            std::nullopt, ex, [&outcome](const SendReport& report) { outcome.reports.push_back(report); });
    }
    const std::string& LastPid() const { return *journal->sent.back().Pid; }

    std::shared_ptr<LinkJournal> journal = std::make_shared<LinkJournal>();
    std::vector<std::string> warnings;
};
