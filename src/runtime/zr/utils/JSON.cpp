/*
 * Turns records into compact JSON text and back: the record output methods give an empty string
 * for a null record, and parsing goes through the configuration source, so an installed registry's
 * parser is used.
 */
#include "runtime/zr/utils/JSON.h"

#include "base/Debuger.h"
#include "record/DataBase.h"
#include "runtime/zr/cfg/ServerConfigSource.h"

namespace zr::utils {

std::string JSON::stringify(const DataRef& obj)
{
    return IsNull(obj) ? std::string() : obj->ToString(Formatting::None);
}

std::string JSON::stringify(const NullableText& obj, const NullableText& /*value*/, std::int32_t /*id*/)
{
    if (!obj || obj->empty()) {
        Debuger::LogError("obj is null");
        return std::string();
    }
    return *obj;
}

std::string JSON::stringPrint(const DataRef& obj, DataSortType type)
{
    if (IsNull(obj)) return std::string();
    const DataRef sorted = obj->SortForPrint(type);
    // Records for which SortForPrint gives no result are printed in their own order.
    return (sorted ? sorted : obj)->ToString(Formatting::None);
}

DataRef JSON::parse(std::string_view value)
{
    return cfg::ServerConfigSource::ParseJson(value);
}

}  // namespace zr::utils
