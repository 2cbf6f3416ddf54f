/*
 * Records the level and text of each line sent to Debuger during its lifetime, so a test can count
 * errors or search them. Instances that overlap must be destroyed in reverse order, because each
 * restores the sink it found.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Debuger.h"
#include "base/LogLevel.h"

// Collects what goes through Debuger while alive and puts the previous sink back afterwards.
class DebugerLines {
public:
    DebugerLines() : mPrevious(Debuger::GetSink())
    {
        Debuger::SetSink(
            [this](LogLevel level, std::string_view text) { mLines.emplace_back(level, std::string(text)); });
    }
    ~DebugerLines() { Debuger::SetSink(mPrevious); }
    // The installed sink points at this object and the destructor restores the old one, so a copy
    // would restore it a second time.
    DebugerLines(const DebugerLines&) = delete;
    DebugerLines& operator=(const DebugerLines&) = delete;

    int Errors() const
    {
        int count = 0;
        for (const auto& line : mLines) count += line.first == LogLevel::Error ? 1 : 0;
        return count;
    }
    // Looks at Error lines alone; a match in a warning does not count.
    bool ErrorContains(std::string_view part) const
    {
        for (const auto& line : mLines) {
            if (line.first == LogLevel::Error && line.second.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string Dump() const
    {
        std::string out;
        for (const auto& line : mLines) out += line.second + "\n";
        return out;
    }
    void Clear() { mLines.clear(); }

private:
    Debuger::Sink mPrevious;
    std::vector<std::pair<LogLevel, std::string>> mLines;
};
