#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "record/DataBase.h"

// The explicit conversions of a record to a plain value. The record's value record is taken (a
// member stands for its value); its kind must be one the target accepts, else RecordException
// (Argument) "Can not convert {0} to Int32." with the kind's name. The value then converts by the
// standard rules without culture (texts are read, reals round half to even); a failure there is
// a RecordException too. The nullable forms give no value for an absent record or a JSON null.
//
// Targets: bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t, std::uint8_t,
// std::uint16_t, std::uint32_t, float, double; ToText for text.
class RecordConvert {
public:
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
    // Nullable rules: no text for an absent record or a JSON null.
    static NullableText ToText(const DataRef& record);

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
};

extern template std::optional<bool> RecordConvert::Convert<bool>(const DataRef&, bool);
extern template std::optional<std::int8_t> RecordConvert::Convert<std::int8_t>(const DataRef&, bool);
extern template std::optional<std::int16_t> RecordConvert::Convert<std::int16_t>(const DataRef&, bool);
extern template std::optional<std::int32_t> RecordConvert::Convert<std::int32_t>(const DataRef&, bool);
extern template std::optional<std::int64_t> RecordConvert::Convert<std::int64_t>(const DataRef&, bool);
extern template std::optional<std::uint8_t> RecordConvert::Convert<std::uint8_t>(const DataRef&, bool);
extern template std::optional<std::uint16_t> RecordConvert::Convert<std::uint16_t>(const DataRef&, bool);
extern template std::optional<std::uint32_t> RecordConvert::Convert<std::uint32_t>(const DataRef&, bool);
extern template std::optional<float> RecordConvert::Convert<float>(const DataRef&, bool);
extern template std::optional<double> RecordConvert::Convert<double>(const DataRef&, bool);
