/*
 * Holds one signed 32-bit integer and presents it as a number, a boolean, text, a generic value or
 * a one-element array. The views are computed from the single stored field on each call, so Init
 * changes them all at once. Comparisons go through float or through the decimal text, depending on
 * the overload.
 */
#pragma once

#include <cstdint>

#include "record/DValue.h"

// A 32-bit integer value.
class IntData : public DValue {
public:
    explicit IntData(std::int32_t value = 0) : DValue(DTokenType::Integer), _value(value) {}

    std::string ClassName() const override { return "IntData"; }
    using DataBase::Init;
    void Init(std::int32_t value) override { _value = value; }
    DTokenSubType SubType() const override { return DTokenSubType::Integer; }
    DTokenMiscType MiscType() const override { return DTokenMiscType::Integer; }
    AnyValue Value() const override { return AnyValue(_value); }
    std::vector<AnyValue> ToArray() const override { return {AnyValue(_value)}; }

    std::int32_t IntValue() const override { return _value; }
    std::int64_t LongValue() const override { return _value; }
    // Exact only up to 16777216 in magnitude; larger values round to the nearest float, while the
    // double and 64-bit views stay exact.
    float FloatValue() const override { return static_cast<float>(_value); }
    double DoubleValue() const override { return _value; }
    bool BoolValue() const override { return _value != 0; }
    NullableText StringValue() const override { return std::to_string(_value); }
    using DValue::ToString;
    std::string ToString() const override { return std::to_string(_value); }

    // Against a record: in 32-bit floats, a null record counting as 0.
    using DataBase::IsEqual;
    bool IsEqual(const DataRef& other) const override;
    bool IsEqual(float value) const override { return static_cast<float>(_value) == value; }
    // Compares spelling, not numeric value: 7 matches "7" but not "07", "+7" or "7.0".
    bool IsEqual(std::string_view text) const override { return std::to_string(_value) == text; }
    bool greaterThan(const DataRef& other) const override;
    bool lessThanOrEqualTo(const DataRef& other) const override;
    bool lessThan(const DataRef& other) const override;

    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    void WriteTo(JsonWriter& writer) const override;

    std::int32_t value() const { return _value; }

private:
    std::int32_t _value;
};
