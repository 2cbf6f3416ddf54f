// The long accessors of the named-property family (see RecordMembers.h).
#include <utility>

#include "record/DataBase.h"

// No default is handed over, unlike for Int, so GetLong alone decides what a missing member reads
// as. The setter takes the full 64 bits and passes them on unchanged.
#define RECORD_MEMBER_Long(ident, key)             \
    std::int64_t DataBase::get_##ident() const     \
    {                                              \
        return GetLong(key);                       \
    }                                              \
    void DataBase::set_##ident(std::int64_t value) \
    {                                              \
        SetLong(key, value);                       \
    }
#include "record/members/RecordMembersExpand.inc"
