/*
 * Gathers log output from two sources so that a test can compare it with expected lines. The sink
 * set at construction copies Debuger lines into mDebuger under mMutex, while mEngine holds the
 * engine log on its own. Has, Contains, Count and Dump all build on Lines, which joins the two
 * stores. Destruction puts the previous sink back, so nested instances must end in reverse order
 * of creation.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/Debuger.h"
#include "support/LogCapture.h"

// Collects, while alive, the Debuger lines and the engine log lines of the record code (the
// parsers write some messages straight into the engine log), and keeps stderr quiet.
class RecordLog {
public:
    // The sink is set in the body, when the members it uses already exist and mPrevious has saved
    // the old one.
    RecordLog() : mPrevious(Debuger::GetSink())
    {
        Debuger::Enable = true;
        Debuger::appendIndex = false;
        Debuger::SetSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(mMutex);
            mDebuger.push_back({level, std::string(text)});
        });
    }
    // Runs before the members are destroyed, so the sink is replaced while mMutex and mDebuger
    // still exist.
    ~RecordLog() { Debuger::SetSink(mPrevious); }
    // The sink holds the address of this object; a copy would collect no Debuger lines and would
    // reset the sink a second time.
    RecordLog(const RecordLog&) = delete;
    RecordLog& operator=(const RecordLog&) = delete;

    // Every line, Debuger first, then the engine log.
    std::vector<std::string> Lines() const
    {
        // Order is kept within each log but not between them: an engine line written before a
        // Debuger line comes after it here.
        std::vector<std::string> lines;
        {
            std::lock_guard lock(mMutex);
            for (const auto& line : mDebuger) lines.push_back(line.text);
        }
        for (const auto& line : mEngine.lines()) lines.push_back(line.text);
        return lines;
    }
    std::vector<std::string> DebugerErrors() const
    {
        std::vector<std::string> lines;
        std::lock_guard lock(mMutex);
        for (const auto& line : mDebuger) {
            if (line.level == LogLevel::Error) lines.push_back(line.text);
        }
        return lines;
    }
    std::vector<std::string> EngineErrors() const
    {
        std::vector<std::string> lines;
        for (const auto& line : mEngine.lines()) {
            if (line.level == LogLevel::Error) lines.push_back(line.text);
        }
        return lines;
    }
    bool Has(std::string_view exact) const
    {
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), exact) != lines.end();
    }
    bool Contains(std::string_view part) const
    {
        for (const auto& line : Lines()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    int Count() const { return static_cast<int>(Lines().size()); }
    void Clear()
    {
        {
            std::lock_guard lock(mMutex);
            mDebuger.clear();
        }
        mEngine.Clear();
    }
    std::string Dump() const
    {
        std::string out;
        for (const auto& line : Lines()) out += line + "\n";
        return out.empty() ? std::string("(no lines)") : out;
    }

private:
    struct Line {
        LogLevel level;
        std::string text;
    };

    Debuger::Sink mPrevious;
    mutable std::mutex mMutex;
    std::vector<Line> mDebuger;
    LogCapture mEngine;
};
