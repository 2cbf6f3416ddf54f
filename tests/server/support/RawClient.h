#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/lib/Wire.h"

// A blocking loopback client for the server's tests: client frames out, server frames (8-byte head)
// cut by its own loop, every wait bounded.
namespace servertest {

using namespace std::chrono_literals;

class RawClient {
public:
    struct Frame {
        int id = 0;
        std::string body;
    };

    RawClient() = default;
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    RawClient(RawClient&& other) noexcept;

    bool Connect(std::uint16_t port);
    bool SendRaw(std::string_view bytes);
    bool Send(int id, std::string_view body) { return SendRaw(gameserver::ClientFrame(id, body)); }
    // The next frame, or none when the server closed or nothing came in time.
    std::optional<Frame> Next(std::chrono::milliseconds timeout = 5s);
    // The next frame of this id, skipping others.
    std::optional<Frame> NextOf(int id, std::chrono::milliseconds timeout = 5s);
    // Reads (and drops) until the server closes; the time it took, or none when it stayed open.
    std::optional<std::chrono::milliseconds> WaitClosed(std::chrono::milliseconds timeout);
    bool closed() const { return closed_; }
    void Close();

private:
    // Reads what is there within the time; false on close or timeout.
    bool Fill(std::chrono::steady_clock::time_point until);
    int fd_ = -1;
    std::string pending_;
    bool closed_ = false;
};

}  // namespace servertest
