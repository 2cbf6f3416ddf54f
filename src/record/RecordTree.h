#pragma once

#include <cstdint>
#include <string_view>

#include "record/DataRef.h"
#include "record/JsonSettings.h"

class DContainer;

// The walks over a whole record tree: copying, deep equality and the search behind the refusal
// of a store that would make a record contain itself. Each is one loop over an explicit stack,
// so a tree built by code is handled at any depth (the reader stops at 64 levels, code does not).
// They see everything a container holds, the fast way included (DContainer::HeldAt).
class RecordTree {
public:
    RecordTree() = delete;

    // An object, array, constructor or member record.
    static bool IsContainer(const DataBase& record);

    // A deep copy: every container copied with its header (EmptyCopy), every value by its own
    // CloneToken, all held the standard way with parent links. A record met again inside itself
    // is logged ("Record contains itself at depth {0}; copied as null") and copied as the JSON
    // null (a member as a member holding null). A record held twice is copied twice.
    static DataRef Clone(const DContainer& source, const JsonCloneSettings* settings);

    // Deep equality: the same kinds, names and counts all the way down, object members matched
    // by name in any order, values by their own DeepEquals; two absent records are equal. The
    // same object record or array on both sides is equal without a look inside, and a pair of
    // containers met again inside itself (records that contain themselves) is not compared again.
    static bool Equal(const DataBase* a, const DataBase* b);

    // Whether target is record itself or anything record holds, however deep.
    static bool Reaches(const DataBase& record, const DataBase* target);

    // The refusal of a fast-way store that would make container hold itself (value is container
    // or holds it): logs "Record would contain itself; member {name} not stored" (or "element
    // {index}") and answers true; false, and nothing logged, for a store that may go ahead.
    static bool RefusesMember(const DataBase& container, const DataRef& value, std::string_view name);
    static bool RefusesElement(const DataBase& container, const DataRef& value, std::int32_t index);
};
