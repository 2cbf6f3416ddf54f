/*
 * Calendar arithmetic on one number, _date, which counts 100 ns ticks from the start of year 1.
 * Components enter through Compose, which carries overflow; text enters through TryParse and
 * FromExactFields, which refuse it; timestamps enter through Reset, which adds the local epoch.
 * Split turns the ticks back into fields, GetTime into a timestamp. The zone offset is asked for
 * again at each conversion, so Reset followed by GetTime gives the same milliseconds only while
 * that offset stands.
 */
#include "runtime/utils/Date.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "base/Debuger.h"
#include "base/Format.h"

namespace runtime::utils {

namespace {

using namespace std::chrono;

constexpr std::int64_t kMsPerDay = 86400000LL;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719162;
// The last tick of the calendar: 3652059 whole days less one tick.
constexpr std::int64_t kMaxTicks = (kEpochDays + 2932896LL + 1) * Date::kTicksPerDay - 1;  // 9999-12-31 end

// Rounds down where C++ division rounds towards zero, so negative components borrow correctly:
// FloorDiv(-1, 12) is -1 and FloorMod(-1, 12) is 11.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
std::int64_t FloorMod(std::int64_t a, std::int64_t b)
{
    return a - FloorDiv(a, b) * b;
}

// Only year and month go through the calendar type; the day is added as a plain count, so 30
// February 2023 becomes 1 February plus 29 days, 2 March. The month must already be 1 to 12.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    const year_month_day ymd{std::chrono::year(static_cast<int>(year)),
                             std::chrono::month(static_cast<unsigned>(month)), std::chrono::day(1)};
    return sys_days(ymd).time_since_epoch().count() + kEpochDays + (day - 1);
}

// Moves pos and writes out only on success. The callers' limit of seven digits keeps the value
// within 32 bits.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits,
                std::int32_t& out)
{
    std::size_t end = pos;
    while (end < text.size() && end - pos < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
    if (end - pos < minDigits) return false;
    std::from_chars(text.data() + pos, text.data() + end, out);
    pos = end;
    return true;
}

// Leaves pos alone on a mismatch, so it also serves to test for optional parts.
bool Take(std::string_view text, std::size_t& pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::string Two(std::int32_t value)
{
    return Format("{0:00}", value);
}

}  // namespace

// The epoch without a zone offset, unlike LocalEpochTicks.
const Date Date::temp = Date::FromTicks(kEpochDays * Date::kTicksPerDay);

// Each component is widened before it is multiplied, since 600 hours in milliseconds already
// exceed 32 bits.
Date::Date(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
           std::int32_t second)
    : _date(Compose(year, month, day,
                    static_cast<std::int64_t>(hour) * 3600000 + static_cast<std::int64_t>(minute) * 60000 +
                        static_cast<std::int64_t>(second) * 1000))
{
}

Date::Date(double timestamp)
{
    Reset(timestamp);
}

Date::Date(const NullableText& text)
{
    if (!text || text->empty()) {
        Debuger::LogError("Invalid date value");
        *this = Now();
        return;
    }
    if (const auto parsed = TryParse(*text)) {
        *this = *parsed;
        return;
    }
    Debuger::LogErrorFormat("Invalid date value:{0}", *text);
    *this = Now();
}

// Carries months into years first, because day counting needs a real month: month 14 of 2023
// becomes February 2024, and month 0 becomes December of the year before.
std::int64_t Date::Compose(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t msOfDay)
{
    year += FloorDiv(month - 1, 12);
    month = FloorMod(month - 1, 12) + 1;
    year = std::clamp<std::int64_t>(year, 1, 9999);
    // The limit is wider than the whole calendar, so a clamped day still points past one end
    // before the time of day is added.
    std::int64_t days = DaysFromCivil(year, month, 1) + std::clamp<std::int64_t>(day - 1, -4000000, 4000000);
    // Hour -1 is -3600000 ms: one day back, with 82800000 ms (23:00) left.
    days += FloorDiv(msOfDay, kMsPerDay);
    const std::int64_t ms = FloorMod(msOfDay, kMsPerDay);
    // Days are clamped before the multiplication so that it cannot overflow. A date past the end
    // lands on the last day but keeps its time of day.
    const std::int64_t ticks =
        std::clamp<std::int64_t>(days, 0, kMaxTicks / kTicksPerDay) * kTicksPerDay + ms * kTicksPerMillisecond;
    return std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
}

Date Date::FromTicks(std::int64_t ticks)
{
    Date date;
    date._date = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    return date;
}

// The strict counterpart of Compose: nothing carries over, so hour 24 is refused.
std::optional<Date> Date::FromExactFields(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                                          std::int32_t minute, std::int32_t second, std::int64_t ticksOfSecond)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || ticksOfSecond < 0 || ticksOfSecond >= 10000000) {
        return std::nullopt;
    }
    const year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    // Month lengths and leap years are settled here: 2024-02-29 passes, 2023-02-29 does not.
    if (!ymd.ok()) return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, month, day);
    return FromTicks(days * kTicksPerDay + ((hour * 60LL + minute) * 60 + second) * 10000000LL + ticksOfSecond);
}

std::optional<Date> Date::TryParse(std::string_view text)
{
    std::size_t pos = 0;
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 4, 4, year)) return std::nullopt;
    // The first separator is remembered and the second must match it, so "2024-1/5" is refused.
    const char sep = pos < text.size() ? text[pos] : '\0';
    if (sep != '-' && sep != '/') return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 1, 2, month) || !Take(text, pos, sep) || !ReadNumber(text, pos, 1, 2, day)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    // Once a blank or "T" is read, hour and minute are required.
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) {
        ++pos;
        if (!ReadNumber(text, pos, 1, 2, hour) || !Take(text, pos, ':') || !ReadNumber(text, pos, 1, 2, minute)) {
            return std::nullopt;
        }
        if (Take(text, pos, ':')) {
            if (!ReadNumber(text, pos, 1, 2, second)) return std::nullopt;
            if (Take(text, pos, '.')) {
                const std::size_t start = pos;
                std::int32_t digits = 0;
                if (!ReadNumber(text, pos, 1, 7, digits)) return std::nullopt;
                fraction = digits;
                // Scales the digits to ticks: ".25" reads as 25 and five more tens make 2500000, a
                // quarter of a second.
                for (std::size_t n = pos - start; n < 7; ++n) fraction *= 10;
            }
        }
    }
    // Unset means no zone was given and the fields stay as written; "Z" sets 0, which still
    // converts to local time.
    std::optional<std::int64_t> offsetMinutes;
    if (Take(text, pos, 'Z')) {
        offsetMinutes = 0;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos] == '-';
        ++pos;
        std::int32_t oh = 0, om = 0;
        if (!ReadNumber(text, pos, 2, 2, oh) || !Take(text, pos, ':') || !ReadNumber(text, pos, 2, 2, om) || oh > 14 ||
            om > 59) {
            return std::nullopt;
        }
        offsetMinutes = (negative ? -1 : 1) * (oh * 60LL + om);
    }
    // Leftover characters, even a trailing blank, refuse the whole text.
    if (pos != text.size()) return std::nullopt;
    auto date = FromExactFields(year, month, day, hour, minute, second, fraction);
    if (!date || !offsetMinutes) return date;
    // An instant: back to UTC, then on to local standard time.
    const std::int64_t utcTicks = date->_date - *offsetMinutes * 60 * 10000000LL;
    // For 10:00 with "+02:00", utcTicks stands at 08:00. Rounding down keeps fractions before 1970
    // in the right second.
    const std::int64_t unixSeconds = FloorDiv(utcTicks - kEpochDays * kTicksPerDay, 10000000);
    return FromTicks(utcTicks + StandardOffsetSeconds(unixSeconds) * 10000000LL);
}

// Outside daylight saving the C library's offset is the answer; inside it, nearby dates are probed
// until one lies outside.
std::int64_t Date::StandardOffsetSeconds(std::int64_t unixSeconds)
{
    ::tzset();
    const auto offsetAt = [](std::int64_t seconds, bool& dst) {
        const std::time_t t = static_cast<std::time_t>(seconds);
        std::tm local{};
        // A failed conversion counts as offset 0 without daylight saving, which also ends the
        // probing.
        if (::localtime_r(&t, &local) == nullptr) {
            dst = false;
            return std::int64_t{0};
        }
        dst = local.tm_isdst > 0;
        return static_cast<std::int64_t>(local.tm_gmtoff);
    };
    bool dst = false;
    const std::int64_t offset = offsetAt(unixSeconds, dst);
    if (!dst) return offset;
    // In daylight saving: the standard offset is the one in force outside it, within the year.
    constexpr std::int64_t kStep = 15LL * 86400;
    // Probes in 15-day steps up to 360 days each way, nearest first and the earlier date before
    // the later.
    for (std::int64_t k = 1; k <= 24; ++k) {
        for (const std::int64_t probe : {unixSeconds - k * kStep, unixSeconds + k * kStep}) {
            bool probeDst = false;
            const std::int64_t probeOffset = offsetAt(probe, probeDst);
            if (!probeDst) return probeOffset;
        }
    }
    // With no such date found, the usual one-hour shift is assumed.
    return offset - 3600;
}

// The sign is the reverse of JavaScript's method of the same name: a zone at +05:30 gives 330.
double Date::getTimezoneOffset()
{
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    return static_cast<double>(StandardOffsetSeconds(now) / 60);
}

// Uses the offset for the current moment, whatever date is being converted.
std::int64_t Date::LocalEpochTicks()
{
    return kEpochDays * kTicksPerDay + static_cast<std::int64_t>(getTimezoneOffset()) * 60 * 10000000LL;
}

double Date::getTime()
{
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

Date Date::Now()
{
    return Date(getTime());
}

void Date::Reset(double timestamp)
{
    // NaN and infinities become timestamp 0, as NaN would pass through the clamp and has no
    // integer value.
    if (!std::isfinite(timestamp)) timestamp = 0.0;
    // Beyond the calendar either way: clamped.
    const double limit = static_cast<double>(kMaxTicks / kTicksPerMillisecond);
    // Clamping before the cast keeps the later product with kTicksPerMillisecond within 64 bits.
    const double ms = std::round(std::clamp(timestamp, -limit, limit));
    _date = FromTicks(LocalEpochTicks() + static_cast<std::int64_t>(ms) * kTicksPerMillisecond)._date;
}

// Undoes Reset, and keeps any part below a millisecond as a fraction.
double Date::GetTime() const
{
    return static_cast<double>(_date - LocalEpochTicks()) / static_cast<double>(kTicksPerMillisecond);
}

Date::Fields Date::Split() const
{
    const std::int64_t days = _date / kTicksPerDay;
    // Ticks below a millisecond are dropped here; 3661001 ms splits into 1 h, 1 min, 1 s and 1 ms.
    const std::int64_t ms = (_date % kTicksPerDay) / kTicksPerMillisecond;
    const year_month_day ymd{sys_days(std::chrono::days(days - kEpochDays))};
    return Fields{static_cast<int>(ymd.year()),
                  static_cast<std::int32_t>(static_cast<unsigned>(ymd.month())),
                  static_cast<std::int32_t>(static_cast<unsigned>(ymd.day())),
                  static_cast<std::int32_t>(ms / 3600000),
                  static_cast<std::int32_t>(ms / 60000 % 60),
                  static_cast<std::int32_t>(ms / 1000 % 60),
                  static_cast<std::int32_t>(ms % 1000)};
}

void Date::SetTimeOfDay(std::int64_t msOfDay)
{
    // Whole days first, so that no product can overflow.
    const std::int64_t days =
        std::clamp<std::int64_t>(_date / kTicksPerDay + FloorDiv(msOfDay, kMsPerDay), 0, kMaxTicks / kTicksPerDay);
    _date = FromTicks(days * kTicksPerDay + FloorMod(msOfDay, kMsPerDay) * kTicksPerMillisecond)._date;
}

// Arguments left out are 0, so setHours(5) also clears minutes, seconds and milliseconds. Excess
// moves the date: hour 24 is midnight of the next day.
void Date::setHours(std::int32_t hour, std::int32_t min, std::int32_t sec, std::int32_t ms)
{
    SetTimeOfDay(static_cast<std::int64_t>(hour) * 3600000 + static_cast<std::int64_t>(min) * 60000 +
                 static_cast<std::int64_t>(sec) * 1000 + ms);
}

void Date::setMinutes(std::int32_t value)
{
    const Fields f = Split();
    // setHours discards ticks below a millisecond, so they are saved first and added back
    // afterwards. A value of 75 at 10:20 gives 11:15.
    const std::int64_t sub = _date % kTicksPerMillisecond;
    setHours(f.hour, value, f.second, f.millisecond);
    _date = FromTicks(_date + sub)._date;
}

void Date::setSeconds(std::int32_t value)
{
    const Fields f = Split();
    const std::int64_t sub = _date % kTicksPerMillisecond;
    setHours(f.hour, f.minute, value, f.millisecond);
    _date = FromTicks(_date + sub)._date;
}

// Replaces everything below the second, finer ticks included; 1500 adds a second and leaves 500.
void Date::setMilliseconds(std::int32_t value)
{
    const Fields f = Split();
    setHours(f.hour, f.minute, f.second, value);
}

std::int32_t Date::getFullYear() const
{
    return Split().year;
}
// Counts from 1, unlike JavaScript's months from 0.
std::int32_t Date::getMonth() const
{
    return Split().month;
}
// The day of the month; the weekday comes from getDayOfWeek, where Sunday is 0.
std::int32_t Date::getDay() const
{
    return Split().day;
}
std::int32_t Date::getDayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<std::int32_t>((_date / kTicksPerDay + 1) % 7);
}
std::int32_t Date::getHours() const
{
    return Split().hour;
}
std::int32_t Date::getMinutes() const
{
    return Split().minute;
}
std::int32_t Date::getSeconds() const
{
    return Split().second;
}
std::int32_t Date::getMilliseconds() const
{
    return Split().millisecond;
}

std::string Date::toLocaleDateString() const
{
    // Subtracting temp rather than the local epoch reads the ticks as UTC. localtime_r then
    // applies the zone with daylight saving, so noon at a +2 h offset prints as 14:00.
    const std::int64_t unixSeconds = FloorDiv(_date - temp._date, 10000000);
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    ::tzset();
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) return std::string();
    return Format("{0}/{1}/{2} {3}:{4}:{5}", Two(local.tm_mon + 1), Two(local.tm_mday),
                  Format("{0:0000}", local.tm_year + 1900), Two(local.tm_hour), Two(local.tm_min), Two(local.tm_sec));
}

}  // namespace runtime::utils
