/*
 * Runs the game's request and reply traffic over one replaceable link. send checks a request and
 * sendPkg records it under its pid, starts its timer and passes it to the link; onMessage queues
 * what arrives, handMsg parses one queued message, on a worker if there is one, and
 * onParseFinished matches it to its request or gives it to the registered listeners. Requests,
 * in-flight methods and timed-out pids sit in separate maps that must change together.
 * setURLtoConnect replaces the link, and closes lead through reConnet to the next address until
 * the retry limit is reached.
 */
#include "online/net/NetSocket.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/core/Random.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/net/Network.h"
#include "online/net/ThreadManager.h"
#include "record/LogicData.h"
#include "runtime/Runtime.h"
#include "runtime/YBMsg.h"
#include "runtime/utils/Browser.h"
#include "runtime/utils/Date.h"
#include "runtime/utils/Timer.h"
#include "runtime/zr/utils/Tools.h"
#include "services/Global.h"
#include "services/GlobalEx.h"

using GameCore::Message::C2S_Common;
using GameCore::Message::S2C_Common;

namespace zr::net {

namespace {

// The network manager's connection of one address and port.
class NetworkLink : public INetLink {
public:
    // Removes the callbacks but does not disconnect; whoever wants the connection closed calls
    // Close first, as onClear does.
    ~NetworkLink() override { Detach(); }

    void Connect(const std::string& ip, std::int32_t port, Listener listener) override
    {
        // Has to come before mIp and mPort change, because Detach finds the old record through
        // them.
        Detach();
        mIp = ip;
        mPort = port;
        // The callbacks are set on the record before ConnectTo, so that an event raised during the
        // connect already finds them.
        ConnectServer& record = Network::Instance().GetConnect(ip, port);
        record.onopen = [open = listener.onOpen](const std::string&) {
            if (open) open();
        };
        record.onmessage = listener.onMessage;
        record.onclose = listener.onClose;
        record.onerror = listener.onError;
        Network::Instance().ConnectTo(ip, port, nullptr, true);
    }
    void Send(const C2S_Common& message) override
    {
        Network::Instance().SendMessage(Network::getSocketKey(mIp, mPort), C2S_Common::kName, message, false);
    }
    void Close(DisType disType) override
    {
        // An empty mIp means Connect has not been called, so there is no connection to look up.
        if (mIp.empty()) return;
        Network::Instance().Disconnect(mIp, mPort, disType);
    }
    bool Connected() const override { return !mIp.empty() && Network::Instance().IsConnected(mIp, mPort); }
    bool Connecting() const override { return !mIp.empty() && Network::Instance().IsConnecting(mIp, mPort); }

private:
    // A replaced link hears nothing more.
    void Detach()
    {
        if (mIp.empty()) return;
        ConnectServer& record = Network::Instance().GetConnect(mIp, mPort);
        record.onopen = nullptr;
        record.onmessage = nullptr;
        record.onclose = nullptr;
        record.onerror = nullptr;
    }

    std::string mIp;
    std::int32_t mPort = 0;
};

constexpr std::string_view kTimeOutName = "NetPackage.timeOut";

// Names a package's time-out by a fixed text and the package's address. The timer is started with
// a body and cleared with a callback built without one, so name and package must stay the same in
// both uses.
runtime::utils::Callback TimeOutCallback(NetPackage& package, std::function<void()> body = {})
{
    return runtime::utils::Callback::Typed<>(std::string(kTimeOutName), &package, [body = std::move(body)] {
        if (body) body();
    });
}

// The "sessionId" value never reaches the log.
std::string WithoutSession(const DataRef& sendData)
{
    if (!sendData) return "{}";
    auto* record = dynamic_cast<LogicData*>(sendData.get());
    if (record == nullptr || !record->ContainsKey("sessionId")) return sendData->ToString(Formatting::Indented);
    // The key is removed from a clone, because sendData still belongs to the request and must keep
    // its session.
    const DataRef copy = sendData->CloneToken(nullptr);
    copy->RemoveValue("sessionId");
    return copy->ToString(Formatting::Indented);
}

// Splits at semicolons and drops empty parts: "a;;b;" gives "a" and "b". The loop also runs with
// start equal to the size, where substr is still valid and returns an empty part.
std::vector<std::string> SplitAddresses(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // find returns npos when no semicolon is left; the minimum turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find(';', start), text.size());
        std::string part = text.substr(start, end - start);
        if (!part.empty()) parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

// Gives an empty text for blank input. For two spaces, "a b" and a space, first is 2 and the last
// kept position is 4, so 4 - 2 + 1 = 3 characters remain.
std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// The number goes out as the request's Pid, and onParseFinished finds the request again by the Pid
// in the reply.
std::int64_t NetPackage::netId()
{
    return ++_netId;
}

NetSocket::NetSocket()
{
    netList.push_back(this);
}

NetSocket::~NetSocket()
{
    // Leaves netList first, so PumpAll no longer finds this socket; then the pending packages drop
    // their timers and handlers without a report.
    std::erase(netList, this);
    for (auto& [pid, package] : requestPkg) ClearPackage(*package);
}

NetSocket& NetSocket::instance()
{
    // The socket must be owned by a shared_ptr, since sendPkg, handMsg and connectNext call
    // shared_from_this.
    if (!sNetSocket) sNetSocket = std::make_shared<NetSocket>();
    return *sNetSocket;
}

void NetSocket::ResetForTest(LinkFactory factory)
{
    if (sNetSocket) {
        // Set before the link goes, so that a close reported meanwhile starts no reconnect.
        sNetSocket->service_force_close = true;
        sNetSocket->mSocket.reset();
    }
    sNetSocket.reset();
    sLinkFactory = std::move(factory);
    isSubstitute = false;
    reconnectDelay = nullptr;
    onReconnectGaveUp = nullptr;
}

void NetSocket::PumpAll()
{
    // Iterates over a copy, because a socket constructed while a message is handled appends itself
    // to netList and could invalidate the loop's iterators.
    const std::vector<NetSocket*> sockets = netList;
    for (NetSocket* socket : sockets) socket->handMsg();
}

// --- sending ---------------------------------------------------------------------------------

void NetSocket::send(std::string_view method, const DataRef& sendData, Handler handler,
                     std::optional<std::vector<AnyValue>> otherData, std::int32_t ex, Report report)
{
    // Tells the sender why nothing was sent, if it gave a report. These refusals come before a
    // package exists, so there is nothing to undo.
    const auto refuse = [&](SendReport::Why why) {
        if (!report) return;
        SendReport told;
        told.outcome = SendReport::Outcome::NotSent;
        told.why = why;
        report(told);
    };
    if (!mSocket) {
        OnlineLog::Error("this.mSocket == null");
        return refuse(SendReport::Why::NoConnection);
    }
    if (!mSocket->Connected()) {
        OnlineLog::Error("this.mSocket not connected");
        return refuse(SendReport::Why::NoConnection);
    }
    // An ex of -1 skips the cooldown check.
    if (ex != -1 && YBMsg::IsInCd(method, ex)) return refuse(SendReport::Why::Cooldown);
    // One request per method may be in flight. The test uses exclusivePkg and not requestPkg,
    // because a timed-out request stays in requestPkg to meet a late reply while its method is
    // free again.
    if (exclusivePkg.contains(method)) {
        OnlineLog::Debug(LogLevel::Info, Format("==>>上一次发送的消息还没回==>>{0}==>>", method));
        return refuse(SendReport::Why::InFlight);
    }

    auto package = std::make_shared<NetPackage>();
    package->pid = NetPackage::netId();
    MsgData& data = package->_msgData;
    data.sendMethod = std::string(method);
    data.sendData = sendData;
    // Marks the payload as referenced from here while the request holds it; ReleaseMarks takes the
    // marks back.
    if (sendData) Caller::AddOtherRef(AnyValue(sendData));
    data.otherData = std::move(otherData);
    if (data.otherData) Caller::AddOtherRefs(*data.otherData);
    data.sendTime = runtime::utils::Date::getTime();
    package->receiveHandler = std::move(handler);
    package->report = std::move(report);
    sendPkg(package);
    // Reached only by a request that was passed on, so a refused one starts no cooldown.
    YBMsg::SetCd(method, ex);
}

void NetSocket::sendPkg(const std::shared_ptr<NetPackage>& package)
{
    const std::string method = package->_msgData.sendMethod.value_or("");
    // The request is entered in both containers before the timer starts and before the message
    // leaves, so a reply or time-out finds it however early it comes.
    exclusivePkg.insert(method);
    requestPkg[package->pid] = package;
    const std::array<AnyValue, 3> sent{AnyValue(method), AnyValue(true), AnyValue(false)};
    SendEvent(EVENT_SOCKET_SEND_TO, sent);

    // Without a timer the request gets no time-out of its own and ends by a reply or by
    // timeOutAllInFlight.
    if (const auto timer = runtime::Runtime::timer()) {
        const std::int64_t pid = package->pid;
        // The timer keeps a weak reference and the pid, so a pending time-out does not keep the
        // socket alive and does nothing once the request is gone from requestPkg.
        std::weak_ptr<NetSocket> self = std::static_pointer_cast<NetSocket>(shared_from_this());
        timer->once(timeOutTimer, package, TimeOutCallback(*package, [self, pid] {
                        if (const auto socket = self.lock()) socket->timeOut(pid);
                    }));
    }

    C2S_Common message;
    message.Pid = std::to_string(package->pid);
    message.Lan = "cn";
    message.Method = method;
    const DataRef& sendData = package->_msgData.sendData;
    // A request without data still sends an empty JSON object as its parameters.
    message.Params = sendData ? sendData->ToString(Formatting::Indented) : "{}";
    message.CfgVersionVersion = "1";
    message.AppVersionVersion = "1";
    message.PlatformType = "1";
    message.PhoneIdId = "test1";
    message.AppIdId = "test2";
    OnlineLog::Debug(LogLevel::Info, Format("-------------send msg:{0} content:{1}", method, WithoutSession(sendData)));
    mSocket->Send(message);
}

// --- receiving -------------------------------------------------------------------------------

void NetSocket::onMessage(const S2C_Common& message)
{
    lastReceived = runtime::utils::Browser::now();
    if (message.Method == "w_push_fight_test") return;
    if (message.Method == "login") Global::loginSuccess = true;
    handleMsg.push_back(message);
    handingMsg = true;
}

// Takes at most one message per call. While the workers are busy the message stays at the front of
// the queue, so arrival order is kept.
void NetSocket::handMsg()
{
    if (handleMsg.empty()) return;
    GameUpdate::ThreadManager* workers = GameUpdate::ThreadManager::Instance();
    if (workers != nullptr && workers->isBusy()) return;
    S2C_Common message = std::move(handleMsg.front());
    handleMsg.erase(handleMsg.begin());

    // Touches no member of the socket, so it can run on a worker thread. Absent or empty
    // parameters are read as "{}", and a null record marks the message as unparsed.
    const auto parse = [](S2C_Common taken) {
        Parsed parsed;
        parsed.code = Caller::parseInt(taken.Code);
        const std::string params = taken.Params.value_or("");
        // Records are built under the registry's parse lock only.
        parsed.record = cfg::ConfigServer::Parse(params.empty() ? "{}" : params, {}, taken.Method.value_or(""));
        parsed.ok = static_cast<bool>(parsed.record);
        parsed.message = std::move(taken);
        return parsed;
    };
    // Without workers, parsing and dispatch both happen inside this call.
    if (workers == nullptr) {
        onParseFinished(parse(std::move(message)));
        return;
    }
    std::weak_ptr<NetSocket> self = std::static_pointer_cast<NetSocket>(shared_from_this());
    // Only the parsing runs on the worker; the result goes back to the main thread, where the maps
    // and handlers are used. The socket is locked there, and a result for a destroyed socket is
    // dropped.
    workers->RunAsync([self, workers, parse, message = std::move(message)]() mutable {
        auto parsed = std::make_shared<Parsed>(parse(std::move(message)));
        workers->QueueOnMainThread([self, parsed] {
            if (const auto socket = self.lock()) socket->onParseFinished(*parsed);
        });
    });
}

void NetSocket::onParseFinished(const Parsed& parsed)
{
    handingMsg = true;
    const S2C_Common& message = parsed.message;
    const std::string method = message.Method.value_or("");
    // An absent or empty Pid becomes -1. Values below 1 are not looked up and the message is
    // treated as a push.
    const std::int64_t pid = message.Pid.value_or("").empty() ? -1 : Caller::parseLong(message.Pid);
    const auto found = pid >= 1 ? requestPkg.find(pid) : requestPkg.end();
    bool matched = false;
    bool handled = false;

    if (found != requestPkg.end()) {
        // The copied pointer keeps the package alive: selfSendPackageIsOver erases its map entry,
        // after which found is no longer valid.
        const std::shared_ptr<NetPackage> package = found->second;
        MsgData& data = package->_msgData;
        const bool lateAfterReport = package->reported;
        // For a request 7 of method "login" that timed out, timeoutPkg[7] already holds "login";
        // the late reply adds its method as a second entry.
        if (const auto late = timeoutPkg.find(pid); late != timeoutPkg.end()) {
            late->second.push_back(method);
            OnlineLog::Debug(LogLevel::Info,
                             Format("==>>超时包==>>已有超时包==>> id:{0} method:{1}==>>再次返回", pid, method));
        }
        selfSendPackageIsOver(package, false);
        if (!parsed.ok) {
            OnlineLog::Debug(LogLevel::Error,
                             Format("reply to id:{0} method:{1} does not parse; the request ends", pid, method));
            SendReport report;
            report.outcome = SendReport::Outcome::Unparseable;
            // The pid alone is not enough: the reply must also name the method that was sent, or
            // the sender is told it is unparseable.
            Tell(*package, report);
        } else if (data.sendMethod == method) {
            data.receiveMethod = method;
            data.receiveData = parsed.record;
            data.reTime = runtime::utils::Date::getTime();
            ReleaseMarks(*package);
            // Affects the log only; a slow reply is handled like any other.
            if (data.reTime - data.sendTime >= timeOutTimer) {
                OnlineLog::Debug(LogLevel::Info, Format("==>>超时包==>>被执行了==>>{0}==>>", className));
            }
            if (lateAfterReport) {
                // Its sender was told it timed out; the answer is only news for the listeners.
                OnlineLog::Debug(LogLevel::Warning,
                                 Format("late reply id:{0} method:{1} after its time-out", pid, method));
            } else {
                matched = true;
                // Records that a handler exists, not that it ran. With a code other than 0 the
                // handler is not called, and the sender learns of the refusal through the report.
                handled = static_cast<bool>(package->receiveHandler);
                SendReport report;
                report.outcome = SendReport::Outcome::Answered;
                report.code = parsed.code;
                report.record = parsed.record;
                if (parsed.code != 0) {
                    if (auto* record = dynamic_cast<LogicData*>(parsed.record.get())) {
                        record->SetString("method", method);
                        record->SetInt("code", parsed.code);
                    }
                    // Fills report.message with the text shown to the player, so it has to run
                    // before Tell.
                    checkErrorCode(parsed.code, parsed.record, &report.message);
                } else if (package->receiveHandler) {
                    package->receiveHandler(data);
                }
                Tell(*package, report);
            }
        } else {
            OnlineLog::Debug(LogLevel::Warning, Format("reply to id:{0} carries method {1}, not {2}", pid, method,
                                                       data.sendMethod.value_or("")));
            SendReport report;
            report.outcome = SendReport::Outcome::Unparseable;
            Tell(*package, report);
        }
        ClearPackage(*package);
        requestPkg.erase(pid);
    } else if (!parsed.ok) {
        OnlineLog::Debug(LogLevel::Error, Format("message method:{0} does not parse; dropped", method));
    }

    // A reply taken by its own request's handler stops there. Pushes, replies to requests without
    // a handler, late replies after a report and replies with the wrong method go on to the
    // listeners.
    if (parsed.ok && !(matched && handled)) notifyOnlyListeners(message, parsed.record);
    // Stays true while further messages wait in the queue.
    handingMsg = !handleMsg.empty();
    const std::array<AnyValue, 4> received{AnyValue(method), AnyValue(parsed.record), AnyValue(parsed.code),
                                           AnyValue(matched)};
    SendEvent(EVENT_SOCKET_RECEIVE_TO, received);
}

void NetSocket::notifyOnlyListeners(const S2C_Common& message, const DataRef& record)
{
    const std::string method = message.Method.value_or("");
    const auto found = notificationMap.find(method);
    // With no entry for the method the message ends here, before its code is checked.
    if (found == notificationMap.end()) return;
    const std::int32_t code = Caller::parseInt(message.Code);
    if (auto* object = dynamic_cast<LogicData*>(record.get())) {
        object->SetString("method", method);
        object->SetInt("code", code);
    }
    // Runs before the listeners, so the "msg" they read is already the resolved text and no longer
    // the key.
    checkErrorCode(code, record);
    // A listener may remove itself or others while the list runs.
    const std::vector<std::shared_ptr<NetPackage>> listeners = found->second;
    for (const auto& package : listeners) {
        package->_msgData.receiveData = record;
        if (package->listener && *package->listener) (*package->listener)(package->_msgData);
    }
}

void NetSocket::checkErrorCode(std::int32_t code, const DataRef& record, std::string* shown)
{
    if (code == 0) return;
    NullableText key;
    // The key is read first because "msg" is overwritten below; errorTemp keeps the key, while the
    // record, the caller and the warning get the text.
    if (auto* object = dynamic_cast<LogicData*>(record.get())) key = object->GetString("msg");
    GlobalEx::errorTemp.push_back(Format("code:{0} msg:{1}", code, key.value_or("")));
    const std::string text = zr::utils::Tools::getMsgById2(key);
    if (auto* object = dynamic_cast<LogicData*>(record.get())) object->SetString("msg", text);
    if (shown != nullptr) *shown = text;
    if (showWarning) {
        showWarning(text);
    } else {
        OnlineLog::Warning(Format("server refused: code:{0} {1}", code, text));
    }
    const std::array<AnyValue, 1> args{AnyValue(record)};
    SendEvent(EVENT_SOCKET_RE_CODE_ERROR, args);
}

// --- ends of requests ------------------------------------------------------------------------

void NetSocket::selfSendPackageIsOver(const std::shared_ptr<NetPackage>& package, bool timedOut)
{
    const std::string method = package->_msgData.sendMethod.value_or("");
    exclusivePkg.erase(method);
    if (timedOut) {
        if (requestPkg.contains(package->pid) && !timeoutPkg.contains(package->pid)) {
            timeoutPkg[package->pid] = {method};
            OnlineLog::Debug(LogLevel::Info,
                             Format("==>>超时包==>>有新的包==>>id:{0} method:{1}", package->pid, method));
        }
    } else {
        requestPkg.erase(package->pid);
    }
    // Stops the time-out of an answered request, which would otherwise still be pending.
    if (const auto timer = runtime::Runtime::timer()) timer->clear(package, TimeOutCallback(*package));
    const std::array<AnyValue, 3> args{AnyValue(method), AnyValue(false), AnyValue(timedOut)};
    SendEvent(EVENT_SOCKET_RECEIVE_FROM, args);
}

void NetSocket::timeOut(std::int64_t pid)
{
    const auto found = requestPkg.find(pid);
    // A time-out that fires after the request has left requestPkg does nothing.
    if (found == requestPkg.end()) return;
    const std::shared_ptr<NetPackage> package = found->second;
    selfSendPackageIsOver(package, true);
    ReleaseMarks(*package);
    SendReport report;
    report.outcome = SendReport::Outcome::TimedOut;
    Tell(*package, report);
}

// Ends what still waits for a reply. With forget false the packages stay known for late replies;
// with forget true they are cleared, as their link is being replaced.
void NetSocket::timeOutAllInFlight(bool forget)
{
    // Collected first, because the reports called by timeOut may send again and so change
    // requestPkg during the loop.
    std::vector<std::shared_ptr<NetPackage>> pending;
    for (const auto& [pid, package] : requestPkg) pending.push_back(package);
    for (const auto& package : pending) {
        // A request that has already timed out is not ended a second time.
        if (!timeoutPkg.contains(package->pid)) timeOut(package->pid);
        if (forget) ClearPackage(*package);
    }
    if (forget) {
        requestPkg.clear();
        exclusivePkg.clear();
    }
}

void NetSocket::Tell(NetPackage& package, SendReport report)
{
    // Only a request sent with a report is marked: without one, a late reply keeps its handler.
    if (package.reported || !package.report) return;
    package.reported = true;
    // Moved into a local before the call, so that the function stays alive if the report leads
    // back to ClearPackage; the flag set above makes a nested Tell return.
    const Report told = std::move(package.report);
    package.report = nullptr;
    told(report);
}

void NetSocket::ReleaseMarks(NetPackage& package)
{
    // Reads the payload from _msgData, so it has to run before ClearPackage resets that.
    MsgData& data = package._msgData;
    if (data.sendData) Caller::RemoveOtherRef(AnyValue(data.sendData));
    if (data.otherData) Caller::RemoveOtherRefs(*data.otherData);
}

void NetSocket::ClearPackage(NetPackage& package)
{
    if (const auto timer = runtime::Runtime::timer()) {
        // shared_from_this needs a package owned by a shared_ptr, and the timer is cleared before
        // the fields it belongs to are emptied.
        timer->clear(std::static_pointer_cast<Caller>(package.shared_from_this()), TimeOutCallback(package));
    }
    package._msgData.Reset();
    package.receiveHandler = nullptr;
    package.report = nullptr;
    package.pid = -1;
}

// --- listeners -------------------------------------------------------------------------------

bool NetSocket::registerHandler(std::string_view type, const ListenerRef& handler, std::string_view group)
{
    auto& list = notificationMap[std::string(type)];
    // The same handler is accepted once per type. A repeat returns false and is not added to the
    // group either.
    if (std::any_of(list.begin(), list.end(), [&](const auto& package) { return package->listener == handler; })) {
        return false;
    }
    auto package = std::make_shared<NetPackage>();
    package->_msgData.sendMethod = std::string(type);
    package->_msgData.receiveMethod = std::string(type);
    package->listener = handler;
    list.push_back(package);
    if (!group.empty()) groups[std::string(group)].push_back(Group{std::string(type), handler});
    return true;
}

// Tells whether the handler is registered for the type and, with del, also removes it; the result
// then says whether something was removed.
bool NetSocket::hasRegisterHandler(std::string_view type, const ListenerRef& handler, bool del)
{
    const auto found = notificationMap.find(type);
    if (found == notificationMap.end()) return false;
    auto& list = found->second;
    const auto entry =
        std::find_if(list.begin(), list.end(), [&](const auto& package) { return package->listener == handler; });
    if (entry == list.end()) return false;
    if (del) list.erase(entry);
    return true;
}

void NetSocket::removeGroupHandler(std::string_view group)
{
    const auto found = groups.find(group);
    if (found == groups.end()) return;
    // The entries are copied and the group erased before any handler goes, so the loop does not
    // depend on the map. Handlers are removed newest first.
    const std::vector<Group> entries = found->second;
    groups.erase(found);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) removeHandler(entry->type, entry->handler);
}

// No type removes the listeners of every type; a given type removes just its own list.
void NetSocket::removeAllHandler(std::optional<std::string_view> type)
{
    if (!type) {
        notificationMap.clear();
        return;
    }
    if (const auto found = notificationMap.find(*type); found != notificationMap.end()) notificationMap.erase(found);
}

// --- the connection --------------------------------------------------------------------------

void NetSocket::setURLtoConnect(const std::string& ip1, std::int32_t port_, bool /*isSSL*/, const std::string& expIp,
                                const std::string& expIp1, bool useDecrypt)
{
    // While a link is open or opening the call is ignored, including a new address list or port.
    if (mSocket && (mSocket->Connected() || mSocket->Connecting())) return;
    // Each entry is kept enciphered. A list that does not decipher is kept as its one text, which
    // the link then fails to decipher: that try fails and the reconnects go on.
    const std::string listText = !Trim(expIp).empty() ? Trim(expIp) : ip1;
    try {
        // A non-blank expIp wins over ip1 and is deciphered in any case; ip1 is deciphered only
        // with useDecrypt and otherwise taken as one plain address.
        _tempIp = (!Trim(expIp).empty() || useDecrypt) ? Network::Encrypt(SplitAddresses(Network::Decrypt(listText)))
                                                       : Network::Encrypt({ip1});
    } catch (const std::exception& error) {
        OnlineLog::Debug(LogLevel::Error, Format("zone address list does not decipher: {0}", error.what()));
        _tempIp = {listText};
    }
    // Starts at a random entry, so clients do not all begin with the same address; ip() goes on
    // from there in order.
    _ipIndex =
        _tempIp.empty() ? 0 : static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_tempIp.size())));
    _temp1Ip.clear();
    if (!Trim(expIp1).empty()) {
        try {
            _temp1Ip = Network::Encrypt(Network::ramdomTemp(SplitAddresses(Network::Decrypt(Trim(expIp1)))));
        } catch (const std::exception& error) {
            // A failure here leaves _temp1Ip empty and does not stop the connect.
            OnlineLog::Debug(LogLevel::Error, Format("zone decoy list does not decipher: {0}", error.what()));
        }
    }
    port = port_;
    // The old link is closed before init creates the next one and clears the force-close flag
    // again.
    onClear();
    init();
}

void NetSocket::onClear()
{
    // Set before Close, so that onClose returns before reConnet if the close is reported during
    // the call.
    service_force_close = true;
    if (mSocket) {
        mSocket->Close(DisType::ClearNet);
        mSocket.reset();
    }
}

void NetSocket::init()
{
    mSocket = sLinkFactory ? sLinkFactory() : std::make_unique<NetworkLink>();
    // Callbacks made for the earlier link carry the old number and are ignored from here on.
    ++mLinkGeneration;
    service_force_close = false;
    closeTimes = 0;
    // The old connection's requests can get no answer any more.
    timeOutAllInFlight(true);
    if (_tempIp.empty()) {
        OnlineLog::Error("the zone has no address to connect to");
        emitError();
        return;
    }
    connectNext();
}

void NetSocket::connectNext()
{
    // Also the entry point of each retry, where the same link is pointed at the next address.
    if (isSubstitute || !mSocket) return;
    const std::string address = ip();
    const std::uint64_t generation = mLinkGeneration;
    std::weak_ptr<NetSocket> self = std::static_pointer_cast<NetSocket>(shared_from_this());
    // Returns the socket only if it still exists and its link has not been replaced: a callback
    // made at generation 3 gets null once init has raised the number to 4.
    const auto current = [self, generation]() -> std::shared_ptr<NetSocket> {
        auto socket = self.lock();
        return socket && socket->mLinkGeneration == generation ? socket : nullptr;
    };
    INetLink::Listener listener;
    listener.onOpen = [current] {
        if (auto socket = current()) socket->onOpen();
    };
    listener.onMessage = [current](const S2C_Common& message) {
        if (auto socket = current()) socket->onMessage(message);
    };
    listener.onClose = [current](const std::string& text) {
        if (auto socket = current()) socket->onClose(text);
    };
    listener.onError = [current](const std::string& text) {
        if (auto socket = current()) socket->onError(text);
    };
    mSocket->Connect(address, port, std::move(listener));
}

// Goes round the list: with three entries and an index of 2 it returns the last, and the next call
// starts again at 0. The entry is returned enciphered and kept in _ip for the logs and socketKey.
std::string NetSocket::ip()
{
    if (_tempIp.empty()) return {};
    if (_ipIndex >= _tempIp.size()) _ipIndex = 0;
    _ip = _tempIp[_ipIndex];
    ++_ipIndex;
    return _ip;
}

void NetSocket::onOpen()
{
    reConnetIng = false;
    // closeTimes counts the closes since the last successful open, so 0 means a first connection.
    // It is reset below, after the log has used it.
    if (closeTimes == 0) {
        OnlineLog::Debug(LogLevel::Info, Format("<<<<==== 首次连接 成功打开 ip:{0} port:{1} <<<<====", _ip, port));
    } else {
        OnlineLog::Debug(LogLevel::Info,
                         Format("<<<<==== {0}次重新连接 成功打开 ip:{1} port:{2} <<<<====", closeTimes, _ip, port));
    }
    login_succ_num = 0.0f;
    SendEvent(EVENT_SOCKET_OPENED);
    closeTimes = 0;
    OnlineLog::Info("网络连接成功");
}

void NetSocket::onClose(const std::string& /*text*/)
{
    OnlineLog::Debug(LogLevel::Info, "<<<<=== " + className + "socket 关闭 closeHandler <<<<===");
    // The waiting senders are told before any reconnect starts; their packages stay in requestPkg.
    timeOutAllInFlight(false);
    // A close that this side asked for ends here, with no retry and no EVENT_SOCKET_CLOSE.
    if (service_force_close) return;
    reConnetIng = true;
    reConnet();
    SendEvent(EVENT_SOCKET_CLOSE);
}

void NetSocket::onError(const std::string& /*text*/)
{
    // Ends the waiting requests and reports the error; a retry is started by onClose, not here.
    timeOutAllInFlight(false);
    emitError();
}

void NetSocket::emitError()
{
    auto record = LogicData::CreateEmpty();
    record->SetString("msg", std::string(kSocketErrorText));
    const std::array<AnyValue, 1> args{AnyValue(DataRef(record))};
    SendEvent(EVENT_SOCKET_ERROR, args);
}

void NetSocket::reConnet()
{
    if (isSubstitute) return;
    service_force_close = false;
    // Raised before the test, so closes 1 to kMaxReconnects each lead to another try and the one
    // after that gives up.
    ++closeTimes;
    if (closeTimes > kMaxReconnects) {
        OnlineLog::Debug(LogLevel::Info, Format("====>>>> {0}次重连失败的处理", closeTimes));
        closeTimes = 0;
        // Set before Close, so that the close it causes does not enter reConnet again.
        service_force_close = true;
        if (mSocket) mSocket->Close(DisType::NetDie);
        emitError();
        if (onReconnectGaveUp) onReconnectGaveUp();
        return;
    }
    OnlineLog::Debug(LogLevel::Info, Format("====>>>>开始重新连接 {0}", _ip));
    if (reconnectDelay) {
        const std::weak_ptr<NetSocket> self = std::static_pointer_cast<NetSocket>(shared_from_this());
        reconnectDelay([self] {
            // Checked again when the delay ends, because closeSocket may have been called while it
            // ran.
            if (const auto socket = self.lock(); socket && !isSubstitute && !socket->service_force_close)
                socket->connectNext();
        });
        return;
    }
    connectNext();
}

void NetSocket::closeSocket()
{
    // The flag comes first, so that onClose takes this as a wanted end and does not reconnect.
    service_force_close = true;
    if (mSocket) mSocket->Close(DisType::NetDie);
}

bool NetSocket::isConnected() const
{
    return mSocket && mSocket->Connected();
}

bool NetSocket::isConnecting() const
{
    return mSocket && mSocket->Connecting();
}

std::string NetSocket::socketKey() const
{
    // Built from the address last returned by ip(), in its stored form, so it changes with each
    // retry that moves to another address.
    return Network::getSocketKey(_ip, port);
}

}  // namespace zr::net
