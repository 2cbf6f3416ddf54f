#pragma once

#include "record/DValue.h"

// A 64-bit float value; its StringValue is plain decimal with 15 significant digits.
class DoubleData : public DValue {
public:
    explicit DoubleData(double value = 0.0) : DValue(DTokenType::Float), _value(value) {}

    std::string ClassName() const override { return "DoubleData"; }
    using DataBase::Init;
    void Init(double value) override { _value = value; }
    DTokenSubType SubType() const override { return DTokenSubType::Double; }
    DTokenMiscType MiscType() const override { return DTokenMiscType::Double; }
    AnyValue Value() const override { return AnyValue(_value); }
    std::vector<AnyValue> ToArray() const override { return {AnyValue(_value)}; }

    // Rounded half to even; outside the target range "can't cast:{0} to int exp:{1}" and 0.
    std::int32_t IntValue() const override;
    std::int64_t LongValue() const override;
    float FloatValue() const override;
    double DoubleValue() const override { return _value; }
    bool BoolValue() const override { return _value != 0.0; }
    NullableText StringValue() const override;
    using DValue::ToString;
    // The default text of the value ("0.1", "1E+15").
    std::string ToString() const override;

    using DataBase::IsEqual;
    bool IsEqual(const DataRef& other) const override;
    bool greaterThan(const DataRef& other) const override;
    bool lessThanOrEqualTo(const DataRef& other) const override;
    bool lessThan(const DataRef& other) const override;

    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    void WriteTo(JsonWriter& writer) const override;

    double value() const { return _value; }

private:
    double _value;
};
