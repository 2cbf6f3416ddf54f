// The double accessors of the named-property family (see RecordMembers.h).
#include <utility>

#include "record/DataBase.h"

// Keep line comments out of the body: the backslashes join these lines into one, so such a comment
// would swallow the rest of the definition.
#define RECORD_MEMBER_Double(ident, key)     \
    double DataBase::get_##ident() const     \
    {                                        \
        return GetDouble(key, 0.0);          \
    }                                        \
    void DataBase::set_##ident(double value) \
    {                                        \
        SetDouble(key, value);               \
    }
#include "record/members/RecordMembersExpand.inc"
