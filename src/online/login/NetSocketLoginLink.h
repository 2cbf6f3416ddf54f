#pragma once

#include <functional>
#include <memory>
#include <string>

#include "online/login/ILoginLink.h"
#include "online/net/ReconnectBackoff.h"
#include "record/Caller.h"

// The login flow's link over the request layer (NetSocket) and the network manager. It also
// gives the request layer its reconnect back-off: each reconnect waits 1 s, then ×1.6 with
// jitter up to 30 s, on the game clock, and starts again from 1 s once the connection opens.
// One per run; main thread only.
class NetSocketLoginLink : public Caller, public ILoginLink {
public:
    static std::shared_ptr<NetSocketLoginLink> Create();
    ~NetSocketLoginLink() override;
    std::string ClassName() const override { return "NetSocketLoginLink"; }

    void SendMessage(std::string_view cmd, const GameCore::Message::IMessageRaw& msg) override;
    void SendRequest(std::string_view method, const DataRef& params, Reply onReply) override;
    void SetOpenedListener(std::function<void()> listener) override { opened = std::move(listener); }
    void SetGaveUpListener(std::function<void()> listener) override { gaveUp = std::move(listener); }
    void Reconnect() override;
    void ListenPush(std::string_view method, Reply onPush) override;
    void RefuseConnections() override;
    void CheckServerTime(double serverTimeMs) override;

    // Connects to the zone's record (Part of the loading window's start): [1] = [address, port],
    // [12] and [13] the address lists; false when the zone table has no record for zoneId. The
    // first opening hands over to onFirstOpening, which takes over the listening.
    bool ConnectToZone(const std::string& zoneId, std::function<void()> onFirstOpening);

private:
    NetSocketLoginLink() = default;
    void OnOpened();
    void Delay(std::function<void()> tryAgain);

    std::function<void()> opened;
    std::function<void()> gaveUp;
    std::function<void()> lastConnect;
    ReconnectBackoff backoff;
};
