#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "base/EnumNames.h"
#include "record/DataBase.h"
#include "record/PropertyBase.h"
#include "record/RecordValueText.h"

// The explicit conversions of a record to a plain value. The record's value record is taken (a
// member stands for its value); its kind must be one the target accepts, else RecordException
// (Argument) "Can not convert {0} to Int32." with the kind's name. The value then converts by the
// standard rules without culture (texts are read, reals round half to even); a failure there is
// a RecordException too. The nullable forms give no value for an absent record or a JSON null.
//
// Targets of To / ToNullable: bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t,
// std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t, float, double. The other targets have
// named functions; text, bytes and URI follow the nullable rules in their only form.
//
// Our choices for the platform's value types (text forms in RecordValueText.h):
// - decimal is the double form: the text or number read as a double, failing outside the
//   decimal range (about ±7.9e28) and for NaN / infinity; 28-digit precision is not kept;
// - big integers are 64-bit: values beyond the Int64 range fail with kBigIntegerBeyondRange
//   instead of growing; bytes convert as little-endian two's complement, reals truncate;
// - dates are UTC instants in 100 ns ticks, read from the fixed ISO-8601 form only.
// Records of the kinds Bytes, Guid, TimeSpan, Uri and Date come only from the From* functions
// (the JSON reader keeps texts as texts).
namespace record_detail {
template <class T>
struct OptionalEnum : std::false_type {
};
template <class E>
requires std::is_enum_v<E>
struct OptionalEnum<std::optional<E>> : std::true_type {
};
}  // namespace record_detail

class RecordConvert {
public:
    static constexpr std::string_view kBigIntegerBeyondRange =
        "Value was either too large or too small for a BigInteger of 64 bits.";

    RecordConvert() = delete;

    template <class T>
    static T To(const DataRef& record)
    {
        return *Convert<T>(record, false);
    }
    template <class T>
    static std::optional<T> ToNullable(const DataRef& record)
    {
        return Convert<T>(record, true);
    }
    // Nullable rules: no text for an absent record or a JSON null. Bytes give their Base64 text.
    static NullableText ToText(const DataRef& record);
    // Bytes as they are; a text decoded from Base64. Nullable rules.
    static std::optional<RecordBytes> ToBytes(const DataRef& record);
    // A GUID as is; 16 bytes; else parsed from the text.
    static RecordGuid ToGuid(const DataRef& record);
    static std::optional<RecordGuid> ToGuidNullable(const DataRef& record);
    static RecordTicks ToTimeSpan(const DataRef& record);
    static std::optional<RecordTicks> ToTimeSpanNullable(const DataRef& record);
    // The URI text, which must be absolute. Nullable rules.
    static std::optional<std::string> ToUri(const DataRef& record);
    static RecordDate ToDate(const DataRef& record);
    static std::optional<RecordDate> ToDateNullable(const DataRef& record);
    // A text keeps the offset it carries; a stored date is offset 0.
    static RecordDateOffset ToDateOffset(const DataRef& record);
    static std::optional<RecordDateOffset> ToDateOffsetNullable(const DataRef& record);
    static double ToDecimal(const DataRef& record);
    static std::optional<double> ToDecimalNullable(const DataRef& record);
    static std::int64_t ToBigInteger(const DataRef& record);
    static std::optional<std::int64_t> ToBigIntegerNullable(const DataRef& record);

    // Records made from plain values. A UInt64 past the Int64 range logs and gives the nearest
    // double (integer records are 64-bit signed); an invalid URI text logs and gives no record.
    static DataRef FromUInt64(std::uint64_t value);
    static DataRef FromBytes(std::span<const std::uint8_t> bytes);
    static DataRef FromGuid(const RecordGuid& guid);
    static DataRef FromTimeSpan(RecordTicks span);
    static DataRef FromUri(std::string_view text);
    static DataRef FromDate(RecordDate date);

    // A T whose published members are filled by name from an object record: each member the
    // record holds is stored by the named write (so a value that does not fit is logged and the
    // member keeps its value); names T does not publish and members without setter are skipped.
    // An absent record or JSON null gives no object; another kind than an object throws
    // RecordException (Argument) "Can not convert {0} to {1}." with the kind and T's class name.
    template <class T>
    requires std::derived_from<T, PropertyBase> && std::default_initializable<T>
    static std::shared_ptr<T> ToObject(const DataRef& record)
    {
        if (IsNull(record)) return nullptr;
        auto result = std::make_shared<T>();
        FillObject(record, *result);
        return result;
    }
    static void FillObject(const DataRef& record, PropertyBase& target);

    // An enumeration from a record (E specialises EnumNameTable). A text names a member exactly; a
    // text that names none throws RecordException (Argument) "Could not convert '{0}' to {1}." with
    // the text and E's name, the reason nested inside it (std::throw_with_nested). An integer gives
    // the enumeration value of that number, a member or not, and fails as the conversion to E's
    // underlying type does when it does not fit. Any other kind (the JSON null included) throws
    // "Can not convert {0} to {1}." with the kind. ToObject<std::optional<E>> gives no value for an
    // absent record or a JSON null.
    template <class E>
    requires std::is_enum_v<E> && requires { EnumNameTable<E>::entries; }
    static E ToObject(const DataRef& record)
    {
        const std::string name = ShortTypeName(typeid(E));
        const DataRef value = EnumSource(record, name);
        if (value->Type() == DTokenType::Integer) return static_cast<E>(To<std::underlying_type_t<E>>(value));
        const std::string text = value->StringValue().value_or("");
        if (const std::optional<E> member = ParseEnumName<E>(text)) return *member;
        ThrowNoEnumMember(text, name, EnumNameList<E>());
    }
    template <class O>
    requires record_detail::OptionalEnum<O>::value static O ToObject(const DataRef& record)
    {
        if (IsNullEnumSource(record)) return std::nullopt;
        return ToObject<typename O::value_type>(record);
    }
    // A type's name without its namespaces ("WarType").
    static std::string ShortTypeName(const std::type_info& type);
    // An object record of the object's published members in published order (members without
    // getter left out, a missing value as JSON null). An absent object throws RecordException
    // (Argument) naming "o".
    static DataRef FromObject(const PropertyBase* o);

    // The value record of a record: itself for a value, the value of a member, else none.
    // An absent record throws RecordException naming "value".
    static DataRef EnsureValue(const DataRef& record);
    // The kind name of the record (a member stands for its value).
    static std::string_view GetType(const DataRef& record);
    // Whether the record's kind is in the set, or nullable and the kind is Null or Undefined.
    static bool ValidateToken(const DataBase& record, std::span<const DTokenType> kinds, bool nullable);

private:
    template <class T>
    static std::optional<T> Convert(const DataRef& record, bool nullable);
    // The value record an enumeration is read from: a text or an integer, else the throw.
    static DataRef EnumSource(const DataRef& record, std::string_view enumName);
    static bool IsNullEnumSource(const DataRef& record);
    [[noreturn]] static void ThrowNoEnumMember(const std::string& text, const std::string& enumName,
                                               const std::string& members);
};

extern template std::optional<bool> RecordConvert::Convert<bool>(const DataRef&, bool);
extern template std::optional<std::int8_t> RecordConvert::Convert<std::int8_t>(const DataRef&, bool);
extern template std::optional<std::int16_t> RecordConvert::Convert<std::int16_t>(const DataRef&, bool);
extern template std::optional<std::int32_t> RecordConvert::Convert<std::int32_t>(const DataRef&, bool);
extern template std::optional<std::int64_t> RecordConvert::Convert<std::int64_t>(const DataRef&, bool);
extern template std::optional<std::uint8_t> RecordConvert::Convert<std::uint8_t>(const DataRef&, bool);
extern template std::optional<std::uint16_t> RecordConvert::Convert<std::uint16_t>(const DataRef&, bool);
extern template std::optional<std::uint32_t> RecordConvert::Convert<std::uint32_t>(const DataRef&, bool);
extern template std::optional<std::uint64_t> RecordConvert::Convert<std::uint64_t>(const DataRef&, bool);
extern template std::optional<float> RecordConvert::Convert<float>(const DataRef&, bool);
extern template std::optional<double> RecordConvert::Convert<double>(const DataRef&, bool);
