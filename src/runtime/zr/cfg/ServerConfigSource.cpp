/*
 * Answers configuration, server time and parsing requests through the current source, and falls
 * back to a default or a local way when none is set.
 */
#include "runtime/zr/cfg/ServerConfigSource.h"

#include <exception>

#include "base/Debuger.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/MathUtil.h"
#include "runtime/utils/Date.h"

namespace zr::cfg {

DataRef ServerConfigSource::SystemSimple()
{
    const auto source = sCurrent;
    if (!source) return nullptr;
    DataRef table = source->GetConfig("system_simple");
    // A table that is no object counts as absent, so Deviation can read fields after a null check
    // alone.
    return MathUtil::IsObject(table) ? table : DataRef();
}

double ServerConfigSource::ServerNow()
{
    const auto source = sCurrent;
    return source ? source->getServerTimer() : runtime::utils::Date::getTime();
}

std::int32_t ServerConfigSource::Deviation()
{
    const DataRef table = SystemSimple();
    return table ? table->GetInt("deviation", 0) : 0;
}

DataRef ServerConfigSource::ParseJson(std::string_view text)
{
    // With a source set, its result is returned as it is; the empty check and the catch below
    // serve only the local parser.
    if (const auto source = sCurrent) return source->Parse(text);
    if (text.empty()) {
        Debuger::LogError("Parse text is empty");
        return nullptr;
    }
    try {
        return DataBase::Parse(text, nullptr);
    } catch (const std::exception& error) {
        Debuger::LogErrorFormat("Parse failed:{0}", error.what());
        return nullptr;
    }
}

}  // namespace zr::cfg
