// Dates: timestamps against the local standard epoch, fields, setters, text reading, in three zones.
#include "runtime/utils/Date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "ScopedZone.h"
#include "record/RecordLog.h"

namespace {

using runtime::utils::Date;

struct Zone {
    const char* name;
    const char* tz;
    double offsetMinutes;  // standard offset, east positive
};

// A zero, a positive and a negative offset, so a wrong sign shows up. New York also has daylight
// saving in summer, which the tests below expect to be ignored.
const Zone kZones[] = {
    {"UTC", "UTC", 0.0},
    {"Shanghai", "Asia/Shanghai", 480.0},
    {"NewYork", "America/New_York", -300.0},
};

class DateTest : public ::testing::TestWithParam<Zone> {
protected:
    DateTest() : mZone(GetParam().tz) {}
    // Built before the test body and destroyed after it, so the whole body runs in the zone of its
    // parameter.
    ScopedZone mZone;
};

TEST_P(DateTest, EpochIsMidnightPlusTheStandardOffset)
{
    const Zone& zone = GetParam();
    EXPECT_EQ(Date::getTimezoneOffset(), zone.offsetMinutes);
    const Date epoch(0.0);
    // West of UTC the epoch falls on 31 December 1969, so a day of minutes is taken off. In New
    // York it reads 19:00 on the 31st: 1140 - 1440 = -300.
    const double minutes = epoch.getHours() * 60.0 + epoch.getMinutes() + (epoch.getDay() == 31 ? -1440.0 : 0.0);
    EXPECT_EQ(minutes, zone.offsetMinutes);
    EXPECT_EQ(epoch.GetTime(), 0.0);
    EXPECT_EQ(epoch.getMilliseconds(), 0);
}

TEST_P(DateTest, TheStandardOffsetLeavesDaylightSavingOut)
{
    // 2024-07-03, daylight saving in New York: still its standard offset.
    EXPECT_EQ(Date::StandardOffsetSeconds(1720000000), static_cast<std::int64_t>(GetParam().offsetMinutes) * 60);
    // Midnight UTC on 1 January 2024, winter in New York, must give the same offset as the summer
    // instant above.
    EXPECT_EQ(Date::StandardOffsetSeconds(1704067200), static_cast<std::int64_t>(GetParam().offsetMinutes) * 60);
}

TEST_P(DateTest, TimestampsRoundTripAndRoundHalvesAway)
{
    // The sum is exactly -86400000, one day before the epoch. The last value lies in late December
    // 9999, close to the upper end of the calendar.
    for (const double t : {0.0, 1.0, -1.0, 1709640000000.0, 1720000000123.0, -86400000.5 + 0.5, 253402000000000.0}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Date(t).GetTime(), t);
    }
    // Fractions of a millisecond are rounded, not cut: 0.4 goes to 0, while 0.5 and -0.5 go
    // outwards to 1 and -1.
    EXPECT_EQ(Date(0.4).GetTime(), 0.0);
    EXPECT_EQ(Date(0.5).GetTime(), 1.0);
    EXPECT_EQ(Date(-0.5).GetTime(), -1.0);
    // Summer in New York still reads standard time: daylight saving is never part of the epoch.
    const Date summer(1720000000000.0);  // 2024-07-03 09:46:40 UTC
    // The added 1440 minutes keep the sum positive whatever the offset, and % 24 takes the extra
    // day off again. New York: 586 - 300 + 1440 = 1726, / 60 = 28, % 24 = 4; with daylight saving
    // it would read 5.
    EXPECT_EQ(summer.getHours(), (9 * 60 + 46 + static_cast<int>(GetParam().offsetMinutes) + 1440) / 60 % 24);
}

TEST_P(DateTest, FieldsAndSetters)
{
    // Months count from 1. Days of the week count from Sunday as 0, so Thursday 1 January 1970 is
    // 4.
    EXPECT_EQ(Date(2024, 1, 15).getMonth(), 1);
    EXPECT_EQ(Date(2023, 12, 31).getDay(), 31);
    EXPECT_EQ(Date(1970, 1, 1).getDayOfWeek(), 4);
    EXPECT_EQ(Date(2024, 3, 5).getDayOfWeek(), 2);

    Date date(2024, 5, 6, 7, 8, 9);
    date.setMilliseconds(10);
    EXPECT_EQ(date.getMilliseconds(), 10);
    // Setting the hour alone clears the smaller fields: 07:08:09 becomes 13:00:00, not 13:08:09.
    date.setHours(13);
    EXPECT_EQ(date, Date(2024, 5, 6, 13, 0, 0));
    date.setMinutes(5);
    EXPECT_EQ(date, Date(2024, 5, 6, 13, 5, 0));
    date.setSeconds(7);
    EXPECT_EQ(date.getSeconds(), 7);
    EXPECT_EQ(date.getFullYear(), 2024);

    // Local fields and GetTime agree with the zone.
    const double utc = 1709640000000.0;  // 2024-03-05 12:00:00 UTC
    // The fields are local, so noon in a zone east of UTC comes before noon UTC: in Shanghai it is
    // 04:00 UTC, 480 minutes earlier.
    EXPECT_EQ(Date(2024, 3, 5, 12, 0, 0).GetTime(), utc - GetParam().offsetMinutes * 60000.0);
}

TEST_P(DateTest, DeviceNowIsTrueUnixMilliseconds)
{
    using namespace std::chrono;
    const double before =
        static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    const double now = Date::getTime();
    EXPECT_GE(now, before);
    // A minute leaves room for a slow machine, yet a zone offset mixed into the value would be off
    // by hours and fail.
    EXPECT_LT(now - before, 60000.0);
    EXPECT_EQ(now, std::floor(now));
}

TEST_P(DateTest, InstantTextsShowLocalStandardTime)
{
    const auto date = Date::TryParse("2024-03-05T12:00:00Z");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->GetTime(), 1709640000000.0);
    // 20:00 at +08:00 is the same instant as 12:00Z, so both texts must give one timestamp in each
    // of the zones.
    const auto shifted = Date::TryParse("2024-03-05T20:00:00+08:00");
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->GetTime(), 1709640000000.0);
}

INSTANTIATE_TEST_SUITE_P(Zones, DateTest, ::testing::ValuesIn(kZones),
                         [](const ::testing::TestParamInfo<Zone>& info) { return std::string(info.param.name); });

TEST(DateTextTest, TheGeneralReadingTakesDateAndTimeForms)
{
    struct Case {
        const char* text;
        bool accepted;
        Date expected;
    };
    // Reading is strict where the constructor is lenient: 30 February, month 13 and 24:00 are
    // refused here but carry over when passed as numbers. Mixed separators, a two-digit year and
    // trailing text are refused too.
    const Case cases[] = {
        {"2024-3-5", true, Date(2024, 3, 5)},
        {"2024/03/05 08:07", true, Date(2024, 3, 5, 8, 7, 0)},
        {"2024-03-05T08:07:06", true, Date(2024, 3, 5, 8, 7, 6)},
        {"2024-03-05 08:07:06.5", true, Date(2024, 3, 5, 8, 7, 6)},
        {"2024-02-30", false, Date()},
        {"2024-13-01", false, Date()},
        {"2024-03-05 24:00", false, Date()},
        {"24-03-05", false, Date()},
        {"2024-03/05", false, Date()},
        {"2024-03-05 08:07 trailing", false, Date()},
        {"tomorrow", false, Date()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Date::TryParse(c.text);
        EXPECT_EQ(parsed.has_value(), c.accepted);
        // Refused rows hold Date() only as filler, so fields are compared only when a date was
        // both expected and read.
        if (parsed && c.accepted) {
            EXPECT_EQ(parsed->getFullYear(), c.expected.getFullYear());
            EXPECT_EQ(parsed->getHours(), c.expected.getHours());
            EXPECT_EQ(parsed->getSeconds(), c.expected.getSeconds());
        }
    }
    EXPECT_EQ(Date::TryParse("2024-03-05 08:07:06.5")->getMilliseconds(), 500);
}

TEST(DateTextTest, BadTextLogsAndTakesTheCurrentTime)
{
    RecordLog log;
    const double before = Date::getTime();
    // Braces are needed: with parentheses, the line for none would declare a function instead of a
    // date.
    const Date empty{NullableText(std::string())};
    const Date none{NullableText()};
    const Date bad{NullableText("not a date")};
    // Empty and null texts log the bare message; only a text with content is appended after a
    // colon.
    EXPECT_EQ(log.DebugerErrors(),
              (std::vector<std::string>{"Invalid date value", "Invalid date value", "Invalid date value:not a date"}));
    for (const Date* date : {&empty, &none, &bad}) EXPECT_GE(date->GetTime(), before);
}

TEST(DateTextTest, OutOfRangeComponentsCarryOver)
{
    // Month 13 is January of the next year, hour 24 is midnight of the next day, day 0 is the last
    // day of the month before (29 February in leap year 2024), and month 0 is December of the year
    // before.
    EXPECT_EQ(Date(2024, 13, 1), Date(2025, 1, 1));
    EXPECT_EQ(Date(2024, 1, 1, 24, 0, 0), Date(2024, 1, 2));
    EXPECT_EQ(Date(2024, 3, 0), Date(2024, 2, 29));
    EXPECT_EQ(Date(2024, 0, 1), Date(2023, 12, 1));
    // Far outside the calendar: kept within it, never undefined.
    EXPECT_EQ(Date(2147483647, 2147483647, 2147483647).getFullYear(), 9999);
    EXPECT_EQ(Date(-5, 1, 1).getFullYear(), 1);
    EXPECT_EQ(Date(1e300).getFullYear(), 9999);
    // Not-a-number has no place in the calendar and falls back to the epoch.
    EXPECT_EQ(Date(std::nan("")).GetTime(), 0.0);
    Date date(2024, 1, 1);
    date.setHours(2147483647, 2147483647, 2147483647, 2147483647);
    EXPECT_EQ(date.getFullYear(), 9999);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int literal.
    date.setHours(-2147483647 - 1);
    EXPECT_EQ(date.getFullYear(), 1);
}

TEST(DateTextTest, LocaleTextShowsTheValueAsUtcInLocalWallClock)
{
    ScopedZone zone("Asia/Shanghai");
    // The fields 12:00 are taken as UTC and shown in the device zone, eight hours ahead, hence
    // 20:00. The date method and the time method both give the full text.
    EXPECT_EQ(Date(2024, 3, 5, 12, 0, 0).toLocaleDateString(), "03/05/2024 20:00:00");
    EXPECT_EQ(Date(2024, 3, 5, 12, 0, 0).toLocaleTimeString(), "03/05/2024 20:00:00");
}

}  // namespace
