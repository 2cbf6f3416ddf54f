// The integer accessors of the named-property family (see RecordMembers.h).
#include <utility>

#include "record/DataBase.h"

// The parameter is 32 bits wide, so a wider argument is narrowed at the call, before SetInt sees
// it. Values that need 64 bits belong to the Long kind.
#define RECORD_MEMBER_Int(ident, key)              \
    std::int32_t DataBase::get_##ident() const     \
    {                                              \
        return GetInt(key, 0);                     \
    }                                              \
    void DataBase::set_##ident(std::int32_t value) \
    {                                              \
        SetInt(key, value);                        \
    }
#include "record/members/RecordMembersExpand.inc"
