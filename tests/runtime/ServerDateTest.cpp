// Dates on the server's wall clock and their text forms.
#include "runtime/zr/utils/ServerDate.h"

#include <gtest/gtest.h>

#include "FakeOnline.h"
#include "ScopedZone.h"

namespace {

using zr::utils::ServerDate;

TEST(ServerDateTest, FieldsShowTheServersWallClockInEveryDeviceZone)
{
    OnlineStandIns online;
    online.config->SetSystemSimple(R"({"server_time_zone": 8})");
    const double t = 1709597226000.0;  // 2024-03-05 00:07:06 UTC = 08:07:06 at UTC+8
    // Zones at, ahead of and behind UTC: the fields must follow the server's +8 in each of them.
    for (const char* tz : {"UTC", "Asia/Shanghai", "America/New_York"}) {
        SCOPED_TRACE(tz);
        ScopedZone zone(tz);
        const ServerDate date(t);
        EXPECT_EQ(date.getHours(), 8);
        EXPECT_EQ(date.getTime(), t);
        struct Form {
            NullableText f;
            const char* expected;
        };
        // Null and empty text both give the form without leading zeros, and "00" pads to two
        // digits. "j" gives the date alone with a two-digit year; "x" joins the parts with _ and -
        // instead of a space and colons.
        const Form forms[] = {{NullableText(), "2024-3-5 8:7:6"},
                              {std::string(), "2024-3-5 8:7:6"},
                              {std::string("00"), "2024-03-05 08:07:06"},
                              {std::string("j"), "24.3.5"},
                              {std::string("x"), "2024-3-5_8-7-6"}};
        for (const Form& form : forms) EXPECT_EQ(date.toServerTimeString(form.f), form.expected);
        EXPECT_EQ(date.formatStr(), "2024-3-5 8:7:6");
    }
}

TEST(ServerDateTest, SetHoursKeepsTheServerDate)
{
    OnlineStandIns online;
    online.config->SetSystemSimple(R"({"server_time_zone": 8})");
    ScopedZone zone("America/New_York");
    ServerDate date(1709597226000.0);
    date.setHours(0);
    // At this instant New York still shows 4 March, 19:07. Working from the device's date would
    // land on the wrong day, so the server's date has to be kept. Minutes and seconds are cleared
    // too.
    EXPECT_EQ(date.getTime(), 1709568000000.0);  // 2024-03-05 00:00 at UTC+8 = 2024-03-04 16:00 UTC
    EXPECT_EQ(ServerDate::formatNum(9), "09");
    EXPECT_EQ(ServerDate::formatNum(10), "10");
    // A date built without a value stands in year 1, not at the epoch or the current time.
    EXPECT_EQ(ServerDate().getFullYear(), 1);
}

}  // namespace
