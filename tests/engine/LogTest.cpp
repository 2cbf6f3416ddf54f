#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Debuger.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::Log;

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Keeps the process-wide log settings of one test from leaking into the next.
class LogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Log::SetFile({});
        Log::SetStderr(mStderrBefore);
    }

    bool mStderrBefore = Log::StderrEnabled();
    TempFolder mFolder;
};

TEST_F(LogTest, FormatsLevelLetterSecondsWithThreeDecimalsAndText)
{
    struct Case {
        const char* name;
        LogLevel level;
        double seconds;
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"info rounds to milliseconds", LogLevel::Info, 12.3456, "text", "I 12.346 text\n"},
        {"warning at start", LogLevel::Warning, 0.0, "careful", "W 0.000 careful\n"},
        {"error with spaces kept", LogLevel::Error, 3.5, "a  b", "E 3.500 a  b\n"},
        {"empty text", LogLevel::Info, 1.0, "", "I 1.000 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Log::FormatLine(c.level, c.seconds, c.text), c.line);
    }
}

TEST_F(LogTest, SinksGetLevelAndTextUntilRemoved)
{
    std::vector<std::pair<LogLevel, std::string>> seen;
    const int id = Log::AddSink([&](LogLevel level, std::string_view text) { seen.emplace_back(level, text); });
    LogCapture quiet;
    Log::Info("one");
    Log::Warning("two\n");  // the line end is the log's business, not the text's
    Log::Error("three");
    Log::RemoveSink(id);
    Log::Info("after");

    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "one"}, {LogLevel::Warning, "two"}, {LogLevel::Error, "three"}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(quiet.ContainsAt(LogLevel::Info, "after"));
}

TEST_F(LogTest, StderrGetsTheSameLineUnlessSwitchedOff)
{
    Log::SetStderr(true);
    testing::internal::CaptureStderr();
    Log::Warning("to stderr");
    Log::SetStderr(false);
    Log::Warning("hidden");
    const std::string output = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(std::regex_match(output, std::regex("W [0-9]+\\.[0-9]{3} to stderr\n"))) << output;
}

TEST_F(LogTest, CaptureSilencesStderrAndRestoresTheSettingAfter)
{
    for (bool before : {true, false}) {
        SCOPED_TRACE(before ? "stderr on before" : "stderr off before");
        Log::SetStderr(before);
        {
            LogCapture outer;
            EXPECT_FALSE(Log::StderrEnabled());
            {
                LogCapture inner;
                Log::Info("both see this");
                EXPECT_TRUE(inner.Contains("both see this"));
            }
            EXPECT_FALSE(Log::StderrEnabled());
            EXPECT_EQ(outer.Count(LogLevel::Info), 1);
        }
        EXPECT_EQ(Log::StderrEnabled(), before);
    }
}

TEST_F(LogTest, FileIsAppendedOneWholeLinePerEntry)
{
    const std::filesystem::path file = mFolder.Write("logs/game.log", "earlier run\n");
    LogCapture quiet;
    ASSERT_TRUE(Log::SetFile(file));
    EXPECT_EQ(Log::File(), file);
    Log::Info("first");
    Log::Error("second line");
    Log::SetFile({});
    Log::Info("not in the file");

    const std::vector<std::string> lines = SplitLines(TempFolder::Read(file));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "earlier run");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("I [0-9]+\\.[0-9]{3} first"))) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex("E [0-9]+\\.[0-9]{3} second line"))) << lines[2];
}

TEST_F(LogTest, SetFileCreatesTheFolderAndReportsAFileThatCannotBeOpened)
{
    LogCapture log;
    EXPECT_TRUE(Log::SetFile(mFolder.path() / "new" / "folder" / "game.log"));
    EXPECT_TRUE(std::filesystem::exists(mFolder.path() / "new" / "folder" / "game.log"));

    EXPECT_FALSE(Log::SetFile(mFolder.path()));  // a folder is no file
    EXPECT_TRUE(Log::File().empty());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "cannot open the log file")) << log.Dump();
}

TEST_F(LogTest, ConcurrentWritersNeverRunASinkTwiceAtOnceNorMixLines)
{
    const std::filesystem::path file = mFolder.path() / "threads.log";
    LogCapture capture;
    ASSERT_TRUE(Log::SetFile(file));
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    const int id = Log::AddSink([&](LogLevel, std::string_view) {
        if (inside.fetch_add(1) != 0) overlapped = true;
        std::this_thread::yield();
        inside.fetch_sub(1);
    });

    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    for (std::thread& thread : threads) thread.join();
    Log::RemoveSink(id);
    Log::SetFile({});

    EXPECT_FALSE(overlapped);
    EXPECT_EQ(capture.Count(LogLevel::Info), kThreads * kLines);
    const std::vector<std::string> lines = SplitLines(TempFolder::Read(file));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    const std::regex whole("I [0-9]+\\.[0-9]{3} thread [0-9] line [0-9]+");
    for (const std::string& line : lines) ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

TEST_F(LogTest, SinksMayLogAddAndRemoveSinksWhileTheyRun)
{
    LogCapture capture;
    int echoes = 0;
    int lateCalls = 0;
    int selfRemovingCalls = 0;
    int lateId = 0;
    int selfId = 0;
    const int echoId = Log::AddSink([&](LogLevel, std::string_view text) {
        if (text != "ping") return;
        ++echoes;
        Log::Info("echo");  // goes to stderr and the file, not back to the sinks
        lateId = Log::AddSink([&](LogLevel, std::string_view) { ++lateCalls; });
    });
    selfId = Log::AddSink([&](LogLevel, std::string_view) {
        ++selfRemovingCalls;
        Log::RemoveSink(selfId);
    });

    Log::Info("ping");
    EXPECT_EQ(echoes, 1);
    EXPECT_EQ(lateCalls, 0);  // added during the line: it starts with the next one
    EXPECT_EQ(selfRemovingCalls, 1);
    EXPECT_FALSE(capture.Contains("echo"));

    Log::Info("next");
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(selfRemovingCalls, 1);
    Log::RemoveSink(echoId);
    Log::RemoveSink(lateId);
}

TEST_F(LogTest, DebugerMessagesReachTheLogOnceInstalled)
{
    Log::InstallAsDebugerSink();
    {
        LogCapture capture;
        Debuger::LogWarning("from the facade");
        Debuger::LogError("broken");
        EXPECT_TRUE(capture.ContainsAt(LogLevel::Warning, "from the facade")) << capture.Dump();
        EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "broken")) << capture.Dump();
    }
    Debuger::SetSink(nullptr);
}

}  // namespace
