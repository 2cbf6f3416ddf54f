#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/LogLevel.h"

namespace engine {

// The engine's log. Every entry is one whole line, written to stderr (unless switched off), to the
// log file (when one is set) and to every added sink, all under one lock, so lines from different
// threads never interleave and no sink is ever called concurrently.
//
// The line format of stderr and the file is "I 12.345 text": the level letter (I, W, E), the seconds
// since the program started with three decimals, and the text.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Log() = delete;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    static void SetStderr(bool enabled);
    static bool StderrEnabled();

    // Appends to the file from now on, creating its folder when missing; an empty path closes the
    // file. Answers false when the file cannot be opened; then no file is used. Why goes to
    // *problem when given ("is a folder"), else it is logged as an error.
    static bool SetFile(const std::filesystem::path& path, std::string* problem = nullptr);
    static std::filesystem::path File();

    // Sinks get the level and the text without the time. A sink that writes to the log itself
    // sends that line to stderr and the file only, never back to the sinks.
    // Adding or removing sinks from inside a sink takes effect after the current line.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Routes the base Debuger facade to this log.
    static void InstallAsDebugerSink();

    static char LevelLetter(LogLevel level);
    static std::string FormatLine(LogLevel level, double secondsSinceStart, std::string_view text);
    static double SecondsSinceStart();
};

}  // namespace engine
