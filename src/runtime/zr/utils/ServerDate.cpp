/*
 * Shifts a Unix millisecond time by the server offset from TimeHelper, so that the date's local
 * fields read as server time, and formats those fields as text.
 */
#include "runtime/zr/utils/ServerDate.h"

#include "base/Format.h"
#include "runtime/zr/utils/TimeHelper.h"

namespace zr::utils {

ServerDate::ServerDate(double ms)
{
    // 0 keeps the default date with both offsets 0; TimeHelper is not asked.
    if (ms != 0.0) Reset(ms);
}

ServerDate& ServerDate::Reset(double ms)
{
    _offsetMin = TimeHelper::getOffsetMin();
    // Kept because getTime subtracts the same shift; a changed offset takes effect only at the
    // next Reset.
    _offsetMs = _offsetMin * 60000.0;
    _date.Reset(ms + _offsetMs);
    return *this;
}

std::string ServerDate::formatNum(std::int32_t n)
{
    return n <= 9 ? Format("0{0}", n) : Format("{0}", n);
}

std::string ServerDate::toServerTimeString(const NullableText& f) const
{
    const std::int32_t y = getFullYear(), mo = getMonth(), d = getDate(), h = getHours(), mi = getMinutes(),
                       s = getSeconds();
    if (!f || f->empty()) return Format("{0}-{1}-{2} {3}:{4}:{5}", y, mo, d, h, mi, s);
    if (*f == "00") {
        return Format("{0}-{1}-{2} {3}:{4}:{5}", formatNum(y), formatNum(mo), formatNum(d), formatNum(h), formatNum(mi),
                      formatNum(s));
    }
    if (*f == "j") return Format("{0}.{1}.{2}", y % 1000, mo, d);
    return Format("{0}-{1}-{2}_{3}-{4}-{5}", y, mo, d, h, mi, s);
}

}  // namespace zr::utils
