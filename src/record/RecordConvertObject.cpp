/*
 * Moves data between records and native objects through the member tables that PropertyBase
 * publishes: FillObject writes an object record into a target, and FromObject builds an object
 * record from a source. Both walk the published members, so a record entry whose name is not
 * published is ignored. The remaining functions serve name and enum conversion: EnumSource and
 * IsNullEnumSource sort out the source record, and ThrowNoEnumMember reports a text that matches
 * no member. Unusable input ends in a RecordException of kind Argument.
 */
#include "record/RecordConvert.h"

#include <exception>

#include "base/Format.h"
#include "engine/core/object/TypeName.h"
#include "record/DValue.h"
#include "record/LogicData.h"
#include "record/RecordException.h"

namespace {

// What the named write receives for a member token: containers as records, values unboxed.
AnyValue MemberValue(const DataRef& child)
{
    // A JSON null becomes an empty AnyValue, so a member that is present but null is still written
    // to the target.
    if (IsNull(child)) return {};
    const DTokenType kind = child->Type();
    if (kind == DTokenType::Object || kind == DTokenType::Array) return AnyValue(child);
    return child->Value();
}

}  // namespace

void RecordConvert::FillObject(const DataRef& record, PropertyBase& target)
{
    // A null record is no error: the target keeps all its values.
    if (IsNull(record)) return;
    // Both the reported type and the actual class must fit; a mismatch in either leaves object
    // null and ends in the exception below.
    const auto* object = record->Type() == DTokenType::Object ? dynamic_cast<const LogicData*>(record.get()) : nullptr;
    if (object == nullptr) {
        throw RecordException(RecordException::Kind::Argument,
                              Format("Can not convert {0} to {1}.", GetType(record), target.ClassName()));
    }
    for (const PropertyBase::NamedMember& member : target.PublishedMembers()) {
        // Here set only marks the member as writable; the write itself goes by name through
        // SetValue.
        if (!member.set) continue;
        DataRef child;
        // A member absent from the record keeps the value the target already had, unlike one that
        // is present as null.
        if (!object->TryGetValue(member.name, child)) continue;
        target.SetValue(member.name, MemberValue(child));
    }
}

DataRef RecordConvert::FromObject(const PropertyBase* o)
{
    if (o == nullptr) throw RecordException(RecordException::Kind::Argument, "Value cannot be null. (Parameter 'o')");
    const auto result = LogicData::CreateEmpty();
    for (const PropertyBase::NamedMember& member : o->PublishedMembers()) {
        if (!member.get) continue;
        const AnyValue value = member.get(*o);
        // An empty value is stored as an explicit null record, so the member name still appears in
        // the result.
        if (value.IsRecord())
            result->SetValue(member.name, value.AsRecord());
        else if (value.IsNone())
            result->SetValue(member.name, DataRef(DValue::CreateNull()));
        else
            result->SetValue(member.name, value);
    }
    return result;
}

std::string RecordConvert::ShortTypeName(const std::type_info& type)
{
    std::string name = engine::TypeName(type);
    // The last scope mark counts, and + 2 skips its two colons: "a::b::C" gives "C", and a name
    // without "::" is returned whole.
    const std::size_t scopeAt = name.rfind("::");
    if (scopeAt != std::string::npos) name.erase(0, scopeAt + 2);
    return name;
}

DataRef RecordConvert::EnumSource(const DataRef& record, std::string_view enumName)
{
    // The type test looks at what EnsureValue returns, while the message names the type of the
    // record passed in.
    DataRef value = EnsureValue(record);
    if (!value || (value->Type() != DTokenType::String && value->Type() != DTokenType::Integer)) {
        throw RecordException(RecordException::Kind::Argument,
                              Format("Can not convert {0} to {1}.", GetType(record), enumName));
    }
    return value;
}

bool RecordConvert::IsNullEnumSource(const DataRef& record)
{
    if (!record) return true;
    const DataRef value = EnsureValue(record);
    // A record for which EnsureValue gives nothing is not null in this sense: the answer is false,
    // unlike for an absent record.
    return value && (value->Type() == DTokenType::Null || value->Type() == DTokenType::Undefined);
}

void RecordConvert::ThrowNoEnumMember(const std::string& text, const std::string& enumName, const std::string& members)
{
    // std::throw_with_nested attaches the exception being handled at that moment, so the detailed
    // one is thrown and caught first. The caller catches "Could not convert" and can reach the
    // member list with std::rethrow_if_nested.
    try {
        throw RecordException(RecordException::Kind::Argument,
                              Format("'{0}' names no member of {1} ({2}).", text, enumName, members));
    } catch (const RecordException&) {
        std::throw_with_nested(RecordException(RecordException::Kind::Argument,
                                               Format("Could not convert '{0}' to {1}.", text, enumName)));
    }
}
