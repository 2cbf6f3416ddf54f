/*
 * Holds one 64-bit integer as a record value. The constructor or Init sets the number, and the
 * typed readers and text forms convert from it at each call, so no cached form can go stale after
 * Init. Comparisons with records work on the integer itself, while comparison with a text goes
 * through its decimal form.
 */
#pragma once

#include <cstdint>

#include "record/DValue.h"

// A 64-bit integer value.
class LongData : public DValue {
public:
    explicit LongData(std::int64_t value = 0) : DValue(DTokenType::Integer), _value(value) {}

    std::string ClassName() const override { return "LongData"; }
    using DataBase::Init;
    // Declaring this overload hides the base's others, which the using line brings back.
    void Init(std::int64_t value) override { _value = value; }
    DTokenSubType SubType() const override { return DTokenSubType::Long; }
    DTokenMiscType MiscType() const override { return DTokenMiscType::Long; }
    AnyValue Value() const override { return AnyValue(_value); }
    std::vector<AnyValue> ToArray() const override { return {AnyValue(_value)}; }

    // The low 32 bits; logs "failed to parse:{0} to int" for 2147483647 and up and for values
    // below -2147483648.
    std::int32_t IntValue() const override;
    std::int64_t LongValue() const override { return _value; }
    // Rounds beyond 24 significant bits: 16777217 reads as 16777216.
    float FloatValue() const override { return static_cast<float>(_value); }
    // Exact up to 2^53 in magnitude; larger values may round.
    double DoubleValue() const override { return static_cast<double>(_value); }
    bool BoolValue() const override { return _value != 0; }
    NullableText StringValue() const override { return std::to_string(_value); }
    using DValue::ToString;
    std::string ToString() const override { return std::to_string(_value); }

    // Against a record: in 64-bit integers, a null record counting as 0.
    using DataBase::IsEqual;
    bool IsEqual(const DataRef& other) const override;
    // The match is character by character: 7 equals "7" but not "07" or "7.0".
    bool IsEqual(std::string_view text) const override { return std::to_string(_value) == text; }
    bool greaterThan(const DataRef& other) const override;
    bool lessThanOrEqualTo(const DataRef& other) const override;
    bool lessThan(const DataRef& other) const override;

    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    void WriteTo(JsonWriter& writer) const override;

    std::int64_t value() const { return _value; }

private:
    std::int64_t _value;
};
