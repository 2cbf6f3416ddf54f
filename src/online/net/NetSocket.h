#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "online/net/DisType.h"
#include "online/net/Messages.h"
#include "record/AnyValue.h"
#include "record/DataRef.h"
#include "runtime/MsgData.h"
#include "runtime/events/EventDispatcher.h"

namespace zr::net {

// The zone connection the request layer talks through. The address is the enciphered text; the
// link deciphers it just before name resolution. Main thread.
class INetLink {
public:
    struct Listener {
        std::function<void()> onOpen;
        std::function<void(const GameCore::Message::S2C_Common&)> onMessage;
        std::function<void(const std::string&)> onClose;
        std::function<void(const std::string&)> onError;
    };

    virtual ~INetLink() = default;
    virtual void Connect(const std::string& ip, std::int32_t port, Listener listener) = 0;
    virtual void Send(const GameCore::Message::C2S_Common& message) = 0;
    virtual void Close(DisType disType) = 0;
    virtual bool Connected() const = 0;
    virtual bool Connecting() const = 0;
};

// How one request ended, told to its sender exactly once.
struct SendReport {
    enum class Outcome {
        // The server answered: Code 0 is success; otherwise Message is the warning text shown.
        Answered,
        // Dropped before it went out (Why says which rule refused it).
        NotSent,
        // No answer within the time-out, or the connection ended or was replaced with it in flight.
        TimedOut,
        // The answer's Params were not JSON, or the answer carried another method.
        Unparseable,
    };
    enum class Why { None, NoConnection, InFlight, Cooldown };

    Outcome outcome = Outcome::NotSent;
    Why why = Why::None;
    std::int32_t code = 0;
    DataRef record;
    std::string message;
};

// One pending request or one listener registration.
class NetPackage : public Caller {
public:
    using Handler = std::function<void(const MsgData&)>;
    using Report = std::function<void(const SendReport&)>;

    std::string ClassName() const override { return "NetPackage"; }
    // Alive for the timer for as long as anyone holds it.
    bool destroyed() const override { return false; }

    // The next package id: the first request of the run carries 2.
    static std::int64_t netId();
    // Tests: the next request carries 2 again.
    static void ResetIdsForTest() { _netId = 1; }

    MsgData _msgData;
    std::int64_t pid = -1;
    Handler receiveHandler;
    Report report;
    bool reported = false;
    // The shared handler object of a listener (identity for lookup and removal).
    std::shared_ptr<const Handler> listener;

private:
    static inline std::int64_t _netId = 1;
};

// The game server's JSON request layer: one request per method in flight, replies matched by
// package id, 15 s time-outs on the game clock, reply codes turned into warnings, pushes handed to
// listeners, and the zone's address rotation with up to nine immediate reconnects.
//
// Beyond the classic handler, send takes an optional report, called exactly once per request.
// A request whose report said timed out no longer runs its handler: its late reply is logged and
// reaches only the method's listeners. Every request in flight when the connection ends or is
// replaced is timed out at once and its time-out cancelled. Main thread only, except the reply
// parse, which runs as a worker job under the configuration registry's lock.
class NetSocket : public runtime::events::EventDispatcher {
public:
    using Handler = NetPackage::Handler;
    using Report = NetPackage::Report;
    using ListenerRef = std::shared_ptr<const Handler>;
    using LinkFactory = std::function<std::unique_ptr<INetLink>()>;

    static constexpr std::string_view EVENT_SOCKET_CLOSE = "event_socket_close";
    static constexpr std::string_view EVENT_SOCKET_ERROR = "event_socket_error";
    static constexpr std::string_view EVENT_SOCKET_OPENED = "event_socket_opened";
    static constexpr std::string_view EVENT_SOCKET_RE_CODE_ERROR = "event_socket_re_code_error";
    static constexpr std::string_view EVENT_SOCKET_SEND_TO = "event_socket_send_to";
    static constexpr std::string_view EVENT_SOCKET_RECEIVE_FROM = "event_socket_receive_from";
    static constexpr std::string_view EVENT_SOCKET_RECEIVE_TO = "event_socket_receive_to";
    static constexpr double timeOutTimer = 15000.0;
    static constexpr int kMaxReconnects = 9;
    static constexpr std::string_view kSocketErrorText = "网络有异常,请稍等片刻";

    NetSocket();
    ~NetSocket() override;
    std::string ClassName() const override { return "NetSocket"; }
    bool destroyed() const override { return false; }

    static NetSocket& instance();
    // Drops the singleton (tests, shutdown); the next instance uses factory for its links (none:
    // the network manager's connections).
    static void ResetForTest(LinkFactory factory = {});
    // Once a frame, by the network manager: every socket's pump.
    static void PumpAll();

    // Sends one request; see the class comment. ex -1 skips the cooldown check.
    void send(std::string_view method, const DataRef& sendData, Handler handler = {},
              std::optional<std::vector<AnyValue>> otherData = std::nullopt, std::int32_t ex = 0, Report report = {});

    // False when this handler object already listens to type.
    bool registerHandler(std::string_view type, const ListenerRef& handler, std::string_view group = {});
    bool hasRegisterHandler(std::string_view type, const ListenerRef& handler, bool del = false);
    void removeHandler(std::string_view type, const ListenerRef& handler) { hasRegisterHandler(type, handler, true); }
    void removeGroupHandler(std::string_view group);
    // Every listener of type, or of every method without one.
    void removeAllHandler(std::optional<std::string_view> type = std::nullopt);

    // Connects to a zone: ip1 and port of position 1, expIp and expIp1 of positions 12 and 13.
    void setURLtoConnect(const std::string& ip1, std::int32_t port, bool isSSL, const std::string& expIp,
                         const std::string& expIp1, bool useDecrypt);
    void closeSocket();
    void onClear() override;

    // The per-frame pump: at most one received message leaves for parsing.
    void handMsg();

    bool isConnected() const;
    bool isConnecting() const;
    std::string socketKey() const;
    // Takes the next address of the rotation.
    std::string ip();
    void setSocketName(std::string name) { className = std::move(name); }

    // The warning shown for a refused reply (the window layer installs one; logged otherwise).
    static inline std::function<void(const std::string&)> showWarning;
    // Set for good once the server said another device took the account: no more connecting.
    static inline bool isSubstitute = false;
    // When set, a reconnect is handed to it to run later (the login flow's back-off) instead of
    // at once; onReconnectGaveUp hears when the reconnects are spent.
    static inline std::function<void(std::function<void()> tryAgain)> reconnectDelay;
    static inline std::function<void()> onReconnectGaveUp;

    // --- state, public for the login flow and tests ---
    std::map<std::int64_t, std::vector<std::string>> timeoutPkg;
    double lastReceived = 0.0;
    float login_succ_num = 0.0f;
    bool reConnetIng = false;
    bool service_force_close = false;
    int closeTimes = 0;
    std::vector<std::string> _tempIp;
    std::vector<std::string> _temp1Ip;
    std::size_t _ipIndex = 0;
    std::string _ip;
    std::int32_t port = 0;
    std::string className = "本服";

    std::size_t PendingCount() const { return requestPkg.size(); }
    bool InFlight(std::string_view method) const { return exclusivePkg.contains(method); }

private:
    struct Group {
        std::string type;
        ListenerRef handler;
    };
    struct Parsed {
        GameCore::Message::S2C_Common message;
        DataRef record;
        std::int32_t code = 0;
        bool ok = true;
    };

    void init();
    void connectNext();
    void reConnet();
    void sendPkg(const std::shared_ptr<NetPackage>& package);
    void onOpen();
    void onMessage(const GameCore::Message::S2C_Common& message);
    void onClose(const std::string& text);
    void onError(const std::string& text);
    void onParseFinished(const Parsed& parsed);
    void notifyOnlyListeners(const GameCore::Message::S2C_Common& message, const DataRef& record);
    void checkErrorCode(std::int32_t code, const DataRef& record, std::string* shown = nullptr);
    // The method is free again; a timed-out request stays pending for a late reply.
    void selfSendPackageIsOver(const std::shared_ptr<NetPackage>& package, bool timedOut);
    void timeOut(std::int64_t pid);
    // Every request in flight ends as timed out (connection ended or replaced).
    void timeOutAllInFlight(bool forget);
    static void Tell(NetPackage& package, SendReport report);
    static void ReleaseMarks(NetPackage& package);
    static void ClearPackage(NetPackage& package);
    void emitError();

    // The list is declared first so that it outlives the instance at the program's end, whose
    // destructor takes itself off the list.
    static inline std::vector<NetSocket*> netList;
    static inline LinkFactory sLinkFactory;
    static inline std::shared_ptr<NetSocket> sNetSocket;

    std::unique_ptr<INetLink> mSocket;
    std::map<std::int64_t, std::shared_ptr<NetPackage>> requestPkg;
    std::map<std::string, std::vector<std::shared_ptr<NetPackage>>, std::less<>> notificationMap;
    std::map<std::string, std::vector<Group>, std::less<>> groups;
    std::set<std::string, std::less<>> exclusivePkg;
    std::vector<GameCore::Message::S2C_Common> handleMsg;
    bool handingMsg = false;
    // Bumped by each new link, so a stale link's events are ignored.
    std::uint64_t mLinkGeneration = 0;
};

}  // namespace zr::net
