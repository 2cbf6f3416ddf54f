#pragma once

#include "record/DValue.h"

// A 32-bit float value; its text is plain decimal with 7 significant digits.
class FloatData : public DValue {
public:
    explicit FloatData(float value = 0.0f) : DValue(DTokenType::Float), _value(value) {}

    std::string ClassName() const override { return "FloatData"; }
    using DataBase::Init;
    void Init(float value) override { _value = value; }
    DTokenSubType SubType() const override { return DTokenSubType::Float; }
    DTokenMiscType MiscType() const override { return DTokenMiscType::Float; }
    AnyValue Value() const override { return AnyValue(_value); }
    std::vector<AnyValue> ToArray() const override { return {AnyValue(_value)}; }

    // The fraction dropped, held to the int range; "parse:{0} to Int failed" when not exact.
    std::int32_t IntValue() const override;
    // Rounded half to even; outside the long range "can't cast:{0} to long exp:{1}" and 0.
    std::int64_t LongValue() const override;
    float FloatValue() const override { return _value; }
    double DoubleValue() const override { return _value; }
    bool BoolValue() const override { return _value != 0.0f; }
    NullableText StringValue() const override;
    using DValue::ToString;
    std::string ToString() const override { return *StringValue(); }

    using DataBase::IsEqual;
    bool IsEqual(const DataRef& other) const override;
    bool IsEqual(float value) const override { return _value == value; }
    // Against the default text of the value ("2.5", "1E+15").
    bool IsEqual(std::string_view text) const override;
    bool greaterThan(const DataRef& other) const override;
    bool lessThanOrEqualTo(const DataRef& other) const override;
    bool lessThan(const DataRef& other) const override;

    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    void WriteTo(JsonWriter& writer) const override;

    float value() const { return _value; }

private:
    float _value;
};
