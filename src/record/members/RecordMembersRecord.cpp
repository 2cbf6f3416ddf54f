// The record accessors of the named-property family (see RecordMembers.h).
#include <utility>

#include "record/DataBase.h"

// The setter takes the reference without copying it and passes it on even when it is null, so
// SetDataBase decides what a null record means for the member.
#define RECORD_MEMBER_Record(ident, key)             \
    DataRef DataBase::get_##ident() const            \
    {                                                \
        return GetDataBase(key);                     \
    }                                                \
    void DataBase::set_##ident(const DataRef& value) \
    {                                                \
        SetDataBase(key, value);                     \
    }
#include "record/members/RecordMembersExpand.inc"
