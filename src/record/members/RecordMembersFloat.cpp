// The float accessors of the named-property family (see RecordMembers.h).
#include <utility>

#include "record/DataBase.h"

// The value stays a float from the accessor to the by-name call, and the 0.0f default has the same
// type, so nothing passes through double here.
#define RECORD_MEMBER_Float(ident, key)     \
    float DataBase::get_##ident() const     \
    {                                       \
        return GetFloat(key, 0.0f);         \
    }                                       \
    void DataBase::set_##ident(float value) \
    {                                       \
        SetFloat(key, value);               \
    }
#include "record/members/RecordMembersExpand.inc"
