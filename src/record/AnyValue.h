#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "record/DataRef.h"

// A boxed script-style value: none, a bool, a 16-, 32- or 64-bit integer, a float, a double, a
// text or a record. Each number keeps its own kind, because the record's conversions depend on it.
//
// Texts are boxed only explicitly (AnyValue(std::string("x"))), so that a literal text passed to
// an overload set never lands on a bool or an AnyValue overload by accident.
class AnyValue {
public:
    enum class Kind { None, Bool, Int16, Int32, Int64, Float, Double, String, Record };

    AnyValue() = default;

    template <class T>
    requires std::same_as<T, bool> AnyValue(T value) : mValue(value) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && sizeof(T) <= 8) AnyValue(T value)
    {
        if constexpr (sizeof(T) <= 2)
            mValue = static_cast<std::int16_t>(value);
        else if constexpr (sizeof(T) == 4)
            mValue = static_cast<std::int32_t>(value);
        else
            mValue = static_cast<std::int64_t>(value);
    }
    template <class T>
    requires std::same_as<T, float> AnyValue(T value) : mValue(value) {}
    template <class T>
    requires std::same_as<T, double> AnyValue(T value) : mValue(value) {}
    explicit AnyValue(std::string text) : mValue(std::move(text)) {}
    explicit AnyValue(std::string_view text) : mValue(std::string(text)) {}
    explicit AnyValue(const char* text)
    {
        if (text != nullptr) mValue = std::string(text);
    }
    // A missing text boxes as none.
    explicit AnyValue(const NullableText& text)
    {
        if (text) mValue = *text;
    }
    // No record boxes as none.
    AnyValue(DataRef record)
    {
        if (record) mValue = std::move(record);
    }

    Kind GetKind() const { return static_cast<Kind>(mValue.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }
    bool IsRecord() const { return GetKind() == Kind::Record; }
    bool IsString() const { return GetKind() == Kind::String; }

    // Valid for the matching kind only; others give zero, "" or no record.
    bool AsBool() const { return Get<bool>(); }
    std::int16_t AsInt16() const { return Get<std::int16_t>(); }
    std::int32_t AsInt32() const { return Get<std::int32_t>(); }
    std::int64_t AsInt64() const { return Get<std::int64_t>(); }
    float AsFloat() const { return Get<float>(); }
    double AsDouble() const { return Get<double>(); }
    const std::string& AsString() const;
    const DataRef& AsRecord() const;

    // The short type name of the boxed value: "Boolean", "Int16", "Int32", "Int64", "Single",
    // "Double", "String", the record's class name, "null" for none.
    std::string TypeName() const;
    // The platform-style text form: "True"/"False", numbers in their default text, the text
    // itself, a record's ToString, "" for none.
    std::string ToString() const;

    bool operator==(const AnyValue& other) const;

private:
    template <class T>
    T Get() const
    {
        const T* value = std::get_if<T>(&mValue);
        return value != nullptr ? *value : T{};
    }

    std::variant<std::monostate, bool, std::int16_t, std::int32_t, std::int64_t, float, double, std::string, DataRef>
        mValue;
};
