#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <filesystem>

// veldoran-server as a child process over a data folder; its ports are read from what it prints.
// Ports 0 take free ones; given ports let a restarted server be found where the old one was.
namespace servertest {

class ChildServer {
public:
    explicit ChildServer(const std::filesystem::path& folder, std::uint16_t tcpPort = 0, std::uint16_t httpPort = 0);
    ~ChildServer() { Signal(SIGKILL); }
    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    bool running() const { return pid_ > 0 && tcp != 0 && http != 0; }
    // Sends the signal and waits for the end; the exit status as waitpid gives it.
    int Signal(int signal);
    // Sends the signal and does not wait (SIGSTOP, SIGCONT).
    void Send(int signal) const;
    pid_t pid() const { return pid_; }

    std::uint16_t tcp = 0;
    std::uint16_t http = 0;

private:
    pid_t pid_ = -1;
};

}  // namespace servertest
