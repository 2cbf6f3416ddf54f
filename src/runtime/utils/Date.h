#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/DataRef.h"

namespace runtime::utils {

// A calendar date and time (100 ns resolution, no zone attached) with script-style accessors.
// Timestamps (Unix milliseconds) map to the local standard time of that instant through the local
// epoch E = 1970-01-01 00:00:00 plus the local zone's standard offset; daylight saving is never
// part of E. The zone is the C library's (TZ), read afresh at each conversion.
//
// Components outside their ranges carry over as the calendar does (month 13 is January of the
// next year, hour 24 the next day); the result is kept within the years 1 to 9999.
class Date {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10000;
    static constexpr std::int64_t kTicksPerDay = 86400000LL * kTicksPerMillisecond;

    // Midnight of 1 January of year 1.
    Date() = default;
    Date(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 0, std::int32_t minute = 0,
         std::int32_t second = 0);
    // E plus the timestamp rounded to whole milliseconds, halves away from zero.
    explicit Date(double timestamp);
    // No or empty text: "Invalid date value" and the current time. Text that does not read as a
    // date: "Invalid date value:{0}" and the current time (TryParse tells the two apart).
    explicit Date(const NullableText& text);

    // The general date reading: "Y-M-D" or "Y/M/D", optionally followed by a blank or "T" and
    // "H:M", "H:M:S" or "H:M:S.fffffff", optionally followed by "Z" or "+HH:MM" / "-HH:MM" (such a
    // text is an instant, shown in local standard time). None when the text is not such a date.
    static std::optional<Date> TryParse(std::string_view text);
    // From raw fields; false when a field lies outside the calendar.
    static std::optional<Date> FromExactFields(std::int32_t year, std::int32_t month, std::int32_t day,
                                               std::int32_t hour, std::int32_t minute, std::int32_t second,
                                               std::int64_t ticksOfSecond = 0);

    void Reset(double timestamp);
    double GetTime() const;
    // True Unix milliseconds (the device clock).
    static double getTime();
    // The local zone's standard offset in minutes, positive east of UTC, from one reading.
    static double getTimezoneOffset();
    // The standard offset in seconds for the zone rules in force at unixSeconds.
    static std::int64_t StandardOffsetSeconds(std::int64_t unixSeconds);

    void setHours(std::int32_t hour, std::int32_t min = 0, std::int32_t sec = 0, std::int32_t ms = 0);
    void setMinutes(std::int32_t value);
    void setSeconds(std::int32_t value);
    void setMilliseconds(std::int32_t value);

    std::int32_t getFullYear() const;
    std::int32_t getMonth() const;
    std::int32_t getDay() const;
    std::int32_t getDayOfWeek() const;
    std::int32_t getHours() const;
    std::int32_t getMinutes() const;
    std::int32_t getSeconds() const;
    std::int32_t getMilliseconds() const;

    // The value taken as UTC and shown in local wall-clock time, "MM/dd/yyyy HH:mm:ss".
    std::string toLocaleDateString() const;
    std::string toLocaleTimeString() const { return toLocaleDateString(); }

    std::int64_t Ticks() const { return _date; }
    bool operator==(const Date&) const = default;

    // 1 January 1970, 00:00:00.
    static const Date temp;

private:
    struct Fields {
        std::int32_t year, month, day, hour, minute, second, millisecond;
    };

    static Date FromTicks(std::int64_t ticks);
    static std::int64_t Compose(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t msOfDay);
    static Date Now();
    // E in ticks.
    static std::int64_t LocalEpochTicks();
    Fields Split() const;
    void SetTimeOfDay(std::int64_t msOfDay);

    std::int64_t _date = 0;
};

}  // namespace runtime::utils
