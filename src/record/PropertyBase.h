#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/AnyValue.h"
#include "record/Caller.h"
#include "record/DataRef.h"

// Script-style access by name: typed getters with a default, a setter per value kind, a generic
// getter and hasOwnProperty. Records override nearly all of it. For plain classes the base
// resolves a name against the members the class publishes (PublishedMembers: its public fields
// and properties), then against the side dictionary for reads.
class PropertyBase : public Caller {
public:
    // One published member. set answers false and fills error when the value does not fit.
    struct NamedMember {
        std::string_view name;
        bool isInt32 = false;
        std::function<AnyValue(const PropertyBase&)> get;
        std::function<bool(PropertyBase&, const AnyValue&, std::string& error)> set;
    };

    // One published method: called with the object and its arguments, it gives the result (none
    // for a method without one).
    struct NamedMethod {
        std::string_view name;
        std::function<AnyValue(PropertyBase&, const std::vector<AnyValue>&)> invoke;
    };

    PropertyBase() = default;

    virtual std::span<const NamedMember> PublishedMembers() const { return {}; }
    // The public methods a class offers by name, its bases' included.
    virtual std::span<const NamedMethod> PublishedMethods() const { return {}; }

    // The published method of that exact name, or null; a miss logs when showLog.
    const NamedMethod* GetMethod(std::string_view name, bool showLog = true) const;
    bool HasMethod(std::string_view name) const { return GetMethod(name, false) != nullptr; }

    bool hasOwnProperty(std::string_view property) const override;
    std::string ToString() const override { return ClassName(); }

    virtual DataRef TransToLogicData() { return OverrideLose<DataRef>(); }
    virtual DataRef TransToArray() { return OverrideLose<DataRef>(); }
    virtual bool GetBool(std::string_view name, bool defaultValue = false) const;
    virtual bool GetBool(std::int32_t /*index*/, bool /*defaultValue*/ = false) const { return OverrideLose<bool>(); }
    virtual std::int64_t GetLong(std::string_view name, std::int64_t defaultValue) const;
    virtual std::int64_t GetLong(std::int32_t /*index*/, std::int64_t /*defaultValue*/ = 0) const
    {
        return OverrideLose<std::int64_t>();
    }
    virtual DataRef GetArray(std::string_view name) const;
    virtual DataRef GetArray(std::int32_t /*index*/) const { return OverrideLose<DataRef>(); }
    virtual DataRef GetDataBase(std::string_view name) const;
    virtual void SetDataBase(std::string_view name, const DataRef& value);
    virtual DataRef GetDataBase(std::int32_t /*index*/) const { return OverrideLose<DataRef>(); }
    virtual DataRef GetSortValue(std::string_view /*name*/) const { return OverrideLose<DataRef>(); }
    virtual double GetDouble(std::int32_t /*index*/, double /*defaultValue*/ = 0.0) const
    {
        return OverrideLose<double>();
    }
    virtual float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
    virtual float GetFloat(std::int32_t /*index*/, float /*defaultValue*/ = 0.0f) const
    {
        return OverrideLose<float>();
    }
    virtual DataRef GetLogicData(std::string_view name) const;
    virtual void SetSortValue(std::string_view /*key*/, double /*value*/) { OverrideLose(); }
    virtual std::string DataTypeName() const;
    virtual void Delete(std::string_view name);
    virtual AnyValue GetValue(std::int32_t /*index*/) const { return OverrideLose<AnyValue>(); }
    virtual NullableText GetString(std::string_view name, NullableText defaultValue = std::nullopt) const;
    virtual std::int32_t GetInt(std::string_view name, std::int32_t defaultValue = 0) const;
    virtual std::int32_t GetInt(std::int32_t /*index*/, std::int32_t /*defaultValue*/ = 0) const
    {
        return OverrideLose<std::int32_t>();
    }
    // The generic read (GetValue of a type T): the value when it is of the wanted kind, else the
    // default. Reach it through GetValueAs<T>.
    virtual AnyValue GetValueOfKind(std::string_view name, const AnyValue& defaultValue, AnyValue::Kind kind) const;
    virtual double GetDouble(std::string_view name, double defaultValue = 0.0) const;
    virtual AnyValue GetValue(std::string_view name) const;
    virtual void SetValue(std::string_view name, const DataRef& value, NullableText comment = std::nullopt,
                          bool storeType = false);
    virtual void SetValue(std::string_view name, const AnyValue& value, NullableText comment = std::nullopt,
                          bool storeType = false);
    virtual void SetValue(std::string_view name, float value, NullableText comment = std::nullopt,
                          bool storeType = false);
    virtual void SetValue(std::string_view name, double value, NullableText comment = std::nullopt,
                          bool storeType = false);
    virtual void SetValue(std::string_view name, std::int64_t value, NullableText comment = std::nullopt,
                          bool storeType = false);
    virtual void SetValue(std::string_view name, std::int32_t value, NullableText comment = std::nullopt,
                          bool storeType = false);
    virtual void SetValue(std::string_view name, NullableText value, NullableText comment = std::nullopt,
                          bool storeType = false);
    virtual void SetValue(std::string_view name, bool value, NullableText comment = std::nullopt,
                          bool storeType = false);
    // A literal text is a text, not a bool.
    void SetValue(std::string_view name, const char* value, NullableText comment = std::nullopt, bool storeType = false)
    {
        SetValue(name, value != nullptr ? NullableText(value) : NullableText(), std::move(comment), storeType);
    }

    // GetValue of a type T: T is bool, std::int16_t, std::int32_t, std::int64_t, float, double,
    // std::string or DataRef.
    template <class T>
    T GetValueAs(std::string_view name, T defaultValue = T{}) const;

    void SetNullValue(std::string_view name) { WriteNamed(name, AnyValue()); }
    void SetValueExtra(std::string_view /*name*/, const AnyValue& /*value*/) {}

protected:
    // The named read and write of plain classes.
    AnyValue ReadNamed(std::string_view name) const;
    void WriteNamed(std::string_view name, const AnyValue& value);

private:
    const NamedMember* FindMember(std::string_view name) const;
};

namespace PropertyBaseDetail {

template <class T>
constexpr AnyValue::Kind KindOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return AnyValue::Kind::Bool;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return AnyValue::Kind::Int16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return AnyValue::Kind::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return AnyValue::Kind::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return AnyValue::Kind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return AnyValue::Kind::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return AnyValue::Kind::String;
    else {
        static_assert(std::is_same_v<T, DataRef>, "GetValueAs takes a boxable type");
        return AnyValue::Kind::Record;
    }
}

template <class T>
T Unbox(const AnyValue& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value.AsBool();
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return value.AsInt16();
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return value.AsInt32();
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return value.AsInt64();
    else if constexpr (std::is_same_v<T, float>)
        return value.AsFloat();
    else if constexpr (std::is_same_v<T, double>)
        return value.AsDouble();
    else if constexpr (std::is_same_v<T, std::string>)
        return value.AsString();
    else
        return value.AsRecord();
}

template <class T>
AnyValue Box(const T& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        return AnyValue(value);
    else
        return AnyValue(value);
}

}  // namespace PropertyBaseDetail

template <class T>
T PropertyBase::GetValueAs(std::string_view name, T defaultValue) const
{
    constexpr AnyValue::Kind kind = PropertyBaseDetail::KindOf<T>();
    const AnyValue result = GetValueOfKind(name, PropertyBaseDetail::Box(defaultValue), kind);
    return result.GetKind() == kind ? PropertyBaseDetail::Unbox<T>(result) : defaultValue;
}
