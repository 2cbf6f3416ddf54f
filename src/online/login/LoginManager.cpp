/*
 * Takes the player from the zone login's web reply to a running game. http_user_login stores the
 * session texts, SubscribeEvent hooks up the link and the message handlers, and loginSocket sends
 * the channel login now and at later openings. The server's answers then move the state on, by way
 * of character creation if it asks for one, until ResOnGameStartMessage calls Login, whose JSON
 * request carries the stored texts. Handlers, pushes and replies reach the manager through weak
 * references, so it must be owned by a shared_ptr, as Instance makes it.
 */
#include "online/login/LoginManager.h"

#include <array>
#include <utility>

#include "base/Format.h"
#include "engine/core/Time.h"
#include "engine/core/resources/Preferences.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/core/RandomHex.h"
#include "online/login/LoginDialogs.h"
#include "online/net/Network.h"
#include "online/pay/TapTapIAPManager.h"
#include "online/sdk/TapTapUtil.h"
#include "online/ui/IOnlineUi.h"
#include "online/zone/ZoneLogin.h"
#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "record/LogicData.h"
#include "runtime/MsgData.h"
#include "services/Global.h"

namespace {

using namespace GameCore::Message;

std::shared_ptr<LoginManager>& InstanceSlot()
{
    static std::shared_ptr<LoginManager> instance;
    return instance;
}

float SecondsSinceStart()
{
    return engine::Time::realtimeSinceStartup();
}

// Handlers and listeners find the manager through a weak reference, so none outlives it.
template <class Message>
void Handle(const std::weak_ptr<LoginManager>& manager, void (LoginManager::*handler)(const Message&))
{
    Network::Instance().RegisterMsgHandle(Message::kId, Message::kName,
                                          [manager, handler](const IMessageRaw& raw, const std::string&, std::int32_t) {
                                              // self keeps the manager alive while the handler
                                              // runs; once the manager is gone the lock fails and
                                              // the message is dropped, as is one of another type.
                                              const auto self = manager.lock();
                                              const auto* message = dynamic_cast<const Message*>(&raw);
                                              if (self && message) (self.get()->*handler)(*message);
                                          });
}

}  // namespace

std::shared_ptr<LoginManager> LoginManager::Instance()
{
    auto& instance = InstanceSlot();
    if (!instance) {
        instance = std::make_shared<LoginManager>();
        zr::login::LoginSessionSource::SetCurrent(instance);
    }
    return instance;
}

void LoginManager::Shutdown()
{
    zr::login::LoginSessionSource::SetCurrent(nullptr);
    InstanceSlot().reset();
}

void LoginManager::ResetForTest()
{
    Shutdown();
    Instance();
}

LoginManager::LoginManager() : mPlayer(LogicData::CreateEmpty())
{
    user.onUpdateAttr = [this] { SendEvent(EVENT_UPDATE_ATTR); };
}

void LoginManager::SubscribeEvent(std::shared_ptr<ILoginLink> link)
{
    // Set before the handlers, because several of them send through mLink. Without a link the
    // message handlers are still registered, but the pushes and the gave-up listener are not.
    mLink = std::move(link);
    const std::weak_ptr<LoginManager> self = std::static_pointer_cast<LoginManager>(shared_from_this());
    Handle<S2C_AccountLoginSuccess>(self, &LoginManager::ResLoginCompleteMessage);
    Handle<S2C_CreatePlayer>(self, &LoginManager::ResCreateCharacter);
    Handle<S2C_CreatePlayerSuccess>(self, &LoginManager::ResOnCreatPlayerResultMessage);
    Handle<S2C_PlayerEnterGameSuccess>(self, &LoginManager::ResOnGameStartMessage);
    Handle<S2C_RandomName>(self, &LoginManager::ResRandomNameMessage);
    Handle<S2C_Substiute>(self, &LoginManager::ResSubstituteMessage);
    Handle<S2C_Error>(self, &LoginManager::ResErrorMessage);
    // S2C_Common goes on to Network::onmessage and needs no manager, so no weak reference is
    // taken.
    Network::Instance().RegisterMsgHandle(S2C_Common::kId, S2C_Common::kName,
                                          [](const IMessageRaw& raw, const std::string& ip, std::int32_t port) {
                                              if (const auto* message = dynamic_cast<const S2C_Common*>(&raw))
                                                  Network::Instance().onmessage(*message, ip, port);
                                          });
    if (!mLink) return;
    mLink->SetGaveUpListener([self] {
        if (const auto manager = self.lock()) manager->OnGaveUp();
    });
    mLink->ListenPush("update_user", [self](const MsgData& push) {
        if (const auto manager = self.lock()) manager->updateData(push.receiveData);
    });
    mLink->ListenPush("get_coin", [self](const MsgData& push) {
        const auto manager = self.lock();
        if (!manager) return;
        manager->updateData(push.receiveData);
        // Listeners hear a push whatever its code; only a zero code is a top-up.
        const auto* record = dynamic_cast<const LogicData*>(push.receiveData.get());
        // Data that are not a LogicData give null here and show no notice, though updateData has
        // already had them.
        if (record && record->GetInt("code", 0) == 0) IOnlineUi::Instance()->ShowWarning("充值成功");
    });
}

void LoginManager::ChangeState(LoginState state)
{
    if (state == mState) return;
    mPreState = mState;
    mState = state;
    // Compares by the enum's order, so a new LoginState has to be placed by its progress; mHighest
    // does not fall when a reconnect takes the state back to Logining.
    if (state > mHighest) mHighest = state;
}

void LoginManager::loginSocket()
{
    // One lasting registration: from the next opening on, every opening sends the channel login.
    const std::weak_ptr<LoginManager> self = std::static_pointer_cast<LoginManager>(shared_from_this());
    if (mLink)
        mLink->SetOpenedListener([self] {
            if (const auto manager = self.lock()) manager->SendPlatformGameStart();
        });
    // The listener hears only openings from now on, so the login for the present connection is
    // sent directly.
    SendPlatformGameStart();
}

GameCore::Message::C2S_LoginForChannel LoginManager::BuildChannelLogin() const
{
    C2S_LoginForChannel message;
    message.BindAccountId = bindAccountId;
    message.AccountId = TapTapUtil::account_id;
    message.AccountName = TapTapUtil::account_name;
    message.ServerKey = mRecommendServer;
    message.Bind = 0;
    message.WebId = kWebId;
    message.Channel = zr::cfg::ConfigApp::pf;
    // 1 when isLogin() already holds as the message goes out again at a later opening, else 0.
    message.LoginType = isLogin() ? 1 : 0;
    message.Age = 18;
    message.Lan = "cn";
    message.PhoneInfo = PhoneInfo();
    message.SessionId = TapTapUtil::account_id;
    message.Params = TapTapUtil::accesstokenJson;
    return message;
}

// Builds the log text field by field rather than from the whole message: Params, which holds the
// access token JSON, is left out. A new message field shows in the log only when it is added here.
std::string LoginManager::GetChannelLoginDes(const C2S_LoginForChannel& message) const
{
    const auto record = LogicData::CreateEmpty();
    record->SetString("userId", "0");
    record->SetString("BindAccountId", message.BindAccountId);
    record->SetString("AccountId", message.AccountId);
    record->SetString("AccountName", message.AccountName);
    record->SetString("ServerKey", message.ServerKey);
    record->SetInt("Bind", message.Bind);
    record->SetInt("WebId", message.WebId);
    record->SetString("Channel", message.Channel);
    record->SetInt("ChannelType", message.ChannelType);
    record->SetInt("Age", message.Age);
    record->SetString("Lan", message.Lan);
    record->SetString("PhoneInfo", message.PhoneInfo);
    record->SetString("SessionId", message.SessionId);
    return record->ToString(Formatting::None);
}

void LoginManager::SendPlatformGameStart(std::int32_t)
{
    const C2S_LoginForChannel message = BuildChannelLogin();
    OnlineLog::Info("req platform login C2S_ChannelLoginMessage :" + GetChannelLoginDes(message));
    if (mLink) mLink->SendMessage("C2S_LoginForChannel", message);
    ChangeState(LoginState::Logining);
}

void LoginManager::ReqRandomName()
{
    C2S_RandomName message;
    if (mLink) mLink->SendMessage("C2S_RandomName", message);
}

// True means only that param was not empty, not that the server made the character; that news
// comes in ResOnCreatPlayerResultMessage.
bool LoginManager::CreatePlayer(const std::string& param)
{
    if (param.empty()) return false;
    OnlineLog::Debug(LogLevel::Info, Format("@@@Start create player, Time: {0}", SecondsSinceStart()));
    C2S_CreatePlayer message;
    message.Params = param;
    OnlineLog::Info("C2S_CreatePlayer:" + param);
    if (mLink) mLink->SendMessage("C2S_CreatePlayer", message);
    return true;
}

void LoginManager::ResLoginCompleteMessage(const S2C_AccountLoginSuccess& message)
{
    loginResult = LoginResult::GameServerLoginSuccess;
    // Nothing drives an automatic re-login after a reconnect, so this stays false.
    IsReconnectLogin = false;
    ChangeState(LoginState::LoginSuccess);
    MergeCount = message.MergeCount;
    MergeDay = message.MergeDay;
    OnlineLog::Info(Format("@@@Finish login is reconnect login: {0}, is rapid login: {1}, Time: {2}",
                           IsReconnectLogin ? "True" : "False", "False", SecondsSinceStart()));
    // The message counts seconds and the link wants milliseconds: 1700 becomes 1700000. A zero
    // stays zero, and CheckServerTime then leaves the clock as it is.
    if (mLink) mLink->CheckServerTime(static_cast<double>(message.ServerCurTime) * 1000.0);
}

void LoginManager::ResCreateCharacter(const S2C_CreatePlayer& message)
{
    ChangeState(LoginState::CreatingPlayer);
    // Stored before onCreateRole runs, because GameLoaderLogin::chooseCountry puts this country
    // into the creation parameters.
    Global::recommendCoountry = message.Country;
    OnlineLog::Info(Format("ResCreateCharacter:{0} recommendCoountry:{1}", SecondsSinceStart(), message.Country));
    if (onCreateRole) onCreateRole();
}

void LoginManager::ResOnCreatPlayerResultMessage(const S2C_CreatePlayerSuccess&)
{
    IsCreatePlayerSuccess = true;
    OnlineLog::Warning(Format("@@@Finish create player: success {0} time -> {1}", "True", SecondsSinceStart()));
    ChangeState(LoginState::LoginSuccess);
    SendEvent(EVENT_CREATE_CHARACTER);
}

void LoginManager::ResOnGameStartMessage(const S2C_PlayerEnterGameSuccess& message)
{
    ChangeState(LoginState::GameStart);
    Login(message.PlayerId.value_or(""));
    OnlineLog::Info(Format("@@@Game start, Time -> {0} ", SecondsSinceStart()));
}

void LoginManager::ResRandomNameMessage(const S2C_RandomName& message)
{
    const std::string name = message.Uname.value_or("");
    const std::array<AnyValue, 1> args{AnyValue(name)};
    // A missing name reaches both the event's listeners and the callback as empty text; the event
    // goes first.
    SendEvent(EVENT_RANDOM_NAME, args);
    if (onRandomName) onRandomName(name);
}

void LoginManager::ResSubstituteMessage(const S2C_Substiute&)
{
    // Set first, so OnGaveUp stays quiet when the refused connection gives up: the player gets the
    // quit dialog without a retry offer beside it.
    mSubstitute = true;
    if (mLink) mLink->RefuseConnections();
    LoginDialogs::ShowQuitOnly(LoginDialogs::kLoggedInElsewhere, [this] { Quit(); });
}

void LoginManager::ResErrorMessage(const S2C_Error& message)
{
    const std::string reason = message.Reason.value_or("");
    OnlineLog::Error("S2C_Error:" + reason);
    if (!reason.empty()) IOnlineUi::Instance()->ShowWarning(reason);
}

void LoginManager::Login(const std::string& uid)
{
    // The game can be entered again after a reconnect; a player already logged in gets no second
    // request, only the event and the callback, and mUID_base stays as it was.
    if (isLogin()) {
        SendEvent(EVENT_RE_LOGIN);
        if (onLoginBack) onLoginBack();
        return;
    }
    mUID_base = uid;
    const auto params = LogicData::CreateEmpty();
    params->SetString("uid", uid);
    // Session id, user code and name come from http_user_login, so the zone login's reply has to
    // be applied before the game starts.
    params->SetString("sessionId", mSessionid);
    params->SetString("zone", mRecommendServer);
    params->SetString("user_code", mUserCode);
    params->SetDataBase("pf_data", LogicData::CreateEmpty());
    params->SetString("pf", zr::cfg::ConfigApp::pf);
    params->SetString("pf_key", mPlayer ? mPlayer->GetString("name").value_or("") : std::string());
    OnlineLog::Info("send login");
    const std::weak_ptr<LoginManager> self = std::static_pointer_cast<LoginManager>(shared_from_this());
    if (mLink)
        mLink->SendRequest("login", params, [self](const MsgData& reply) {
            const auto manager = self.lock();
            if (!manager) return;
            manager->initUserData(reply.receiveData);
            // Each "login" reply readies the store; purchases left open are reported again then.
            TapTapIAPManager::Instance().Init();
        });
}

void LoginManager::initUserData(const DataRef& re)
{
    // onLoginBack runs only when user.initUserData returns true; onEnterGame is handed over for
    // that call to use.
    if (user.initUserData(re, onEnterGame) && onLoginBack) onLoginBack();
}

void LoginManager::http_user_login(const DataRef& re)
{
    zr::zone::ZoneLoginReply reply;
    // Apply fills a local reply, so one it refuses leaves the earlier session untouched.
    if (!zr::zone::ZoneLoginReply::Apply(re, reply)) return;
    mSessionid = reply.mSessionid;
    mUserCode = reply.mUserCode;
    // An empty id becomes a default MessageString, not one built from empty text, and
    // BuildChannelLogin sends it that way.
    bindAccountId = reply.bindAccountId.empty() ? MessageString() : MessageString(reply.bindAccountId);
    mPlayer = LogicData::CreateEmpty();
    mPlayer->SetString("name", reply.username);
    mZoneLogin = reply.zone_login;
    mZoneSzs = reply.szs;
}

std::string LoginManager::ChooseLoginZone() const
{
    // mZoneSzs is filled by http_user_login, so the choice has to come after it.
    return zr::zone::ChooseZone(mZoneSzs);
}

// A zone that was merged into another is replaced by its target: login zone 18001 with merge_zone
// 18005 gives 18005. With no zone_login record, no entry for the zone or an empty merge_zone it
// stays 18001.
std::string LoginManager::mergeZone() const
{
    if (mZoneLogin && mZoneLogin->Type() == DTokenType::Object) {
        const DataRef zone = mZoneLogin->GetLogicData(mRecommendServer);
        if (zone && zone->Type() == DTokenType::Object) {
            const NullableText merged = zone->GetString("merge_zone");
            if (merged && !merged->empty()) return *merged;
        }
    }
    return mRecommendServer;
}

void LoginManager::OnGaveUp()
{
    if (mSubstitute) return;
    LoginDialogs::ShowRetryQuit(
        LoginDialogs::kReconnectGaveUp,
        [this] {
            if (mLink) mLink->Reconnect();
        },
        [this] { Quit(); });
}

void LoginManager::Quit()
{
    // A set onQuit replaces the logout here, so it has to log the account out itself.
    if (onQuit)
        onQuit();
    else
        TapTapUtil::Logout();
}

std::string LoginManager::PhoneInfo()
{
    std::string id = engine::Preferences::GetString(kPhoneInfoKey);
    // 16 random bytes give 32 hex characters, kept in the preferences so later calls return the
    // same id. If the generator fails the stored text is empty, and the next call tries again.
    if (id.empty()) {
        id = RandomHex(16);
        engine::Preferences::SetString(kPhoneInfoKey, id);
    }
    return id;
}
