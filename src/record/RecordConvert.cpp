#include "record/RecordConvert.h"

#include <array>
#include <limits>

#include "base/Format.h"
#include "record/DProperty.h"
#include "record/NumberCast.h"
#include "record/RecordException.h"
#include "record/MathUtil.h"

namespace {

using T = DTokenType;

constexpr std::array kBooleanTypes = {T::Integer, T::Float, T::String, T::Comment, T::Raw, T::Boolean};
constexpr std::array kNumberTypes = {T::Integer, T::Float, T::String, T::Comment, T::Raw, T::Boolean};
constexpr std::array kStringTypes = {T::Date,    T::Integer, T::Float, T::String, T::Comment, T::Raw,
                                     T::Boolean, T::Bytes,   T::Guid,  T::TimeSpan, T::Uri};

[[noreturn]] void Fail(const std::string& message) { throw RecordException(RecordException::Kind::Argument, message); }

template <class V>
constexpr std::string_view TargetName()
{
    if constexpr (std::is_same_v<V, bool>) return "Boolean";
    else if constexpr (std::is_same_v<V, std::int8_t>) return "SByte";
    else if constexpr (std::is_same_v<V, std::int16_t>) return "Int16";
    else if constexpr (std::is_same_v<V, std::int32_t>) return "Int32";
    else if constexpr (std::is_same_v<V, std::int64_t>) return "Int64";
    else if constexpr (std::is_same_v<V, std::uint8_t>) return "Byte";
    else if constexpr (std::is_same_v<V, std::uint16_t>) return "UInt16";
    else if constexpr (std::is_same_v<V, std::uint32_t>) return "UInt32";
    else if constexpr (std::is_same_v<V, float>) return "Single";
    else return "Double";
}

// The boxed value to convert, or none for a nullable null; throws for a kind outside the set.
std::optional<AnyValue> Source(const DataRef& record, std::span<const DTokenType> kinds, bool nullable,
                               std::string_view target)
{
    if (nullable && !record) return std::nullopt;
    const DataRef value = RecordConvert::EnsureValue(record);
    if (!value || !RecordConvert::ValidateToken(*value, kinds, nullable)) {
        Fail(Format("Can not convert {0} to {1}.", RecordConvert::GetType(record), target));
    }
    AnyValue boxed = value->Value();
    if (nullable && boxed.IsNone()) return std::nullopt;
    return boxed;
}

}  // namespace

DataRef RecordConvert::EnsureValue(const DataRef& record)
{
    if (!record) Fail("Value cannot be null. (Parameter 'value')");
    DataRef value = record;
    if (value->Type() == DTokenType::Property) value = static_cast<const DProperty*>(value.get())->ValueToken();
    if (!value || value->HasValues() || value->Type() == DTokenType::Object || value->Type() == DTokenType::Array ||
        value->Type() == DTokenType::Constructor || value->Type() == DTokenType::Property) {
        return nullptr;
    }
    return value;
}

std::string_view RecordConvert::GetType(const DataRef& record)
{
    if (!record) Fail("Value cannot be null. (Parameter 'token')");
    DataRef value = record;
    if (value->Type() == DTokenType::Property) value = static_cast<const DProperty*>(value.get())->ValueToken();
    return value ? TokenTypeName(value->Type()) : TokenTypeName(DTokenType::None);
}

bool RecordConvert::ValidateToken(const DataBase& record, std::span<const DTokenType> kinds, bool nullable)
{
    const DTokenType type = record.Type();
    for (DTokenType kind : kinds) {
        if (kind == type) return true;
    }
    return nullable && (type == DTokenType::Null || type == DTokenType::Undefined);
}

NullableText RecordConvert::ToText(const DataRef& record)
{
    const std::optional<AnyValue> value = Source(record, kStringTypes, true, "String");
    if (!value) return std::nullopt;
    return value->ToString();
}

template <class V>
std::optional<V> RecordConvert::Convert(const DataRef& record, bool nullable)
{
    constexpr std::string_view target = TargetName<V>();
    const std::optional<AnyValue> value =
        Source(record, std::is_same_v<V, bool> ? std::span<const DTokenType>(kBooleanTypes) : kNumberTypes, nullable, target);
    if (!value) return std::nullopt;
    std::string error;
    if constexpr (std::is_same_v<V, bool>) {
        bool out = false;
        if (!MathUtil::ConvertBool(*value, out, error)) Fail(error);
        return out;
    } else if constexpr (std::is_floating_point_v<V>) {
        double out = 0.0;
        if (!MathUtil::ConvertReal(*value, out, error)) Fail(error);
        if constexpr (std::is_same_v<V, float>) return NumberCast::ToFloat(out);
        else return out;
    } else {
        std::int64_t out = 0;
        if (!MathUtil::ConvertInteger(*value, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), target, out,
                                         error)) {
            Fail(error);
        }
        return static_cast<V>(out);
    }
}

template std::optional<bool> RecordConvert::Convert<bool>(const DataRef&, bool);
template std::optional<std::int8_t> RecordConvert::Convert<std::int8_t>(const DataRef&, bool);
template std::optional<std::int16_t> RecordConvert::Convert<std::int16_t>(const DataRef&, bool);
template std::optional<std::int32_t> RecordConvert::Convert<std::int32_t>(const DataRef&, bool);
template std::optional<std::int64_t> RecordConvert::Convert<std::int64_t>(const DataRef&, bool);
template std::optional<std::uint8_t> RecordConvert::Convert<std::uint8_t>(const DataRef&, bool);
template std::optional<std::uint16_t> RecordConvert::Convert<std::uint16_t>(const DataRef&, bool);
template std::optional<std::uint32_t> RecordConvert::Convert<std::uint32_t>(const DataRef&, bool);
template std::optional<float> RecordConvert::Convert<float>(const DataRef&, bool);
template std::optional<double> RecordConvert::Convert<double>(const DataRef&, bool);
