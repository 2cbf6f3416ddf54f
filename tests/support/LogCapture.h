#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/LogLevel.h"

// Collects the engine log's lines while alive, and keeps stderr quiet meanwhile (the previous
// stderr setting comes back on destruction). Safe to read while other threads log.
//
//     LogCapture log;
//     Resources::LoadText("../x");
//     EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "refused"));
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    int Count() const;
    int Count(LogLevel level) const;
    bool Contains(std::string_view substring) const;
    bool ContainsAt(LogLevel level, std::string_view substring) const;
    void Clear();

    // Every line as "W text", one per line, for failure messages.
    std::string Dump() const;

private:
    mutable std::mutex mMutex;
    std::vector<Line> mLines;
    int mSinkId = 0;
    bool mStderrBefore = true;
};
