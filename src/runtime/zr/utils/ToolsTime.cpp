// Tools: time values.
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/MathUtil.h"
#include "record/RecordKinds.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "runtime/zr/utils/TimeHelper.h"
#include "runtime/zr/utils/Tools.h"

namespace zr::utils {

double Tools::getTimeStamp(const DataRef& data)
{
    if (IsNull(data)) return 0.0;
    // A number, or a text that is one, is a time value already (read by kind: top-level values
    // answer only through Value).
    const DTokenType type = data->Type();
    if (type == DTokenType::Integer || type == DTokenType::Float) return MathUtil::parseDouble(data->Value());
    if (type == DTokenType::String) {
        const NullableText text = RecordText(data);
        if (MathUtil::IsNumber(text)) return MathUtil::parseDouble(text);
    }
    return TimeHelper::getTimeStamp(data);
}

double Tools::getTimeStamp(const std::string& des)
{
    auto record = LogicData::CreateEmpty();
    record->SetString("$datetime", NullableText(des));
    return getTimeStamp(DataRef(record));
}

DataRef Tools::getTimeDate(double num)
{
    auto record = LogicData::CreateEmpty();
    record->SetString("$datetime", NullableText(tempServer.Reset(num).toServerTimeString(std::string())));
    return record;
}

std::string Tools::getTimeDateDes(double num, const NullableText& f)
{
    return tempServer.Reset(num).toServerTimeString(f);
}

double Tools::runAtTimer(double star, float ruler, const std::shared_ptr<runtime::utils::Handler>& handler)
{
    const double now = cfg::ServerConfigSource::ServerNow();
    // A server clock that moved back counts as elapsed: the guard must not lock up.
    if (now - star >= static_cast<double>(ruler) || now < star) {
        if (handler) handler->run();
        return now;
    }
    return star;
}

}  // namespace zr::utils
