#pragma once

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/net/DisType.h"
#include "online/net/ITcpConnectOwner.h"
#include "online/net/TcpFrameReader.h"

// One client TCP connection to one game-server address. Client frames get a 12-byte
// little-endian head (sign 0x76 00 00 00, total length, message id); server frames are cut by
// TcpFrameReader. Connect, receive and send complete on the io_context's threads.
//
// The end of a connection reaches the disconnect listener once per SendConnect, as
// (ip, port, why, "<DisType>:<text>_<code>"); codes are those of the drop table in TcpConnect.cpp.
// Every completion is bound to the socket it was started on: once that socket is closed or
// replaced, its late completions are ignored. Each connect starts with an empty receive stream.
// Writes go out one after another, so two frames never interleave on the wire.
//
// Made only through Create (completions keep the connection alive while they are pending).
class TcpConnect : public std::enable_shared_from_this<TcpConnect> {
public:
    using DisconnectCall =
        std::function<void(const std::string& ip, std::int32_t port, DisType disType, const std::string& des)>;

    static constexpr std::uint32_t HEAD_SIGN_LEN = 4;
    static constexpr std::uint32_t HEAD_BUFF_LEN = 4;
    static constexpr std::uint32_t HEAD_TYPE_LEN = 4;
    static constexpr std::uint32_t HEAD_LEN = HEAD_SIGN_LEN + HEAD_BUFF_LEN + HEAD_TYPE_LEN;
    static constexpr std::uint32_t RECEIVE_HEAD_LEN = HEAD_BUFF_LEN + HEAD_TYPE_LEN;
    static constexpr std::size_t MAX_REVEIVE_BUFFER_LENGTH = 204800;
    static constexpr int SOCKET_TIME_OUT = 1000;

    static std::shared_ptr<TcpConnect> Create(asio::io_context& io, ITcpConnectOwner& owner);
    ~TcpConnect();
    TcpConnect(const TcpConnect&) = delete;
    TcpConnect& operator=(const TcpConnect&) = delete;

    void SendConnect(const std::string& ip, std::int32_t port, DisconnectCall disconnectCall);
    // Connects (again) to the stored address; nothing while connected. Resolution runs off the
    // caller's thread.
    void StartConnect();
    // Dropped with an error line when not connected; nothing is queued for later.
    void SendMessage(std::int32_t pro, std::string_view msgName, std::span<const std::uint8_t> msgData);
    // The client frame of id pro and body data; empty for id 0.
    std::vector<std::uint8_t> ReadyForSend(std::int32_t pro, std::span<const std::uint8_t> data) const;

    // Closes and reports (des + "_0"), also without a socket.
    void Close(DisType disType, const std::string& des);
    // Closes without reporting.
    void CloseIml();
    void OnRemove();
    void NetDrop(const std::string& error, DisType disType, int code);

    bool IsConnect() const { return CurNetState() == NetState::Connected; }
    NetState CurNetState() const { return _curNetState.load(); }
    void SetCurNetState(NetState state);
    bool NoDelay() const { return _noDelay; }
    void SetNoDelay(bool noDelay);
    const std::string& Ip() const { return _ip; }
    std::int32_t Port() const { return _port; }

    // Frames longer than this (head included) drop the connection; a setting, read at each connect.
    void SetMaxFrameLength(std::size_t length) { mMaxFrameLength = length; }
    // While connected, a connection that receives nothing for this long is dropped as a receive
    // error, so a half-open one is noticed (after login the heartbeat replies every 10 s). Zero,
    // the default, never drops; the limit holds for later connects too.
    void SetReceiveIdleLimit(std::chrono::milliseconds limit);

private:
    using Socket = asio::ip::tcp::socket;
    // One socket with its receive buffer and stream: made per connect, so a new connect starts
    // empty and a late completion of an old socket touches only its own state.
    struct Link {
        Link(asio::io_context& io, std::size_t maxFrameLength)
            : socket(io), idle(io), buffer(MAX_REVEIVE_BUFFER_LENGTH), reader(maxFrameLength)
        {
        }
        Socket socket;
        asio::steady_timer idle;
        std::vector<std::uint8_t> buffer;
        TcpFrameReader reader;
    };

    TcpConnect(asio::io_context& io, ITcpConnectOwner& owner);

    // Ends the socket of generation gen (0: whichever is current) and reports; nothing when that
    // socket is already gone, or, with whileConnecting, when its connect has completed.
    void Drop(std::uint64_t gen, const std::string& error, DisType disType, int code, bool whileConnecting = false);
    // Closes and forgets the socket, making every pending completion stale. Under mMutex.
    std::error_code ShutSocketLocked();
    void OnDisconnectCall(DisType disType, const std::string& des);
    // Whether a listener is set, with the address the owner gave; the address may change on the
    // main thread while completions run, so it is read under the lock.
    bool ListenerAddress(std::string& ip, std::int32_t& port);

    void OnResolved(std::uint64_t gen, const std::error_code& ec, const asio::ip::tcp::resolver::results_type& results);
    void OnConnect(std::uint64_t gen, const std::error_code& ec);
    void ReceiveHead(std::uint64_t gen);
    void OnReceiveMessage(std::uint64_t gen, const std::shared_ptr<Link>& link, const std::error_code& ec,
                          std::size_t count);
    void StartWriteLocked(std::uint64_t gen);
    // Starts the idle limit over (or stops it when zero). Under mMutex.
    void ArmIdleLocked(std::uint64_t gen);
    void OnSend(std::uint64_t gen, const std::error_code& ec, std::size_t count);

    asio::io_context& mIo;
    ITcpConnectOwner& mOwner;
    const std::array<std::uint8_t, 4> _tmpHead = {0x76, 0, 0, 0};
    std::string _ip;
    std::int32_t _port = 0;
    std::atomic<bool> _noDelay = false;
    std::atomic<NetState> _curNetState = NetState::Disconnected;
    std::atomic<std::size_t> mMaxFrameLength = TcpFrameReader::kDefaultMaxFrameLength;

    // Guards the socket, its generation, the resolver, the timer, the write queue and the listener.
    std::mutex mMutex;
    std::shared_ptr<Link> _link;
    std::uint64_t mGeneration = 1;
    asio::ip::tcp::resolver mResolver;
    asio::steady_timer mConnectTimer;
    std::deque<std::vector<std::uint8_t>> mSendQueue;
    std::chrono::milliseconds mIdleLimit{0};
    DisconnectCall _disconnectCall;
};
