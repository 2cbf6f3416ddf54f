// The text accessors of the named-property family (see RecordMembers.h).
#include <utility>

#include "record/DataBase.h"

// The text is taken by value and moved on, so a caller's temporary is not copied here. Setting
// std::nullopt still calls SetString; it does not skip the write.
#define RECORD_MEMBER_String(ident, key)           \
    NullableText DataBase::get_##ident() const     \
    {                                              \
        return GetString(key, std::nullopt);       \
    }                                              \
    void DataBase::set_##ident(NullableText value) \
    {                                              \
        SetString(key, std::move(value));          \
    }
#include "record/members/RecordMembersExpand.inc"
