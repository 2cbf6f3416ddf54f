/*
 * Registers a sink that copies each log line into mLines, which the query methods then search. The
 * sink, the queries and Clear() all lock mMutex, so reading and logging can overlap on different
 * threads.
 */
#include "support/LogCapture.h"

#include <algorithm>

#include "engine/core/Log.h"

// The old stderr setting must be read before the body turns stderr off, or the destructor would
// restore the wrong one.
LogCapture::LogCapture() : mStderrBefore(engine::Log::StderrEnabled())
{
    engine::Log::SetStderr(false);
    mSinkId = engine::Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mMutex);
        // The view is copied into a string because the captured line outlives the log call.
        mLines.push_back(Line{level, std::string(text)});
    });
}

LogCapture::~LogCapture()
{
    // The sink holds this, so it must go before the members are destroyed.
    engine::Log::RemoveSink(mSinkId);
    engine::Log::SetStderr(mStderrBefore);
}

std::vector<LogCapture::Line> LogCapture::lines() const
{
    std::lock_guard lock(mMutex);
    // Returns a copy, which stays valid while further lines arrive.
    return mLines;
}

int LogCapture::Count() const
{
    std::lock_guard lock(mMutex);
    return static_cast<int>(mLines.size());
}

int LogCapture::Count(LogLevel level) const
{
    std::lock_guard lock(mMutex);
    return static_cast<int>(
        std::count_if(mLines.begin(), mLines.end(), [level](const Line& line) { return line.level == level; }));
}

bool LogCapture::Contains(std::string_view substring) const
{
    std::lock_guard lock(mMutex);
    return std::any_of(mLines.begin(), mLines.end(),
                       [substring](const Line& line) { return line.text.find(substring) != std::string::npos; });
}

bool LogCapture::ContainsAt(LogLevel level, std::string_view substring) const
{
    std::lock_guard lock(mMutex);
    return std::any_of(mLines.begin(), mLines.end(), [level, substring](const Line& line) {
        // Level and text must match on the same line, unlike separate Count(level) and Contains()
        // checks.
        return line.level == level && line.text.find(substring) != std::string::npos;
    });
}

void LogCapture::Clear()
{
    std::lock_guard lock(mMutex);
    mLines.clear();
}

std::string LogCapture::Dump() const
{
    std::lock_guard lock(mMutex);
    std::string out;
    for (const Line& line : mLines) {
        out += engine::Log::LevelLetter(line.level);
        out += ' ';
        out += line.text;
        out += '\n';
    }
    return out;
}
