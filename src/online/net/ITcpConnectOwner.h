#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a TcpConnect reports to its owner (the network manager). The entries run on asio I/O
// threads, so they must be thread-safe; they are called only while the connection still has its
// disconnect listener, and never under the connection's lock. The owner outlives the I/O threads.
class ITcpConnectOwner {
public:
    virtual ~ITcpConnectOwner() = default;

    // The connect to ip (as the owner gave it) and port completed.
    virtual void OnConnected(const std::string& ip, std::int32_t port) = 0;
    // One complete frame, in arrival order.
    virtual void OnReceivedMessage(const std::string& ip, std::int32_t port, std::int32_t protocal,
                                   std::vector<std::uint8_t> body) = 0;
    // The host name to resolve for the stored address text, which is kept enciphered until now.
    // Throws (std::exception) when it does not decipher; the connect then fails.
    virtual std::string DecryptAddress(const std::string& ip) = 0;
};
