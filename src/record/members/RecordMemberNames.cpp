/*
 * Turns the member table into a constant array of kinds and keys, and joins those keys with a
 * handwritten list into one hashed set of declared names. hasOwnProperty asks that set first and
 * looks into the record's own extra info only when the name is not there.
 */
#include "record/members/RecordMemberNames.h"

#include <array>
#include <unordered_set>

#include "record/DataBase.h"

namespace {

using Kind = RecordMemberNames::Kind;

// Each table row becomes one entry; the identifier is dropped, since only the key is looked up.
// The macro must be defined before the include that expands it, and a new row in the table reaches
// both Family and IsDeclared without an edit here.
constexpr RecordMemberNames::Entry kFamily[] = {
#define RECORD_MEMBER(kind, ident, key) {Kind::kind, key},
#include "record/members/RecordMembers.def"
#undef RECORD_MEMBER
};

// The public fields and properties of Caller, PropertyBase and DataBase themselves.
constexpr std::string_view kOwnNames[] = {
    // Caller's fields
    "_GID",
    "_obj_id",
    "__InPool",
    "debugSign",
    "sort_key_on_this",
    "__className",
    "extraInfo",
    "updateInterval",
    "msTime",
    // Caller's properties
    "IsDataBase",
    "FullPath",
    "scale",
    "skewY",
    "zOrder",
    "bottom",
    "delay",
    "top",
    "leftCd",
    "endValue",
    "accuracy",
    "centerX",
    "centerY",
    "speed",
    "fontSize",
    "angle",
    "missProgress",
    "bombProgress",
    "alpha",
    "x",
    "y",
    "z",
    "w",
    "destroyed",
    "cleared",
    "isCleared",
    "rotation",
    "scaleX",
    "scaleY",
    "pivotX",
    "pivotY",
    "anchorX",
    "anchorY",
    "cameraOffsetX",
    "cameraOffsetY",
    "temp",
    "blinkRatio",
    "width",
    "tempValue",
    "right",
    "height",
    // PropertyBase's and DataBase's
    "DataTypeName",
    "enableSort",
    "enableComment",
    "LineNumber",
    "LinePosition",
    "HasLineInfo",
    "Type",
    "SubType",
    "HasValues",
    "First",
    "Last",
    "ArrValue",
    "MiscType",
    "sortDic",
    "PrintString",
    "Keys",
    "Count",
    "Value",
    "length",
    "Length",
    "IntValue",
    "FloatValue",
    "DoubleValue",
    "StringValue",
    "BoolValue",
    "LongValue",
    "Parent",
    "Root",
    "Next",
    "Previous",
    "Path",
};

const std::unordered_set<std::string_view>& DeclaredNames()
{
    static const std::unordered_set<std::string_view> names = [] {
        std::unordered_set<std::string_view> set;
        // The sum is an upper bound, as a name found in both lists is stored once.
        set.reserve(std::size(kFamily) + std::size(kOwnNames));
        for (const auto& entry : kFamily) set.insert(entry.key);
        for (std::string_view name : kOwnNames) set.insert(name);
        return set;
    }();
    // The set is built on the first call and kept for the run. Its views point at constant text
    // with static storage, so they stay valid.
    return names;
}

}  // namespace

std::span<const RecordMemberNames::Entry> RecordMemberNames::Family()
{
    return kFamily;
}

bool RecordMemberNames::IsDeclared(std::string_view name)
{
    return DeclaredNames().contains(name);
}

bool DataBase::hasOwnProperty(std::string_view property) const
{
    // A declared name gives true whether or not this record holds a value for it: "rotation"
    // passes for every record.
    if (RecordMemberNames::IsDeclared(property)) return true;
    const ExtraInfo* extra = extraInfoIfAny();
    // The extra info may not exist, so the pointer is tested before the search.
    return extra != nullptr && extra->find(property) != extra->end();
}
