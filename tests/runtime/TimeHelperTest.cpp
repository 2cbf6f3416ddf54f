// Server dates and configured clock times across the server's and the device's zones, game
// days and duration texts against a fake server clock.
#include "runtime/zr/utils/TimeHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeOnline.h"
#include "ScopedZone.h"
#include "base/Format.h"
#include "record/RecordLog.h"
#include "runtime/zr/utils/Tools.h"

namespace {

using zr::utils::TimeHelper;
using zr::utils::Tools;

// On a zone 8 server this instant reads 20:00 on the same day, which is why most date texts below
// say 20:00:00.
constexpr double k20240305Noon = 1709640000000.0;  // 2024-03-05 12:00:00 UTC
constexpr double kHour = 3600000.0;

// Both zones matter to these tests: the device's comes from a ScopedZone in the test body, the
// server's from the configuration that ServerZone writes.
class TimeHelperTest : public ::testing::Test {
protected:
    // Writes the server's simple system configuration from the zone and the current deviation. The
    // deviation is read here, so a test that changes it must do so before this call. Doubled
    // braces are literal braces in the format text: ServerZone(8) gives {"server_time_zone": 8,
    // "deviation": 0}.
    void ServerZone(int hours)
    {
        online.config->SetSystemSimple(Format(R"({{"server_time_zone": {0}, "deviation": {1}}})", hours, deviation));
    }
    // Wraps a date text in the record shape the configuration uses. The text goes in unescaped, so
    // it must hold no quote or backslash.
    static DataRef Record(const std::string& datetime)
    {
        return FakeServerConfig::Json(Format(R"({{"$datetime": "{0}"}})", datetime));
    }

    // Minutes from the server's midnight to the start of its game day: 300 means 05:00, 0 means
    // midnight itself.
    int deviation = 0;
    OnlineStandIns online;
    RecordLog log;
};

// With a server zone set, the device's zone must not change the result: 20:00 in zone 8 is 12:00
// UTC on all three devices. With server zone 0 the text is read in the device's zone instead, so
// 20:00 in Tokyo is 11:00 UTC, one hour before the noon constant.
TEST_F(TimeHelperTest, DateTimeRecordsReadOnTheServersWallClock)
{
    struct Case {
        const char* name;
        const char* deviceZone;
        int serverZone;
        const char* text;
        double expected;
    };
    // The zero text gives 0 even in New York, where reading it as a local time would give 13:00
    // UTC, so it is matched as a text. In the last row February 2024 has 29 days, so day 34 is the
    // 5th of March.
    const Case cases[] = {
        {"server 8, device UTC", "UTC", 8, "2024-3-5 20:00:00", k20240305Noon},
        {"leading zeros", "UTC", 8, "2024-03-05 20:00:00", k20240305Noon},
        {"server 8, device Shanghai", "Asia/Shanghai", 8, "2024-3-5 20:00:00", k20240305Noon},
        {"server 8, device New York", "America/New_York", 8, "2024-3-5 20:00:00", k20240305Noon},
        {"no server zone, device 9", "Asia/Tokyo", 0, "2024-03-05 20:00:00", k20240305Noon - 1 * kHour},
        {"no server zone, device New York", "America/New_York", 0, "2024-03-05 07:00:00", k20240305Noon},
        {"the zero text, UTC", "UTC", 8, "1970-01-01 08:00:00", 0.0},
        {"the zero text, New York", "America/New_York", 0, "1970-01-01 08:00:00", 0.0},
        {"out of range carries over", "UTC", 8, "2024-2-34 20:00:00", k20240305Noon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedZone zone(c.deviceZone);
        ServerZone(c.serverZone);
        // Exact comparison of doubles works here because the values are whole milliseconds, far
        // below the range where a double loses integers.
        EXPECT_EQ(TimeHelper::getTimeStamp(Record(c.text)), c.expected);
    }
    // The log gathers over all rows, so one check after the loop shows that none of these texts
    // took the logging path.
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

// Two stages, told apart by the log: a text outside the pattern logs one line and goes to the
// general reading; if that fails as well, a second line follows and the result is 0.
TEST_F(TimeHelperTest, TextsThePatternDoesNotTakeUseTheGeneralReadingOrGiveZero)
{
    ScopedZone zone("UTC");
    ServerZone(8);
    // The general reading applies the server's zone too: 20:00 less 8 hours is noon UTC. Read in
    // the device's UTC zone it would be 8 hours later.
    EXPECT_EQ(TimeHelper::getTimeStamp(Record("2024/03/05 20:00")), k20240305Noon);
    EXPECT_EQ(log.DebugerErrors(), (std::vector<std::string>{R"(Invalid time data:{"$datetime":"2024/03/05 20:00"})"}));

    struct Case {
        const char* name;
        DataRef record;
        std::vector<std::string> lines;
    };
    // A missing record and a JSON null stop at the first check with one line. A record without the
    // date key goes through both stages, like an unreadable text, but its second line has no value
    // to show.
    const std::vector<Case> cases = {
        {"null", DataRef(), {"getTimeStamp data is null"}},
        {"JSON null", FakeServerConfig::Json("null"), {"getTimeStamp data is null"}},
        {"empty", Record(""), {R"(Invalid time data:{"$datetime":""})", "Invalid date value"}},
        {"missing", FakeServerConfig::Json(R"({"t": 1})"), {R"(Invalid time data:{"t":1})", "Invalid date value"}},
        {"unreadable", Record("soon"), {R"(Invalid time data:{"$datetime":"soon"})", "Invalid date value:soon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines are compared as a whole list, so those of the row before, or of the slash date
        // above, must go first.
        log.Clear();
        EXPECT_EQ(TimeHelper::getTimeStamp(c.record), 0.0);
        EXPECT_EQ(log.DebugerErrors(), c.lines);
    }
}

// Clock times between the markers !- and -! move by device zone minus server zone; the text around
// them stays. Results wrap around midnight: 2:30 less 8 hours shows as 18:30.
TEST_F(TimeHelperTest, ConfiguredClockTimesMoveToTheDevicesZone)
{
    struct Case {
        const char* deviceZone;
        int serverZone;
        const char* text;
        const char* expected;
    };
    // Hour and minutes come back as hour and minutes, but an hour alone, or a time with seconds,
    // comes back as a two-digit hour only. Tokyo gives 20 - 8 + 9 = 21, New York 20 - 8 - 5 = 7.
    // The literal with byte escapes is split because a hex escape takes in all hex digits that
    // follow, so the 00 would become part of it.
    const Case cases[] = {
        {"UTC", 8, "!-20:00-!", "12:00"},
        {"UTC", 8, "!-9-!", "01"},
        {"UTC", 8, "!-2:30-!", "18:30"},
        {"UTC", 8,
         "!-20\xEF\xBC\x9A"
         "00-!",
         "12:00"},
        {"UTC", 8, "!-20:00:00-!", "12"},
        {"UTC", 8, "!-23:30-! and !-23:30-!", "15:30 and 15:30"},
        {"UTC", 8, "a !-20:00-! b !-9-!", "a 12:00 b 01"},
        {"Asia/Tokyo", 8, "!-20:00-!", "21:00"},
        {"America/New_York", 8, "!-20:00-!", "07:00"},
        {"UTC", 0, "!-20:05-!", "20:05"},
        {"UTC", 8, "no times", "no times"},
        {"UTC", 8, "!- -!", "!- -!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedZone zone(c.deviceZone);
        ServerZone(c.serverZone);
        EXPECT_EQ(TimeHelper::changeConfigTime(c.text), c.expected);
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

// This calls the step for one clock text, without markers. A part that can't be read counts as 0,
// so x:30 is 00:30, and 8 hours earlier is 16:30 of the day before.
TEST_F(TimeHelperTest, AClockPartThatIsNotANumberLogsAndCountsZero)
{
    ScopedZone zone("UTC");
    ServerZone(8);
    EXPECT_EQ(TimeHelper::changeZoneStrOne("x:30"), "16:30");
    EXPECT_EQ(TimeHelper::changeZoneStrOne(":"), "16:00");
    EXPECT_EQ(TimeHelper::changeZoneStrOne(""), "16");
    // 99 hours and 99 minutes are 100:39; less 8 hours that is 92:39, and without its three full
    // days 20:39.
    EXPECT_EQ(TimeHelper::changeZoneStrOne("99:99"), "20:39");  // past the dial: carried over
    // Just one line for four calls: the empty parts count as 0 silently, and only the x is
    // reported.
    EXPECT_EQ(log.DebugerErrors(), (std::vector<std::string>{"failed to parse:x"}));
}

// The zone is 8 and the day starts 300 minutes after midnight, so 05:00 server time is the
// boundary, which is 21:00 UTC of the day before.
TEST_F(TimeHelperTest, GameDaysStartAtTheDeviationAfterTheServersMidnight)
{
    ScopedZone zone("UTC");
    // Must come before ServerZone, which copies it into the configuration.
    deviation = 300;
    ServerZone(8);
    // The three instants frame one game day: its first moment, its last full minute, and the first
    // moment of the next day.
    const double dayStart = Tools::getTimeStamp(std::string("2024-03-04 05:00:00"));
    const double before = Tools::getTimeStamp(std::string("2024-03-05 04:59:00"));
    const double after = Tools::getTimeStamp(std::string("2024-03-05 05:00:00"));
    EXPECT_EQ(TimeHelper::getGameDayDeviationTime(before), dayStart);
    EXPECT_EQ(TimeHelper::getGameDayDeviationTime(after), dayStart + 24 * kHour);
    EXPECT_TRUE(TimeHelper::isSameDay(dayStart, before));
    EXPECT_FALSE(TimeHelper::isSameDay(before, after));
    EXPECT_EQ(TimeHelper::deviationTime(), (std::vector<std::int32_t>{5, 0}));
    // The game day's start relative to UTC midnight: 300 minutes less the zone's 480 is -180
    // minutes, or -10800000 ms.
    EXPECT_EQ(TimeHelper::getDeviationMs(), (300.0 - 480.0) * 60000.0);

    // From here the clock stands at 04:59, in the game day that began at dayStart. An instant
    // counts as a new day when it lies in another game day than the clock, later or earlier, so
    // one second before dayStart counts too.
    online.config->now = before;
    EXPECT_FALSE(TimeHelper::isNewDay(before));
    EXPECT_TRUE(TimeHelper::isNewDay(after));
    EXPECT_TRUE(TimeHelper::isNewDay(dayStart - 1000.0));
    // A record may hold the instant as a number or as a text. The cast to an integer makes Format
    // write plain digits. A missing record counts as a new day.
    EXPECT_FALSE(TimeHelper::isNewDay(FakeServerConfig::Json(Format("{0}", static_cast<std::int64_t>(before)))));
    EXPECT_FALSE(TimeHelper::isNewDay(FakeServerConfig::Json(Format(R"("{0}")", static_cast<std::int64_t>(before)))));
    EXPECT_TRUE(TimeHelper::isNewDay(DataRef()));
    EXPECT_EQ(TimeHelper::getDayDisTime(), 60000.0);
    EXPECT_EQ(TimeHelper::getGameDayDeviationTime1(), dayStart);  // before 05:00 of the server day
    online.config->now = after;
    // At the boundary itself the other case applies: the result is the next day's start less 30
    // seconds, not the start of the running day.
    EXPECT_EQ(TimeHelper::getGameDayDeviationTime1(), after + 24 * kHour - 30000.0);
}

// The clock stands at 20:25:07.123 on the server, so the helpers have minutes, seconds and
// milliseconds to deal with.
TEST_F(TimeHelperTest, HourHelpersAndTimePassed)
{
    ScopedZone zone("UTC");
    ServerZone(8);
    online.config->now = k20240305Noon + 25 * 60000.0 + 7000.0 + 123.0;  // 20:25:07.123 server time
    // The 123 ms are ignored: 3600000 - 1507000 leaves 2093000.
    EXPECT_EQ(TimeHelper::getFullHourDis(), kHour - (25 * 60000.0 + 7000.0));
    EXPECT_EQ(TimeHelper::getMsNextHourMs(k20240305Noon + 1.0), k20240305Noon + kHour);
    EXPECT_TRUE(TimeHelper::isDiffHour(k20240305Noon, k20240305Noon - 600000.0));
    EXPECT_FALSE(TimeHelper::isDiffHour(k20240305Noon, k20240305Noon - 1.0));  // within the rounding margin
    EXPECT_FALSE(TimeHelper::isDiffHour(k20240305Noon, k20240305Noon + 10.0));
    // The list is hour, minute and days ahead, on the server's calendar. Left-out parts count as
    // 0, so [9] is 09:00 today.
    EXPECT_EQ(TimeHelper::getToDayHourMill(FakeServerConfig::Json("[9, 30, 1]")),
              Tools::getTimeStamp(std::string("2024-03-06 09:30:00")));
    EXPECT_EQ(TimeHelper::getToDayHourMill(FakeServerConfig::Json("[9]")),
              Tools::getTimeStamp(std::string("2024-03-05 09:00:00")));

    Tools::sMsgDic = {{"msg_Tools_5", " min"}, {"msg_Tools_3", " h"}, {"msg_Tools_2", " d"}};
    const double now = online.config->now;
    // 90 seconds are 1.5 minutes and show as 2. The 25 hours below show as 1 day, the spare hour
    // dropped.
    EXPECT_EQ(TimeHelper::howTimeToNow(now - 90000.0), "2 min");
    EXPECT_EQ(TimeHelper::howTimeToNow(now - kHour), "1 h");
    EXPECT_EQ(TimeHelper::howTimeToNowMinutes(now - 25 * kHour), "1 d");
    EXPECT_EQ(TimeHelper::getRemainTime(FakeServerConfig::Json(std::to_string(now + 500.0))), 500.0);
    // The message table is static and outlives the test, so it is emptied for the tests that
    // follow.
    Tools::sMsgDic.clear();
}

TEST_F(TimeHelperTest, DurationTexts)
{
    Tools::sMsgDic = {{"_public111", "d"}, {"_public108", "h"}, {"_public109", "m"}, {"_public112", "s"}};
    // 2 days, 3 hours, 4 minutes and 5 seconds. The normal type has no day part and shows 2 * 24 +
    // 3 = 51 hours.
    const double ms = 2 * 86400000.0 + 3 * kHour + 4 * 60000.0 + 5000.0;
    EXPECT_EQ(TimeHelper::remainTimeStr(3 * kHour + 4 * 60000.0 + 5000.0, TimeHelper::TYPE_NORMAL), "03:04:05");
    EXPECT_EQ(TimeHelper::remainTimeStr(ms, TimeHelper::TYPE_NORMAL), "51:04:05");
    // This type shows the two largest units and drops the rest uncounted. Below a minute only
    // seconds remain, and 5900 ms is cut to 5.
    EXPECT_EQ(TimeHelper::remainTimeStr(ms, TimeHelper::TYPE_CHINESE), "2d3h");
    EXPECT_EQ(TimeHelper::remainTimeStr(3 * kHour + 4 * 60000.0, TimeHelper::TYPE_CHINESE), "3h4m");
    EXPECT_EQ(TimeHelper::remainTimeStr(4 * 60000.0 + 5000.0, TimeHelper::TYPE_CHINESE), "4m5s");
    EXPECT_EQ(TimeHelper::remainTimeStr(5900.0, TimeHelper::TYPE_CHINESE), "5s");
    EXPECT_EQ(TimeHelper::remainTimeStr(ms, TimeHelper::TYPE_CHINESE_ONE), "2d");
    EXPECT_EQ(TimeHelper::getTimeStyle(ms, 4), "2d3h4m5s");
    // Edge values by style: zero gives dashes in style 2, a negative duration counts as zero in
    // style 3, and an unknown style number gives an empty text without logging.
    EXPECT_EQ(TimeHelper::getTimeStyle(0.0, 2), "---");
    EXPECT_EQ(TimeHelper::getTimeStyle(-1.0, 3), "00:00:00");
    EXPECT_EQ(TimeHelper::getTimeStyle(ms, 9), "");
    // The static opts keeps the parts of a formatted duration after the call, so the next
    // formatting may overwrite what a reader sees here.
    EXPECT_EQ((*TimeHelper::opts)["d+"], "2");
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    // An unknown type name is logged, unlike the unknown style number above, which is why the
    // empty log is checked before this call.
    EXPECT_EQ(TimeHelper::remainTimeStr(ms, "other"), "");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TimeHelper formatTime"}));
    Tools::sMsgDic.clear();
}

// Server zone 0 and a UTC device leave the clock times unshifted. A span may be four flat numbers
// or two pairs; three numbers are no full span and give an empty text.
TEST_F(TimeHelperTest, OpenTimesShowTodaysClockTimes)
{
    ScopedZone zone("UTC");
    ServerZone(0);
    online.config->now = k20240305Noon;
    EXPECT_EQ(TimeHelper::getOpenTimeInfo(FakeServerConfig::Json("[9, 0, 21, 30]")), "09:00-21:30");
    EXPECT_EQ(TimeHelper::getOpenTimeInfo(FakeServerConfig::Json("[[9, 0], [21, 30]]")), "09:00-21:30");
    EXPECT_EQ(TimeHelper::getOpenTimeInfo(FakeServerConfig::Json("[9, 0, 21]")), "");
    // Several spans are joined by a separator given as bytes. The literal is split after it so
    // that the digits of 20:00 aren't read into the last hex escape.
    EXPECT_EQ(TimeHelper::getOpenTimesInfo(FakeServerConfig::Json("[[9, 0, 10, 0], [20, 0, 21, 0]]")),
              "09:00-10:00\xEF\xBC\x8C"
              "20:00-21:00");
}

// The zone opens at 20:00 server time, but the result is the start of the game day holding that
// moment. The deviation is 0 here, so that is the server's midnight.
TEST_F(TimeHelperTest, ZoneOpeningStartsItsGameDay)
{
    ScopedZone zone("UTC");
    ServerZone(8);
    // The opening date is the third item of the zone's record.
    online.config->zones["18001"] = FakeServerConfig::Json(R"(["18001", "North", {"$datetime": "2024-3-5 20:00:00"}])");
    EXPECT_EQ(TimeHelper::getGameServerStartTimer("18001"), Tools::getTimeStamp(std::string("2024-03-05 00:00:00")));
}

}  // namespace
