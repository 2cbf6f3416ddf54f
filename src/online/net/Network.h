#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/net/DisType.h"
#include "online/net/IMessageRaw.h"
#include "online/net/Messages.h"

enum class ConnectState { New = 0, none = 1, connecting = 2, connected = 3 };

// One connection record per address (enciphered text) and port.
struct ConnectServer {
    static constexpr double checkHeartbeatTime = 10000.0;

    std::string ip;
    std::int32_t port = 0;
    ConnectState connectState = ConnectState::New;
    std::string socketKey;
    std::function<void()> callback;
    std::function<void(const std::string&)> onopen;
    std::function<void(const GameCore::Message::S2C_Common&)> onmessage;
    std::function<void(const std::string&)> onclose;
    std::function<void(const std::string&)> onerror;
    // Server clock (ms) of the last heartbeat, or of the connection's opening.
    double lastReqTime = 0;
    // The receive idle limit is on for this record's current connection.
    bool idleLimitOn = false;
};

struct MessageHandle {
    using Func = std::function<void(const GameCore::Message::IMessageRaw&, const std::string& ip, std::int32_t port)>;
    Func func;
    std::int32_t pro = 0;
    std::string proto;
};

// The connection registry and message dispatcher the game talks to. Main thread only.
class Network {
public:
    // After login a connection that hears nothing this long is dropped (heartbeat replies every 10 s).
    static constexpr std::int32_t kReceiveIdleLimitMs = 35000;
    // The limit and the heartbeat's period in use (tests shorten them; the game keeps the figures).
    static inline std::int32_t receiveIdleLimitMs = kReceiveIdleLimitMs;
    static inline double heartbeatIntervalMs = ConnectServer::checkHeartbeatTime;

    static Network& Instance();
    // Drops the registry and the manager (tests, shutdown).
    static void DestroyInstance();

    static std::string getSocketKey(const std::string& ip, std::int32_t port);

    ConnectServer& GetConnect(const std::string& ip, std::int32_t port);
    // The first handler of an id stays; a later one is ignored.
    void RegisterMsgHandle(std::int32_t pro, std::string_view proto, MessageHandle::Func func);

    void ConnectTo(const std::string& ip, std::int32_t port, std::function<void()> callback, bool gameServer);
    bool IsConnected(const std::string& ip, std::int32_t port);
    bool IsConnecting(const std::string& ip, std::int32_t port);
    void SendMessage(const std::string& socketKey, std::string_view cmd, const GameCore::Message::IMessageRaw& msg,
                     bool checkUseLocal);
    void SendMessageEx(const std::string& socketKey, std::string_view cmd, const GameCore::Message::IMessageRaw& msg,
                       bool checkUseLocal)
    {
        SendMessage(socketKey, cmd, msg, checkUseLocal);
    }
    void SendServerMessage(const std::string& key, std::string_view msgName, const GameCore::Message::IMessageRaw& msg,
                           bool checkUseLocal);
    void Disconnect(const std::string& ip, std::int32_t port, DisType disType);
    void onmessage(const GameCore::Message::S2C_Common& data, const std::string& ip, std::int32_t port);

    // Once a frame: the heartbeat of every connected record once logged in.
    void OnUpdate();

    void OnConnected(const std::string& ip, std::int32_t port);
    void OnDisconnect(const std::string& ip, std::int32_t port, DisType disType, const std::string& errorString);
    void OnReceivedMessage(const std::string& ip, std::int32_t port, std::int32_t op, std::span<const std::uint8_t> msg)
    {
        _OnReceivedMessage(ip, port, op, msg);
    }
    void _OnReceivedMessage(const std::string& ip, std::int32_t port, std::int32_t op,
                            std::span<const std::uint8_t> msg);

    // Each text's UTF-8 bytes enciphered with the address keys, as Base64.
    static std::vector<std::string> Encrypt(const std::vector<std::string>& temp);
    // Throws when src is not Base64 or does not decipher; src itself when a key text is empty.
    static std::string Decrypt(std::string_view src);
    // 10 to 14 entries drawn without repetition (all of a shorter list), in the order drawn.
    static std::vector<std::string> ramdomTemp(const std::vector<std::string>& src);

    const std::map<std::string, ConnectServer, std::less<>>& Records() const { return serverList; }

private:
    Network();
    void OnRspHeart(const GameCore::Message::S2C_SystemTime& message);

    static inline std::unique_ptr<Network> _instance;

    std::map<std::int32_t, MessageHandle> msgHandles;
    std::map<std::string, ConnectServer, std::less<>> serverList;
};
