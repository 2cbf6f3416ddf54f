/*
 * Formats each entry into one line for stderr and the file, then passes the bare text to the
 * sinks, all on one process-wide state behind a recursive mutex. The dispatching flag ties the
 * methods together: while sinks run, a nested Write stops before them, AddSink parks new entries
 * and RemoveSink only marks old ones. The outer Write settles both once the last sink has
 * returned.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Debuger.h"

namespace engine {

namespace {

struct SinkEntry {
    int id = 0;
    Log::Sink sink;
    // Marked instead of erased during a dispatch, because erasing could move or destroy the
    // function that is running.
    bool removed = false;
};

struct LogState {
    // Recursive so that a sink (or SetFile reporting its own failure) may write to the log.
    std::recursive_mutex mutex;
    bool stderrEnabled = true;
    std::filesystem::path filePath;
    std::ofstream file;
    std::vector<SinkEntry> sinks;
    std::vector<SinkEntry> pendingSinks;  // added while the sinks run
    // Counts up and is not reused after a removal, so an outdated id cannot remove someone else's
    // sink.
    int nextId = 1;
    bool dispatching = false;
};

// Never destroyed: objects logging from their destructors at exit must still find the log.
LogState& State()
{
    static LogState* state = new LogState();
    return *state;
}

std::chrono::steady_clock::time_point StartTime()
{
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

// Fixes the start time during static initialisation rather than at the first log line.
const bool kStartTimeFixed = (StartTime(), true);

// Drops all trailing line ends, so "text\r\n" does not leave an empty line once FormatLine adds
// its own; breaks inside the text stay.
std::string_view TrimLineEnd(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    text = TrimLineEnd(text);
    // Formatted before the lock is taken, so lines from two threads can land in the file with
    // their times slightly out of order.
    const std::string line = FormatLine(level, SecondsSinceStart(), text);

    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        // Flushed per line, so the entry has left the program's buffer even if the program dies
        // right after.
        std::fflush(stderr);
    }
    if (state.file.is_open()) {
        state.file.write(line.data(), static_cast<std::streamsize>(line.size()));
        state.file.flush();
    }
    // Other threads are held at the mutex while the flag is set, so only a sink that logs gets
    // here with it true; going on would recurse without end.
    if (state.dispatching) return;

    state.dispatching = true;
    // Index loop: entries are only marked during the dispatch, never moved, so the running sink stays put.
    for (std::size_t i = 0; i < state.sinks.size(); ++i) {
        if (state.sinks[i].removed || !state.sinks[i].sink) continue;
        try {
            state.sinks[i].sink(level, text);
        } catch (...) {
            // A failing sink must not take the caller down with it.
        }
    }
    state.dispatching = false;

    std::erase_if(state.sinks, [](const SinkEntry& entry) { return entry.removed; });
    // Parked sinks join behind the existing ones in the order they were added, and hear the next
    // line first.
    for (SinkEntry& entry : state.pendingSinks) state.sinks.push_back(std::move(entry));
    state.pendingSinks.clear();
}

void Log::SetStderr(bool enabled)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

bool Log::StderrEnabled()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stderrEnabled;
}

bool Log::SetFile(const std::filesystem::path& path, std::string* problem)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The old file is closed before the new path is tried, so a failure leaves no file in use.
    // Clearing the stream drops error flags that would otherwise block later writes.
    if (state.file.is_open()) state.file.close();
    state.file.clear();
    state.filePath.clear();
    if (path.empty()) return true;

    const auto refuse = [&](const std::string& why) {
        state.file.clear();
        if (problem != nullptr) {
            *problem = why;
        } else {
            // Re-enters Write under the lock already held. No file is open at this point, so the
            // message reaches stderr and the sinks only.
            Error("Log: cannot open the log file \"" + path.string() + "\": " + why);
        }
        return false;
    };
    std::error_code error;
    // The overload with an error code answers false for a path that does not exist yet, instead of
    // throwing.
    if (std::filesystem::is_directory(path, error)) return refuse("it is a folder");
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return refuse("its folder cannot be created: " + error.message());
    }
    // Reset so that an older error is not reported as the reason; a stream need not set errno,
    // hence the general text as fallback.
    errno = 0;
    state.file.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!state.file.is_open())
        return refuse(errno != 0 ? std::generic_category().message(errno) : "it cannot be opened");
    state.filePath = path;
    return true;
}

std::filesystem::path Log::File()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.filePath;
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    SinkEntry entry{id, std::move(sink), false};
    if (state.dispatching) {
        state.pendingSinks.push_back(std::move(entry));
    } else {
        state.sinks.push_back(std::move(entry));
    }
    return id;
}

void Log::RemoveSink(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // A sink added and removed within the same dispatch is dropped here without ever being called.
    std::erase_if(state.pendingSinks, [id](const SinkEntry& entry) { return entry.id == id; });
    for (SinkEntry& entry : state.sinks) {
        if (entry.id == id) entry.removed = true;
    }
    if (!state.dispatching) {
        std::erase_if(state.sinks, [](const SinkEntry& entry) { return entry.removed; });
    }
}

void Log::InstallAsDebugerSink()
{
    Debuger::SetSink([](LogLevel level, std::string_view text) { Write(level, text); });
}

char Log::LevelLetter(LogLevel level)
{
    switch (level) {
        case LogLevel::Info:
            return 'I';
        case LogLevel::Warning:
            return 'W';
        case LogLevel::Error:
            return 'E';
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return '?';
}

std::string Log::FormatLine(LogLevel level, double secondsSinceStart, std::string_view text)
{
    char prefix[48];
    const int length = std::snprintf(prefix, sizeof prefix, "%c %.3f ", LevelLetter(level), secondsSinceStart);
    std::string line;
    // snprintf answers the length it needed, not what it wrote, so the count is capped at the 47
    // characters that fit. An error at 1.5 seconds gives "E 1.500 ".
    if (length > 0) line.assign(prefix, static_cast<std::size_t>(std::min<int>(length, sizeof prefix - 1)));
    line.append(text);
    line.push_back('\n');
    return line;
}

double Log::SecondsSinceStart()
{
    (void)kStartTimeFixed;
    // The steady clock keeps the times rising even when the system time is changed.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - StartTime()).count();
}

}  // namespace engine
