// The named-property accessor family: the table, the kind rules on each record class, and the name
// test of hasOwnProperty.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/IntData.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/SArray.h"
#include "record/members/RecordMemberNames.h"

namespace {

using Kind = RecordMemberNames::Kind;

// Without line breaks or indentation, whole records can be compared with one-line JSON texts.
std::string Compact(const DataRef& record)
{
    return record->ToString(Formatting::None);
}

// The counts by kind add up to the total, 1614 + 836 + 442 + 362 + 61 + 8 + 4 = 3327, so an entry
// of a further kind could not go unnoticed. Adding or removing a family member means changing both
// the count of its kind and the total.
TEST(RecordMembersTest, TableHoldsTheFamilyByKind)
{
    std::map<Kind, int> counts;
    for (const auto& entry : RecordMemberNames::Family()) ++counts[entry.kind];
    EXPECT_EQ(RecordMemberNames::Family().size(), 3327u);
    EXPECT_EQ(counts[Kind::Record], 1614);
    EXPECT_EQ(counts[Kind::Int], 836);
    EXPECT_EQ(counts[Kind::Float], 442);
    EXPECT_EQ(counts[Kind::String], 362);
    EXPECT_EQ(counts[Kind::Bool], 61);
    EXPECT_EQ(counts[Kind::Double], 8);
    EXPECT_EQ(counts[Kind::Long], 4);
}

// A missing key is an ordinary case: numbers read as zero, a text as no value, records and flags
// as false, and nothing is logged. The log is opened before the parse, so a line written while
// parsing would fail the last check as well.
TEST(RecordMembersTest, EmptyObjectGivesEachKindsDefault)
{
    RecordLog log;
    const auto record = LogicData::parse("{}");
    EXPECT_EQ(record->get_type(), 0);
    EXPECT_EQ(record->get_alpha(), 0.0f);
    EXPECT_FALSE(record->get_uid().has_value());
    EXPECT_FALSE(record->get_user());
    EXPECT_FALSE(record->get_music());
    EXPECT_EQ(record->get_time(), 0.0);
    EXPECT_EQ(record->get_gold(), 0);
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST(RecordMembersTest, SettersAddOrReplaceInPlaceWithFreshValues)
{
    const auto record = LogicData::parse(R"({"a":1,"type":"x","b":2})");
    // Attaches a comment first, so that the later check for nullptr has something to see cleared.
    record->SetValue("type", std::int32_t{1}, NullableText("note"));
    record->set_type(7);
    record->set_type(8);
    EXPECT_EQ(record->get_type(), 8);
    EXPECT_EQ(record->Property("type")->Comment(), nullptr);  // a write clears the comment
    // The value went from the text "x" through 1 and 7 to 8, yet the key kept its place between a
    // and b and was not added a second time.
    EXPECT_EQ(Compact(record), R"({"a":1,"type":8,"b":2})");
    record->set_info(DataRef());  // a missing record is stored as the JSON null
    ASSERT_TRUE(record->get_info());
    EXPECT_EQ(record->get_info()->Type(), DTokenType::Null);
    const auto user = LogicData::parse(R"({"uid":"u1"})");
    record->set_user(DataRef(user));
    EXPECT_TRUE(Same(record->get_user(), user.get()));  // the record itself, not a copy
    record->set_id_(42);
    EXPECT_EQ(record->GetInt("_id", 0), 42);  // the key keeps its underscore
}

TEST(RecordMembersTest, ObjectReadsConvertWithTheRecordsRules)
{
    struct Case {
        const char* json;
        const char* expected;  // the value read, as text
        std::vector<std::string> log;
    };
    const auto readInt = [](const std::shared_ptr<LogicData>& r) { return std::to_string(r->get_type()); };
    // The placeholder makes a missing text visible in the table. The row with "" expects it too,
    // so an empty text reads as no value.
    const auto readText = [](const std::shared_ptr<LogicData>& r) { return r->get_sessionId().value_or("<none>"); };
    const auto readFlag = [](const std::shared_ptr<LogicData>& r) {
        return std::string(r->get_music() ? "true" : "false");
    };
    // Each reader turns its result into text, which lets int, text and flag members share one
    // table and one loop.
    const struct {
        const char* name;
        std::function<std::string(const std::shared_ptr<LogicData>&)> read;
        std::vector<Case> cases;
    } groups[] = {
        {"int",
         readInt,
         {{R"({"type":null})", "0", {}},
          {R"({"type":"12"})", "12", {}},
          {R"({"type":true})", "1", {}},
          {R"({"type":1.5})", "1", {"parse:1.5 to Int failed"}},
          {R"({"type":{}})", "0", {"没重写:LogicData"}}}},
        {"text",
         readText,
         {{R"({})", "<none>", {}},
          {R"({"sessionId":null})", "<none>", {}},
          {R"({"sessionId":""})", "<none>", {}},
          {R"({"sessionId":"abc"})", "abc", {}},
          {R"({"sessionId":12})", "12", {}}}},
        {"flag", readFlag, {{R"({"music":2})", "true", {}}, {R"({"music":"yes"})", "false", {"没重写:StringData"}}}},
    };
    // A read can give a usable value and still log: 1.5 read as an int gives 1 together with a
    // failure line. An object read as an int gives 0 and the line that names its class.
    for (const auto& group : groups) {
        for (const Case& c : group.cases) {
            SCOPED_TRACE(std::string(group.name) + " " + c.json);
            // A new log for each case keeps lines from leaking into the next one. The full list is
            // compared, so an empty expected list demands silence.
            RecordLog log;
            EXPECT_EQ(group.read(LogicData::parse(c.json)), c.expected);
            EXPECT_EQ(log.Lines(), c.log);
        }
    }
    const auto held = LogicData::parse(R"({"user":null})");
    ASSERT_TRUE(held->get_user());  // the JSON null token itself, not none
    EXPECT_EQ(held->get_user()->Type(), DTokenType::Null);
}

// On an array the member name does not select anything: get_type on [5,6] gives 5, the first
// element. With no element, or a null one, the read falls back to the default of its kind, and a
// write leaves the array as it was.
TEST(RecordMembersTest, ArrayReadsElementZeroAndRefusesWrites)
{
    RecordLog log;
    const auto array = SArray::parse("[5,6]");
    EXPECT_EQ(array->get_type(), 5);
    array->set_type(9);
    EXPECT_EQ(Compact(array), "[5,6]");
    EXPECT_EQ(SArray::parse("[]")->get_type(), 0);
    EXPECT_FALSE(SArray::parse("[null]")->get_sessionId().has_value());
    // Four member calls are expected to leave four lines in total, so an additional line from
    // parsing or printing would fail here.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"failed to parse:type", "没重写:SArray", "failed to parse:type",
                                                     "failed to parse:sessionId"}));
}

// A value record does not offer its own value through the members: the record holding 3 answers 0
// for type, and the write leaves it at 3. Each of the four calls logs a line that ends with the
// class of the record.
TEST(RecordMembersTest, ValueRecordsReportTheMissingOverride)
{
    RecordLog log;
    const DataRef value = MakeRecord<IntData>(3);
    EXPECT_EQ(value->get_type(), 0);
    value->set_type(4);
    EXPECT_FALSE(value->get_url().has_value());
    EXPECT_FALSE(DValue::CreateNull()->get_high());
    EXPECT_EQ(Compact(value), "3");
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"没重写:IntData", "没重写:IntData", "没重写:IntData", "没重写:DValue"}));
}

TEST(RecordMembersTest, DisplayPropertiesReachTheMembersThroughCaller)
{
    RecordLog log;
    const auto record = LogicData::parse(R"({"alpha":0.5,"ScaleX":2})");
    // Going through the base reference checks that alpha() and get_alpha() work on the same stored
    // value, in both directions. 0.5 and 0.25 are exact in binary, so plain equality is enough.
    Caller& caller = *record;
    EXPECT_EQ(caller.alpha(), 0.5f);
    caller.alpha(0.25f);
    EXPECT_EQ(record->get_alpha(), 0.25f);
    EXPECT_EQ(record->get_scaleX(), 0.0f);  // keys are case-sensitive
    // Must come before the rotation call, which is expected to log one line.
    EXPECT_EQ(log.Count(), 0) << log.Dump();
    EXPECT_EQ(caller.rotation(), 0.0f);  // not in the family's overrides: the root's answer
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"没重写:LogicData"}));
}

// The answer depends on the kind of record. An IntData accepts the declared names, in exact case,
// plus names put into its extraInfo; a LogicData looks at the keys it holds, so sessionId is found
// on the first and not on an object with only x1.
TEST(RecordMembersTest, NameTestSeesDeclaredNamesOnPlainRecords)
{
    const DataRef value = MakeRecord<IntData>(3);
    for (const char* name :
         {"sessionId", "_id", "friend", "Official", "official", "rotation", "zOrder", "Type", "Parent"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(value->hasOwnProperty(name));
    }
    EXPECT_FALSE(value->hasOwnProperty("sessionid"));
    EXPECT_FALSE(value->hasOwnProperty("noSuchName"));
    value->extraInfo()["noSuchName"] = AnyValue(1);
    EXPECT_TRUE(value->hasOwnProperty("noSuchName"));
    const auto record = LogicData::parse(R"({"x1":1})");
    EXPECT_TRUE(record->hasOwnProperty("x1"));
    EXPECT_FALSE(record->hasOwnProperty("sessionId"));  // by content
}

// The members the online layer uses are reachable under their documented spelling.
TEST(RecordMembersTest, OnlineLayerMembersAreReachable)
{
    // Largely a compile-time check: renaming one of these accessors breaks the build here.
    const auto record = LogicData::parse("{}");
    record->set_method(NullableText("login"));
    record->set_code(0);
    record->set_msg(NullableText("ok"));
    EXPECT_EQ(record->get_method(), NullableText("login"));
    EXPECT_EQ(record->get_code(), 0);
    EXPECT_EQ(record->get_msg(), NullableText("ok"));
    // Only method, code and msg were set, so the members from here on read as unset.
    EXPECT_FALSE(record->get_hero_map());
    EXPECT_FALSE(record->get_user());
    EXPECT_FALSE(record->get_uid());
    EXPECT_FALSE(record->get_pay_voucher());
    EXPECT_FALSE(record->get_sessionId());
    EXPECT_FALSE(record->get_pf());
    (void)record->get_pay_money();
    (void)record->get_deviation();
    (void)record->get_type();
}

}  // namespace
