/*
 * Reads, writes and lists members by run-time name: GetMetaObject hands out a proxy, one without
 * members by default and, for LogicData, one that forwards to the record it holds.
 */
#include "record/DDynamicProxy.h"

#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/LogicData.h"

bool DDynamicProxy::TryGetMember(std::string_view, AnyValue&) const
{
    return false;
}
bool DDynamicProxy::TrySetMember(std::string_view, const AnyValue&)
{
    return false;
}
std::vector<std::string> DDynamicProxy::GetDynamicMemberNames() const
{
    return {};
}

bool DObjectDynamicProxy::TryGetMember(std::string_view name, AnyValue& result) const
{
    const DataRef member = mRecord->Item(name);
    // result is overwritten on a miss too, so a value the caller left in it does not survive.
    result = member ? AnyValue(member) : AnyValue();
    return true;
}

bool DObjectDynamicProxy::TrySetMember(std::string_view name, const AnyValue& value)
{
    // A value that already is a record is stored as it stands; wrapping is for plain ones.
    const DataRef token = value.IsRecord() ? value.AsRecord() : DataRef(DValue::FromValue(value));
    mRecord->SetEx(name, token);
    return true;
}

std::vector<std::string> DObjectDynamicProxy::GetDynamicMemberNames() const
{
    std::vector<std::string> names;
    for (const auto& member : mRecord->Properties()) names.emplace_back(member->Name());
    return names;
}

std::shared_ptr<DDynamicProxy> DataBase::GetMetaObject() const
{
    return std::make_shared<DDynamicProxy>();
}

std::shared_ptr<DDynamicProxy> LogicData::GetMetaObject() const
{
    return std::make_shared<DObjectDynamicProxy>(Self().As<LogicData>());
}
