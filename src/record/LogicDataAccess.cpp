// The reads by name and by index of LogicData.
#include "record/LogicData.h"

#include "record/DProperty.h"
#include "record/MathUtil.h"
#include "record/RecordException.h"
#include "record/SecretScope.h"

namespace {

// A plain value the compact members give as its node would, without making the node. Other
// kinds, and every conversion, take the node's own way.
const CompactValue* ServedScalar(const LogicData& object, std::string_view name)
{
    return name.empty() ? nullptr : object.CompactScalarOf(name);
}

}  // namespace

DataRef LogicData::Item(std::string_view name) const
{
    if (name.empty()) {
        Debuger::LogError("propertyName is null or empty");
        return nullptr;
    }
    const DProperty* member = Table().TryGetValue(name);
    return member != nullptr ? member->ValueToken() : DataRef();
}

DataRef LogicData::ItemByKey(const AnyValue& key) const
{
    if (key.IsNone()) throw RecordException(RecordException::Kind::Argument, "Value cannot be null. (Parameter 'key')");
    if (!key.IsString()) {
        throw RecordException(
            RecordException::Kind::Argument,
            Format("Accessed DObject values with invalid key value: {0}. Object property name expected.",
                   key.ToString()));
    }
    return Item(std::string_view(key.AsString()));
}

DataRef LogicData::GetLogicData(std::string_view name) const
{
    DataRef value = Item(name);
    return IsNull(value) ? DataRef() : value;
}

AnyValue LogicData::GetValue(std::string_view name) const
{
    const DataRef value = Item(name);
    return IsNull(value) ? AnyValue() : value->Value();
}

std::int32_t LogicData::GetInt(std::string_view name, std::int32_t defaultValue) const
{
    if (const CompactValue* compact = ServedScalar(*this, name)) {
        if (compact->IsNull()) return defaultValue;
        if (compact->kind() == CompactValue::Kind::Int) return compact->AsInt();
    }
    const SecretScope secret(name);
    const DataRef value = Item(name);
    return IsNull(value) ? defaultValue : value->IntValue();
}

std::int64_t LogicData::GetLong(std::string_view name, std::int64_t defaultValue) const
{
    if (const CompactValue* compact = ServedScalar(*this, name)) {
        if (compact->IsNull()) return defaultValue;
        if (compact->kind() == CompactValue::Kind::Int) return compact->AsInt();
        if (compact->kind() == CompactValue::Kind::Long) return compact->AsLong();
    }
    const SecretScope secret(name);
    const DataRef value = Item(name);
    return IsNull(value) ? defaultValue : value->LongValue();
}

double LogicData::GetDouble(std::string_view name, double defaultValue) const
{
    if (const CompactValue* compact = ServedScalar(*this, name)) {
        if (compact->IsNull()) return defaultValue;
        if (compact->kind() == CompactValue::Kind::Double) return compact->AsDouble();
    }
    const SecretScope secret(name);
    const DataRef value = Item(name);
    return IsNull(value) ? defaultValue : value->DoubleValue();
}

bool LogicData::GetBool(std::string_view name, bool defaultValue) const
{
    if (const CompactValue* compact = ServedScalar(*this, name)) {
        if (compact->IsNull()) return defaultValue;
        if (compact->kind() == CompactValue::Kind::Bool) return compact->AsBool();
    }
    const SecretScope secret(name);
    const DataRef value = Item(name);
    return IsNull(value) ? defaultValue : value->BoolValue();
}

NullableText LogicData::GetString(std::string_view name, NullableText defaultValue) const
{
    if (const CompactValue* compact = ServedScalar(*this, name)) {
        if (compact->IsNull()) return defaultValue;
        if (compact->kind() == CompactValue::Kind::String)
            return compact->AsText().empty() ? defaultValue : NullableText(std::string(compact->AsText()));
    }
    const SecretScope secret(name);
    const DataRef value = Item(name);
    if (IsNull(value)) return defaultValue;
    NullableText text = value->StringValue();
    return text && !text->empty() ? text : defaultValue;
}

template <class T>
T LogicData::NumericRule(const DataRef& value, T defaultValue) const
{
    if (IsNull(value)) return defaultValue;
    if (MathUtil::IsNum(value.get())) {
        if constexpr (std::is_same_v<T, float>)
            return value->FloatValue();
        else
            return value->IntValue();
    }
    if (value->Type() == DTokenType::Object) return defaultValue;
    if constexpr (std::is_same_v<T, float>)
        return MathUtil::GetSameValue(value.get(), defaultValue);
    else
        return MathUtil::GetSameIntValue(value.get(), defaultValue);
}

float LogicData::GetFloat(std::string_view name, float defaultValue) const
{
    if (const CompactValue* compact = ServedScalar(*this, name)) {
        if (compact->IsNull()) return defaultValue;
        if (compact->kind() == CompactValue::Kind::Float) return compact->AsFloat();
    }
    const SecretScope secret(name);
    return NumericRule(Item(name), defaultValue);
}

AnyValue LogicData::GetValueOfKind(std::string_view, const AnyValue& defaultValue, AnyValue::Kind) const
{
    OverrideLose();
    return defaultValue;
}

std::int32_t LogicData::GetInt(std::int32_t index, std::int32_t defaultValue) const
{
    const std::string name = std::to_string(index);
    return NumericRule(Item(std::string_view(name)), defaultValue);
}

std::int64_t LogicData::GetLong(std::int32_t index, std::int64_t defaultValue) const
{
    return GetLong(std::string_view(std::to_string(index)), defaultValue);
}

double LogicData::GetDouble(std::int32_t index, double defaultValue) const
{
    return GetDouble(std::string_view(std::to_string(index)), defaultValue);
}

bool LogicData::GetBool(std::int32_t index, bool defaultValue) const
{
    return GetBool(std::string_view(std::to_string(index)), defaultValue);
}

NullableText LogicData::GetString(std::int32_t index, NullableText defaultValue) const
{
    return GetString(std::string_view(std::to_string(index)), std::move(defaultValue));
}

float LogicData::GetFloat(std::int32_t index, float defaultValue) const
{
    return GetFloat(std::string_view(std::to_string(index)), defaultValue);
}
