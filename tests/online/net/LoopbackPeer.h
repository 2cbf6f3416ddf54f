#pragma once

#include <asio.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/net/TcpConnect.h"

// A game server stand-in on 127.0.0.1: accepts one connection at a time and reads and writes
// raw bytes, blocking, from the test's thread.
class LoopbackPeer {
public:
    LoopbackPeer() : mAcceptor(mIo, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {}

    std::int32_t port() const { return mAcceptor.local_endpoint().port(); }

    void Accept()
    {
        mSocket = std::make_unique<asio::ip::tcp::socket>(mIo);
        mAcceptor.accept(*mSocket);
    }
    void Send(const std::vector<std::uint8_t>& bytes) { asio::write(*mSocket, asio::buffer(bytes)); }
    // Sends each byte as its own segment.
    void SendOneByOne(const std::vector<std::uint8_t>& bytes)
    {
        mSocket->set_option(asio::ip::tcp::no_delay(true));
        for (std::uint8_t byte : bytes) {
            asio::write(*mSocket, asio::buffer(&byte, 1));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::vector<std::uint8_t> Read(std::size_t count)
    {
        std::vector<std::uint8_t> bytes(count);
        asio::read(*mSocket, asio::buffer(bytes));
        return bytes;
    }
    asio::ip::tcp::socket* Socket() { return mSocket.get(); }
    void CloseConnection()
    {
        std::error_code ignored;
        mSocket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        mSocket->close(ignored);
    }

private:
    asio::io_context mIo;
    asio::ip::tcp::acceptor mAcceptor;
    std::unique_ptr<asio::ip::tcp::socket> mSocket;
};

// A server frame: little-endian total length and id, then the body.
inline std::vector<std::uint8_t> ServerFrame(std::uint32_t id, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> frame;
    const std::uint32_t length = static_cast<std::uint32_t>(body.size() + 8);
    for (std::uint32_t value : {length, id}) {
        for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// Records what a connection reports, from any thread, and lets the test wait for it.
class RecordingOwner : public ITcpConnectOwner {
public:
    // A frame of this id makes the received entry throw.
    static constexpr std::int32_t kBrokenId = 5999;

    struct Frame {
        std::int32_t id;
        std::vector<std::uint8_t> body;
    };

    void OnConnected(const std::string&, std::int32_t) override
    {
        Note([this] { ++connects; });
    }
    void OnReceivedMessage(const std::string&, std::int32_t, std::int32_t protocal,
                           std::vector<std::uint8_t> body) override
    {
        if (protocal == kBrokenId) throw std::runtime_error("owner broke");
        Note([&] { frames.push_back(Frame{protocal, std::move(body)}); });
    }
    std::string DecryptAddress(const std::string& ip) override
    {
        if (ip == "undecipherable") throw std::runtime_error("Not a Base64 text");
        return ip;
    }

    TcpConnect::DisconnectCall Listener()
    {
        return [this](const std::string&, std::int32_t, DisType, const std::string& des) {
            Note([&] { reports.push_back(des); });
        };
    }

    // Waits up to 5 s for the condition, read under the lock.
    bool WaitFor(const std::function<bool()>& condition)
    {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, std::chrono::seconds(5), condition);
    }
    template <class F>
    auto Read(F read)
    {
        std::lock_guard lock(mMutex);
        return read();
    }

    int connects = 0;
    std::vector<Frame> frames;
    std::vector<std::string> reports;

private:
    void Note(const std::function<void()>& change)
    {
        {
            std::lock_guard lock(mMutex);
            change();
        }
        mChanged.notify_all();
    }

    std::mutex mMutex;
    std::condition_variable mChanged;
};
