/*
 * Runs one TCP connection as a chain of asynchronous steps: decipher the address, resolve,
 * connect, then receive again and again, with sends queued beside it. Each step carries the
 * generation current when it began, and ShutSocketLocked advances that number, so a completion
 * from an earlier socket sees a mismatch and stops. mMutex guards the shared state but is released
 * before the owner or the listener is called, because both may call back in. Failures meet in
 * Drop, which closes the socket and then reports through OnDisconnectCall.
 */
#include "online/net/TcpConnect.h"
#include "online/core/OnlineLog.h"

#include <chrono>

#include "base/Format.h"

// Drop codes and their texts (before "_code"):
//   0  Close by the owner                    the owner's DisType and text
//   1  deciphering, resolving, opening or    Exception, the failure's message
//      starting the connect failed
//   2  connect not completed within 1000 ms  ConnTimeout, "Tcp connect timeout!"
//   3  closing the socket failed             the close's DisType, the failure's message
//   4  finishing the connect failed, or the  Exception, the failure's message
//      owner's connected entry threw
//   5  starting a receive failed             RecvError, "Receive message head failed"
//   6  finishing a receive failed, or the    RecvError, the failure's message
//      owner's received entry threw
//   8  the server closed the connection      ConnException, "服务器主动断开链接!"
//   9  starting a send failed                Exception, the failure's message
//   10 a send completed with 0 bytes         Exception, "Failed to send msg."
//   11 finishing a send failed               Exception, the failure's message
//   12 a frame head's length out of range    RecvError, "Bad frame length ..."
//   13 nothing received for the idle limit   RecvError, "Nothing received for N ms"
// (7, a negative receive count, cannot happen with asio.)

namespace {

constexpr std::string_view kServerClosed = "服务器主动断开链接!";

// Lowest byte first: 17 becomes 11 00 00 00 in hex. The caller must have sized out to at least at
// + 4.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

// The constructor is private, which rules out make_shared. The shared_ptr must exist before any
// connect, since the completions call shared_from_this.
std::shared_ptr<TcpConnect> TcpConnect::Create(asio::io_context& io, ITcpConnectOwner& owner)
{
    return std::shared_ptr<TcpConnect>(new TcpConnect(io, owner));
}

TcpConnect::TcpConnect(asio::io_context& io, ITcpConnectOwner& owner)
    : mIo(io), mOwner(owner), mResolver(io), mConnectTimer(io)
{
}

TcpConnect::~TcpConnect() = default;

// Takes no lock, because OnConnect, Drop and ShutSocketLocked call it with mMutex already held and
// the mutex is not recursive.
void TcpConnect::SetCurNetState(NetState state)
{
    _curNetState.exchange(state);
    OnlineLog::Debug(LogLevel::Info, Format("TcpConnect.CurNetState: {0}", EnumName(state)));
}

// Acts on the current socket only; OnResolved turns no-delay on again for each new one.
void TcpConnect::SetNoDelay(bool noDelay)
{
    if (_noDelay.exchange(noDelay) == noDelay) return;
    std::lock_guard lock(mMutex);
    if (_link) {
        std::error_code ignored;
        _link->socket.set_option(asio::ip::tcp::no_delay(noDelay), ignored);
    }
}

// Address and listener change under one lock, so a completion never pairs the new address with the
// old listener. The lock ends before StartConnect, which takes it again.
void TcpConnect::SendConnect(const std::string& ip, std::int32_t port, DisconnectCall disconnectCall)
{
    {
        std::lock_guard lock(mMutex);
        _ip = ip;
        _port = port;
        _disconnectCall = std::move(disconnectCall);
    }
    StartConnect();
}

// Called while still connecting, it abandons that attempt and begins another; the listener stays
// set and hears only of the later one.
void TcpConnect::StartConnect()
{
    if (CurNetState() == NetState::Connected) return;
    {
        // A connect forgets whatever an earlier socket left: its completions and its writes.
        std::lock_guard lock(mMutex);
        ShutSocketLocked();
    }
    SetCurNetState(NetState::Connecting);
    std::string host;
    try {
        host = mOwner.DecryptAddress(_ip);
    } catch (const std::exception& error) {
        NetDrop(error.what(), DisType::Exception, 1);
        return;
    }
    std::lock_guard lock(mMutex);
    // Read after the shut above has advanced it: it starts at 1, so the first connect runs as
    // generation 2. No attempt has number 0, which leaves 0 free to mean the current socket in
    // Drop.
    const std::uint64_t gen = mGeneration;
    mResolver.async_resolve(host, std::to_string(_port),
                            [self = shared_from_this(), gen](const std::error_code& ec,
                                                             const asio::ip::tcp::resolver::results_type& results) {
                                self->OnResolved(gen, ec, results);
                            });
}

void TcpConnect::OnResolved(std::uint64_t gen, const std::error_code& ec,
                            const asio::ip::tcp::resolver::results_type& results)
{
    // Cancelled by ShutSocketLocked or Close, so this attempt is already over and has nothing to
    // report.
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
        Drop(gen, ec.message(), DisType::Exception, 1);
        return;
    }
    if (results.empty()) {
        Drop(gen, "The host has no address", DisType::Exception, 1);
        return;
    }
    // Carries the error text out of the locked block, because Drop locks mMutex itself.
    std::string failure;
    {
        std::lock_guard lock(mMutex);
        // A lookup that finished just before it was cancelled still arrives with success, so the
        // generation has to be compared as well.
        if (gen != mGeneration) return;
        // Only the first resolved address is tried.
        const asio::ip::tcp::endpoint endpoint = results.begin()->endpoint();
        auto link = std::make_shared<Link>(mIo, mMaxFrameLength.load());
        std::error_code error;
        link->socket.open(endpoint.protocol(), error);
        if (!error) link->socket.set_option(asio::ip::tcp::no_delay(true), error);
        if (error) {
            failure = error.message();
        } else {
            _noDelay = true;
            _link = link;
            // The handler holds the link, so the socket object outlives the operation even after
            // _link has been replaced.
            link->socket.async_connect(endpoint, [self = shared_from_this(), gen, link](const std::error_code& result) {
                self->OnConnect(gen, result);
            });
            // The 1000 ms start here, so the time spent resolving does not count.
            mConnectTimer.expires_after(std::chrono::milliseconds(SOCKET_TIME_OUT));
            mConnectTimer.async_wait([self = shared_from_this(), gen](const std::error_code& result) {
                // A timer that expired just before its cancel still reports success. The
                // whileConnecting flag covers that case: Drop does nothing once OnConnect has set
                // Connected.
                if (result != asio::error::operation_aborted) {
                    self->Drop(gen, "Tcp connect timeout!", DisType::ConnTimeout, 2, true);
                }
            });
        }
    }
    if (!failure.empty()) Drop(gen, failure, DisType::Exception, 1);
}

void TcpConnect::OnConnect(std::uint64_t gen, const std::error_code& ec)
{
    {
        std::lock_guard lock(mMutex);
        // Check, timer cancel and state change share one lock, so of a timeout and a completed
        // connect only the first to get the lock takes effect.
        if (gen != mGeneration || CurNetState() != NetState::Connecting) return;
        if (!ec) {
            mConnectTimer.cancel();
            SetCurNetState(NetState::Connected);
        }
    }
    if (ec) {
        Drop(gen, ec.message(), DisType::Exception, 4);
        return;
    }
    try {
        std::string ip;
        std::int32_t port = 0;
        // Without a listener the connection has been reported as ended, or was never asked for,
        // and the owner is not told.
        if (ListenerAddress(ip, port)) mOwner.OnConnected(ip, port);
    } catch (const std::exception& failure) {
        Drop(gen, failure.what(), DisType::Exception, 4);
        return;
    }
    // Reading begins only after the owner has heard of the connection. NetworkManager empties its
    // frame queue in OnConnected, so an earlier receive could lose the first frames.
    ReceiveHead(gen);
}

// Starts one receive; OnReceiveMessage calls it again after handling the bytes, which keeps a
// single receive outstanding. The idle limit starts over on each round.
void TcpConnect::ReceiveHead(std::uint64_t gen)
{
    {
        std::lock_guard lock(mMutex);
        if (gen != mGeneration || CurNetState() != NetState::Connected || !_link) return;
        ArmIdleLocked(gen);
        try {
            _link->socket.async_read_some(
                asio::buffer(_link->buffer),
                [self = shared_from_this(), gen, link = _link](const std::error_code& ec, std::size_t count) {
                    self->OnReceiveMessage(gen, link, ec, count);
                });
            return;
        } catch (const std::exception&) {
            // Reported below, outside the lock.
        }
    }
    // Reached only from the catch above, as the other paths have returned.
    Drop(gen, "Receive message head failed", DisType::RecvError, 5);
}

void TcpConnect::OnReceiveMessage(std::uint64_t gen, const std::shared_ptr<Link>& link, const std::error_code& ec,
                                  std::size_t count)
{
    {
        std::lock_guard lock(mMutex);
        if (gen != mGeneration || CurNetState() != NetState::Connected) return;
    }
    // The buffer is never empty, so a successful read of 0 bytes also counts as the server's
    // close.
    if (ec == asio::error::eof || (!ec && count == 0)) {
        Drop(gen, std::string(kServerClosed), DisType::ConnException, 8);
        return;
    }
    if (ec) {
        Drop(gen, ec.message(), DisType::RecvError, 6);
        return;
    }
    // Only one receive per link is outstanding, so its buffer and reader are this thread's alone.
    std::string error;
    bool sane = false;
    try {
        // Parsing runs without mMutex, because the callback locks it in ListenerAddress. Asking
        // for the listener at each frame also stops delivery once another thread has closed and
        // reported the connection.
        sane = link->reader.OnData(
            std::span<const std::uint8_t>(link->buffer.data(), count),
            [this](std::int32_t protocal, std::vector<std::uint8_t> body) {
                std::string ip;
                std::int32_t port = 0;
                if (ListenerAddress(ip, port)) mOwner.OnReceivedMessage(ip, port, protocal, std::move(body));
            },
            error);
    } catch (const std::exception& failure) {
        // Never let it reach the I/O thread's run loop, which would end the thread.
        Drop(gen, failure.what(), DisType::RecvError, 6);
        return;
    }
    // The reader refused the stream and left its reason in error. Frame boundaries can no longer
    // be told, so the connection ends.
    if (!sane) {
        Drop(gen, error, DisType::RecvError, 12);
        return;
    }
    ReceiveHead(gen);
}

void TcpConnect::SetReceiveIdleLimit(std::chrono::milliseconds limit)
{
    std::lock_guard lock(mMutex);
    mIdleLimit = limit;
    // A live connection gets the new limit at once, counted from now; otherwise ReceiveHead
    // applies it after the next connect.
    if (_link && CurNetState() == NetState::Connected) ArmIdleLocked(mGeneration);
}

// Needs a link, which both callers check. With a limit of 35000 ms and data every 10 s the wait is
// replaced before it ends; after 35 s of silence the listener gets "RecvError:Nothing received for
// 35000 ms_13".
void TcpConnect::ArmIdleLocked(std::uint64_t gen)
{
    // A new expiry cancels the pending wait, whose handler then sees operation_aborted.
    _link->idle.cancel();
    if (mIdleLimit.count() <= 0) return;
    _link->idle.expires_after(mIdleLimit);
    _link->idle.async_wait(
        [self = shared_from_this(), gen, link = _link, limit = mIdleLimit](const std::error_code& ec) {
            if (ec == asio::error::operation_aborted) return;
            self->Drop(gen, Format("Nothing received for {0} ms", static_cast<std::int64_t>(limit.count())),
                       DisType::RecvError, 13);
        });
}

// The length field counts the head too: a 5-byte body gives a 17-byte frame, with the sign at 0,
// the length 17 at 4, the id at 8 and the body from 12.
std::vector<std::uint8_t> TcpConnect::ReadyForSend(std::int32_t pro, std::span<const std::uint8_t> data) const
{
    if (pro == 0) return {};
    std::vector<std::uint8_t> frame(HEAD_LEN + data.size());
    std::copy(_tmpHead.begin(), _tmpHead.end(), frame.begin());
    PutLittleEndian(frame, HEAD_SIGN_LEN, static_cast<std::uint32_t>(frame.size()));
    PutLittleEndian(frame, HEAD_SIGN_LEN + HEAD_BUFF_LEN, static_cast<std::uint32_t>(pro));
    std::copy(data.begin(), data.end(), frame.begin() + HEAD_LEN);
    return frame;
}

void TcpConnect::SendMessage(std::int32_t pro, std::string_view /*msgName*/, std::span<const std::uint8_t> msgData)
{
    if (CurNetState() != NetState::Connected) {
        OnlineLog::Error(Format("Send message {0} failed, tcp not connected!", pro));
        return;
    }
    std::vector<std::uint8_t> frame = ReadyForSend(pro, msgData);
    if (frame.empty()) return;
    std::lock_guard lock(mMutex);
    // The state was read before the lock was taken, so the socket may have gone since.
    if (!_link) return;
    mSendQueue.push_back(std::move(frame));
    // The front entry is the one being written. A size of 1 means no write was running, so one
    // starts here; with more, OnSend starts the next when its turn comes.
    if (mSendQueue.size() == 1) StartWriteLocked(mGeneration);
}

void TcpConnect::StartWriteLocked(std::uint64_t gen)
{
    try {
        // The buffer points into the front entry. Adding to the back of a deque leaves references
        // to its entries valid, and OnSend pops this one after the write has completed.
        asio::async_write(_link->socket, asio::buffer(mSendQueue.front()),
                          [self = shared_from_this(), gen, link = _link](const std::error_code& ec, std::size_t count) {
                              self->OnSend(gen, ec, count);
                          });
    } catch (const std::exception& error) {
        // Reported from the I/O thread, never under this lock.
        asio::post(mIo, [self = shared_from_this(), gen, text = std::string(error.what())] {
            self->Drop(gen, text, DisType::Exception, 9);
        });
    }
}

// Success removes the written frame and starts the next: with A, B and C queued, the end of A
// starts B, and the end of C leaves the queue empty. Failures are reported after the lock is
// released.
void TcpConnect::OnSend(std::uint64_t gen, const std::error_code& ec, std::size_t count)
{
    {
        std::lock_guard lock(mMutex);
        if (gen != mGeneration || CurNetState() != NetState::Connected) return;
        if (!ec && count > 0) {
            mSendQueue.pop_front();
            if (!mSendQueue.empty()) StartWriteLocked(gen);
            return;
        }
    }
    if (ec) {
        Drop(gen, ec.message(), DisType::Exception, 11);
    } else {
        Drop(gen, "Failed to send msg.", DisType::Exception, 10);
    }
}

// The generation advances even without a socket, which makes a pending lookup stale. Unsent frames
// are discarded. The shutdown's error is ignored, since the peer may already be gone; only the
// close's error is returned.
std::error_code TcpConnect::ShutSocketLocked()
{
    ++mGeneration;
    std::error_code ignored;
    mResolver.cancel();
    mConnectTimer.cancel();
    mSendQueue.clear();
    if (!_link) return {};
    // Replaces the Droped set by Drop, so a dropped socket ends as Disconnected. A failure while
    // resolving has no link, returns above and stays Droped.
    if (CurNetState() != NetState::Disconnected) SetCurNetState(NetState::Disconnected);
    _link->idle.cancel();
    if (_link->socket.is_open()) _link->socket.shutdown(Socket::shutdown_both, ignored);
    std::error_code closeError;
    _link->socket.close(closeError);
    _link.reset();
    return closeError;
}

// Comparing the generation and closing happen under one lock, so when a send and a receive fail
// together the second finds a newer generation and returns. One end is thus reported once.
void TcpConnect::Drop(std::uint64_t gen, const std::string& error, DisType disType, int code, bool whileConnecting)
{
    {
        std::lock_guard lock(mMutex);
        if (gen != 0 && gen != mGeneration) return;
        if (whileConnecting && CurNetState() != NetState::Connecting) return;
        SetCurNetState(NetState::Droped);
        ShutSocketLocked();
    }
    OnDisconnectCall(disType, Format("{0}_{1}", error, code));
}

void TcpConnect::NetDrop(const std::string& error, DisType disType, int code)
{
    Drop(0, error, disType, code);
}

// The owner's close goes through whatever the generation. A second call finds the listener already
// taken and reports nothing.
void TcpConnect::Close(DisType disType, const std::string& des)
{
    std::error_code closeError;
    {
        std::lock_guard lock(mMutex);
        if (_link && CurNetState() != NetState::Disconnected) {
            closeError = ShutSocketLocked();
        } else {
            // No socket yet (resolving): the pending resolution becomes stale.
            ++mGeneration;
            mResolver.cancel();
        }
    }
    if (closeError) {
        // The socket was already released, so this only reports, with code 3 and the close's
        // message in place of des.
        NetDrop(closeError.message(), disType, 3);
        return;
    }
    OnDisconnectCall(disType, des + "_0");
}

// On success the listener stays set, ready for a later StartConnect. A failed close is still
// reported, with code 3.
void TcpConnect::CloseIml()
{
    std::error_code closeError;
    {
        std::lock_guard lock(mMutex);
        closeError = ShutSocketLocked();
    }
    if (closeError) NetDrop(closeError.message(), DisType::GameDestroy, 3);
}

void TcpConnect::OnRemove()
{
    Close(DisType::GameDestroy, "SocketClient:OnRemove");
}

// Copies both values even when it returns false; callers use them only on true.
bool TcpConnect::ListenerAddress(std::string& ip, std::int32_t& port)
{
    std::lock_guard lock(mMutex);
    ip = _ip;
    port = _port;
    return static_cast<bool>(_disconnectCall);
}

void TcpConnect::OnDisconnectCall(DisType disType, const std::string& des)
{
    DisconnectCall call;
    std::string ip;
    std::int32_t port = 0;
    {
        std::lock_guard lock(mMutex);
        // Swapping the listener out under the lock leaves an empty one behind, so competing ends
        // cannot both call it. The call comes after the lock, letting the listener start a new
        // connect. OnRemove, for example, yields "GameDestroy:SocketClient:OnRemove_0".
        call.swap(_disconnectCall);
        ip = _ip;
        port = _port;
    }
    if (call) call(ip, port, disType, Format("{0}:{1}", EnumName(disType), des));
}
