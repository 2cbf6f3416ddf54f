/*
 * Accepts TCP connections on the loopback address, cuts their bytes into frames, passes these to a
 * GameSession and sends back its replies. The server keeps only weak references; a connection
 * lives through the shared pointer in its pending read, write and timer handlers. Connection state
 * and the server's maps have no lock, so the handlers of io_ must not run at the same time. Only
 * the counters have a mutex, for readers on other threads.
 */
#include "server/lib/TcpServer.h"

#include <array>
#include <chrono>
#include <deque>
#include <optional>

#include "server/lib/GameSession.h"
#include "server/lib/Messages.h"
#include "server/lib/ServerLog.h"
#include "server/lib/Wire.h"

namespace gameserver {

using Clock = std::chrono::steady_clock;

// One client. It is open, then closing_ (queued frames still go out, input is dropped), then
// closed_; it never goes back. Handlers that finish after the close see closed_ and do nothing.
class TcpServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(TcpServer& server, asio::ip::tcp::socket socket)
        : server_(server),
          socket_(std::move(socket)),
          timer_(server.io_),
          cutter_(static_cast<std::size_t>(server.config_.frame_cap)),
          session_(server.store_, server.config_),
          phaseDeadline_(Clock::now() + Ms(server.config_.login_deadline_ms))
    {
        std::error_code ec;
        // The peer may already be gone, in which case its address reads "?".
        const auto remote = socket_.remote_endpoint(ec);
        peer_ = ec ? std::string("?") : remote.address().to_string();
        socket_.set_option(asio::ip::tcp::no_delay(true), ec);
    }

    void Start()
    {
        ArmTimer();
        Read();
    }

    // Writes on one socket must not overlap, so one frame is written at a time and the rest wait
    // in the queue.
    void Send(std::string frame)
    {
        if (closed_) return;
        queue_.push_back(std::move(frame));
        if (!writing_) Write();
    }

    // The frames already queued go out first; a peer that does not read them is cut off at the frame deadline.
    void CloseAfterFlush(const std::string& reason)
    {
        if (closed_ || closing_) return;
        closing_ = true;
        closeReason_ = reason;
        // The flush gets its own limit in place of the phase's, and a half-received frame no
        // longer counts towards a deadline.
        phaseDeadline_ = Clock::now() + Ms(server_.config_.frame_deadline_ms);
        frameStart_.reset();
        ArmTimer();
        if (!writing_) Close(reason);
    }

    void Close(const std::string& reason)
    {
        if (closed_) return;
        // Set first, so that handlers ended by the shutdown and cancel below return early and
        // Closed is reported once.
        closed_ = true;
        std::error_code ec;
        socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        socket_.close(ec);
        timer_.cancel();
        server_.Closed(this, reason, cutter_.Largest());
    }

    const std::string& peer() const { return peer_; }

private:
    static Clock::duration Ms(std::int64_t ms) { return std::chrono::milliseconds(ms); }

    void Read()
    {
        // Reads no more than the cutter has room for, so its limit holds before the bytes arrive.
        const std::size_t room = std::min(buffer_.size(), cutter_.Room());
        socket_.async_read_some(
            asio::buffer(buffer_.data(), room),
            [self = shared_from_this()](std::error_code ec, std::size_t n) { self->OnRead(ec, n); });
    }

    void OnRead(std::error_code ec, std::size_t n)
    {
        if (closed_) return;
        if (ec) {
            Close(ec == asio::error::eof ? "peer_closed" : "read_error");
            return;
        }
        if (closing_) {
            Read();  // discard what comes while the last frames go out
            return;
        }
        std::vector<ClientFrameCutter::Frame> frames;
        const ClientFrameCutter::Error error = cutter_.Feed(std::string_view(buffer_.data(), n), frames);
        server_.CountLargest(cutter_.Largest());
        // Frames completed before a bad one in the same read are still handled; the cutter's error
        // is looked at after the loop.
        for (ClientFrameCutter::Frame& frame : frames) {
            GameSession::Output out;
            session_.OnFrame(frame.id, frame.body, out);
            for (std::string& bytes : out.frames) Send(std::move(bytes));
            if (!out.claimedAccount.empty()) server_.Claim(out.claimedAccount, shared_from_this());
            // The remaining frames of this read are dropped and no new read starts; the pending
            // write and timer keep the object alive until the flush ends.
            if (out.close) {
                CloseAfterFlush(out.closeReason);
                return;
            }
        }
        if (error != ClientFrameCutter::Error::None) {
            Close(ClientFrameCutter::ErrorName(error));
            return;
        }
        UpdateDeadlines(!frames.empty());
        Read();
    }

    void UpdateDeadlines(bool gotFrames)
    {
        const auto now = Clock::now();
        const GameSession::Phase phase = session_.phase();
        // The create deadline is set once, on entering the step, so frames sent during it do not
        // extend it.
        if (phase != phase_) {
            phase_ = phase;
            if (phase == GameSession::Phase::CreatingRole)
                phaseDeadline_ = now + Ms(server_.config_.create_deadline_ms);
        }
        // Only complete frames count as activity; single bytes do not put off the idle deadline.
        if (phase == GameSession::Phase::InGame && gotFrames)
            phaseDeadline_ = now + Ms(server_.config_.idle_deadline_ms);
        // The frame's time runs from its first bytes, and later bytes of the same frame do not
        // move it. With the default 10 seconds, a frame begun at 0 s and continued at 6 s is still
        // cut off at 10 s. Bytes left after a completed frame begin a new one.
        if (cutter_.Pending() == 0)
            frameStart_.reset();
        else if (gotFrames || !frameStart_)
            frameStart_ = now;
        ArmTimer();
    }

    void ArmTimer()
    {
        Clock::time_point due = phaseDeadline_;
        if (frameStart_) due = std::min(due, *frameStart_ + Ms(server_.config_.frame_deadline_ms));
        // Setting a new time cancels the earlier wait, whose handler then gets an error and does
        // nothing. A handler already queued can still run, so OnDeadline checks the clock again.
        timer_.expires_at(due);
        timer_.async_wait([self = shared_from_this()](std::error_code ec) {
            if (!ec) self->OnDeadline();
        });
    }

    void OnDeadline()
    {
        if (closed_) return;
        const auto now = Clock::now();
        if (frameStart_ && now >= *frameStart_ + Ms(server_.config_.frame_deadline_ms)) {
            Close("frame_deadline");
        } else if (now >= phaseDeadline_) {
            // The peer did not read the last frames in time; the original reason is reported, not
            // a deadline.
            if (closing_)
                Close(closeReason_);
            else if (phase_ == GameSession::Phase::AwaitLogin)
                Close("login_deadline");
            else if (phase_ == GameSession::Phase::CreatingRole)
                Close("create_deadline");
            else
                Close("idle");
        } else {
            ArmTimer();  // a deadline moved after this wait was set
        }
    }

    void Write()
    {
        writing_ = true;
        // The buffer points into the queue's front string, which stays in place while others are
        // appended and is popped only when the write has ended.
        asio::async_write(socket_, asio::buffer(queue_.front()),
                          [self = shared_from_this()](std::error_code ec, std::size_t) {
                              self->writing_ = false;
                              if (self->closed_) return;
                              if (ec) {
                                  self->Close("write_error");
                                  return;
                              }
                              self->queue_.pop_front();
                              if (!self->queue_.empty())
                                  self->Write();
                              else if (self->closing_)
                                  self->Close(self->closeReason_);
                          });
    }

    TcpServer& server_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    ClientFrameCutter cutter_;
    GameSession session_;
    GameSession::Phase phase_ = GameSession::Phase::AwaitLogin;
    Clock::time_point phaseDeadline_;
    // Set only while the cutter holds part of a frame.
    std::optional<Clock::time_point> frameStart_;
    std::array<char, 64 * 1024> buffer_{};
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool closing_ = false;
    bool closed_ = false;
    std::string closeReason_;
    std::string peer_;
};

TcpServer::TcpServer(asio::io_context& io, Store& store, const ServerConfig& config)
    : io_(io), store_(store), config_(config), acceptor_(io)
{
}

TcpServer::~TcpServer() = default;

// Port 0 lets the system choose; the return value is the real port, or 0 on failure.
std::uint16_t TcpServer::Listen(std::uint16_t port)
{
    std::error_code ec;
    const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return 0;
    Accept();
    return acceptor_.local_endpoint().port();
}

void TcpServer::Accept()
{
    acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
        // Stop closes the acceptor, which ends the pending accept with an error and so ends the
        // chain.
        if (ec || stopped_) return;
        {
            std::lock_guard lock(countersMutex_);
            ++counters_.accepted;
        }
        // A connection over the cap counts as accepted and as closed, but never enters live_.
        if (static_cast<std::int64_t>(live_.size()) >= config_.max_connections) {
            std::error_code ignored;
            socket.close(ignored);
            std::lock_guard lock(countersMutex_);
            ++counters_.closes["over_connection_cap"];
        } else {
            auto connection = std::make_shared<Connection>(*this, std::move(socket));
            // A weak entry; from Start on, the connection's own handlers keep it alive.
            live_[connection.get()] = connection;
            {
                std::lock_guard lock(countersMutex_);
                counters_.open = static_cast<std::int64_t>(live_.size());
            }
            connection->Start();
        }
        Accept();
    });
}

void TcpServer::Claim(const std::string& account, const std::shared_ptr<Connection>& connection)
{
    std::weak_ptr<Connection>& slot = byAccount_[account];
    if (std::shared_ptr<Connection> older = slot.lock(); older && older != connection) {
        // The notice, carrying the new peer's address, must be queued before the close: with
        // nothing being written, CloseAfterFlush closes at once.
        older->Send(ServerFrame(kS2C_Substiute, EncodeString(connection->peer())));
        older->CloseAfterFlush("substituted");
    }
    slot = connection;
}

void TcpServer::Closed(Connection* connection, const std::string& reason, std::size_t largest)
{
    live_.erase(connection);
    std::lock_guard lock(countersMutex_);
    ++counters_.closes[reason];
    counters_.open = static_cast<std::int64_t>(live_.size());
    counters_.largestBuffer = std::max<std::int64_t>(counters_.largestBuffer, static_cast<std::int64_t>(largest));
}

void TcpServer::CountLargest(std::size_t size)
{
    std::lock_guard lock(countersMutex_);
    counters_.largestBuffer = std::max<std::int64_t>(counters_.largestBuffer, static_cast<std::int64_t>(size));
}

void TcpServer::Stop()
{
    // Posted, so that it runs among the other handlers even when Stop is called from another
    // thread.
    asio::post(io_, [this] {
        stopped_ = true;
        std::error_code ec;
        acceptor_.close(ec);
        // Close removes the connection from live_, which would upset a loop over that map, so the
        // connections are collected first.
        std::vector<std::shared_ptr<Connection>> open;
        for (auto& [raw, weak] : live_) {
            if (auto connection = weak.lock()) open.push_back(connection);
        }
        for (auto& connection : open) connection->Close("stopping");
    });
}

TcpCounters TcpServer::Counters() const
{
    std::lock_guard lock(countersMutex_);
    return counters_;
}

}  // namespace gameserver
