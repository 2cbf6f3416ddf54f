#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/login/ILoginLink.h"
#include "online/net/Messages.h"
#include "online/pay/PayInfo.h"
#include "online/user/LoginUser.h"
#include "record/DataRef.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/zr/login/LoginSessionSource.h"

enum class LoginState : std::int32_t {
    None = 0,
    PlatformLogining = 1,
    PlatformSDKLoginSuccess = 2,
    PlatformLoginSuccess = 3,
    Logout = 4,
    Logining = 5,
    CreatingPlayer = 6,
    LoginSuccess = 7,
    GameStart = 8,
};

enum class LoginResult : std::int32_t {
    PlatformLoginFailed = 0,
    PlatformLoginSuccess = 1,
    GameServerLoginSuccess = 2,
    ServerNotOpen = 3,
    AccountOrPasswordInvalid = 4,
    BannedIp = 5,
    BannedAccount = 6,
    NeedNewVersion = 7,
    ExceedMaxPlayerCount = 8,
};

// Takes the player from the platform account to a running game: the channel login at each
// opening of the game connection, account login, character creation and entry, then the JSON
// request "login", whose reply fills the user record and enters the game. It holds the session
// of the zone login and is the runtime's login-session source. One instance for the run; main
// thread only.
//
// A lost connection that the request layer gives up on, and a login of the account elsewhere,
// each show a dialog (retry and quit; quit only) instead of leaving the player on a dead screen.
class LoginManager : public runtime::events::EventDispatcher, public zr::login::LoginSessionSource {
public:
    static constexpr const char* EVENT_CREATE_CHARACTER = "CREATE_CHARACTER";
    static constexpr const char* EVENT_RANDOM_NAME = "RANDOM_NAME";
    static constexpr const char* EVENT_RE_LOGIN = "re_login";
    static constexpr const char* EVENT_UPDATE_ATTR = "update_attr";
    static constexpr const char* kPhoneInfoKey = "online.phone_info";
    static constexpr std::int32_t kWebId = 800;

    static std::shared_ptr<LoginManager> Instance();
    // A fresh manager (tests); the session source is installed again.
    static void ResetForTest();
    // Drops the manager and its link at the end of the run, while the request layer they reach
    // still exists (not at static destruction, whose order between files is not fixed).
    static void Shutdown();

    LoginManager();
    std::string ClassName() const override { return "LoginManager"; }

    // --- start-up ---
    // Registers the message handlers and the pushes; the link carries the requests from now on.
    void SubscribeEvent(std::shared_ptr<ILoginLink> link);

    // --- the shell's and the window's hooks ---
    // GameLoader.OnInitialized: the game is entered.
    std::function<void()> onEnterGame;
    // The loading window's create-role view and name field.
    std::function<void()> onCreateRole;
    std::function<void(const std::string&)> onRandomName;
    // The shell's quit (logs the account out and ends the game).
    std::function<void()> onQuit;
    // The shell's request port: connection and login are back.
    std::function<void()> onLoginBack;

    // --- the flow ---
    LoginState State() const { return mState; }
    LoginState PreState() const { return mPreState; }
    LoginState HighestState() const { return mHighest; }
    void ChangeState(LoginState state);

    void loginSocket();
    void SendPlatformGameStart(std::int32_t type = 0);
    void ReqRandomName();
    bool CreatePlayer(const std::string& param);
    void Login(const std::string& uid);
    std::string mergeZone() const;
    // The channel login's record for the log, without the access token.
    std::string GetChannelLoginDes(const GameCore::Message::C2S_LoginForChannel& message) const;
    GameCore::Message::C2S_LoginForChannel BuildChannelLogin() const;

    // --- the server's messages ---
    void ResLoginCompleteMessage(const GameCore::Message::S2C_AccountLoginSuccess& message);
    void ResCreateCharacter(const GameCore::Message::S2C_CreatePlayer& message);
    void ResOnCreatPlayerResultMessage(const GameCore::Message::S2C_CreatePlayerSuccess& message);
    void ResOnGameStartMessage(const GameCore::Message::S2C_PlayerEnterGameSuccess& message);
    void ResRandomNameMessage(const GameCore::Message::S2C_RandomName& message);
    void ResSubstituteMessage(const GameCore::Message::S2C_Substiute& message);
    void ResErrorMessage(const GameCore::Message::S2C_Error& message);

    // --- the user record (LoginUser) ---
    void initUserData(const DataRef& re);
    void updateData(const DataRef& re) { user.updateData(re); }
    void AddUpdateAttrCall(const LoginUser::UpdateCall& call) { user.AddUpdateAttrCall(call); }
    void RemoveUpdateAttrCall(const LoginUser::UpdateCall& call) { user.RemoveUpdateAttrCall(call); }
    std::int64_t GetMaterial(std::string_view key, std::int32_t type) const { return user.GetMaterial(key, type); }
    const std::string& uname() const { return user.uname; }
    bool isLogin() const { return user.isLogin; }

    // --- the wallet's offers and the gold exchange (online/pay/LoginManagerPay.cpp) ---
    // type 0: the gold offers (all: also those giving no gold); any other type: the visible voucher offers.
    std::vector<PayInfo> getPayList(bool all, std::int32_t type) const;
    std::vector<PayInfo> getPayListIml(bool all) const;
    std::vector<PayInfo> getPayListIml2(bool showAll) const;
    // Buys gold offer pids with vouchers; handler runs once the server accepted the exchange.
    void mbPay(const std::string& pids, const std::string& gids, bool salePid, std::function<void()> handler,
               const std::string& ptype);
    void tryToPay(const std::string& pids, const std::string& ptype, const std::string& gids, bool salePid);
    void toPay(const std::string& pids, const std::string& gids, bool salePid, std::function<void()> handler,
               const std::string& ptype);
    // Buys voucher product pids in the store (gids and salePid are not used).
    void toPayVoucher(const std::string& pids, const std::string& gids, bool salePid);
    // The developer grant of product pids' vouchers (the server serves only flagged accounts).
    void PlayInEditor(const std::string& pids, const std::string& gids, bool salePid);
    std::int32_t getPayMoney(const std::string& pid, std::int32_t base1) const;
    std::string getPayMoneyStr(std::int32_t n, bool useNum) const;
    std::string getPayCurrency() const;
    std::string getPayVoucherStr(std::int32_t n, bool useNum) const;
    // The merge count of the login zone.
    std::int32_t mergeNum() const;
    // JSON requests of the session (the pay side sends through the same link).
    void SendRequest(std::string_view method, const DataRef& params, ILoginLink::Reply onReply);

    // Applies the zone login's reply to the session (none or not a record: nothing changes).
    void http_user_login(const DataRef& re);
    // The zone choice over the session: the most recent remembered zone the table holds.
    std::string ChooseLoginZone() const;

    // --- LoginSessionSource ---
    std::string recommendServer() const override { return mRecommendServer; }
    DataRef zone_login() const override { return mZoneLogin; }

    // --- the session of the zone login ---
    std::string mRecommendServer;
    std::string mSessionid;
    std::string mUserCode;
    GameCore::Message::MessageString bindAccountId;
    std::string mUID_base;
    DataRef mPlayer;
    DataRef mZoneLogin;
    // The remembered zones, oldest first ("18001|18003").
    std::string mZoneSzs;

    LoginUser user;
    LoginResult loginResult = LoginResult::PlatformLoginFailed;
    std::int32_t MergeCount = 0;
    std::int32_t MergeDay = 0;
    bool IsCreatePlayerSuccess = false;
    bool IsReconnectLogin = false;
    bool isSubstitute() const { return mSubstitute; }

    // The device's identifier: a random one kept in the preferences (the engine has none).
    static std::string PhoneInfo();

private:
    void OnGaveUp();
    void Quit();

    std::shared_ptr<ILoginLink> mLink;
    LoginState mState = LoginState::None;
    LoginState mPreState = LoginState::None;
    LoginState mHighest = LoginState::None;
    bool mSubstitute = false;
};
