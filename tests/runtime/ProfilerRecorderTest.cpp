// The profiler: the send cooldown's clock, the exception cache, the report line.
#include "runtime/utils/ProfilerRecorder.h"

#include <gtest/gtest.h>

#include "engine/core/resources/Paths.h"
#include "record/RecordLog.h"
#include "runtime/utils/ProfilerTools.h"
#include "services/JsonUtil.h"
#include "support/BrokenJson.h"
#include "support/TempFolder.h"

namespace {

using runtime::utils::ProfilerRecord;
using runtime::utils::ProfilerRecorder;
using runtime::utils::ProfilerTools;

TEST(ProfilerRecorderTest, ClockCountsFromInit)
{
    double source = 5000.0;
    // The lambda reads source by reference, so changing the variable moves the clock. It must be
    // taken out again before source goes out of scope, which the call with nullptr does.
    ProfilerRecorder::SetClockSource([&] { return source; });
    ProfilerRecorder::Init();
    EXPECT_EQ(ProfilerRecorder::getTime(), 0.0);
    source += 1000.5;
    // Init took 5000 as the start, so 6000.5 - 5000 = 1000.5.
    EXPECT_EQ(ProfilerRecorder::getTime(), 1000.5);
    ProfilerRecorder::SetClockSource(nullptr);
    const double a = ProfilerRecorder::getTime();
    // The real clock has no fixed value to compare with, so the test only asks that it does not
    // run backwards.
    EXPECT_GE(ProfilerRecorder::getTime(), a);
}

TEST(ProfilerRecorderTest, AnExceptionCodeIsTakenOnce)
{
    // The cache is static and shared by the tests, so it is cleared before and after use.
    ProfilerRecorder::cached_exception.clear();
    EXPECT_TRUE(ProfilerRecorder::AddException(404));
    EXPECT_FALSE(ProfilerRecorder::AddException(404));
    EXPECT_TRUE(ProfilerRecorder::AddException(500));
    EXPECT_EQ(ProfilerRecorder::cached_exception.size(), 2u);
    ProfilerRecorder::cached_exception.clear();
}

TEST(ProfilerRecorderTest, ABrokenExceptionCacheIsLoggedWithThePlace)
{
    const engine::Paths::Settings saved = engine::Paths::CurrentSettings();
    TempFolder data;
    engine::Paths::SetDataFolder(data.path());
    JsonUtil::ResetForTest();
    for (const BrokenJson& broken : BrokenJsonTexts()) {
        SCOPED_TRACE(broken.name);
        data.Write("GameData/Cache/Exception.txt", broken.text);
        // One known entry is put in first. If Init cleared the cache before finding the text
        // broken, the size below would be 0.
        ProfilerRecorder::cached_exception = {{1, 1}};
        // Created anew in each round, so the count covers the errors of one broken text only.
        RecordLog log;
        ProfilerRecorder::Init();
        EXPECT_EQ(ProfilerRecorder::cached_exception.size(), 1u) << "the cache is kept";
        const std::vector<std::string> errors = log.DebugerErrors();
        ASSERT_EQ(errors.size(), 1u) << log.Dump();
        // rfind with start 0 can only match at the beginning, so a result of 0 means that the line
        // starts with this prefix. The reason of the parser is looked for separately, anywhere in
        // the line.
        EXPECT_EQ(errors[0].rfind("Invalid exception cache:Cache/Exception: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(broken.reason), std::string::npos) << errors[0];
    }
    ProfilerRecorder::cached_exception.clear();
    engine::Paths::RestoreSettings(saved);
    JsonUtil::ResetForTest();
}

TEST(ProfilerRecorderTest, ReportLineAndOrder)
{
    ProfilerRecord record;
    record.key = "net";
    record.time = 12.5;
    record.count = 3;
    record.dataCreateCount = 40;
    EXPECT_EQ(record.ToSaveInfo(), "net-----costTime:12.5 callCount:3 createData:40");
    ProfilerRecord slower = record;
    slower.time = 20.0;
    // The longer time sorts first: 20.0 comes before 12.5.
    EXPECT_TRUE(ProfilerRecorder::SortByTime(slower, record));
    EXPECT_FALSE(ProfilerRecorder::SortByTime(record, slower));
}

TEST(ProfilerRecorderTest, FrameStopwatchReportsOverflow)
{
    ProfilerTools::FrameBegin();
    // Whole milliseconds: a reading taken right after FrameBegin may well be 0.
    EXPECT_GE(ProfilerTools::FrameElapsedMS(), 0);
    EXPECT_TRUE(ProfilerTools::CheckCostTimeOverflow(0, 0));
}

}  // namespace
