/*
 * Feeds JSON replies to a LoginUser and checks what becomes of them in its typed fields, in the
 * raw record it keeps and in the callbacks it runs. Text goes through ConfigServer::Parse into
 * initUserData for the login and into updateData for later changes. An update sent before the
 * first login reply leaves the fields as they were, so the tests log in through the fixture first.
 * Counters in the fixture and in local lambdas show how often each kind of callback ran.
 */
#include "online/user/LoginUser.h"

#include <gtest/gtest.h>

#include "online/cfg/ConfigServer.h"
#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "support/LogCapture.h"

namespace {

// Parse gives a null record for malformed text, so a typing slip in a literal shows up as a failed
// login or update, not as a parse error of its own.
DataRef Json(std::string_view text)
{
    return zr::cfg::ConfigServer::Parse(text);
}

// A missing record reads as "none", so a comparison with it fails cleanly instead of going through
// a null pointer.
std::string Text(const DataRef& record)
{
    return record ? record->ToString(Formatting::None) : "none";
}

class UserRecordTest : public ::testing::Test {
protected:
    void Login(std::string_view reply)
    {
        // ASSERT_TRUE leaves only Login when it fails; the calling test carries on with a user
        // that never logged in.
        ASSERT_TRUE(user.initUserData(Json(reply), [this] { ++entered; }));
    }

public:
    // Public because TEST_F derives a class from this one, and a derived class may not form
    // &UserRecordTest::Refresh for a protected member.
    void Refresh() { ++refreshes; }

protected:
    // Declared ahead of user, so it is built first and destroyed last.
    LogCapture log;
    LoginUser user;
    int entered = 0;
    int refreshes = 0;
};

TEST_F(UserRecordTest, LoginReplyFillsOnlyTheTableMembersFromValuesOfTheirKind)
{
    int updates = 0;
    user.onUpdateAttr = [&] { ++updates; };
    user.AddUpdateAttrCall({this, &UserRecordTest::Refresh});
    // "data" and "onUpdateAttr" are also names of LoginUser members that are no part of the
    // reply's fields; a reply must not write over them. The last three members carry values of the
    // wrong kind for a whole-number field.
    Login(R"({"uname":"Red Fox","coin":120,"voucher2":9007199254740993,"minigame_records":{"yurb":{}},)"
          R"("records":{"a":1},"isLogin":true,"data":5,"onUpdateAttr":1,"merit":"12","food":1.5,"gold":null})");
    EXPECT_EQ(user.uname, "Red Fox");
    EXPECT_EQ(user.coin, 120);
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a detour through
    // double would give ...992.
    EXPECT_EQ(user.voucher2, 9007199254740993) << "64-bit amounts are kept whole";
    EXPECT_EQ(Text(user.minigame_records), R"({"yurb":{}})");
    EXPECT_TRUE(user.isLogin);
    EXPECT_EQ(user.merit, 0) << "a text is not a whole number";
    EXPECT_EQ(user.food, 0);
    EXPECT_EQ(user.gold, 0);
    EXPECT_TRUE(log.Contains(R"("merit" is not a whole number)")) << log.Dump();
    EXPECT_TRUE(user.data && user.data->ContainsKey("data")) << "other members stay in the record only";
    EXPECT_EQ(entered, 1);
    // The login itself counts as a change: both the held call and onUpdateAttr run once, without
    // any updateData.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(updates, 1);

    EXPECT_FALSE(user.initUserData(Json(R"({"coin":1})"), [this] { ++entered; }))
        << "once a reply set isLogin, a later one is ignored";
    EXPECT_EQ(user.coin, 120);
    EXPECT_EQ(entered, 1);
}

TEST_F(UserRecordTest, UpdatesMergeIntoTheRecordAndTheFields)
{
    user.updateData(Json(R"({"user":{"coin":5}})"));
    EXPECT_EQ(user.coin, 0) << "nothing before the first login reply";
    Login(R"({"coin":100,"records":{"keep":1},"minigame_records":{"yurb":{"property":{"k":"v"}}}})");
    // The same object and method are added twice on purpose; the pair is held once, which is why
    // the cases expect 1 and not 2.
    user.AddUpdateAttrCall({this, &UserRecordTest::Refresh});
    user.AddUpdateAttrCall({this, &UserRecordTest::Refresh});
    int updates = 0;
    user.onUpdateAttr = [&] { ++updates; };

    struct Case {
        const char* name;
        const char* update;
        // Expected runs of the held call and of onUpdateAttr alike.
        int refreshes;
    };
    // The cases run in order on one user, so each starts from the record the one before it left.
    // Even an update without a "user" member triggers a refresh; a "user" that is an array
    // triggers none.
    const Case cases[] = {
        {"coin", R"({"user":{"coin":500}})", 1},
        {"part member merged", R"({"user":{"records":{"a":1}}})", 1},
        {"new part member", R"({"user":{"task":{"t1":2}}})", 1},
        {"profile replaced whole", R"({"user":{"minigame_records":{"yurb":{"level":{}}}}})", 1},
        {"null coin", R"({"user":{"coin":null}})", 1},
        {"no user member", R"({"other":1})", 1},
        {"user not an object", R"({"user":[1]})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refreshes = updates = 0;
        user.updateData(Json(c.update));
        EXPECT_EQ(refreshes, c.refreshes) << "a call held once runs once";
        EXPECT_EQ(updates, c.refreshes);
    }
    // Field and record part ways here: the field stays at the 500 of the first case while the
    // record takes the later null.
    EXPECT_EQ(user.coin, 500) << "a null keeps the amount";
    EXPECT_TRUE(IsNull(user.data->Item("coin"))) << "the record holds the update as sent";
    // An object member is merged key by key: {"keep":1} from the login and {"a":1} from the update
    // are both there.
    EXPECT_EQ(Text(user.data->GetLogicData("records")), R"({"keep":1,"a":1})");
    EXPECT_EQ(Text(user.records), R"({"keep":1,"a":1})");
    EXPECT_EQ(Text(user.data->GetLogicData("task")), R"({"t1":2})");
    // This member is the exception to merging: "property" from the login is gone once the update
    // brings "level".
    EXPECT_EQ(Text(user.minigame_records), R"({"yurb":{"level":{}}})");
}

TEST_F(UserRecordTest, ARefreshCallCanBeRemovedEvenWhileTheRefreshRuns)
{
    Login(R"({"coin":1})");
    // Takes itself off the list from inside its own call, so the list changes while updateData is
    // going through it.
    struct Window {
        LoginUser* user = nullptr;
        int runs = 0;
        void Refresh()
        {
            ++runs;
            user->RemoveUpdateAttrCall({this, &Window::Refresh});
        }
    };
    Window first{&user};
    // Same method as first but another object, so the two count as separate calls and each removal
    // must hit its own.
    Window second{&user};
    user.AddUpdateAttrCall({&first, &Window::Refresh});
    user.AddUpdateAttrCall({&second, &Window::Refresh});
    user.updateData(Json(R"({"user":{"coin":2}})"));
    // By now both have removed themselves, so this update must leave the run counts at 1.
    user.updateData(Json(R"({"user":{"coin":3}})"));
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(user.UpdateAttrCallCount(), 0u);
    // Removing a call that is no longer held must be accepted quietly.
    user.RemoveUpdateAttrCall({&first, &Window::Refresh});
}

TEST_F(UserRecordTest, MaterialAmountsByKeyAndType)
{
    Login(R"({"voucher":30,"voucher2":20,"coin":7,"coin2":3,"merit":11})");
    struct Case {
        const char* key;
        std::int32_t type;
        std::int64_t amount;
    };
    // Type 0 adds a key and its second form, so voucher gives 30 + 20 = 50; type 1 takes the first
    // alone and type 2 the second. A key without a second form, such as merit, gives its amount
    // for type 2 as well. Unknown keys give 0, and case matters, so "Coin" is unknown.
    const Case cases[] = {
        {"voucher", 0, 50}, {"voucher", 1, 30}, {"voucher", 2, 20}, {"voucher2", 0, 20}, {"voucher2", 1, 20},
        {"coin", 0, 10},    {"merit", 0, 11},   {"merit", 2, 11},   {"merit2", 0, 0},    {"Coin", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.type));
        EXPECT_EQ(user.GetMaterial(c.key, c.type), c.amount);
    }
}

}  // namespace
