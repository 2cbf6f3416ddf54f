/*
 * Brings the server's parts up in order of dependence and takes them down again. Start opens the
 * store first, then binds the game port, then the web side, which needs the real game port for its
 * zone table; the I/O thread begins last. A failing step sets the error and returns null, and the
 * destructor clears up what was already built. Stop ends the web side before the TCP side and
 * joins the I/O thread before it reads the totals.
 */
#include "server/lib/GameServer.h"

#include <sstream>

#include "server/lib/PayTables.h"
#include "server/lib/ServerLog.h"

namespace gameserver {

std::unique_ptr<GameServer> GameServer::Start(const std::filesystem::path& dataFolder, const ServerConfig& config,
                                              std::uint16_t tcpPort, std::uint16_t httpPort, std::string& error)
{
    std::unique_ptr<GameServer> server(new GameServer());
    server->config_ = config;
    // Tables the caller already supplied are kept; the folder is read only when there are none.
    if (!server->config_.pay) server->config_.pay = LoadPayTables(server->config_.tables_folder);
    // The key texts are registered with the log before the store and both servers start.
    for (const std::string* key : {&config.s1, &config.s2, &config.dp1, &config.dp2}) ServerLog::AddSecret(*key);
    server->store_ = Store::Open(dataFolder, server->config_, error);
    if (!server->store_) return nullptr;
    server->tcp_ = std::make_unique<TcpServer>(server->io_, *server->store_, server->config_);
    server->tcpPort_ = server->tcp_->Listen(tcpPort);
    if (server->tcpPort_ == 0) {
        error = "The game port " + std::to_string(tcpPort) + " cannot be listened on.";
        return nullptr;
    }
    server->http_ = std::make_unique<HttpServer>(*server->store_, server->config_);
    server->httpPort_ = server->http_->Start(httpPort, server->tcpPort_);
    if (server->httpPort_ == 0) {
        error = "The web port " + std::to_string(httpPort) + " cannot be listened on.";
        server->io_.stop();
        return nullptr;
    }
    // The thread takes the address of io_, not the local unique_ptr, because that pointer is moved
    // out to the caller while the object stays where it is.
    server->ioThread_ = std::thread([io = &server->io_] { io->run(); });
    return server;
}

GameServer::~GameServer()
{
    Stop();
    // A server whose start failed half-way still owns a listening acceptor and no thread.
    if (ioThread_.joinable()) ioThread_.join();
}

void GameServer::Stop()
{
    // The flag makes the destructor's call do nothing after an explicit Stop.
    if (stopped_ || !tcp_ || !http_) return;
    stopped_ = true;
    http_->Stop();
    tcp_->Stop();
    // The connections' closes cancel their reads and timers; run returns once the last handler is done.
    if (ioThread_.joinable()) ioThread_.join();
    // Read after the join, when no I/O handler can still change the counters.
    const TcpCounters counters = tcp_->Counters();
    std::ostringstream line;
    line << "stopped: connections " << counters.accepted << ", largest buffer " << counters.largestBuffer
         << ", commits " << store_->Commits() << ", closes";
    for (const auto& [reason, count] : counters.closes) line << ' ' << reason << '=' << count;
    ServerLog::Line(line.str());
}

}  // namespace gameserver
