/*
 * Turns each client frame into reply frames according to the phase the session is in. OnFrame lets
 * only a channel login through at first; that login leads straight into the game when the account
 * has a character, or else to role creation and then into the game. In the game, CommonFrame
 * decodes a JSON request, picks the method by name and answers through one reply function that
 * echoes the request's id. Results go into Output, with pushes placed after the reply they belong
 * to, and the caller does the sending and closing. The account and character set during login are
 * what later methods act on, so a client cannot name another player.
 */
#include "server/lib/GameSession.h"

#include <chrono>

#include "server/lib/ServerLog.h"
#include "server/lib/Wire.h"

namespace gameserver {

namespace {

constexpr std::int32_t kCountry = 1;
constexpr std::int32_t kMapId = 1;

std::int64_t SystemMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A member of the given kind, or none.
const Json* Member(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// A missing member and one of the wrong kind both read as empty text, so callers need only one
// test for either.
std::string TextMember(const Json& object, const char* name)
{
    const Json* value = Member(object, name);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// A number with a fraction part, even 1.0, is not an integer here and gives none.
std::optional<std::int64_t> IntegerMember(const Json& object, const char* name)
{
    const Json* value = Member(object, name);
    if (!value || !value->is_number_integer()) return std::nullopt;
    return value->get<std::int64_t>();
}

// A name is printable text: no control characters (the JSON reader already checked UTF-8).
bool IsGoodName(const std::string& name, std::int64_t maxBytes)
{
    // The limit counts bytes, not characters: a Chinese character usually takes three, so a
    // four-character name needs 12.
    if (name.empty() || static_cast<std::int64_t>(name.size()) > maxBytes) return false;
    // The bytes are read unsigned, as UTF-8 bytes from 0x80 up would be negative in a signed char
    // and be refused as control characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// The token of a channel login's Params (the access token's JSON) or a zone login's channel record.
std::string AccessToken(const Json& token)
{
    return token.is_object() ? TextMember(token, "access_token") : "";
}

Json WalletJson(const Wallet& wallet)
{
    Json user = Json::object();
    for (int i = 0; i < 13; ++i) user[kWalletFields[i]] = wallet[i];
    return user;
}

int WalletIndex(const std::string& field)
{
    for (int i = 0; i < 13; ++i) {
        if (field == kWalletFields[i]) return i;
    }
    return -1;
}

// A push: a server message no request waits for (package id 0).
void Push(const char* method, const Json& params, GameSession::Output& out)
{
    out.frames.push_back(ServerFrame(kS2C_Common, EncodeS2CCommon("0", method, DumpJson(params), "0")));
}

// The local server's one zone is never merged, so its awards are those of merge count 0.
constexpr const char* kMergeCount = "0";

}  // namespace

// An empty clock falls back to the system time; passing one in makes the session's times
// controllable. Each session seeds its own generator for name suggestions.
GameSession::GameSession(Store& store, const ServerConfig& config, Clock clock)
    : store_(store),
      config_(config),
      clock_(clock ? std::move(clock) : Clock(SystemMs)),
      random_(std::random_device{}())
{
}

// The error frame is queued even when the connection is to close, so the client still gets the
// text. The close reason is a short tag used only together with close.
void GameSession::Error(std::string_view reason, bool close, std::string_view closeReason, Output& out)
{
    out.frames.push_back(ServerFrame(kS2C_Error, EncodeString(reason)));
    if (close) {
        out.close = true;
        out.closeReason = closeReason;
    }
}

void GameSession::OnFrame(int id, std::string_view body, Output& out)
{
    // This gate covers every other id, even the time request, so the handlers below may rely on
    // openId_ being set.
    if (phase_ == Phase::AwaitLogin && id != kC2S_LoginForChannel) {
        Error("请先登录", true, "not_logged_in", out);
        return;
    }
    switch (id) {
        case kC2S_LoginForChannel:
            // A repeated login would swap the account under a running session, so it ends the
            // connection.
            if (phase_ != Phase::AwaitLogin) {
                Error("重复登录", true, "second_login", out);
                return;
            }
            ChannelLoginFrame(body, out);
            return;
        case kC2S_SystemTime:
            // The clock runs in milliseconds and the frame carries whole seconds: 1500 becomes 1.
            out.frames.push_back(ServerFrame(kS2C_SystemTime, EncodeInt(static_cast<std::int32_t>(Now() / 1000))));
            return;
        case kC2S_RandomName:
            // The string in the body is not used; it is decoded only to refuse a malformed frame.
            if (!DecodeOneString(body)) {
                Error("参数错误", true, "bad_body", out);
                return;
            }
            out.frames.push_back(ServerFrame(kS2C_RandomName, EncodeString(RandomName())));
            return;
        case kC2S_CreatePlayer:
            CreatePlayerFrame(body, out);
            return;
        case kC2S_Common:
            CommonFrame(body, out);
            return;
        case kC2S_QuitToGame:
            out.close = true;
            out.closeReason = "quit";
            return;
        default:
            Error("不支持的登录方式", true, "unsupported", out);
            return;
    }
}

// Checks the login fully before any member is changed, so a refused one leaves the session as it
// was.
void GameSession::ChannelLoginFrame(std::string_view body, Output& out)
{
    const std::optional<ChannelLogin> login = DecodeChannelLogin(body);
    if (!login) {
        Error("参数错误", true, "bad_body", out);
        return;
    }
    const std::optional<Json> token = ParseJsonObject(login->Params);
    // The session id of a channel login is the open id again; the token must be that account's.
    if (!token || login->AccountId.empty() || login->SessionId != login->AccountId ||
        !store_.VerifyToken(login->AccountId, AccessToken(*token))) {
        Error("登录验证失败", true, "bad_token", out);
        return;
    }
    // The claim is announced before the character lookup, so older connections of the account are
    // replaced even when this one still has to create its role.
    openId_ = login->AccountId;
    out.claimedAccount = openId_;
    character_ = store_.FindCharacter(openId_);
    if (character_) {
        EnterGame(false, out);
        return;
    }
    phase_ = Phase::CreatingRole;
    out.frames.push_back(ServerFrame(kS2C_CreatePlayer, EncodeInt(kCountry)));
}

// Needs character_ to be set, since it reads the player id. Both callers see to that: the login
// with a character found, the creation with one just made.
void GameSession::EnterGame(bool newAccount, Output& out)
{
    AccountLoginSuccess success;
    success.ServerCurTime = static_cast<std::int32_t>(Now() / 1000);
    success.IsNewAccount = newAccount ? 1 : 0;
    out.frames.push_back(ServerFrame(kS2C_AccountLoginSuccess, EncodeAccountLoginSuccess(success)));
    out.frames.push_back(ServerFrame(kS2C_PlayerEnterGameSuccess, EncodeEnterGame(kMapId, character_->player_id)));
    phase_ = Phase::InGame;
}

void GameSession::CreatePlayerFrame(std::string_view body, Output& out)
{
    // OnFrame has already ruled out a session without a login, so any phase but CreatingRole means
    // the player is in the game.
    if (phase_ != Phase::CreatingRole) {
        Error("角色已存在", false, "", out);
        return;
    }
    // The body is one string whose content is JSON text, so it is unpacked twice, and a failure at
    // either level counts as bad parameters.
    const std::optional<std::string> text = DecodeOneString(body);
    const std::optional<Json> params = text ? ParseJsonObject(*text) : std::nullopt;
    if (!params) {
        Error("参数错误", true, "bad_params", out);
        return;
    }
    const std::string uname = TextMember(*params, "uname");
    // A bad name, like a failed creation below, keeps the connection open and the phase at
    // CreatingRole, so the client can try another name.
    if (!IsGoodName(uname, config_.max_name_bytes)) {
        Error("角色名无效", false, "", out);
        return;
    }
    character_ = store_.CreateCharacter(openId_, uname);
    if (!character_) {
        Error("角色创建失败", false, "", out);
        return;
    }
    // The creation notice goes out before the two frames of EnterGame, which then also mark the
    // account as new.
    out.frames.push_back(ServerFrame(kS2C_CreatePlayerSuccess, ""));
    EnterGame(true, out);
}

void GameSession::CommonFrame(std::string_view body, Output& out)
{
    const std::optional<CommonRequest> request = DecodeCommon(body);
    if (!request) {
        Error("参数错误", true, "bad_body", out);
        return;
    }
    // All answers of this frame pass through here, so each carries the id and method of its
    // request. A refusal replaces the parameters with its message key, which is why refusing
    // callers pass an empty value.
    const Reply reply = [&](const Json& params, const Refusal* refusal) {
        const std::string code = refusal ? refusal->code : "0";
        const std::string text = refusal ? DumpJson(Json{{"msg", refusal->msg}}) : DumpJson(params);
        out.frames.push_back(ServerFrame(kS2C_Common, EncodeS2CCommon(request->Pid, request->Method, text, code)));
    };
    const std::optional<Json> params = ParseJsonObject(request->Params);
    if (!params) {
        // Parameters that are not a JSON object end the connection after the answer; values a
        // single method rejects are only refused and the session goes on.
        reply({}, &kBadParams);
        out.close = true;
        out.closeReason = "bad_params";
        return;
    }
    // A client still creating its role has no character yet, and the code below reads character_
    // directly.
    if (phase_ != Phase::InGame) {
        reply({}, &kLoginRefused);
        return;
    }
    const std::string& player = character_->player_id;
    // Turns a store result into an answer. The prepared value is sent only for Done, and Refused
    // is reported as a reached cap, so a method where it means something else must handle it
    // first.
    const auto changed = [&](Store::Change change, Json done) {
        switch (change) {
            case Store::Change::Done:
                reply(done, nullptr);
                return;
            case Store::Change::Refused:
                reply({}, &kCapReached);
                return;
            case Store::Change::Failed:
                reply({}, &kStorageFailed);
                return;
        }
    };
    const std::string& method = request->Method;
    if (method == "login") {
        const Refusal* refusal = nullptr;
        const Json record = Login(*params, refusal);
        reply(record, refusal);
    } else if (method == "minigame_yurb_property") {
        const Json* value = Member(*params, "value");
        const std::string key = TextMember(*params, "key");
        // The value must be text but may be empty; only the key has to have content.
        if (key.empty() || !value || !value->is_string()) return reply({}, &kBadParams);
        changed(store_.SaveProperty(player, key, value->get<std::string>()), Json::object());
    } else if (method == "minigame_yurb_pass_level") {
        const std::optional<std::int64_t> battle = IntegerMember(*params, "curBattle");
        const Json* star = Member(*params, "star");
        // Exactly three stars of 0 to 3 are wanted: [3,0,1] passes, [3,4,1] stops at the second
        // entry and [1,2] fails on its size. The flag in the loop condition keeps a value that is
        // no array from being indexed.
        bool starsGood = star && star->is_array() && star->size() == 3;
        for (std::size_t i = 0; starsGood && i < 3; ++i) {
            starsGood = (*star)[i].is_number_integer() && (*star)[i].get<std::int64_t>() >= 0 &&
                        (*star)[i].get<std::int64_t>() <= 3;
        }
        if (!battle || !starsGood || *battle < 1 || *battle > config_.max_battle) return reply({}, &kBadParams);
        changed(store_.SaveLevel(player, static_cast<int>(*battle), DumpJson(*star)), Json{{"user", Json::object()}});
    } else if (method == "mini_game_buy_skill") {
        const std::optional<std::int64_t> coin = IntegerMember(*params, "coin");
        // Coins must be a whole multiple of the item price, in either direction, up to the largest
        // buy. With a price of 50 and 10 items, 150 and -500 pass, while 120 and 550 are refused.
        const std::int64_t bound = config_.item_price * config_.max_items_per_buy;
        if (!coin || *coin % config_.item_price != 0 || *coin > bound || *coin < -bound) {
            return reply({}, &kBadParams);
        }
        // Filled by SpendCoin, so the call must finish before the answer is built from it.
        std::int64_t after = 0;
        const Store::Change change = store_.SpendCoin(player, *coin, after);
        // Caught ahead of the shared helper, which would report a cap instead of too few coins.
        if (change == Store::Change::Refused) return reply({}, &kGoldShort);
        changed(change, Json{{"user", Json{{"coin", after}}}});
    } else if (method == "exchange_coin") {
        ExchangeCoin(*params, reply, out);
    } else if (method == "req_taptap_purchase") {
        VerifyPurchase(*params, reply, out);
    } else if (method == "gm_pay_voucher") {
        GrantVouchers(*params, reply);
    } else {
        reply({}, &kUnknownMethod);
    }
}

// Missing and unusable tables look alike to callers: both give null. The tables stay owned by the
// configuration, so the pointer must not be deleted.
const PayTables* GameSession::Pay() const
{
    return config_.pay && config_.pay->usable() ? config_.pay.get() : nullptr;
}

void GameSession::ExchangeCoin(const Json& params, const Reply& reply, Output& out)
{
    // Only the offer id is taken from the order; its price and gold are the server's own.
    const std::string pid = TextMember(params, "pid");
    if (pid.empty()) return reply({}, &kBadParams);
    const PayTables* pay = Pay();
    if (!pay) return reply({}, &kPayClosed);
    const auto offer = pay->gold.find(pid);
    // An offer that is hidden or carries no gold is answered just like an unknown id.
    if (offer == pay->gold.end() || offer->second.gold == 0 || offer->second.hidden) return reply({}, &kPayUnknown);
    Wallet after = {};
    switch (store_.Exchange(character_->player_id, offer->second.price, offer->second.gold, after)) {
        case Store::Change::Done:
            // The reply goes first and the new balances follow as a push. The indices 1, 6 and 12
            // are coin, voucher and voucher2 in the wallet's order.
            reply(Json::object(), nullptr);
            Push("update_user",
                 Json{{"user", Json{{"coin", after[1]}, {"voucher", after[6]}, {"voucher2", after[12]}}}}, out);
            return;
        case Store::Change::Refused:
            return reply({}, &kVouchersShort);
        case Store::Change::Failed:
            return reply({}, &kStorageFailed);
    }
}

void GameSession::VerifyPurchase(const Json& params, const Reply& reply, Output& out)
{
    const Json* orderId = Member(params, "order_id");
    if (!orderId || !orderId->is_string() || orderId->get<std::string>().empty()) return reply({}, &kBadParams);
    // Null does not end the request here, unlike in ExchangeCoin: the rule refuses the credit
    // instead, and the order's state still comes from the store.
    const PayTables* pay = Pay();
    // The bought vouchers go to voucher; a first purchase of a flagged product gives as many again to
    // voucher2; the award of the zone's merge count is added with every purchase.
    const CreditRule rule = [pay](const std::string& product, bool first, Wallet& add) {
        if (!pay) return false;
        const auto found = pay->vouchers.find(product);
        if (found == pay->vouchers.end()) return false;
        const VoucherProduct& sold = found->second;
        // Amounts are added up in the delta. A flagged product of 60 vouchers gives 60 at index 6
        // and 60 at index 12 the first time, and later only the 60 at index 6, each time plus the
        // award.
        add[6] += sold.vouchers;
        if (first && sold.firstBonus) add[12] += sold.vouchers;
        auto award = sold.award.find(kMergeCount);
        if (award != sold.award.end()) {
            for (const auto& [field, amount] : award->second) add[WalletIndex(field)] += amount;
        }
        return true;
    };
    Wallet after = {};
    // An order that is not credited is still a successful answer with code "0"; the client must
    // read the status. Only a storage failure is sent as a refusal.
    const auto status = [&](VerifyStatus s) { reply(Json{{"status", static_cast<int>(s)}}, nullptr); };
    switch (store_.CreditOrder(openId_, character_->player_id, orderId->get<std::string>(), rule, Now(), after)) {
        case Store::Credit::Credited: {
            status(VerifyStatus::Verified);
            Json user = WalletJson(after);
            Json counts = Json::object();
            // The counts are read after the credit, so the push shows the state that includes this
            // order.
            for (const auto& [product, count] : store_.VoucherPurchases(openId_)) counts[product] = count;
            user["records"] = Json{{"pay_voucher", counts}};
            Push("get_coin", Json{{"user", user}}, out);
            return;
        }
        case Store::Credit::AlreadyCredited:
            // Asking again about a credited order gives the same status but no second push, so a
            // client that lost the first answer can repeat the request.
            return status(VerifyStatus::Verified);
        case Store::Credit::Unknown:
            return status(VerifyStatus::UnknownOrder);
        case Store::Credit::Unpaid:
            return status(VerifyStatus::Unpaid);
        case Store::Credit::Refused:
            return status(VerifyStatus::NotSold);
        case Store::Credit::Failed:
            return reply({}, &kStorageFailed);
    }
}

// Works on the session's own character only, and only for accounts on the configured list; the
// list is checked before the parameters are looked at.
void GameSession::GrantVouchers(const Json& params, const Reply& reply)
{
    if (!config_.gm_accounts.contains(openId_)) return reply({}, &kGmRefused);
    const std::string id = TextMember(params, "id");
    if (id.empty()) return reply({}, &kBadParams);
    const PayTables* pay = Pay();
    if (!pay) return reply({}, &kPayClosed);
    const auto found = pay->vouchers.find(id);
    if (found == pay->vouchers.end()) return reply({}, &kPayUnknown);
    Wallet add = {};
    // Just the product's plain vouchers are granted, without first-purchase bonus or award.
    add[6] = found->second.vouchers;
    Wallet after = {};
    // Every result but Done is answered as a storage failure. The new wallet travels in the reply
    // itself, so no push follows.
    if (store_.Grant(character_->player_id, add, after) != Store::Change::Done) return reply({}, &kStorageFailed);
    reply(Json{{"user", WalletJson(after)}}, nullptr);
}

// Ties this connection to the web login: the session id and user code must be those recorded for
// the account by the zone login, and the uid must be this character's. The refusal pointer stays
// null on success; when it is set, the returned value is not used.
Json GameSession::Login(const Json& params, const Refusal*& refusal)
{
    const std::optional<ZoneLogin> zone = store_.FindZoneLogin(openId_);
    // The test for a missing record must come first, as the later comparisons read it.
    if (!zone || TextMember(params, "uid") != character_->player_id ||
        TextMember(params, "sessionId") != zone->session_id || TextMember(params, "user_code") != zone->user_code) {
        refusal = &kLoginRefused;
        return {};
    }
    const std::optional<Profile> profile = store_.LoadProfile(character_->player_id);
    if (!profile) {
        refusal = &kStorageFailed;
        return {};
    }
    return UserRecord(*profile);
}

Json GameSession::UserRecord(const Profile& profile) const
{
    Json property = Json::object();
    for (const auto& [key, value] : profile.properties) property[key] = value;
    Json level = Json::object();
    for (const auto& [battle, stars] : profile.levels) {
        // Stars are stored as JSON text by the pass-level method and parsed back here, so battle
        // 12 appears as "12": [3,2,1]. Text that cannot be parsed becomes an empty array and does
        // not spoil the rest of the record.
        level[std::to_string(battle)] = ParseJson(stars).value_or(Json::array());
    }
    Json record = Json::object();
    record["minigame_records"] = Json{{"yurb", Json{{"property", property}, {"level", level}}}};
    Json counts = Json::object();
    for (const auto& [product, count] : store_.VoucherPurchases(openId_)) counts[product] = count;
    record["records"] = Json{{"pay_voucher", counts}};
    record["uname"] = character_->uname;
    // The wallet fields sit at the top level of the record, beside the name, under the same names
    // WalletJson uses.
    for (int i = 0; i < 13; ++i) record[kWalletFields[i]] = profile.wallet[i];
    // The member is left out altogether when the option is off, not sent as false.
    if (config_.send_is_login) record["isLogin"] = true;
    return record;
}

std::string GameSession::RandomName()
{
    static constexpr const char* kFirst[] = {"赤", "青", "白", "玄", "金", "银", "铁", "石"};
    static constexpr const char* kSecond[] = {"狼", "鹰", "虎", "龙", "熊", "狐", "隼", "豹"};
    // The range must match the eight entries of each list. With 90 numbers that makes 8 * 8 * 90 =
    // 5760 names such as 赤狼42, and nothing here checks whether one is taken.
    std::uniform_int_distribution<int> pick(0, 7);
    std::uniform_int_distribution<int> number(10, 99);
    return std::string(kFirst[pick(random_)]) + kSecond[pick(random_)] + std::to_string(number(random_));
}

}  // namespace gameserver
