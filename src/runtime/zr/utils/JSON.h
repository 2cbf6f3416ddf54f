#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "record/DataRef.h"
#include "record/RecordKinds.h"
#include "services/JsonUtil.h"

namespace zr::utils {

// JSON text of records and objects.
class JSON {
public:
    JSON() = delete;

    // The record's JSON text; "" for a null or JSON-null record.
    static std::string stringify(const DataRef& obj);
    // obj itself; a null or empty text logs "obj is null" and gives "".
    static std::string stringify(const NullableText& obj, const NullableText& value, std::int32_t id);
    template <class T>
    static std::string toJson(const T& obj)
    {
        return JsonUtil::ToJson(obj);
    }
    static std::string stringPrint(const DataRef& obj, DataSortType type);
    // Through the configuration registry's parse entry.
    static DataRef parse(std::string_view value);
    template <class T>
    static std::optional<T> parse(std::string_view value)
    {
        return JsonUtil::ToObject<T>(value);
    }
};

// URLs pass unchanged.
class URL {
public:
    URL() = delete;
    static std::string formatURL(std::string_view url) { return std::string(url); }
    static inline NullableText basePath;
};

}  // namespace zr::utils
