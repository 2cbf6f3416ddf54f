/*
 * Starts the server binary with its standard output on a pipe and learns the chosen ports from the
 * text it prints. If startup fails or takes over 20 seconds, a port stays 0 and running() is
 * false. The destructor kills and reaps whatever child is left.
 */
#include "server/support/ChildServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

namespace servertest {

using namespace std::chrono_literals;

ChildServer::ChildServer(const std::filesystem::path& folder, std::uint16_t tcpPort, std::uint16_t httpPort)
{
    int out[2];
    if (::pipe(out) != 0) return;
    // The argument texts are built before the fork, so the child has nothing to allocate between
    // fork and exec.
    const std::string data = folder.string();
    const std::string tcpText = std::to_string(tcpPort);
    const std::string httpText = std::to_string(httpPort);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(VELDORAN_SERVER_BINARY, VELDORAN_SERVER_BINARY, "--data", data.c_str(), "--tcp-port", tcpText.c_str(),
                "--http-port", httpText.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    const auto until = std::chrono::steady_clock::now() + 20s;
    // Waiting for the newline too keeps a read that ends inside the number from yielding a
    // shortened port.
    while (text.find("http_port=") == std::string::npos || text.back() != '\n') {
        pollfd p{out[0], POLLIN, 0};
        if (std::chrono::steady_clock::now() > until || ::poll(&p, 1, 200) < 0) break;
        char buffer[256];
        // A quiet 200 ms poll comes back here so the deadline is checked again.
        if (p.revents == 0) continue;
        const ssize_t n = ::read(out[0], buffer, sizeof(buffer));
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    const auto port = [&](const char* name) {
        const std::size_t at = text.find(name);
        return at == std::string::npos ? 0 : static_cast<std::uint16_t>(std::stoi(text.substr(at + std::strlen(name))));
    };
    tcp = port("tcp_port=");
    http = port("http_port=");
}

int ChildServer::Signal(int signal)
{
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once reaped, the pid may be reused by the system, so it is forgotten before the destructor
    // can signal it.
    pid_ = -1;
    return status;
}

void ChildServer::Send(int signal) const
{
    if (pid_ > 0) ::kill(pid_, signal);
}

}  // namespace servertest
