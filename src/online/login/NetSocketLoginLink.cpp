/*
 * Adapts the request layer's singleton and its static hooks to the link interface. Create installs
 * the hooks; from then on an opened socket passes through OnOpened to the opened listener, a
 * reconnect try passes through Delay and the game timer, and giving up reaches the gaveUp
 * listener. ConnectToZone looks up the address and stores its own call in lastConnect, which
 * Reconnect repeats. The hooks are static and the destructor clears them, so a new link may be
 * created only after the old one is gone.
 */
#include "online/login/NetSocketLoginLink.h"

#include <utility>

#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/net/NetSocket.h"
#include "online/net/Network.h"
#include "online/ui/IOnlineUi.h"
#include "record/DataBase.h"
#include "record/runtime/Callback.h"
#include "runtime/Runtime.h"
#include "runtime/utils/Timer.h"
#include "runtime/zr/cfg/ServerConfigSource.h"

namespace {

using runtime::utils::Callback;
using zr::net::NetSocket;

// Wraps an action without parameters as a Callback: the arguments passed in are ignored and the
// result is an empty AnyValue.
template <class F>
Callback NoArgs(const char* name, const void* target, F action)
{
    return Callback(
        name, {},
        [action = std::move(action)](std::span<const AnyValue>) {
            action();
            return AnyValue();
        },
        target);
}

// The record must not be null; a missing text comes back as an empty string.
std::string TextAt(const DataRef& record, std::int32_t index)
{
    return record->GetString(index).value_or("");
}

}  // namespace

std::shared_ptr<NetSocketLoginLink> NetSocketLoginLink::Create()
{
    // The constructor is private, which make_shared cannot reach; Delay's shared_from_this needs
    // this shared owner.
    const std::shared_ptr<NetSocketLoginLink> link(new NetSocketLoginLink());
    const std::weak_ptr<NetSocketLoginLink> weak = link;
    NetSocket::instance().on(NetSocket::EVENT_SOCKET_OPENED, link, NoArgs("opened", link.get(), [weak] {
                                 if (const auto self = weak.lock()) self->OnOpened();
                             }));
    // Without a link the try runs at once instead of being dropped, so the request layer's
    // reconnecting does not stall.
    NetSocket::reconnectDelay = [weak](std::function<void()> tryAgain) {
        if (const auto self = weak.lock())
            self->Delay(std::move(tryAgain));
        else
            tryAgain();
    };
    // The request layer's refusals reach the player as the layer's warnings.
    NetSocket::showWarning = [](const std::string& text) { IOnlineUi::Instance()->ShowWarning(text); };
    NetSocket::onReconnectGaveUp = [weak] {
        if (const auto self = weak.lock(); self && self->gaveUp) self->gaveUp();
    };
    return link;
}

NetSocketLoginLink::~NetSocketLoginLink()
{
    NetSocket::reconnectDelay = nullptr;
    NetSocket::onReconnectGaveUp = nullptr;
    NetSocket::showWarning = nullptr;
}

void NetSocketLoginLink::OnOpened()
{
    // Reset before the listener runs, so a connection lost right after opening starts from the
    // shortest wait.
    backoff.Reset();
    if (opened) opened();
}

void NetSocketLoginLink::Delay(std::function<void()> tryAgain)
{
    const std::optional<double> delay = backoff.NextDelay();
    const auto timer = runtime::Runtime::timer();
    // The tries are spent: the request layer's own count gives up on this one.
    if (!delay || !timer) {
        tryAgain();
        return;
    }
    // The timer call gets a shared pointer to the link, while tryAgain moves into the callback.
    timer->once(*delay, shared_from_this(), NoArgs("reconnect", this, std::move(tryAgain)));
}

void NetSocketLoginLink::SendMessage(std::string_view cmd, const GameCore::Message::IMessageRaw& msg)
{
    Network::Instance().SendMessageEx(NetSocket::instance().socketKey(), cmd, msg, false);
}

void NetSocketLoginLink::SendRequest(std::string_view method, const DataRef& params, Reply onReply)
{
    NetSocket::instance().send(method, params, std::move(onReply));
}

void NetSocketLoginLink::Reconnect()
{
    // A reconnect asked for from outside starts the waits afresh; before the first successful
    // ConnectToZone there is nothing to repeat.
    backoff.Reset();
    if (lastConnect) lastConnect();
}

void NetSocketLoginLink::ListenPush(std::string_view method, Reply onPush)
{
    NetSocket::instance().registerHandler(method, std::make_shared<const NetSocket::Handler>(std::move(onPush)));
}

void NetSocketLoginLink::RefuseConnections()
{
    NetSocket::isSubstitute = true;
}

void NetSocketLoginLink::CheckServerTime(double serverTimeMs)
{
    zr::cfg::ConfigServer::checkServerTime(serverTimeMs);
}

bool NetSocketLoginLink::ConnectToZone(const std::string& zoneId, std::function<void()> onFirstOpening)
{
    // Both lookups come before any change, so a false return leaves the earlier listener and
    // lastConnect as they were.
    const auto config = zr::cfg::ServerConfigSource::Current();
    const DataRef zone = config ? config->getZone(zoneId) : DataRef();
    if (!zone) {
        OnlineLog::Error("login zone " + zoneId + " has no record in the zone table");
        return false;
    }
    const DataRef address = zone->GetArray(1);
    if (!address) {
        OnlineLog::Error("login zone " + zoneId + " has no address");
        return false;
    }
    // Copies onFirstOpening before the next line moves it away. A repeat therefore puts that
    // listener back in place of whichever one had taken over.
    lastConnect = [zoneId, onFirstOpening, this] { ConnectToZone(zoneId, onFirstOpening); };
    SetOpenedListener(std::move(onFirstOpening));
    NetSocket::instance().setURLtoConnect(TextAt(address, 0), address->GetInt(1), false, TextAt(zone, 12),
                                          TextAt(zone, 13), true);
    // True means that connecting was started, not that the socket is open.
    return true;
}
