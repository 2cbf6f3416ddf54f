/*
 * Writes log lines to standard error, or to a list while capturing, after replacing the registered
 * secrets with "***". The functions share one static state behind one mutex. A secret must be
 * added before the lines that may contain it, since lines already written are not changed.
 */
#include "server/lib/ServerLog.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace gameserver {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::string> secrets;
    bool capturing = false;
    std::vector<std::string> captured;
};

LogState& State()
{
    static LogState state;
    return state;
}

// The caller holds the mutex; it is not recursive, so Line uses this instead of Redact.
std::string RedactLocked(const LogState& state, std::string_view text)
{
    std::string line(text);
    for (const std::string& secret : state.secrets) {
        // Resuming three characters on skips the "***" just written; a secret "*" would otherwise
        // match its own replacement forever.
        for (std::size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + 3)) {
            line.replace(at, secret.size(), "***");
        }
    }
    return line;
}

}  // namespace

void ServerLog::AddSecret(std::string text)
{
    // An empty text matches at every position, so the replacement loop would never end.
    if (text.empty()) return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // A server started again in one process hands in the same texts.
    if (std::find(state.secrets.begin(), state.secrets.end(), text) == state.secrets.end()) {
        state.secrets.push_back(std::move(text));
    }
}

std::string ServerLog::Redact(std::string_view text)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return RedactLocked(state, text);
}

void ServerLog::Line(std::string_view text)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::string line = RedactLocked(state, text);
    if (state.capturing) {
        state.captured.push_back(std::move(line));
        return;
    }
    std::cerr << "[server] " << line << '\n';
}

void ServerLog::Capture(bool on)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.capturing = on;
    // Switching off clears too, so read Captured first.
    state.captured.clear();
}

std::vector<std::string> ServerLog::Captured()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.captured;
}

}  // namespace gameserver
