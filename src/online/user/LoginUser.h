#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Callback.h"
#include "record/DataRef.h"

// The player's user record as the "login" reply brings it, the fields copied from it (the profile,
// the name in the head bars, the wallet, the login flag) and the merges of the server's later
// updates. Only the members of UserRecordMembers.def set a field, each only from a value of its
// kind, so no reply can overwrite the login's own state. Main thread only.
class LoginUser {
public:
    using UpdateCall = Callback<void()>;
    enum class MemberKind { Record, Text, Long, Bool };
    struct Member {
        std::string_view name;
        MemberKind kind;
    };

    // The members merged one level deep instead of replaced.
    static constexpr std::array<std::string_view, 16> partPropertys = {
        "ftask", "equip", "hero", "records", "honour_hero", "homeland",   "homeland_building_plan", "gwent", "god",
        "home",  "beast", "shop", "task",    "puppet",      "puppet_arm", "free_activity"};
    static const std::vector<Member>& Members();

    // --- the fields ---
    DataRef minigame_records;
    DataRef records;
    std::string uname;
    std::int64_t merit = 0, coin = 0, food = 0, wood = 0, iron = 0, gold = 0, voucher = 0;
    std::int64_t coin2 = 0, food2 = 0, wood2 = 0, iron2 = 0, gold2 = 0, voucher2 = 0;
    bool isLogin = false;

    // The user record; none until the first "login" reply.
    DataRef data;

    // Sets the field key from value. Nothing for a null value; false (logged) for a name outside
    // the table or a value not of the field's kind, which leaves the field as it was.
    bool SetUserData(std::string_view key, const DataRef& value);
    static bool IsMember(std::string_view key);

    // Fills from the "login" reply, then enterGame, the refresh calls and onUpdateAttr. False (and
    // nothing changes) once a reply has set isLogin.
    bool initUserData(const DataRef& re, const std::function<void()>& enterGame);
    // Merges the member "user" of re into the record and the fields, then the refresh calls.
    void updateData(const DataRef& re);

    // A call is held once; removing one not held does nothing. Calls added or removed while the
    // refresh runs take effect from the next one.
    void AddUpdateAttrCall(const UpdateCall& call);
    void RemoveUpdateAttrCall(const UpdateCall& call);
    std::size_t UpdateAttrCallCount() const { return updateAttrCallList.size(); }

    // The wallet: for the six materials with a second amount, type 1 the base, type 0 the sum,
    // any other type the second; "coin2" ... the second whatever type; "merit"; any other key 0.
    std::int64_t GetMaterial(std::string_view key, std::int32_t type) const;

    // Emitted as the event "update_attr" after each fill and merge.
    std::function<void()> onUpdateAttr;

private:
    void RunUpdateCalls();

    std::vector<UpdateCall> updateAttrCallList;
};
