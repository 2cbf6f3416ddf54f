/*
 * Bridges the game's main thread and the sockets, which run on two I/O threads. Outgoing calls
 * find their connection in socketDic by socket key and hand the work to it. Incoming frames are
 * pushed under msgQueueLock on an I/O thread and leave in ProcessMessage, which passes them to
 * Network. Opening and ending travel as actions through MainThreadActionQueue instead, and the
 * action for an ending drains the frame queue first.
 */
#include "online/net/NetworkManager.h"
#include "online/core/OnlineLog.h"
#include "online/net/NetSocket.h"

#include "online/net/MainThreadActionQueue.h"
#include "online/net/Network.h"
#include "online/net/RunGuarded.h"

NetworkManager& NetworkManager::GetInstance()
{
    if (!sInstance) sInstance.reset(new NetworkManager());
    return *sInstance;
}

void NetworkManager::DestroyInstance()
{
    sInstance.reset();
}

// The work guard keeps run() from returning while no operation is pending. The threads start in
// the body, when the queue and its lock are already constructed.
NetworkManager::NetworkManager() : mWork(asio::make_work_guard(mIo))
{
    for (int i = 0; i < kIoThreads; ++i) mThreads.emplace_back([this] { mIo.run(); });
}

// The connections close first, then the guard goes and stop() makes run() return even with
// handlers pending. The join must come before the members go: a joinable std::thread ends the
// program when destroyed, and the threads still use mIo.
NetworkManager::~NetworkManager()
{
    for (auto& [key, connection] : socketDic) connection->OnRemove();
    socketDic.clear();
    mWork.reset();
    mIo.stop();
    for (std::thread& thread : mThreads) thread.join();
    OnlineLog::Debug(LogLevel::Info, "NetworkManager was destroy");
}

void NetworkManager::SendConnect(const std::string& ip, std::int32_t port, bool /*gameServer*/)
{
    const std::string key = Network::getSocketKey(ip, port);
    auto found = socketDic.find(key);
    // An entry outlives a drop by the network, so a later call for the same key reuses its
    // TcpConnect. The listener is passed anew each time because a connection gives it up when it
    // reports its end.
    if (found == socketDic.end()) found = socketDic.emplace(key, TcpConnect::Create(mIo, *this)).first;
    found->second->SendConnect(
        ip, port, [this](const std::string& cip, std::int32_t cport, DisType disType, const std::string& des) {
            OnDisconnect(cip, cport, disType, des);
        });
}

void NetworkManager::SendMessage(const std::string& socketKey, std::int32_t op, std::string_view msgName,
                                 std::span<const std::uint8_t> msg)
{
    const auto found = socketDic.find(socketKey);
    if (found == socketDic.end()) {
        OnlineLog::Warning("Can not find connect:" + socketKey);
        return;
    }
    found->second->SendMessage(op, msgName, msg);
}

void NetworkManager::Disconnect(const std::string& ip, std::int32_t port, DisType disType)
{
    const auto found = socketDic.find(Network::getSocketKey(ip, port));
    if (found == socketDic.end()) return;
    // Removed first: the close reports through the listener, which must find no stale entry.
    const std::shared_ptr<TcpConnect> connection = found->second;
    socketDic.erase(found);
    // The local shared_ptr keeps the connection alive here, the map's reference being gone.
    connection->Close(disType, "Initiative Disconnect.");
}

void NetworkManager::SetReceiveIdleLimit(const std::string& socketKey, std::chrono::milliseconds limit)
{
    const auto found = socketDic.find(socketKey);
    if (found != socketDic.end()) found->second->SetReceiveIdleLimit(limit);
}

std::size_t NetworkManager::QueuedCount()
{
    std::lock_guard lock(msgQueueLock);
    return msgQueue.size();
}

void NetworkManager::Update()
{
    zr::net::NetSocket::PumpAll();
    ProcessMessage();
}

void NetworkManager::ProcessMessage()
{
    std::size_t count = QueuedCount();
    while (count-- > 0) {
        NetworkMessage::ProtoMessage message;
        {
            std::lock_guard lock(msgQueueLock);
            // The queue can be shorter than count, since OnConnected clears it from an I/O thread.
            // With count 3 and a clear after the first frame, the second pass returns here.
            if (msgQueue.empty()) return;
            message = std::move(msgQueue.front());
            msgQueue.pop_front();
        }
        // A frame that fails in its handler is logged; the frames after it still go.
        RunGuarded("NetworkManager", "dispatch of a frame",
                   [&] { Network::Instance().OnReceivedMessage(message.ip, message.port, message.op, message.data); });
    }
}

void NetworkManager::OnConnected(const std::string& ip, std::int32_t port)
{
    {
        std::lock_guard lock(msgQueueLock);
        msgQueue.clear();
    }
    MainThreadActionQueue::Add([ip, port] { Network::Instance().OnConnected(ip, port); });
}

void NetworkManager::OnReceivedMessage(const std::string& ip, std::int32_t port, std::int32_t op,
                                       std::vector<std::uint8_t> bytes)
{
    std::lock_guard lock(msgQueueLock);
    msgQueue.push_back(NetworkMessage::ProtoMessage{op, ip, port, std::move(bytes)});
}

std::string NetworkManager::DecryptAddress(const std::string& ip)
{
    return Network::Decrypt(ip);
}

void NetworkManager::OnDisconnect(const std::string& ip, std::int32_t port, DisType disType,
                                  const std::string& errorString)
{
    // The action captures copies and asks Existing() when it runs, since the manager may be
    // destroyed by then.
    MainThreadActionQueue::Add([ip, port, disType, errorString] {
        // Frames that came before the end are dispatched before it is heard of.
        if (NetworkManager* manager = Existing()) manager->ProcessMessage();
        Network::Instance().OnDisconnect(ip, port, disType, errorString);
    });
}
