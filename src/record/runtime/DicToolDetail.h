#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "base/Debuger.h"
#include "record/AnyValue.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/SArray.h"

// Shared pieces of the DicTool helpers: text forms of keys for the log, null tests of keys and
// values, and the exact-type conversion of a boxed value (no numeric conversion).
namespace DicTool::detail {

template <class T>
struct IsSharedPtr : std::false_type {
};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
};
template <class T>
struct IsOptional : std::false_type {
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
};

// Whether a value is the null of its type (types without a null have none).
template <class T>
bool IsNullValue(const T& value)
{
    if constexpr (std::is_pointer_v<T> || IsSharedPtr<T>::value || std::same_as<T, DataRef>)
        return !value;
    else if constexpr (IsOptional<T>::value)
        return !value.has_value();
    else if constexpr (std::same_as<T, AnyValue>)
        return value.IsNone();
    else
        return false;
}

// The text form of a key or value in a log line.
template <class T>
std::string Text(const T& value)
{
    if constexpr (std::same_as<T, std::string>)
        return value;
    else if constexpr (std::same_as<T, std::string_view>)
        return std::string(value);
    else if constexpr (std::same_as<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::int64_t>(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return Format("{0}", value);
    else if constexpr (std::same_as<T, AnyValue>)
        return value.ToString();
    else if constexpr (std::same_as<T, DataRef>)
        return value ? value->ToString() : std::string("null");
    else if constexpr (IsOptional<T>::value)
        return value ? Text(*value) : std::string("null");
    else if constexpr (IsSharedPtr<T>::value || std::is_pointer_v<T>) {
        if (!value) return "null";
        if constexpr (std::is_base_of_v<Caller, std::remove_cvref_t<decltype(*value)>>)
            return value->ToString();
        else
            return "object";
    } else
        return "object";
}

inline constexpr const char* kNullKey = "Value cannot be null. (Parameter 'key')";
inline constexpr const char* kIndexRange =
    "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')";

// Type names as the conversion messages show them.
template <class T>
std::string TypeName()
{
    if constexpr (std::same_as<T, bool>)
        return "Boolean";
    else if constexpr (std::same_as<T, std::int16_t>)
        return "Int16";
    else if constexpr (std::same_as<T, std::int32_t>)
        return "Int32";
    else if constexpr (std::same_as<T, std::int64_t>)
        return "Int64";
    else if constexpr (std::same_as<T, float>)
        return "Single";
    else if constexpr (std::same_as<T, double>)
        return "Double";
    else if constexpr (std::same_as<T, std::string> || std::same_as<T, NullableText>)
        return "String";
    else if constexpr (std::same_as<T, DataRef>)
        return "DataBase";
    else if constexpr (std::same_as<T, std::shared_ptr<SArray>>)
        return "SArray";
    else if constexpr (std::same_as<T, std::shared_ptr<LogicData>>)
        return "LogicData";
    else
        return "Object";
}

// The value when it is exactly a T (a record: of that class or a subclass); none gives the
// fallback silently, anything else logs "Can't cast:{0} to {1}" and gives the fallback.
template <class T>
T ParseAs(const AnyValue& value, T fallback = T{})
{
    if (value.IsNone()) return fallback;
    using K = AnyValue::Kind;
    if constexpr (std::same_as<T, AnyValue>) {
        return value;
    } else if constexpr (std::same_as<T, bool>) {
        if (value.GetKind() == K::Bool) return value.AsBool();
    } else if constexpr (std::same_as<T, std::int16_t>) {
        if (value.GetKind() == K::Int16) return value.AsInt16();
    } else if constexpr (std::same_as<T, std::int32_t>) {
        if (value.GetKind() == K::Int32) return value.AsInt32();
    } else if constexpr (std::same_as<T, std::int64_t>) {
        if (value.GetKind() == K::Int64) return value.AsInt64();
    } else if constexpr (std::same_as<T, float>) {
        if (value.GetKind() == K::Float) return value.AsFloat();
    } else if constexpr (std::same_as<T, double>) {
        if (value.GetKind() == K::Double) return value.AsDouble();
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, NullableText>) {
        if (value.IsString()) return value.AsString();
    } else if constexpr (std::same_as<T, DataRef>) {
        if (value.IsRecord()) return value.AsRecord();
    } else if constexpr (IsSharedPtr<T>::value) {
        if (value.IsRecord()) {
            if (auto typed = value.AsRecord().template As<typename T::element_type>()) return typed;
        }
    }
    Debuger::LogErrorFormat("Can't cast:{0} to {1}", value.TypeName(), TypeName<T>());
    return fallback;
}

}  // namespace DicTool::detail
