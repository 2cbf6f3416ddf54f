// The flag accessors of the named-property family (see RecordMembers.h).
#include <utility>

#include "record/DataBase.h"

// The identifier only forms the method names, while the key is what reaches GetBool and SetBool,
// so renaming an accessor leaves the stored name as it was.
#define RECORD_MEMBER_Bool(ident, key)     \
    bool DataBase::get_##ident() const     \
    {                                      \
        return GetBool(key, false);        \
    }                                      \
    void DataBase::set_##ident(bool value) \
    {                                      \
        SetBool(key, value);               \
    }
#include "record/members/RecordMembersExpand.inc"
