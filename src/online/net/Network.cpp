/*
 * Keeps one record per server endpoint, keyed by address and port, and moves it between none,
 * connecting and connected as the network manager is told to connect or disconnect and as
 * connection events come back. Outgoing messages are looked up by name for their id, encoded and
 * handed to the manager; incoming bytes are decoded by id and passed to the handler registered for
 * it. After login a per-frame update sends heartbeats on connected records, and their replies feed
 * the server clock. Helpers at the end encipher, decipher and randomly pick strings.
 */
#include "online/net/Network.h"
#include "online/core/OnlineLog.h"

#include <stdexcept>

#include "base/Format.h"
#include "engine/core/Random.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/Base64Tool.h"
#include "online/core/Encryption.h"
#include "online/core/URLTool.h"
#include "online/net/MessageDictionary.h"
#include "online/net/MessagePool.h"
#include "online/net/NetworkManager.h"
#include "online/net/protobuf.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "services/Global.h"

using GameCore::Message::IMessageRaw;
using GameCore::Message::MessageDictionary;
using GameCore::Message::S2C_Common;
using GameCore::Message::S2C_PersonNotice;
using GameCore::Message::S2C_SystemTime;

Network& Network::Instance()
{
    if (!_instance) _instance.reset(new Network());
    return *_instance;
}

void Network::DestroyInstance()
{
    // The manager goes first, so this object still exists while the connections are torn down.
    NetworkManager::DestroyInstance();
    _instance.reset();
}

Network::Network()
{
    // The pool is dropped at once, so only the effect of constructing it counts; it is built only
    // while the dictionary has no type for this id.
    if (MessageDictionary::GetMessageType(S2C_SystemTime::kId) == nullptr) {
        const Com::Brenk::Varnbase::Message::MessagePool pool;
    }
    RegisterMsgHandle(S2C_SystemTime::kId, S2C_SystemTime::kName,
                      [this](const IMessageRaw& message, const std::string&, std::int32_t) {
                          OnRspHeart(dynamic_cast<const S2C_SystemTime&>(message));
                      });
    // What the game should do with a person notice is not settled; it is taken and dropped.
    RegisterMsgHandle(S2C_PersonNotice::kId, S2C_PersonNotice::kName,
                      [](const IMessageRaw&, const std::string&, std::int32_t) {});
}

std::string Network::getSocketKey(const std::string& ip, std::int32_t port)
{
    return Format("{0}.{1}", ip, port);
}

// Looks up the record and creates it when absent, so even a mere state query such as IsConnected
// leaves an entry behind. Address "host" and port 80 give the key "host.80".
ConnectServer& Network::GetConnect(const std::string& ip, std::int32_t port)
{
    const std::string key = getSocketKey(ip, port);
    auto found = serverList.find(key);
    if (found == serverList.end()) {
        ConnectServer record;
        record.ip = ip;
        record.port = port;
        record.socketKey = key;
        found = serverList.emplace(key, std::move(record)).first;
    }
    return found->second;
}

void Network::RegisterMsgHandle(std::int32_t pro, std::string_view proto, MessageHandle::Func func)
{
    // The first registration of an id wins; a later one is ignored silently, so the constructor's
    // two handlers cannot be replaced this way.
    if (msgHandles.contains(pro)) return;
    msgHandles.emplace(pro, MessageHandle{std::move(func), pro, std::string(proto)});
}

void Network::ConnectTo(const std::string& ip, std::int32_t port, std::function<void()> callback, bool /*gameServer*/)
{
    ConnectServer& record = GetConnect(ip, port);
    // An endpoint already connected answers a caller with a callback at once, without a new
    // connection.
    if (callback && record.connectState == ConnectState::connected) {
        callback();
        return;
    }
    // While an attempt is running, the callback stored by the earlier call stays and this one is
    // not kept.
    if (record.connectState == ConnectState::connecting) {
        OnlineLog::Info("this.ConnectTo:warning,this is connecting");
        return;
    }
    record.callback = std::move(callback);
    // Set before the manager is called, so that a result reported during that call is not
    // overwritten by "connecting".
    record.connectState = ConnectState::connecting;
    NetworkManager::GetInstance().SendConnect(ip, port, false);
}

bool Network::IsConnected(const std::string& ip, std::int32_t port)
{
    return GetConnect(ip, port).connectState == ConnectState::connected;
}

bool Network::IsConnecting(const std::string& ip, std::int32_t port)
{
    return GetConnect(ip, port).connectState == ConnectState::connecting;
}

void Network::SendMessage(const std::string& socketKey, std::string_view cmd, const IMessageRaw& msg,
                          bool /*checkUseLocal*/)
{
    // Unlike GetConnect, an unknown key is logged and creates no record.
    const auto found = serverList.find(socketKey);
    if (found == serverList.end()) {
        OnlineLog::Error(Format("failed to find sever:{0}", socketKey));
        return;
    }
    SendServerMessage(found->second.socketKey, cmd, msg, false);
}

void Network::SendServerMessage(const std::string& key, std::string_view msgName, const IMessageRaw& msg,
                                bool /*checkUseLocal*/)
{
    // Id 0 marks a name that cannot be sent, so nothing is encoded for it.
    const std::int32_t id = MessageDictionary::GetMessageInfoByName(msgName).pro;
    if (id == 0) {
        OnlineLog::Error("this.SendMessage.Invalid key-0");
        return;
    }
    const std::vector<std::uint8_t> body = protobuf::encode(msg);
    NetworkManager::GetInstance().SendMessage(key, id, msgName, body);
}

void Network::Disconnect(const std::string& ip, std::int32_t port, DisType disType)
{
    OnlineLog::Error(Format("Disconnect ip:{0},port:{1}", ip, port));
    GetConnect(ip, port).connectState = ConnectState::none;
    // Uses the existing manager only; disconnecting must not create one.
    if (NetworkManager* manager = NetworkManager::Existing()) manager->Disconnect(ip, port, disType);
}

void Network::onmessage(const S2C_Common& data, const std::string& ip, std::int32_t port)
{
    const ConnectServer& record = GetConnect(ip, port);
    if (record.onmessage) record.onmessage(data);
}

void Network::OnUpdate()
{
    // Before login neither the idle limit nor heartbeats start, even on a connected record.
    if (!Global::loginSuccess) return;
    for (auto& [key, record] : serverList) {
        if (record.connectState != ConnectState::connected) continue;
        if (!record.idleLimitOn) {
            // From now on heartbeat replies come every 10 s, so silence means a half-open link.
            record.idleLimitOn = true;
            NetworkManager::GetInstance().SetReceiveIdleLimit(key, std::chrono::milliseconds(receiveIdleLimitMs));
        }
        const double now = zr::cfg::ServerConfigSource::ServerNow();
        // With a 10 s interval and a last request at 50000, the next goes out on the first frame
        // at 60000 or later.
        if (now - record.lastReqTime >= heartbeatIntervalMs) {
            record.lastReqTime = now;
            SendMessage(key, GameCore::Message::C2S_SystemTime::kName, GameCore::Message::C2S_SystemTime{}, false);
        }
    }
}

void Network::OnConnected(const std::string& ip, std::int32_t port)
{
    ConnectServer& record = GetConnect(ip, port);
    // The state changes before the callbacks run, so they already see the endpoint as connected.
    record.connectState = ConnectState::connected;
    // A connection removed by Disconnect comes back as a new one, without the limit.
    record.idleLimitOn = false;
    // Counts the connection as a request, which puts the first heartbeat a full interval later.
    record.lastReqTime = zr::cfg::ServerConfigSource::ServerNow();
    if (record.callback) record.callback();
    if (record.onopen) record.onopen(Format("Network.OnConnected.{0}:{1}", ip, port));
}

void Network::OnDisconnect(const std::string& ip, std::int32_t port, DisType disType, const std::string& errorString)
{
    OnlineLog::Debug(LogLevel::Error,
                     Format("Network.OnDisconnect.{0}.{1} | {2} | {3}", ip, port, EnumName(disType), errorString));
    ConnectServer& record = GetConnect(ip, port);
    // Cleared before the callbacks, so one of them may call ConnectTo at once without being turned
    // away as still connecting.
    record.connectState = ConnectState::none;
    switch (disType) {
        // These two reasons end silently: the state is reset but no callback hears of it. NetDie
        // goes to onerror, every other reason to onclose.
        case DisType::ClearNet:
        case DisType::GameDestroy:
            return;
        case DisType::NetDie:
            if (record.onerror) record.onerror(errorString);
            return;
        default:
            if (record.onclose) record.onclose(errorString);
            return;
    }
}

void Network::_OnReceivedMessage(const std::string& ip, std::int32_t port, std::int32_t op,
                                 std::span<const std::uint8_t> msg)
{
    const auto found = msgHandles.find(op);
    // Called only for its side effect: the endpoint has a record before any handler runs.
    GetConnect(ip, port);
    if (found == msgHandles.end()) {
        OnlineLog::Debug(LogLevel::Error, Format("this.OnReceivedMessage.Can not find process handle by key:{0}", op));
        return;
    }
    const std::unique_ptr<IMessageRaw> message = protobuf::decode(op, msg);
    if (!message) {
        OnlineLog::Debug(LogLevel::Warning, "decode error.");
        return;
    }
    if (!found->second.func) {
        OnlineLog::Debug(LogLevel::Warning, "network line. 179, has no handle.func." + found->second.proto);
        return;
    }
    // The decoded message is owned here and freed on return, so a handler must copy whatever it
    // wants to keep.
    found->second.func(*message, ip, port);
}

void Network::OnRspHeart(const S2C_SystemTime& message)
{
    // The reply's time is in seconds.
    zr::cfg::ConfigServer::checkServerTime(static_cast<double>(message.Time) * 1000.0);
}

// Enciphers each text and then encodes it as Base64, since the raw result need not be printable.
// Order and count are kept, and Decrypt undoes the two steps in reverse with the same key pair.
std::vector<std::string> Network::Encrypt(const std::vector<std::string>& temp)
{
    std::vector<std::string> result;
    result.reserve(temp.size());
    for (const std::string& text : temp) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        result.push_back(
            Base64Tool::encodeBytes(Encryption::Encrypt(std::span(bytes, text.size()), URLTool::s1, URLTool::s2)));
    }
    return result;
}

std::string Network::Decrypt(std::string_view src)
{
    const RecordBytes bytes = Base64Tool::decodeEx(src);
    // With either key empty the input is returned as it came, not its decoded bytes.
    if (URLTool::s1.empty() || URLTool::s2.empty()) return std::string(src);
    const RecordBytes plain = Encryption::Decrypt(bytes, URLTool::s1, URLTool::s2);
    return std::string(plain.begin(), plain.end());
}

std::vector<std::string> Network::ramdomTemp(const std::vector<std::string>& src)
{
    // The index draw below relies on Range leaving out its upper bound, so k is 10 to 14.
    const std::size_t k = static_cast<std::size_t>(engine::Random::Range(10, 15));
    std::vector<std::string> work = src;
    std::vector<std::string> taken;
    while (!work.empty() && taken.size() < k) {
        const int index = engine::Random::Range(0, static_cast<int>(work.size()));
        taken.push_back(work[static_cast<std::size_t>(index)]);
        // Removing the drawn entry means no position is picked twice, though equal texts in src
        // can each appear. With k at 12, 20 entries yield 12, while 4 entries yield all 4 in
        // random order.
        work.erase(work.begin() + index);
    }
    return taken;
}
