/*
 * Sends client frames over a blocking socket and cuts server frames out of a growing buffer. Next
 * hands out a buffered frame if a whole one is there and otherwise calls Fill, which waits with
 * poll and appends what one recv returns. Each wait turns its timeout into a fixed deadline first,
 * so repeated reads share one time limit.
 */
#include "server/support/RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servertest {

RawClient::~RawClient()
{
    Close();
}

RawClient::RawClient(RawClient&& other) noexcept
    : fd_(other.fd_), pending_(std::move(other.pending_)), closed_(other.closed_)
{
    // The source gives up the descriptor, or its destructor would close the socket this object now
    // uses.
    other.fd_ = -1;
}

void RawClient::Close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RawClient::Connect(std::uint16_t port)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Turning on TCP_NODELAY sends small frames at once instead of holding them back to be merged.
    int yes = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    return ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

bool RawClient::SendRaw(std::string_view bytes)
{
    // One send may take only part of the bytes, so the rest is tried again. MSG_NOSIGNAL turns a
    // write to a closed connection into a failed call, where SIGPIPE would end the test process.
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool RawClient::Fill(std::chrono::steady_clock::time_point until)
{
    if (closed_ || fd_ < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // The cast drops fractions, so less than a millisecond left already counts as timed out.
    if (left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), 0);
    // Only an ended or failed read sets closed_. A timeout leaves it false, which lets WaitClosed
    // tell a silent server from one that hung up.
    if (n <= 0) {
        closed_ = true;
        return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

std::optional<RawClient::Frame> RawClient::Next(std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (pending_.size() >= gameserver::kServerHeadSize) {
            const std::uint32_t length = gameserver::ReadLe32(pending_.data());
            // The length includes the 8-byte head: for 20, the body is 12 bytes, and a 21st byte
            // stays pending as the start of the next frame. The buffer is looked at before any
            // read, so frames received before a close are still delivered.
            if (length >= gameserver::kServerHeadSize && pending_.size() >= length) {
                Frame frame{static_cast<int>(gameserver::ReadLe32(pending_.data() + 4)),
                            pending_.substr(gameserver::kServerHeadSize, length - gameserver::kServerHeadSize)};
                pending_.erase(0, length);
                return frame;
            }
        }
        if (!Fill(until)) return std::nullopt;
    }
}

std::optional<RawClient::Frame> RawClient::NextOf(int id, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        std::optional<Frame> frame =
            Next(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
        if (!frame) return std::nullopt;
        if (frame->id == id) return frame;
    }
    return std::nullopt;
}

std::optional<std::chrono::milliseconds> RawClient::WaitClosed(std::chrono::milliseconds timeout)
{
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + timeout;
    while (!closed_) {
        pending_.clear();
        // Fill returns false both for a timeout and for a close. Only the timeout gives none; a
        // close ends the loop and returns the elapsed time.
        if (!Fill(until) && !closed_) return std::nullopt;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace servertest
