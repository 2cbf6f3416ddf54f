#pragma once

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "online/net/DisType.h"
#include "online/net/ITcpConnectOwner.h"
#include "online/net/TcpConnect.h"

namespace NetworkMessage {
// One received frame waiting for the main thread.
struct ProtoMessage {
    std::int32_t op = 0;
    std::string ip;
    std::int32_t port = 0;
    std::vector<std::uint8_t> data;
};
}  // namespace NetworkMessage

// Owns the io_context with its I/O threads and the connections by socket key. Frames arrive on
// I/O threads into a locked queue; connection opened and ended go to the main thread through
// MainThreadActionQueue; Update drains the queue on the main thread once a frame.
class NetworkManager : public ITcpConnectOwner {
public:
    static constexpr int kIoThreads = 2;

    static NetworkManager& GetInstance();
    // The instance, or none before the first use.
    static NetworkManager* Existing() { return sInstance.get(); }
    // Removes every connection and stops the I/O threads (shutdown, tests).
    static void DestroyInstance();

    ~NetworkManager() override;
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    void SendConnect(const std::string& ip, std::int32_t port, bool gameServer);
    void SendMessage(const std::string& socketKey, std::int32_t op, std::string_view msgName,
                     std::span<const std::uint8_t> msg);
    void Disconnect(const std::string& ip, std::int32_t port, DisType disType);
    // Turns the receive idle limit of a registered connection on (after login).
    void SetReceiveIdleLimit(const std::string& socketKey, std::chrono::milliseconds limit);

    // Main thread, once a frame: the request layer's pump, then the frames received.
    void Update();
    // Dispatches the frames queued when it starts; later ones wait for the next call.
    void ProcessMessage();

    void OnConnected(const std::string& ip, std::int32_t port) override;
    void OnReceivedMessage(const std::string& ip, std::int32_t port, std::int32_t op,
                           std::vector<std::uint8_t> bytes) override;
    std::string DecryptAddress(const std::string& ip) override;
    void OnDisconnect(const std::string& ip, std::int32_t port, DisType disType, const std::string& errorString);

    std::size_t QueuedCount();

private:
    NetworkManager();

    static inline std::unique_ptr<NetworkManager> sInstance;

    asio::io_context mIo;
    asio::executor_work_guard<asio::io_context::executor_type> mWork;
    std::vector<std::thread> mThreads;

    std::mutex msgQueueLock;
    std::deque<NetworkMessage::ProtoMessage> msgQueue;
    // Main thread only.
    std::map<std::string, std::shared_ptr<TcpConnect>, std::less<>> socketDic;
};
