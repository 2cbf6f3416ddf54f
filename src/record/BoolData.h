/*
 * Puts one bool behind the record interface: the number views give 1 or 0, the text is "True" or
 * "False", and Value boxes it as a Bool.
 */
#pragma once

#include "record/DValue.h"

// A bool value. It has no text form of its own (StringValue is the not-implemented answer).
class BoolData : public DValue {
public:
    // Explicit, so that a bool, or a number converted to one, does not turn into a record
    // unnoticed.
    explicit BoolData(bool value = false) : DValue(DTokenType::Boolean), _value(value) {}

    std::string ClassName() const override { return "BoolData"; }
    using DataBase::Init;
    // Without the using line above, this override would hide the base's other Init overloads.
    void Init(bool value) override { _value = value; }
    DTokenMiscType MiscType() const override { return DTokenMiscType::Boolean; }
    AnyValue Value() const override { return AnyValue(_value); }

    std::int32_t IntValue() const override { return _value ? 1 : 0; }
    std::int64_t LongValue() const override { return _value ? 1 : 0; }
    float FloatValue() const override { return _value ? 1.0f : 0.0f; }
    double DoubleValue() const override { return _value ? 1.0 : 0.0; }
    bool BoolValue() const override { return _value; }
    using DValue::ToString;
    std::string ToString() const override { return _value ? "True" : "False"; }

    // A null record counts as false.
    using DataBase::IsEqual;
    bool IsEqual(const DataRef& other) const override;

    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    void WriteTo(JsonWriter& writer) const override;

    bool value() const { return _value; }

private:
    bool _value;
};
