/*
 * Serves the JSON side of the server: the zone list, the zone login, platform accounts and a small
 * store. Start sets up the library's server, registers the routes, binds to the loopback address
 * and runs the loop on its own thread, while requests are handled by a pool of workers. The
 * handlers share the store with the TCP side, which is how a zone login recorded here can be
 * checked by the game session later. A purchase also crosses over: it is made here, credited by
 * the game session and then confirmed here.
 */
#include "server/lib/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>

#include "server/lib/Ciphers.h"
#include "server/lib/GameSession.h"
#include "server/lib/Json.h"
#include "server/lib/PayTables.h"
#include "server/lib/ServerLog.h"

namespace gameserver {

namespace {

constexpr const char* kZoneId = "18001";

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Answer(httplib::Response& res, const Json& body)
{
    // Matches the limit of one request per connection set in Start and tells the client not to
    // reuse it.
    res.set_header("Connection", "close");
    res.set_content(DumpJson(body), "application/json;charset=utf-8");
}

// The failure is carried by the code in the body; the HTTP status is not touched, so clients must
// look at the code.
void Refuse(httplib::Response& res, const char* code, const char* msg)
{
    Answer(res, Json{{"code", code}, {"msg", msg}, {"server_now", NowMs()}});
}

void Succeed(httplib::Response& res, Json data)
{
    Answer(res, Json{{"code", "0000"}, {"server_now", NowMs()}, {"data", std::move(data)}});
}

std::string Text(const Json& object, const char* name)
{
    // Looking up a name in a JSON value that is no object is avoided here, so callers may pass
    // whatever they parsed.
    if (!object.is_object()) return {};
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A token given as its JSON object, as that object's text, or as the bare token.
std::string TokenOf(const Json& value)
{
    if (value.is_object()) return Text(value, "access_token");
    if (!value.is_string()) return {};
    const std::string text = value.get<std::string>();
    // Text that parses as an object counts only through its access_token member; if that is
    // missing the result is empty, not the whole text.
    if (std::optional<Json> parsed = ParseJsonObject(text)) return Text(*parsed, "access_token");
    return text;
}

}  // namespace

// The address is encrypted with s1 and s2 inside the table, and the zone list route encrypts the
// finished table again with dp1 and dp2, so a reader has to undo two layers.
std::string ZoneTableJson(const ServerConfig& config, std::uint16_t tcpPort, std::int64_t openTimeMs)
{
    const std::string address = Base64Encode(AesEncrypt("127.0.0.1", config.s1, config.s2).value_or(""));
    // Positions: name, [address, port], opening time, 3..10 carried, 11 public, 12 and 13 address lists.
    Json zone =
        Json::array({"本地服", Json::array({address, tcpPort}), openTimeMs, 0, 0, 0, 0, "", 0, 0, 0, 1, "", ""});
    return DumpJson(Json{{kZoneId, zone}});
}

HttpServer::HttpServer(Store& store, const ServerConfig& config) : store_(store), config_(config) {}

HttpServer::~HttpServer()
{
    Stop();
}

std::uint16_t HttpServer::Start(std::uint16_t port, std::uint16_t tcpPort)
{
    tcpPort_ = tcpPort;
    // The zone's opening time is set one day before the start, so it already lies in the past for
    // every client.
    openTimeMs_ = NowMs() - 24 * 3600 * 1000;
    server_ = std::make_unique<httplib::Server>();
    const auto threads = static_cast<std::size_t>(config_.http_threads);
    // The library takes ownership of the pool it gets from this function.
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_keep_alive_max_count(1);
    server_->set_payload_max_length(static_cast<std::size_t>(config_.http_payload_cap));
    const auto timeout = std::chrono::milliseconds(config_.http_read_timeout_ms);
    server_->set_read_timeout(timeout);
    server_->set_write_timeout(timeout);
    // The wait for a first request is the keep-alive time-out (whole seconds); a silent connection
    // would otherwise hold a worker for the library's 5 s.
    server_->set_keep_alive_timeout(
        std::max<time_t>(1, static_cast<time_t>((config_.http_read_timeout_ms + 999) / 1000)));
    // The library listens with a backlog of 5; the listening socket is kept to raise it after bind.
    int listening = -1;
    // Must be set before the bind, which calls it with the new socket. It writes to a local of
    // Start, so it relies on running while Start does.
    server_->set_socket_options([&listening](socket_t sock) {
        // Lets the port be bound again soon after a restart, while old connections are still in
        // their closing wait.
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        if (listening < 0) listening = sock;
    });
    // Routes are registered before the loop's thread exists, so no request can meet a half-filled
    // table.
    Routes();
    int bound =
        port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    // Port 0 stands for failure towards the caller, as a successful bind has a positive port.
    if (bound <= 0) return 0;
    // Calling listen again on a socket that already listens just changes its backlog.
    if (listening >= 0) ::listen(listening, SOMAXCONN);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be lost, so Start returns once it runs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running()) {
        if (std::chrono::steady_clock::now() > until) {
            // Ends and joins the thread before giving up, so a failed start leaves no loop
            // running.
            Stop();
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return static_cast<std::uint16_t>(bound);
}

void HttpServer::Stop()
{
    // A null server means never started or already stopped, so the destructor can call this after
    // an explicit Stop.
    if (!server_) return;
    server_->stop();
    // The loop's thread works on server_, so it must have ended before the object is destroyed.
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void HttpServer::Routes()
{
    server_->Get("/api/admin/ops/client", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("method") != "serverList") return Refuse(res, "1001", kUnknownMethod.msg);
        const std::optional<std::string> cipher =
            AesEncrypt(ZoneTableJson(config_, tcpPort_, openTimeMs_), config_.dp1, config_.dp2);
        // Encryption fails when dp1 or dp2 is not 16 bytes long, and the client then gets an error
        // code instead of a list.
        if (!cipher) return Refuse(res, "1004", kStorageFailed.msg);
        Succeed(res, Base64Encode(*cipher));
    });

    server_->Post("/api/admin/ops/client", [this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<Json> envelope = ParseJsonObject(req.body);
        if (!envelope) return Refuse(res, "1002", kBadParams.msg);
        if (Text(*envelope, "method") != "user_zone_login") return Refuse(res, "1001", kUnknownMethod.msg);
        // "params" is JSON text inside the JSON.
        const auto found = envelope->find("params");
        // Both forms end in the same optional: JSON text is parsed, an object is taken as it is,
        // and anything else leaves it empty and is refused.
        std::optional<Json> params;
        if (found != envelope->end() && found->is_string())
            params = ParseJsonObject(found->get<std::string>());
        else if (found != envelope->end() && found->is_object())
            params = *found;
        if (!params) return Refuse(res, "1002", kBadParams.msg);
        const auto channel = params->find("channelInfo");
        // A missing or malformed channelInfo becomes an empty object, so the request fails below
        // for want of a token with 1003, not as bad parameters.
        const Json info = channel != params->end() && channel->is_object() ? *channel : Json::object();
        std::string openId = Text(info, "openid");
        // The session id stands in when the channel information has no open id; the token must
        // still belong to whichever is used.
        if (openId.empty()) openId = Text(*params, "sessionId");
        const auto token = info.find("accesstokenJson");
        if (openId.empty() || token == info.end() || !store_.VerifyToken(openId, TokenOf(*token))) {
            return Refuse(res, "1003", kLoginRefused.msg);
        }
        // Writes the record that GameSession::Login later compares with, so this request has to
        // come before the game's "login" method.
        const std::optional<ZoneLogin> login = store_.RecordZoneLogin(openId, NowMs());
        if (!login) return Refuse(res, "1004", kStorageFailed.msg);
        // The client has to send uid, sessionId and user_code back over the game connection. The
        // zone id appears as a key in zone_login and with a leading bar in zones, as "|18001".
        Succeed(res, Json{{"uid", login->uid},
                          {"sessionId", login->session_id},
                          {"user_code", login->user_code},
                          {"username", login->username},
                          {"zone_login", Json{{kZoneId, Json{{"login_time", login->login_time}}}}},
                          {"zones", std::string("|") + kZoneId},
                          {"bind", 0},
                          {"test", 0},
                          {"member", 0},
                          {"forbid", 0},
                          {"user_ip", req.remote_addr}});
    });

    server_->Post("/api/platform/account/issue", [this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<Json> body = ParseJsonObject(req.body);
        if (!body) return Refuse(res, "2002", kBadParams.msg);
        // A missing name is passed on as empty text and is not refused here.
        const std::optional<PlatformAccount> account = store_.IssueAccount(Text(*body, "name"));
        if (!account) return Refuse(res, "2004", kStorageFailed.msg);
        // The token object repeats the token as kid. It can be sent back whole, since TokenOf
        // picks out its access_token.
        Succeed(res, Json{{"open_id", account->open_id},
                          {"union_id", account->union_id},
                          {"name", account->name},
                          {"access_token", Json{{"kid", account->access_token},
                                                {"access_token", account->access_token},
                                                {"token_type", "mac"},
                                                {"mac_key", account->mac_key},
                                                {"mac_algorithm", "hmac-sha-1"}}}});
    });

    server_->Post("/api/platform/account/verify", [this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<Json> body = ParseJsonObject(req.body);
        if (!body) return Refuse(res, "2002", kBadParams.msg);
        const auto token = body->find("access_token");
        // A body without a token is answered as an invalid token, 2001; only a body that is no
        // JSON object gets 2002.
        if (token == body->end() || !store_.VerifyToken(Text(*body, "open_id"), TokenOf(*token))) {
            return Refuse(res, "2001", Msg::TOKEN_INVALID.data());
        }
        Succeed(res, Json{{"valid", true}});
    });

    StoreRoutes();
}

// The local store, a stand-in for the platform's: no money changes hands. A purchase makes a paid
// order at once; the game lists the account's orders not yet confirmed and confirms each it took.
void HttpServer::StoreRoutes()
{
    using Handler = std::function<void(const Json& body, const std::string& openId, httplib::Response& res)>;
    // Puts the same account check in front of each store route, so a handler is reached only with
    // an open id whose token was verified. The handler is copied into the route because this local
    // is gone when requests arrive.
    const auto route = [this](const char* path, Handler handler) {
        server_->Post(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
            const std::optional<Json> body = ParseJsonObject(req.body);
            if (!body) return Refuse(res, "3002", "server_bad_params");
            const std::string openId = Text(*body, "open_id");
            const auto token = body->find("access_token");
            if (openId.empty() || token == body->end() || !store_.VerifyToken(openId, TokenOf(*token))) {
                return Refuse(res, "3001", "server_login_refused");
            }
            handler(*body, openId, res);
        });
    };
    route("/api/store/purchase", [this](const Json& body, const std::string& openId, httplib::Response& res) {
        const std::string product = Text(body, "product");
        // The order of the tests matters: the tables are looked into only once they are known to
        // exist and be usable.
        const bool sold = config_.pay && config_.pay->usable() && config_.pay->vouchers.contains(product);
        if (!sold) return Refuse(res, "3003", zr::cfg::ReturnMsg::PAY_UNKNOWN.data());
        // The order starts out as paid but credits nothing yet; that happens when the game sends
        // its id with req_taptap_purchase.
        const std::optional<std::string> order = store_.CreateOrder(openId, product, OrderState::Paid, NowMs());
        if (!order) return Refuse(res, "3004", "server_storage_failed");
        Succeed(res, Json{{"order_id", *order}, {"product", product}});
    });
    // Lets a client pick up purchases it did not finish, for example after losing the connection
    // between paying and crediting.
    route("/api/store/pending", [this](const Json&, const std::string& openId, httplib::Response& res) {
        Json orders = Json::array();
        for (const Order& order : store_.OpenOrders(openId)) {
            orders.push_back(Json{{"order_id", order.order_id}, {"product", order.product}});
        }
        Succeed(res, Json{{"orders", orders}});
    });
    route("/api/store/confirm", [this](const Json& body, const std::string& openId, httplib::Response& res) {
        // The last step of a purchase. Refused is reported as an order not yet credited, so the
        // client must have it verified over the game connection before it confirms. A missing
        // order_id goes to the store as empty text.
        switch (store_.ConfirmOrder(openId, Text(body, "order_id"), NowMs())) {
            case Store::Change::Done:
                return Succeed(res, Json::object());
            case Store::Change::Refused:
                return Refuse(res, "3005", zr::cfg::ReturnMsg::ORDER_NOT_CREDITED.data());
            case Store::Change::Failed:
                return Refuse(res, "3004", "server_storage_failed");
        }
    });
}

}  // namespace gameserver
