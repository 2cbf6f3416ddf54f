#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "server/lib/ServerConfig.h"
#include "server/lib/Store.h"

namespace httplib {
class Server;
}

// The web side on loopback (cpp-httplib): the web API under "/api/admin/ops/client" (GET
// "serverList", POST "user_zone_login") and the platform account back end under
// "/api/platform/account/" ("issue", "verify"), and the local store under "/api/store/" ("purchase",
// "pending", "confirm"). One request per connection, a payload cap and read
// time-outs from the settings; a body that is not JSON is answered with a code other than "0000".
namespace gameserver {

class HttpServer {
public:
    HttpServer(Store& store, const ServerConfig& config);
    ~HttpServer();
    // Listens on 127.0.0.1 (0: a free port) and serves on its own thread; 0 on failure.
    std::uint16_t Start(std::uint16_t port, std::uint16_t tcpPort);
    void Stop();

private:
    void Routes();
    void StoreRoutes();
    Store& store_;
    const ServerConfig& config_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::uint16_t tcpPort_ = 0;
    std::int64_t openTimeMs_ = 0;
};

// The zone table the server list carries, enciphered with dp1/dp2 and in Base64 (also for tests).
std::string ZoneTableJson(const ServerConfig& config, std::uint16_t tcpPort, std::int64_t openTimeMs);

}  // namespace gameserver
