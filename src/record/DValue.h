#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "record/DataBase.h"

// The primitive token: a kind and, for a plain token, the value itself. The typed values derive
// from it and keep their own value; every operation here reads the value through the virtual
// Value(), so a typed value is compared, hashed, written and converted by its own value.
//
// Equality of primitive tokens: same kind and equal values; integers compare as 64-bit numbers,
// numbers with a floating side as doubles that differ by less than (|x| + |y| + 10) * 2^-52,
// texts ordinally, false before true.
class DValue : public DataBase {
public:
    // A token of a kind only (the JSON null, undefined, a comment without text, ...).
    explicit DValue(DTokenType type);
    // A plain token holding a value of that kind.
    DValue(DTokenType type, AnyValue value);

    static std::shared_ptr<DValue> CreateNull();
    static std::shared_ptr<DValue> CreateUndefined();
    static std::shared_ptr<DValue> CreateComment(NullableText text);
    static DataRef CreateString(NullableText text);
    // A plain token whose kind is chosen from the value (none -> Null, text -> String, ...).
    static std::shared_ptr<DValue> FromValue(AnyValue value);

    std::string ClassName() const override { return "DValue"; }
    DTokenType Type() const override { return _valueType; }
    bool HasValues() const override { return false; }
    AnyValue Value() const override;

    bool Equals(const Caller* other) const override;
    std::int32_t GetHashCode() const override;
    using DataBase::ToString;
    // "" for a missing value, else the value's own text.
    std::string ToString() const override;

    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    using DataBase::DeepEquals;
    bool DeepEquals(const DataBase* node) const override;
    void WriteTo(JsonWriter& writer) const override;
    std::int32_t GetDeepHashCode() const override;

    // Whether both are primitive tokens of one kind with equal values.
    bool ValuesEqual(const DValue& other) const;
    // Order of this token's value against another's (a missing other orders first).
    std::int32_t CompareTo(const DValue* other) const;
    static std::int32_t Compare(DTokenType type, const AnyValue& x, const AnyValue& y);

protected:
    // A copy of this token's line information onto a clone, unless the settings say otherwise.
    void CopyLineInfoTo(DataBase& clone, const JsonCloneSettings* settings) const;
    // The hash of the value alone (0 for a missing value); equal values hash alike.
    virtual std::int32_t ValueHash() const;

private:
    DTokenType _valueType;
    // A plain token's value lives in the side table: the typed values, nearly every token, keep
    // their own and so carry no slot for it.
};
