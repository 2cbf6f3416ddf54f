#include "record/PropertyBase.h"

#include <exception>

#include "record/DataBase.h"
#include "record/MathUtil.h"
#include "record/SecretScope.h"

namespace {

std::string_view KindName(AnyValue::Kind kind)
{
    switch (kind) {
        case AnyValue::Kind::Bool:
            return "Boolean";
        case AnyValue::Kind::Int16:
            return "Int16";
        case AnyValue::Kind::Int32:
            return "Int32";
        case AnyValue::Kind::Int64:
            return "Int64";
        case AnyValue::Kind::Float:
            return "Single";
        case AnyValue::Kind::Double:
            return "Double";
        case AnyValue::Kind::String:
            return "String";
        case AnyValue::Kind::Record:
            return "DataBase";
        case AnyValue::Kind::None:
            break;
    }
    return "Object";
}

// The generic cast to a record class: the value when it is such a record, else none.
DataRef CastRecord(const AnyValue& value, std::string_view className, bool (*fits)(const DataBase&))
{
    if (value.IsNone()) return nullptr;
    if (value.IsRecord() && fits(*value.AsRecord())) return value.AsRecord();
    Debuger::LogErrorFormat("Can't cast:{0} to {1}", value.TypeName(), className);
    return nullptr;
}

}  // namespace

const PropertyBase::NamedMember* PropertyBase::FindMember(std::string_view name) const
{
    for (const NamedMember& member : PublishedMembers()) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

const PropertyBase::NamedMethod* PropertyBase::GetMethod(std::string_view name, bool showLog) const
{
    for (const NamedMethod& method : PublishedMethods()) {
        if (method.name == name) return &method;
    }
    if (showLog) Debuger::LogErrorFormat("class:{0} not contains Method {1}", ClassName(), name);
    return nullptr;
}

AnyValue PropertyBase::ReadNamed(std::string_view name) const
{
    if (const NamedMember* member = FindMember(name)) {
        if (!member->get) return {};
        try {
            return member->get(*this);
        } catch (const std::exception& error) {
            Debuger::LogErrorFormat("can't get PropertyType:{0} target {1} exp:{2}", name, ClassName(), error.what());
            return {};
        }
    }
    if (const ExtraInfo* extra = extraInfoIfAny()) {
        const auto found = extra->find(name);
        if (found != extra->end()) return found->second;
    }
    return {};
}

void PropertyBase::WriteNamed(std::string_view name, const AnyValue& value)
{
    const NamedMember* member = FindMember(name);
    if (member == nullptr) return;
    const SecretScope secret(name);
    std::string error = "no setter";
    bool stored = false;
    if (member->set) {
        try {
            stored = member->isInt32 ? member->set(*this, AnyValue(MathUtil::parseInt(value, false, 0)), error)
                                     : member->set(*this, value, error);
        } catch (const std::exception& thrown) {
            error = thrown.what();
        }
    }
    if (stored) return;
    const std::string shown = value.IsNone() ? std::string("null") : SecretScope::Shown(value.ToString());
    Debuger::LogErrorFormat("class:{0} propertyName: {1} SetValue:{2} valueType:{3} falied:{4}", ClassName(), name,
                            shown, value.TypeName(), error);
}

bool PropertyBase::hasOwnProperty(std::string_view property) const
{
    if (FindMember(property) != nullptr) return true;
    const ExtraInfo* extra = extraInfoIfAny();
    return extra != nullptr && extra->find(property) != extra->end();
}

bool PropertyBase::GetBool(std::string_view name, bool defaultValue) const
{
    return MathUtil::parseBool(ReadNamed(name), false, defaultValue);
}

std::int64_t PropertyBase::GetLong(std::string_view name, std::int64_t defaultValue) const
{
    return MathUtil::parseLong(ReadNamed(name), false, defaultValue);
}

DataRef PropertyBase::GetArray(std::string_view name) const
{
    return GetDataBase(name);
}

DataRef PropertyBase::GetDataBase(std::string_view name) const
{
    return CastRecord(ReadNamed(name), "DataBase", [](const DataBase&) { return true; });
}

void PropertyBase::SetDataBase(std::string_view name, const DataRef& value)
{
    WriteNamed(name, AnyValue(value));
}

float PropertyBase::GetFloat(std::string_view name, float defaultValue) const
{
    return MathUtil::parseFloat(ReadNamed(name), false, defaultValue);
}

DataRef PropertyBase::GetLogicData(std::string_view name) const
{
    return CastRecord(ReadNamed(name), "LogicData",
                      [](const DataBase& record) { return record.Type() == DTokenType::Object; });
}

std::string PropertyBase::DataTypeName() const
{
    Debuger::ShowOverrideLose({}, true);
    return {};
}

void PropertyBase::Delete(std::string_view /*name*/)
{
    Debuger::ShowOverrideLose({}, true);
}

NullableText PropertyBase::GetString(std::string_view name, NullableText defaultValue) const
{
    return MathUtil::parseString(ReadNamed(name), false, std::move(defaultValue));
}

std::int32_t PropertyBase::GetInt(std::string_view name, std::int32_t defaultValue) const
{
    return MathUtil::parseInt(ReadNamed(name), false, defaultValue);
}

AnyValue PropertyBase::GetValueOfKind(std::string_view name, const AnyValue& defaultValue, AnyValue::Kind kind) const
{
    AnyValue value = ReadNamed(name);
    if (value.IsNone()) return defaultValue;
    if (value.GetKind() == kind) return value;
    Debuger::LogErrorFormat("Can't cast:{0} to {1}", value.TypeName(), KindName(kind));
    return defaultValue;
}

double PropertyBase::GetDouble(std::string_view name, double defaultValue) const
{
    return MathUtil::parseDouble(ReadNamed(name), false, defaultValue);
}

AnyValue PropertyBase::GetValue(std::string_view name) const
{
    return ReadNamed(name);
}

void PropertyBase::SetValue(std::string_view name, const DataRef& value, NullableText, bool)
{
    WriteNamed(name, AnyValue(value));
}
void PropertyBase::SetValue(std::string_view name, const AnyValue& value, NullableText, bool)
{
    WriteNamed(name, value);
}
void PropertyBase::SetValue(std::string_view name, float value, NullableText, bool)
{
    WriteNamed(name, AnyValue(value));
}
void PropertyBase::SetValue(std::string_view name, double value, NullableText, bool)
{
    WriteNamed(name, AnyValue(value));
}
void PropertyBase::SetValue(std::string_view name, std::int64_t value, NullableText, bool)
{
    WriteNamed(name, AnyValue(value));
}
void PropertyBase::SetValue(std::string_view name, std::int32_t value, NullableText, bool)
{
    WriteNamed(name, AnyValue(value));
}
void PropertyBase::SetValue(std::string_view name, NullableText value, NullableText, bool)
{
    WriteNamed(name, AnyValue(value));
}
void PropertyBase::SetValue(std::string_view name, bool value, NullableText, bool)
{
    WriteNamed(name, AnyValue(value));
}
