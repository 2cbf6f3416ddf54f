#include "record/RecordConvert.h"

#include "base/Format.h"
#include "record/DValue.h"
#include "record/LogicData.h"
#include "record/RecordException.h"

namespace {

// What the named write receives for a member token: containers as records, values unboxed.
AnyValue MemberValue(const DataRef& child)
{
    if (IsNull(child)) return {};
    const DTokenType kind = child->Type();
    if (kind == DTokenType::Object || kind == DTokenType::Array) return AnyValue(child);
    return child->Value();
}

}  // namespace

void RecordConvert::FillObject(const DataRef& record, PropertyBase& target)
{
    if (IsNull(record)) return;
    const auto* object = record->Type() == DTokenType::Object ? dynamic_cast<const LogicData*>(record.get()) : nullptr;
    if (object == nullptr) {
        throw RecordException(RecordException::Kind::Argument,
                              Format("Can not convert {0} to {1}.", GetType(record), target.ClassName()));
    }
    for (const PropertyBase::NamedMember& member : target.PublishedMembers()) {
        if (!member.set) continue;
        DataRef child;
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
        if (value.IsRecord())
            result->SetValue(member.name, value.AsRecord());
        else if (value.IsNone())
            result->SetValue(member.name, DataRef(DValue::CreateNull()));
        else
            result->SetValue(member.name, value);
    }
    return result;
}
