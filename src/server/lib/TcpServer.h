#pragma once

#include <asio.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/lib/ServerConfig.h"
#include "server/lib/Store.h"

// The game server's TCP side on loopback: one GameSession per connection, every handler on the one
// I/O thread of its io_context. Each connection has one deadline at a time (a frame begun, the
// channel login, the create-role step, silence in the game) and a buffer that never passes the frame
// cap; a second live login of an account substitutes the older connection.
namespace gameserver {

struct TcpCounters {
    std::int64_t accepted = 0;
    std::int64_t open = 0;
    std::int64_t largestBuffer = 0;
    std::map<std::string, std::int64_t> closes;  // by reason
};

class TcpServer {
public:
    TcpServer(asio::io_context& io, Store& store, const ServerConfig& config);
    ~TcpServer();
    // Listens on 127.0.0.1 (0: a free port); returns the port, 0 on failure.
    std::uint16_t Listen(std::uint16_t port);
    // From any thread: no more accepts, every connection closed ("stopping").
    void Stop();
    TcpCounters Counters() const;

    class Connection;

private:
    void Accept();
    void Claim(const std::string& account, const std::shared_ptr<Connection>& connection);
    void Closed(Connection* connection, const std::string& reason, std::size_t largest);
    void CountLargest(std::size_t size);

    asio::io_context& io_;
    Store& store_;
    const ServerConfig& config_;
    asio::ip::tcp::acceptor acceptor_;
    std::unordered_map<Connection*, std::weak_ptr<Connection>> live_;
    std::unordered_map<std::string, std::weak_ptr<Connection>> byAccount_;
    mutable std::mutex countersMutex_;
    TcpCounters counters_;
    bool stopped_ = false;
};

}  // namespace gameserver
