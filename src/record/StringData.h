#pragma once

#include "record/DValue.h"

// A text value; the text may be missing. Lengths and positions count 16-bit units. Comparisons
// with a missing text use the empty text. It has no truth value (BoolValue is the
// not-implemented answer).
class StringData : public DValue {
public:
    explicit StringData(NullableText value = std::nullopt) : DValue(DTokenType::String), _value(std::move(value)) {}
    explicit StringData(const char* value) : StringData(value != nullptr ? NullableText(value) : NullableText()) {}

    std::string ClassName() const override { return "StringData"; }
    using DataBase::Init;
    void Init(NullableText value) override { _value = std::move(value); }
    DTokenMiscType MiscType() const override { return DTokenMiscType::String; }
    AnyValue Value() const override { return AnyValue(_value); }
    std::vector<AnyValue> ToArray() const override { return {AnyValue(_value)}; }

    std::int32_t IntValue() const override;
    std::int64_t LongValue() const override;
    float FloatValue() const override;
    double DoubleValue() const override;
    NullableText StringValue() const override { return _value; }
    using DValue::ToString;
    std::string ToString() const override { return _value.value_or(std::string()); }

    // Exact (unit by unit) against the other's StringValue.
    using DataBase::IsEqual;
    bool IsEqual(const DataRef& other) const override;
    bool IsEqual(std::string_view text) const override { return _value && *_value == text; }
    // Text order (letter case second) against the other's StringValue.
    bool greaterThan(const DataRef& other) const override;
    bool lessThanOrEqualTo(const DataRef& other) const override;
    bool lessThan(const DataRef& other) const override;

    using DataBase::indexOf;
    // Position of the first occurrence in 16-bit units; -1 when absent or without a text.
    std::int32_t indexOf(std::string_view text) const override;
    std::int32_t length() const override;
    std::int32_t Length() const override { return length(); }

    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    void WriteTo(JsonWriter& writer) const override;

    const NullableText& value() const { return _value; }

private:
    NullableText _value;
};
