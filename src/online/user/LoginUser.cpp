/*
 * Keeps the user record in two forms: the whole object in data, and typed fields copied from it
 * for quick reading. One table of members, UserRecordMembers.def, is expanded both into the list
 * of names and kinds and into the lookup of each field's address, so the two cannot drift apart.
 * initUserData has to supply data before updateData can merge anything into it. Both end by
 * running the refresh calls and then onUpdateAttr, so listeners see fields that are already up to
 * date.
 */
#include "online/user/LoginUser.h"

#include "base/Format.h"
#include "online/core/OnlineLog.h"
#include "record/AnyValue.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/RecordKinds.h"

namespace {

// Each member's field, by the one table.
struct FieldRef {
    // At most one of the four pointers is set, the one for the member's kind; with an unknown name
    // all four are null.
    DataRef* record = nullptr;
    std::string* text = nullptr;
    std::int64_t* number = nullptr;
    bool* flag = nullptr;
};

// The table becomes a chain of comparisons, with the kind choosing the macro that fills the
// matching pointer. An entry USER_MEMBER(coin, Long) would compare name with "coin" and return a
// FieldRef whose number points at user.coin. A new kind needs a macro here as well as a case in
// KindName and in SetUserData.
FieldRef Field(LoginUser& user, std::string_view name)
{
#define USER_MEMBER_Record(field)              \
    FieldRef                                   \
    {                                          \
        &user.field, nullptr, nullptr, nullptr \
    }
#define USER_MEMBER_Text(field)                \
    FieldRef                                   \
    {                                          \
        nullptr, &user.field, nullptr, nullptr \
    }
#define USER_MEMBER_Long(field)                \
    FieldRef                                   \
    {                                          \
        nullptr, nullptr, &user.field, nullptr \
    }
#define USER_MEMBER_Bool(field)                \
    FieldRef                                   \
    {                                          \
        nullptr, nullptr, nullptr, &user.field \
    }
#define USER_MEMBER(field, kind) \
    if (name == #field) return USER_MEMBER_##kind(field);
#include "online/user/UserRecordMembers.def"
#undef USER_MEMBER
#undef USER_MEMBER_Record
#undef USER_MEMBER_Text
#undef USER_MEMBER_Long
#undef USER_MEMBER_Bool
    return {};
}

bool IsObject(const DataRef& value)
{
    return value && value->Type() == DTokenType::Object;
}

std::string KindName(LoginUser::MemberKind kind)
{
    switch (kind) {
        case LoginUser::MemberKind::Record:
            return "an object";
        case LoginUser::MemberKind::Text:
            return "a text";
        case LoginUser::MemberKind::Long:
            return "a whole number";
        case LoginUser::MemberKind::Bool:
            return "true or false";
    }
    return "?";
}

}  // namespace

const std::vector<LoginUser::Member>& LoginUser::Members()
{
    // The names are string literals made by the preprocessor, so the string views in this list
    // stay valid for the whole run.
    static const std::vector<Member> members = {
#define USER_MEMBER(field, kind) {#field, MemberKind::kind},
#include "online/user/UserRecordMembers.def"
#undef USER_MEMBER
    };
    return members;
}

bool LoginUser::IsMember(std::string_view key)
{
    for (const Member& member : Members())
        if (member.name == key) return true;
    return false;
}

bool LoginUser::SetUserData(std::string_view key, const DataRef& value)
{
    // Null counts as handled, not as a mismatch: the field keeps its value and nothing is logged.
    if (IsNull(value)) return true;
    const Member* member = nullptr;
    for (const Member& candidate : Members())
        if (candidate.name == key) member = &candidate;
    if (member == nullptr) return false;
    // The pointer for member->kind is certain to be set, because kind and field come from the same
    // table entry. That is why the cases below dereference it unchecked.
    const FieldRef field = Field(*this, key);
    const AnyValue plain = value->Value();
    bool fits = false;
    switch (member->kind) {
        case MemberKind::Record:
            // The assignment inside the condition is intended: it records whether the kind
            // matched, and the field is written only if it did.
            if ((fits = IsObject(value))) *field.record = value;
            break;
        case MemberKind::Text:
            if ((fits = value->Type() == DTokenType::String)) *field.text = plain.AsString();
            break;
        case MemberKind::Long:
            if ((fits = value->Type() == DTokenType::Integer)) {
                // A whole number may be held in 16, 32 or 64 bits, and each is widened to 64. Any
                // other holding is refused rather than converted, so a number cannot arrive cut
                // short.
                switch (plain.GetKind()) {
                    case AnyValue::Kind::Int16:
                        *field.number = plain.AsInt16();
                        break;
                    case AnyValue::Kind::Int32:
                        *field.number = plain.AsInt32();
                        break;
                    case AnyValue::Kind::Int64:
                        *field.number = plain.AsInt64();
                        break;
                    default:
                        fits = false;
                        break;
                }
            }
            break;
        case MemberKind::Bool:
            if ((fits = value->Type() == DTokenType::Boolean)) *field.flag = plain.AsBool();
            break;
    }
    if (!fits)
        OnlineLog::Warning(
            Format("user record: \"{0}\" is not {1}; the field keeps its value", key, KindName(member->kind)));
    return fits;
}

bool LoginUser::initUserData(const DataRef& re, const std::function<void()>& enterGame)
{
    if (isLogin || !IsObject(re)) return false;
    data = re;
    const auto object = re.As<LogicData>();
    // Keys outside the table set no field but can still be read from data.
    for (const std::string& key : *object->Keys())
        if (IsMember(key)) SetUserData(key, object->Item(key));
    // Runs after the fields are filled, so enterGame can read them, and before the windows are
    // refreshed.
    if (enterGame) enterGame();
    RunUpdateCalls();
    OnlineLog::Debug(LogLevel::Info, "---------------------------");
    if (minigame_records) OnlineLog::Debug(LogLevel::Info, minigame_records->ToString(Formatting::None));
    if (onUpdateAttr) onUpdateAttr();
    return true;
}

void LoginUser::updateData(const DataRef& re)
{
    if (!re || !data) return;
    // A reply without "user" leaves this empty object in place: nothing is merged, yet the refresh
    // calls still run. A "user" that is not an object returns below without any refresh.
    DataRef user = LogicData::CreateEmpty();
    if (IsObject(re) && re.As<LogicData>()->ContainsKey("user")) user = re.As<LogicData>()->Item("user");
    if (!IsObject(user) || !IsObject(data)) return;
    const auto record = data.As<LogicData>();
    const auto update = user.As<LogicData>();
    for (const std::string& key : *update->Keys()) {
        const DataRef value = update->Item(key);
        bool part = false;
        for (const std::string_view name : partPropertys) part = part || name == key;
        if (part) {
            // A value that is not an object is skipped, so a null cannot wipe out a whole part.
            // Merging hero {"b":3} into hero {"a":1,"b":2} gives {"a":1,"b":3}: entries the update
            // does not name survive.
            if (!IsObject(value)) continue;
            DataRef target = record->Item(key);
            // A part the record does not hold as an object yet starts empty and is put into the
            // record before its entries are written.
            if (!IsObject(target)) {
                target = LogicData::CreateEmpty();
                record->SetDataBase(key, target);
            }
            const auto items = value.As<LogicData>();
            for (const std::string& sub : *items->Keys()) {
                target->SetDataBase(sub, items->Item(sub));
                // The records field may be a different object from the record's own entry; it then
                // gets the same entries, so both stay in step. When they are the same object the
                // second write is left out.
                if (key == "records" && IsObject(records) && !Same(records, target))
                    records->SetDataBase(sub, items->Item(sub));
            }
            continue;
        }
        // The other members are replaced whole. A null does replace the record's entry, but
        // SetUserData ignores it, so the typed field keeps its last value and the two can differ.
        record->SetDataBase(key, value);
        if (IsMember(key)) SetUserData(key, value);
    }
    RunUpdateCalls();
    if (onUpdateAttr) onUpdateAttr();
}

void LoginUser::AddUpdateAttrCall(const UpdateCall& call)
{
    if (!call) return;
    for (const UpdateCall& held : updateAttrCallList)
        if (held == call) return;
    updateAttrCallList.push_back(call);
}

void LoginUser::RemoveUpdateAttrCall(const UpdateCall& call)
{
    std::erase(updateAttrCallList, call);
}

void LoginUser::RunUpdateCalls()
{
    // A window may add or remove itself while being refreshed.
    const std::vector<UpdateCall> calls = updateAttrCallList;
    // The loop walks the copy, so changes to the list cannot disturb it. Each call is looked up
    // again just before it runs: one that an earlier call removed is skipped in this same run,
    // while one that was added waits for the next.
    for (const UpdateCall& call : calls) {
        bool stillHeld = false;
        for (const UpdateCall& held : updateAttrCallList) stillHeld = stillHeld || held == call;
        if (stillHeld) call();
    }
}

std::int64_t LoginUser::GetMaterial(std::string_view key, std::int32_t type) const
{
    struct Pair {
        std::string_view name;
        std::string_view second;
        const std::int64_t* base;
        const std::int64_t* extra;
    };
    const Pair pairs[] = {{"coin", "coin2", &coin, &coin2}, {"food", "food2", &food, &food2},
                          {"wood", "wood2", &wood, &wood2}, {"iron", "iron2", &iron, &iron2},
                          {"gold", "gold2", &gold, &gold2}, {"voucher", "voucher2", &voucher, &voucher2}};
    for (const Pair& pair : pairs) {
        // With coin 100 and coin2 30, the key "coin" gives 100 for type 1, 130 for type 0 and 30
        // for type 2. The key "coin2" gives 30 for each of them.
        if (key == pair.name) return type == 1 ? *pair.base : type == 0 ? *pair.base + *pair.extra : *pair.extra;
        if (key == pair.second) return *pair.extra;
    }
    return key == "merit" ? merit : 0;
}
