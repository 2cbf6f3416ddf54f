#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record/AnyValue.h"
#include "record/DataRef.h"

class LogicData;

// Member access by a name known only at run time, for tools and script bridges. Nothing in the
// game binds this way. The base proxy (any record but the object record) has no members.
class DDynamicProxy {
public:
    virtual ~DDynamicProxy() = default;

    // False when the record has no such member binding.
    virtual bool TryGetMember(std::string_view name, AnyValue& result) const;
    virtual bool TrySetMember(std::string_view name, const AnyValue& value);
    virtual std::vector<std::string> GetDynamicMemberNames() const;
};

// The object record's proxy: a read by name is the record's read by that name and always
// succeeds (a missing member reads as none); a write wraps a plain value in a primitive token and
// stores it with SetEx, and always succeeds; the names are those of Properties.
class DObjectDynamicProxy : public DDynamicProxy {
public:
    explicit DObjectDynamicProxy(std::shared_ptr<LogicData> record) : mRecord(std::move(record)) {}

    bool TryGetMember(std::string_view name, AnyValue& result) const override;
    bool TrySetMember(std::string_view name, const AnyValue& value) override;
    std::vector<std::string> GetDynamicMemberNames() const override;

private:
    std::shared_ptr<LogicData> mRecord;
};
