/*
 * Starts the desktop's opener as a child process with the address as one argument of its own; when
 * the start fails, a warning carries the address instead.
 */
#include "app/lib/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

void OpenWithDesktop(const std::string& url)
{
    // Local copies, because posix_spawnp takes an array of mutable char pointers.
    std::string program = "xdg-open";
    std::string address = url;
    std::vector<char*> argv = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); error != 0) {
        engine::Log::Warning("DesktopOpener: xdg-open could not start (" + std::string(std::strerror(error)) +
                             "); the address is " + url);
        return;
    }
    // Collected without waiting; a finished opener leaves no zombie for long.
    waitpid(pid, nullptr, WNOHANG);
}
