#pragma once

#include <asio.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/lib/HttpServer.h"
#include "server/lib/ServerConfig.h"
#include "server/lib/Store.h"
#include "server/lib/TcpServer.h"

// The whole local game server: its database, the TCP side on one I/O thread and the web side.
namespace gameserver {

class GameServer {
public:
    // Ports 0 take free ones. None, with error set, when the database or a port cannot be had.
    static std::unique_ptr<GameServer> Start(const std::filesystem::path& dataFolder, const ServerConfig& config,
                                             std::uint16_t tcpPort, std::uint16_t httpPort, std::string& error);
    ~GameServer();

    std::uint16_t tcpPort() const { return tcpPort_; }
    std::uint16_t httpPort() const { return httpPort_; }
    // Stops accepting, closes every connection and waits for the handler running (and its COMMIT) to
    // finish; logs the counters. Safe to call twice.
    void Stop();
    TcpCounters Counters() const { return tcp_->Counters(); }
    Store& store() { return *store_; }

private:
    GameServer() = default;
    ServerConfig config_;
    std::unique_ptr<Store> store_;
    asio::io_context io_;
    std::unique_ptr<TcpServer> tcp_;
    std::unique_ptr<HttpServer> http_;
    std::thread ioThread_;
    std::uint16_t tcpPort_ = 0;
    std::uint16_t httpPort_ = 0;
    bool stopped_ = false;
};

}  // namespace gameserver
