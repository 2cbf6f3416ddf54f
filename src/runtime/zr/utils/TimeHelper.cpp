/*
 * Works out game times from the server clock and the server's time zone, and turns times and spans
 * into text. getOffsetMin gives the shift between the server's wall clock and the device's;
 * getTimeStamp and changeZoneStrOne take it off, and ServerDate adds it where calendar fields are
 * needed. The game day starts Deviation minutes after server midnight, and getGameDayDeviationTime
 * is the base for the same-day and new-day checks. Text output passes through timeFormat for spans
 * or dateFormat for instants, which fill tables that are kept between calls and set up by init on
 * first use.
 */
#include "runtime/zr/utils/TimeHelper.h"

#include <cmath>

#include "base/Debuger.h"
#include "base/Format.h"
#include "record/DataBase.h"
#include "record/MathUtil.h"
#include "record/RecordKinds.h"
#include "record/RegexUtil.h"
#include "record/runtime/DicToolText.h"
#include "runtime/maths/Math.h"
#include "runtime/utils/Date.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "runtime/zr/utils/ServerDate.h"
#include "runtime/zr/utils/Tools.h"

namespace zr::utils {

namespace {

using runtime::maths::Math;
using runtime::utils::Date;

constexpr double kDay = Tools::oneDayMilli;
constexpr double kHour = Tools::oneHourMilli;
constexpr double kMinute = Tools::oneMinuteMilli;
// The Unix epoch as a UTC+8 wall clock shows it; getTimeStamp treats this text as 0 whatever the
// server zone is.
constexpr std::string_view kZeroTime = "1970-01-01 08:00:00";

double ServerNow()
{
    return cfg::ServerConfigSource::ServerNow();
}

std::string Unit(std::string_view id)
{
    return Tools::getMsgById(std::string(id));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Element index of an array record as an integer; 0 when missing.
std::int32_t ElementInt(const DataRef& arr, std::int32_t index)
{
    if (!MathUtil::IsArray(arr) || index >= arr->Count()) return 0;
    const DataRef item = arr->Item(index);
    return IsNull(item) ? 0 : MathUtil::parseInt(item->Value());
}

// The numbers of a "n:n:n" text.
std::vector<std::string> Fields(const std::string& text)
{
    return DicTool::split(text, u':');
}

std::string FieldAt(const std::vector<std::string>& fields, std::size_t index)
{
    return index < fields.size() ? fields[index] : std::string("0");
}

}  // namespace

double TimeHelper::getOffsetMin()
{
    const DataRef table = cfg::ServerConfigSource::SystemSimple();
    const std::int32_t zone = table ? table->GetInt("server_time_zone", 0) : 0;
    // 0 or a missing entry means no shift, so server times then read on the device's clock.
    // Otherwise the result is a difference in minutes: zone 8 with a device offset of 540 gives
    // 480 - 540 = -60.
    if (zone == 0) return 0.0;
    return zone * 60.0 - Date::getTimezoneOffset();
}

double TimeHelper::getTimeStamp(const DataRef& data)
{
    if (IsNull(data)) {
        Debuger::LogError("getTimeStamp data is null");
        return 0.0;
    }
    const NullableText text = MathUtil::IsObject(data) ? data->GetString("$datetime") : NullableText();
    if (text && *text == kZeroTime) return 0.0;
    std::optional<Date> date;
    // Group 0 is the whole match, hence i + 1 below. Text that does not fit is logged and then
    // gets a second try with the general date parser; if that fails too the result is 0.
    if (const auto groups = RegexUtil::matchTo(text.value_or(std::string()), RegexUtil::Get(kDateTimePattern))) {
        std::int32_t f[6] = {};
        for (std::size_t i = 0; i < 6; ++i) f[i] = MathUtil::parseInt(NullableText((*groups)[i + 1]));
        date = Date(f[0], f[1], f[2], f[3], f[4], f[5]);
    } else {
        Debuger::LogErrorFormat("Invalid time data:{0}", data->ToString(Formatting::None));
        if (!text || text->empty()) {
            Debuger::LogError("Invalid date value");
            return 0.0;
        }
        date = Date::TryParse(*text);
        if (!date) {
            Debuger::LogErrorFormat("Invalid date value:{0}", *text);
            return 0.0;
        }
    }
    // The fields were read as device time but mean server time, so the offset comes off.
    // ServerDate::Reset adds the same offset, and the two cancel out.
    return date->GetTime() - getOffsetMin() * 60000.0;
}

std::string TimeHelper::changeConfigTime(const std::string& str)
{
    const auto matches = RegexUtil::matchToArr(str, RegexUtil::Get(kConfigTimePattern));
    if (!matches) return str;
    std::string out = str;
    for (const auto& match : *matches) {
        if (match.arr.size() < 2) continue;
        out = ReplaceAll(std::move(out), match.arr[0], changeZoneStrOne(match.arr[1]));
    }
    return out;
}

std::string TimeHelper::changeZoneStrOne(const std::string& str)
{
    const std::size_t ascii = str.find(':');
    const std::size_t wide = str.find("\xEF\xBC\x9A");  // U+FF1A
    std::vector<std::string> parts;
    if (ascii == std::string::npos && wide == std::string::npos) {
        parts.push_back(str);
    } else {
        const char16_t separator =
            (wide == std::string::npos || (ascii != std::string::npos && ascii < wide)) ? u':' : u'\uFF1A';
        parts = DicTool::split(str, separator);
    }
    if (parts.empty()) parts.emplace_back();
    const std::int32_t hour = MathUtil::parseInt(NullableText(parts[0]));
    // Only exactly two parts have minutes; with one part, or with three, the hour alone is
    // converted and returned.
    const bool withMinutes = parts.size() == 2;
    const std::int32_t minute = withMinutes ? MathUtil::parseInt(NullableText(parts[1])) : 0;
    const double offset = getOffsetMin();
    const double total = hour * 60.0 + minute - offset;
    // fmod keeps the sign of its argument, so 1440 is added and the result folded again to land in
    // 0 to 1439. With an offset of 60, "00:30" gives -30, then 1410, which is "23:30".
    const auto dial = static_cast<std::int64_t>(std::floor(std::fmod(std::fmod(total, 1440.0) + 1440.0, 1440.0)));
    const auto h = static_cast<std::int32_t>(dial / 60);
    const auto m = static_cast<std::int32_t>(dial % 60);
    return withMinutes ? Format("{0:00}:{1:00}", h, m) : Format("{0:00}", h);
}

double TimeHelper::getDeviationMs()
{
    return (cfg::ServerConfigSource::Deviation() - getOffsetMin()) * 60000.0;
}

double TimeHelper::getGameDayDeviationTime(double data)
{
    ServerDate day(data);
    day.Reset(data);
    day.setHours(0, 0, 0, 0);
    const double start = day.getTime() + cfg::ServerConfigSource::Deviation() * 60000.0;
    // Before the start hour data still belongs to the previous game day. With a deviation of 300
    // the day starts at 05:00, so 03:00 gives 05:00 of the day before and 06:00 gives 05:00 of its
    // own date.
    return data < start ? start - kDay : start;
}

bool TimeHelper::isSameDay(double time1, double time2)
{
    return getGameDayDeviationTime(time1) == getGameDayDeviationTime(time2);
}

bool TimeHelper::isNewDay(double dt)
{
    const double a = getGameDayDeviationTime(ServerNow()) + 55.0;
    // Adding 55 and cutting to a multiple of 100 rounds away a few stray milliseconds: a start
    // ending in 960 becomes 1015 and then 1000. A dt before that start or a full day or more after
    // it counts as a new day.
    const double b = a - std::fmod(a, 100.0);
    return dt < b || dt >= b + kDay;
}

bool TimeHelper::isNewDay(const DataRef& dt)
{
    if (IsNull(dt)) return isNewDay(0.0);
    if (dt->Type() == DTokenType::String) {
        const NullableText text = Tools::RecordText(dt);
        if (!MathUtil::IsNumber(text)) return isNewDay(static_cast<double>(MathUtil::parseLong(text)));
    }
    return isNewDay(Tools::getTimeStamp(dt));
}

double TimeHelper::getDayDisTime(std::int64_t nn)
{
    const double from = nn == 0 ? ServerNow() : static_cast<double>(nn);
    return getGameDayDeviationTime(from) + kDay - from;
}

double TimeHelper::getGameDayDeviationTime1()
{
    const double now = ServerNow();
    ServerDate day(now);
    day.Reset(now);
    day.setHours(0, 0, 0, 0);
    const double start = day.getTime() + cfg::ServerConfigSource::Deviation() * 60000.0;
    return now < start ? start - kDay : start + kDay - 30000.0;
}

std::vector<std::int32_t> TimeHelper::deviationTime()
{
    const std::int32_t deviation = cfg::ServerConfigSource::Deviation();
    return {deviation / 60, deviation % 60};
}

double TimeHelper::getGameServerStartTimer(std::string_view zid)
{
    const auto source = cfg::ServerConfigSource::Current();
    const DataRef zone = source ? source->getZone(zid) : DataRef();
    const DataRef open = MathUtil::IsArray(zone) && zone->Count() > 2 ? zone->Item(2) : DataRef();
    return getGameDayDeviationTime(Tools::getTimeStamp(open));
}

double TimeHelper::getToDayHourMill(const DataRef& arr, bool /*addTestOffset*/)
{
    ServerDate today(ServerNow());
    today.Reset(ServerNow());
    // arr is [hour, minute, days ahead] on the server's clock, counted from today's calendar date,
    // not from the game day: [5, 30, 1] is 05:30 tomorrow. Missing elements count as 0.
    today.setHours(ElementInt(arr, 0), ElementInt(arr, 1), 0, 0);
    return today.getTime() + ElementInt(arr, 2) * kDay;
}

double TimeHelper::getFullHourDis()
{
    ServerDate now(ServerNow());
    now.Reset(ServerNow());
    // Counts in whole seconds: 12:59:30 leaves 30000, and a full hour leaves 3600000, not 0.
    return 3600000.0 - (now.getMinutes() * 60000.0 + now.getSeconds() * 1000.0);
}

bool TimeHelper::isDiffHour(double now, double ruler)
{
    return Math::floor(now / kHour) != Math::floor(ruler / kHour);
}

double TimeHelper::getMsNextHourMs(double now)
{
    // A time exactly on the hour gives the hour after it: 7200000 gives 10800000.
    return (Math::floor(now / kHour) + 1.0) * kHour;
}

double TimeHelper::getRemainTime(float v)
{
    return static_cast<double>(v) - ServerNow();
}

double TimeHelper::getRemainTime(const DataRef& v)
{
    return Tools::getTimeStamp(v) - ServerNow();
}

std::string TimeHelper::howTimeToNow(double time)
{
    const double e = ServerNow() - time;
    if (e < kHour) {
        // Minutes round up and the larger units round down: 61 seconds show as 2 minutes, 119
        // minutes as 1 hour.
        return Format("{0}{1}", Math::ceilToInt(static_cast<float>(e) / 60000.0f), Unit("msg_Tools_5"));
    }
    if (e < kDay) return Format("{0}{1}", Math::floorToInt(e / kHour), Unit("msg_Tools_3"));
    return Format("{0}{1}", Math::floorToInt(e / kDay), Unit("msg_Tools_2"));
}

std::string TimeHelper::getOpenTimesInfo(const DataRef& ranges)
{
    if (!MathUtil::IsArray(ranges)) return std::string();
    std::string out;
    for (std::int32_t i = 0; i < ranges->Count(); ++i) {
        if (i > 0) out += "\xEF\xBC\x8C";  // U+FF0C
        out += getOpenTimeInfo(ranges->Item(i));
    }
    return out;
}

std::string TimeHelper::getOpenTimeInfo(const DataRef& timeArr)
{
    if (!MathUtil::IsArray(timeArr)) return std::string();
    std::int32_t bounds[2][2] = {};
    if (timeArr->Count() == 4) {
        // The flat form [9, 0, 21, 30] and the nested form [[9, 0], [21, 30]] fill the same table:
        // i / 2 picks start or end, i % 2 hour or minute.
        for (std::int32_t i = 0; i < 4; ++i) bounds[i / 2][i % 2] = ElementInt(timeArr, i);
    } else if (timeArr->Count() == 2) {
        for (std::int32_t i = 0; i < 2; ++i) {
            const DataRef pair = timeArr->Item(i);
            bounds[i][0] = ElementInt(pair, 0);
            bounds[i][1] = ElementInt(pair, 1);
        }
    } else {
        return std::string();
    }
    std::string texts[2];
    for (std::int32_t i = 0; i < 2; ++i) {
        const DataRef pair = DataBase::Parse(Format("[{0},{1}]", bounds[i][0], bounds[i][1]), nullptr);
        // getToDayHourMill reads the pair as server time and dateFormat shows the instant on the
        // device's clock, so the text differs from the configured hours when the zones differ.
        texts[i] = dateFormat("HH:mm", getToDayHourMill(pair));
    }
    return texts[0] + "-" + texts[1];
}

std::string TimeHelper::remainTimeStr(double ms, std::string_view mode, bool /*full*/)
{
    const std::string day = Unit("_public111"), hour = Unit("_public108"), minute = Unit("_public109"),
                      second = Unit("_public112");
    const auto seconds = [&] { return Format("{0}{1}", Math::floor(ms / 1000.0), second); };
    if (mode == TYPE_NORMAL) {
        if (ms < kDay) return timeFormat("HH:mm:ss", ms);
        // Hours are not cut at 24: 90061000 ms gives "25:01:01".
        return Format("{0}{1}", Math::floor(ms / kHour), timeFormat(":mm:ss", std::fmod(ms, kHour)));
    }
    if (mode == TYPE_CHINESE) {
        if (ms >= kDay) {
            // The two largest units are shown: 93600000 ms formats as "1:2" and becomes 1 day 2
            // hours; what is below is dropped.
            const auto f = Fields(timeFormat("d:H", ms));
            return FieldAt(f, 0) + day + FieldAt(f, 1) + hour;
        }
        if (ms >= kHour) {
            const auto f = Fields(timeFormat("H:m", ms));
            return FieldAt(f, 0) + hour + FieldAt(f, 1) + minute;
        }
        if (ms >= kMinute) {
            const auto f = Fields(timeFormat("m:s", ms));
            return FieldAt(f, 0) + minute + FieldAt(f, 1) + second;
        }
        return seconds();
    }
    if (mode == TYPE_CHINESE_ONE) {
        if (ms >= kDay) return FieldAt(Fields(timeFormat("d:H", ms)), 0) + day;
        if (ms >= kHour) return FieldAt(Fields(timeFormat("H:m", ms)), 0) + hour;
        if (ms >= kMinute) return FieldAt(Fields(timeFormat("m:s", ms)), 0) + minute;
        return seconds();
    }
    Debuger::warn("TimeHelper formatTime");
    return std::string();
}

std::string TimeHelper::getTimeStyle(double ms, std::int32_t type)
{
    const bool none = ms <= 0.0;
    // Types 2, 3, 4 and 7 treat ms as a span, while 5 and 6 hand it to dateFormat as an instant.
    // Values of 0 or less give a fixed text, and an unlisted type gives an empty text for a
    // positive ms.
    switch (type) {
        case 2:
            return none ? "---" : remainTimeStr(ms, TYPE_CHINESE);
        case 3:
            return none ? "00:00:00" : remainTimeStr(ms, TYPE_NORMAL);
        case 4: {
            if (none) return "00:00:00";
            const auto f = Fields(timeFormat("d:H:m:s", ms));
            return FieldAt(f, 0) + Unit("_public111") + FieldAt(f, 1) + Unit("_public108") + FieldAt(f, 2) +
                   Unit("_public109") + FieldAt(f, 3) + Unit("_public112");
        }
        case 5:
            return none ? "---" : dateFormat("mm:ss", ms);
        case 6:
            return none ? "00:00:00" : dateFormat("HH:mm", ms);
        case 7:
            return none ? "00:00:00" : remainTimeStr(ms, TYPE_CHINESE_ONE);
        default:
            return none ? "00:00:00" : std::string();
    }
}

void TimeHelper::init()
{
    opts = Options{{"d+", "0"}, {"H+", "0"}, {"m+", "0"}, {"s+", "0"}};
    opts1 = Options{{"y+", "0"}, {"M+", "0"}, {"d+", "0"}, {"H+", "0"}, {"m+", "0"}, {"s+", "0"}};
}

std::string TimeHelper::timeFormat(std::string_view fmt, double ms)
{
    if (!opts) init();
    const auto has = [&](char c) { return fmt.find(c) != std::string_view::npos; };
    // A unit is taken off ms only when fmt has its letter, so an omitted unit flows into the next
    // smaller one: 93600000 ms gives "26:0" for "H:m" but "1:2" for "d:H".
    const double d = Math::floor(ms / kDay);
    if (has('d')) ms = std::fmod(ms, kDay);
    const double h = Math::floor(ms / kHour);
    if (has('H')) ms = std::fmod(ms, kHour);
    const double m = Math::floor(ms / kMinute);
    if (has('m')) ms = std::fmod(ms, kMinute);
    const double s = Math::floor(ms / 1000.0);
    (*opts)["d+"] = Tools::ValueText(AnyValue(d));
    (*opts)["H+"] = Tools::ValueText(AnyValue(h));
    (*opts)["m+"] = Tools::ValueText(AnyValue(m));
    (*opts)["s+"] = Tools::ValueText(AnyValue(s));
    return formatWithOptions(fmt, *opts);
}

std::string TimeHelper::dateFormat(std::string_view fmt, double ms)
{
    if (!opts1) init();
    const Date date(ms);
    (*opts1)["y+"] = std::to_string(date.getFullYear());
    (*opts1)["M+"] = std::to_string(date.getMonth());
    (*opts1)["d+"] = std::to_string(date.getDay());
    (*opts1)["H+"] = std::to_string(date.getHours());
    (*opts1)["m+"] = std::to_string(date.getMinutes());
    (*opts1)["s+"] = std::to_string(date.getSeconds());
    return formatWithOptions(fmt, *opts1);
}

std::string TimeHelper::formatWithOptions(std::string_view fmt, const Options& options)
{
    std::string out(fmt);
    for (const auto& [key, value] : options) {
        if (key.size() != 2 || key[1] != '+') continue;
        const char letter = key[0];
        // Only the first run of a letter is filled, and case matters: M is the month, m the
        // minute. Plain words in fmt that contain a field letter would be filled too.
        const std::size_t start = out.find(letter);
        if (start == std::string::npos) continue;
        std::size_t end = start;
        while (end < out.size() && out[end] == letter) ++end;
        const std::size_t run = end - start;
        std::string text = value;
        if (letter == 'y') {
            // "yy" takes the last two digits of 2024, "24"; a run as long as the year or longer
            // gives it whole.
            text = run < value.size() ? value.substr(value.size() - run) : value;
        } else if (run > 1 && text.size() < 2) {
            // A repeated letter pads to two digits, 7 to "07"; a single one shows the bare number,
            // and longer values are not cut.
            text = std::string(2 - text.size(), '0') + text;
        }
        out.replace(start, run, text);
    }
    return out;
}

}  // namespace zr::utils
