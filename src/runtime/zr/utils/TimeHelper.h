#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/DataRef.h"
#include "runtime/zr/utils/CountDownParam.h"

namespace zr::utils {

// Server dates and configured clock times: the server writes wall-clock texts of its own zone
// ("server_time_zone" of "system_simple", hours east of UTC; 0 or absent: the device's zone).
// Game days start "deviation" minutes after the server's midnight. Server now is the
// registry's clock (ServerConfigSource::ServerNow). Main thread only.
class TimeHelper {
public:
    using Options = std::map<std::string, std::string, std::less<>>;

    TimeHelper() = delete;

    static constexpr std::string_view TYPE_CHINESE = "chinese";
    static constexpr std::string_view TYPE_NORMAL = "normal";
    static constexpr std::string_view TYPE_CHINESE_ONE = "chinese_one";
    static constexpr std::string_view kDateTimePattern =
        "(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s(\\d{1,2}):(\\d{1,2}):(\\d{1,2})";
    static constexpr std::string_view kConfigTimePattern = "!-(\\S+?)-!";

    // Server zone x 60 - device offset, in minutes; 0 without a server zone.
    static double getOffsetMin();
    // The time value of a date-time record {"$datetime": "Y-M-D h:m:s"} read on the server's wall
    // clock. Null: "getTimeStamp data is null" and 0. Text the pattern does not take: "Invalid
    // time data:{0}" and the general date reading; when that fails too (or the text is empty or
    // missing) it logs and gives 0.
    static double getTimeStamp(const DataRef& data);
    static std::string changeConfigTime(const std::string& str);
    static std::string changeZoneStrOne(const std::string& str);

    static double getDeviationMs();
    static double getSplicingTimeStamp(const DataRef&, const DataRef&) { return 0.0; }
    static double getGameDayDeviationTime(double data);
    static bool isSameDay(double time1, double time2);
    static bool isNewDay(double dt);
    static bool isNewDay(const DataRef& dt);
    static double getDayDisTime(std::int64_t nn = 0);
    static double getGameDayDeviationTime1();
    static std::vector<std::int32_t> deviationTime();
    static double getGameServerStartTimer(std::string_view zid);
    static double getToDayHourMill(const DataRef& arr, bool addTestOffset = false);
    static double getFullHourDis();
    static bool isDiffHour(double now, double ruler);
    static double getMsNextHourMs(double now);
    static double getRemainTime(float v);
    static double getRemainTime(const DataRef& v);
    static std::string howTimeToNow(double time);
    static std::string howTimeToNowMinutes(double time) { return howTimeToNow(time); }
    static std::string getOpenTimesInfo(const DataRef& ranges);
    static std::string getOpenTimeInfo(const DataRef& timeArr);
    static std::string getTimeStyle(double ms, std::int32_t type);
    static double getSeasonTimes() { return 0.0; }
    static double getYearDis() { return 0.0; }
    static double getNextDayStamp() { return 0.0; }
    static double getNextYearStamp() { return 0.0; }
    static double getTodayMillWithHourAndMinute() { return 0.0; }
    // "TimeHelper formatTime" and "" for an unknown mode.
    static std::string remainTimeStr(double ms, std::string_view mode, bool full = false);
    // Fills opts with the duration's fields; the text is fmt with each run of d, H, m, s
    // replaced by its field (runs of two or more padded to two digits).
    static std::string timeFormat(std::string_view fmt, double ms);
    // Fills opts1 with the device wall clock of ms; the text as timeFormat's with y and M too.
    static std::string dateFormat(std::string_view fmt, double ms);
    static std::string formatWithOptions(std::string_view fmt, const Options& opts);
    static void init();

    static inline std::optional<Options> opts;
    static inline std::optional<Options> opts1;
    static inline std::map<std::int32_t, CountDownParam> countDownDic;
    static inline std::int32_t _countDownGlobal = 1;
};

}  // namespace zr::utils
