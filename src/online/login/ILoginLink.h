#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "record/DataRef.h"

struct MsgData;
namespace GameCore::Message {
class IMessageRaw;
}

// What the login flow needs of the request layer and the configuration registry: the binary
// messages and JSON requests on the game connection, its openings, the server's pushes, the
// server clock. The request layer's adapter implements it; tests record. Main thread only.
class ILoginLink {
public:
    using Reply = std::function<void(const MsgData&)>;

    virtual ~ILoginLink() = default;

    // The binary message as command cmd on the game connection.
    virtual void SendMessage(std::string_view cmd, const GameCore::Message::IMessageRaw& msg) = 0;
    // One JSON request; onReply runs for an accepted reply (the layer shows a refusal itself).
    virtual void SendRequest(std::string_view method, const DataRef& params, Reply onReply) = 0;
    // The one lasting listener of every opening of the connection (a second call replaces it).
    virtual void SetOpenedListener(std::function<void()> listener) = 0;
    // The one lasting listener of the connection's giving up its reconnects; retry starts again.
    virtual void SetGaveUpListener(std::function<void()> listener) = 0;
    virtual void Reconnect() = 0;
    virtual void ListenPush(std::string_view method, Reply onPush) = 0;
    // Every later connect and reconnect is refused.
    virtual void RefuseConnections() = 0;
    // The server clock from the login's server time (ms); values of 0 and below leave it.
    virtual void CheckServerTime(double serverTimeMs) = 0;
};
