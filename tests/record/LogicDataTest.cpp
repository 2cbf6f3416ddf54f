#include "record/LogicData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/IntData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/SArray.h"

namespace {

std::vector<std::string> KeysOf(const DataBase& record)
{
    return *record.Keys();
}
using Names = std::vector<std::string>;

class LogicDataTest : public ::testing::Test {
protected:
    RecordLog log;
};

TEST_F(LogicDataTest, CreateStoresPairsAndAPairWithoutValueAddsNothing)
{
    const AnyValue param[] = {AnyValue(std::string("a")), AnyValue(1),
                              AnyValue(std::string("b")), AnyValue(),
                              AnyValue(std::string("c")), AnyValue(std::string("x"))};
    const auto data = LogicData::Create(param);
    EXPECT_EQ(KeysOf(*data), (Names{"a", "c"}));
    EXPECT_EQ(data->Item("a")->ClassName(), "IntData");
    EXPECT_EQ(data->GetString("c", "d"), "x");

    const AnyValue removing[] = {AnyValue(std::string("a")), AnyValue()};
    data->Init(removing);
    EXPECT_EQ(KeysOf(*data), (Names{"c"}));
    const AnyValue odd[] = {AnyValue(std::string("k")), AnyValue(1), AnyValue(std::string("j"))};
    EXPECT_THROW(data->Init(odd), RecordException);
    EXPECT_EQ(data->GetInt("k", 0), 1);
}

// Typed reads by name: a missing member or a JSON null gives the default.
struct ReadCase {
    const char* name;
    const char* json;
    std::function<std::string(const LogicData&)> read;
    std::string result;
    std::vector<std::string> lines;
};

TEST_F(LogicDataTest, TypedReadsGiveTheDefaultForAbsentMembersAndConvertTheRest)
{
    const std::vector<ReadCase> cases = {
        {"IntMissing", "{}", [](const LogicData& d) { return std::to_string(d.GetInt("n", 5)); }, "5", {}},
        {"IntNull", R"({"n":null})", [](const LogicData& d) { return std::to_string(d.GetInt("n", 5)); }, "5", {}},
        {"IntOfAnObject",
         R"({"n":{}})",
         [](const LogicData& d) { return std::to_string(d.GetInt("n", 5)); },
         "0",
         {"没重写:LogicData"}},
        {"IntOfAText", R"({"n":"12"})", [](const LogicData& d) { return std::to_string(d.GetInt("n", 5)); }, "12", {}},
        {"IntOfAFloat",
         R"({"n":2.5})",
         [](const LogicData& d) { return std::to_string(d.GetInt("n", 5)); },
         "2",
         {"parse:2.5 to Int failed"}},
        {"FloatOfAOneElementArray",
         R"({"f":[2]})",
         [](const LogicData& d) { return std::to_string(d.GetFloat("f", 1.5f)); },
         std::to_string(2.0f),
         {}},
        {"FloatOfAnObject",
         R"({"f":{}})",
         [](const LogicData& d) { return std::to_string(d.GetFloat("f", 1.5f)); },
         std::to_string(1.5f),
         {}},
        {"FloatOfALongerArray",
         R"({"f":[1,2]})",
         [](const LogicData& d) { return std::to_string(d.GetFloat("f", 1.5f)); },
         std::to_string(1.5f),
         {"Invalid data:[\n  1,\n  2\n]"}},
        {"FloatOfAWord",
         R"({"f":"abc"})",
         [](const LogicData& d) { return std::to_string(d.GetFloat("f", 1.5f)); },
         std::to_string(1.5f),
         {}},
        {"IntByIndexAppliesTheNumericRule",
         R"({"3":[7]})",
         [](const LogicData& d) { return std::to_string(d.GetInt(3, 0)); },
         "7",
         {}},
        {"IntByNameOfAnArray",
         R"({"3":[7]})",
         [](const LogicData& d) { return std::to_string(d.GetInt("3", 0)); },
         "0",
         {"没重写:SArray"}},
        {"StringEmpty", R"({"s":""})", [](const LogicData& d) { return *d.GetString("s", "d"); }, "d", {}},
        {"StringOfANumber", R"({"s":2.5})", [](const LogicData& d) { return *d.GetString("s", "d"); }, "2.5", {}},
        {"StringOfABool",
         R"({"s":true})",
         [](const LogicData& d) { return *d.GetString("s", "d"); },
         "d",
         {"没重写:BoolData"}},
        {"BoolOfAnInt",
         R"({"b":2})",
         [](const LogicData& d) { return std::to_string(d.GetBool("b", false)); },
         "1",
         {}},
        {"LongOfALong",
         R"({"l":4294967296})",
         [](const LogicData& d) { return std::to_string(d.GetLong("l")); },
         "4294967296",
         {}},
        {"DoubleOfAText",
         R"({"d":"0.5"})",
         [](const LogicData& d) { return std::to_string(d.GetDouble("d", 1.0)); },
         std::to_string(0.5),
         {}},
        {"LogicDataOfANull",
         R"({"o":null})",
         [](const LogicData& d) { return std::to_string(bool(d.GetLogicData("o"))); },
         "0",
         {}},
        {"IndexerOfANull",
         R"({"o":null})",
         [](const LogicData& d) { return std::string(TokenTypeName(d.Item("o")->Type())); },
         "Null",
         {}},
        {"ValueOfANumber", R"({"v":3})", [](const LogicData& d) { return d.GetValue("v").TypeName(); }, "Int32", {}},
        {"GenericReadGivesTheDefault",
         R"({"a":1})",
         [](const LogicData& d) { return std::to_string(d.GetValueAs("a", 4)); },
         "4",
         {"没重写:LogicData"}},
        {"EmptyName",
         R"({"a":1})",
         [](const LogicData& d) { return std::to_string(d.GetInt("", 6)); },
         "6",
         {"propertyName is null or empty"}},
    };
    for (const ReadCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto data = LogicData::parse(row.json);
        log.Clear();
        EXPECT_EQ(row.read(*data), row.result);
        EXPECT_EQ(log.Lines(), row.lines) << log.Dump();
    }
}

TEST_F(LogicDataTest, ReplacingAValueKeepsTheMemberPosition)
{
    const auto data = MakeRecord<LogicData>();
    data->SetInt("a", 1);
    data->SetInt("b", 2);
    data->SetInt("a", 3);
    EXPECT_EQ(KeysOf(*data), (Names{"a", "b"}));
    data->RemoveValue("a");
    data->SetInt("c", 4);
    EXPECT_EQ(KeysOf(*data), (Names{"c", "b"}));
    EXPECT_EQ(data->ToString(Formatting::None), R"({"c":4,"b":2})");
}

TEST_F(LogicDataTest, FreedPositionsAreReusedLastFreedFirst)
{
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "hashed table" : "small table");
        const auto data = MakeRecord<LogicData>();
        Names expected = {"a", "b", "c", "d"};
        for (const auto& name : expected) data->SetInt(name, 1);
        // Past eight members the table hashes its names; the order rules are the same.
        for (int i = 0; large && i < 20; ++i) {
            const std::string name = std::string("m").append(std::to_string(i));
            data->SetInt(name, i);
            expected.push_back(name);
        }
        data->RemoveValue("b");
        data->RemoveValue("d");
        data->SetInt("x", 1);
        data->SetInt("y", 1);
        expected[3] = "x";
        expected[1] = "y";
        EXPECT_EQ(KeysOf(*data), expected);
        EXPECT_EQ(data->Count(), static_cast<std::int32_t>(expected.size()));
        EXPECT_EQ(data->GetInt("m7", -1), large ? 7 : -1);
        EXPECT_FALSE(data->ContainsKey("b"));
    }
}

TEST_F(LogicDataTest, FastAndStandardMembersAreBothPartOfTheRecord)
{
    const auto data = LogicData::parse(R"({"read":1})");
    data->SetInt("fast", 2);
    data->Add("standard", DataBase::Parse(3));
    EXPECT_EQ(KeysOf(*data), (Names{"read", "fast", "standard"}));
    EXPECT_EQ(data->Count(), 3);
    // The child list holds only the members that came the standard way.
    EXPECT_EQ(data->Children().size(), 2u);
    EXPECT_EQ(data->Members().IndexOfReference(data->Property("fast").get()), -1);
    EXPECT_EQ(data->Properties().size(), 3u);
    EXPECT_EQ(data->PropertyValues()[1]->IntValue(), 2);
    EXPECT_EQ(data->ToString(Formatting::None), R"({"read":1,"fast":2,"standard":3})");
    EXPECT_TRUE(data->Item("read")->HasParent());
    EXPECT_FALSE(data->Item("fast")->HasParent());
    try {
        data->Add("fast", DataBase::Parse(4));
        ADD_FAILURE() << "a second member of one name was added";
    } catch (const RecordException& error) {
        EXPECT_STREQ(error.what(),
                     "Can not add property fast to LogicData. Property with the same name already exists on object.");
    }
}

TEST_F(LogicDataTest, RemovalByNameRemovesAMemberFromBothViewsHoweverItWasStored)
{
    const auto data = LogicData::parse(R"({"a":1,"b":2})");
    data->SetInt("c", 3);
    EXPECT_TRUE(data->Remove("c"));
    EXPECT_FALSE(data->Remove("c"));
    data->RemoveValue("a");
    EXPECT_EQ(KeysOf(*data), (Names{"b"}));
    EXPECT_EQ(data->Children().size(), 1u);
    data->Delete("b");
    EXPECT_EQ(data->Count(), 0);
    EXPECT_EQ(data->Children().size(), 0u);
    EXPECT_EQ(log.Count(), 0) << log.Dump();
    // A freed position is reused by the standard way too.
    data->SetInt("x", 1);
    data->SetEx("y", DataBase::Parse(2));
    EXPECT_EQ(data->ToString(Formatting::None), R"({"y":2,"x":1})");
}

TEST_F(LogicDataTest, SettersReplaceValueAndComment)
{
    const auto data = MakeRecord<LogicData>();
    data->SetValue("k", "text", "a note");
    EXPECT_EQ(data->Property("k")->CommentText(), "a note");
    data->SetInt("k", 1);
    EXPECT_EQ(data->GetInt("k", 0), 1);
    EXPECT_FALSE(data->Property("k")->CommentText());
    data->SetDataBase("n", nullptr);
    EXPECT_EQ(data->Item("n")->Type(), DTokenType::Null);
    data->SetValue("n", AnyValue());
    EXPECT_FALSE(data->ContainsKey("n"));
    data->SetValue(2, 5.5);
    EXPECT_EQ(data->Item("2")->ClassName(), "DoubleData");
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(LogicDataTest, BadNamesAreLoggedAndChangeNothing)
{
    const auto data = MakeRecord<LogicData>();
    EXPECT_FALSE(data->Item(""));
    data->RemoveValue("");
    data->SetInt("", 1);
    data->SetValueIml("", AnyValue(1));
    data->SetEx("", DataBase::Parse(1));
    EXPECT_FALSE(data->Property("K", LogicData::NameComparison::OrdinalIgnoreCase));
    EXPECT_EQ(log.Lines(), (Names{"propertyName is null or empty", "empty key", "empty key", "key is null or empty",
                                  "invalid propertyName", "Invalid comparison:OrdinalIgnoreCase"}));
    EXPECT_EQ(data->Count(), 0);
}

TEST_F(LogicDataTest, UntypedKeysMustBeTexts)
{
    const auto data = MakeRecord<LogicData>();
    try {
        data->SetEx(AnyValue(5), DataBase::Parse(1));
        ADD_FAILURE() << "an int key was accepted";
    } catch (const RecordException& error) {
        EXPECT_STREQ(error.what(), "Set DObject values with invalid key value: 5. Object property name expected.");
    }
    try {
        data->ItemByKey(AnyValue(1));
        ADD_FAILURE() << "an int key was accepted";
    } catch (const RecordException& error) {
        EXPECT_STREQ(error.what(), "Accessed DObject values with invalid key value: 1. Object property name expected.");
    }
    data->SetEx(AnyValue(std::string("m")), DataBase::Parse(1));
    data->SetEx(AnyValue(std::string("m")), DataBase::Parse(2));
    EXPECT_EQ(data->ItemByKey(AnyValue(std::string("m")))->IntValue(), 2);
    EXPECT_EQ(data->Children().size(), 1u);
}

TEST_F(LogicDataTest, ACopyHoldsEveryMemberAndDeepEqualsItsSource)
{
    const auto source = LogicData::parse(R"({"a":1,"b":{"c":[1,2,{"d":null}]}})");
    source->SetValue("fast", 2.5f, "kept");
    source->SetDataBase("nested", SArray::parse("[true]"));
    source->RemoveValue("a");
    source->SetInt("a2", 7);
    const DataRef copy = source->DeepClone();
    EXPECT_EQ(copy->ToString(), source->ToString());
    EXPECT_TRUE(DataBase::DeepEquals(copy, source));
    EXPECT_EQ(copy->GetDeepHashCode(), source->GetDeepHashCode());
    EXPECT_EQ(copy.As<LogicData>()->Property("fast")->CommentText(), "kept");
    // The copy is independent and its members have their parent links.
    copy->GetLogicData("b")->GetArray("c")->SetValue(0, 9);
    EXPECT_EQ(source->GetLogicData("b")->GetArray("c")->GetInt(0, 0), 1);
    EXPECT_FALSE(DataBase::DeepEquals(copy, source));
    EXPECT_TRUE(copy->Item("fast")->HasParent());
    EXPECT_EQ(copy.As<LogicData>()->Children().size(), 4u);
}

TEST_F(LogicDataTest, ARecordThatContainsItselfIsCutOffInsteadOfRecursingWithoutEnd)
{
    const auto data = LogicData::parse(R"({"a":1})");
    const auto list = MakeRecord<SArray>();
    data->SetDataBase("list", list);
    list->ArrValue()->push_back(data);  // the live list is not checked: a cycle
    const DataRef copy = data->DeepClone();
    EXPECT_EQ(log.Lines(), (Names{"Record contains itself at depth 2; copied as null"}));
    EXPECT_EQ(copy->GetInt("a", 0), 1);
    EXPECT_TRUE(DataBase::DeepEquals(data, data));
    log.Clear();
    data->GetDeepHashCode();
    EXPECT_EQ(log.Lines(), (Names{"Record nested deeper than 256 levels in GetDeepHashCode; cut off there"}));
    list->ArrValue()->clear();
}

TEST_F(LogicDataTest, DeepEqualityIgnoresMemberOrderButNotKinds)
{
    EXPECT_TRUE(DataBase::DeepEquals(LogicData::parse(R"({"a":1,"b":2})"), LogicData::parse(R"({"b":2,"a":1})")));
    EXPECT_EQ(LogicData::parse(R"({"a":1,"b":2})")->GetDeepHashCode(),
              LogicData::parse(R"({"b":2,"a":1})")->GetDeepHashCode());
    EXPECT_FALSE(DataBase::DeepEquals(LogicData::parse(R"({"a":1})"), LogicData::parse(R"({"a":1.0})")));
    EXPECT_FALSE(DataBase::DeepEquals(LogicData::parse(R"({"a":1})"), LogicData::parse(R"({"a":1,"b":1})")));
}

TEST_F(LogicDataTest, SecretMembersAreMaskedInMessages)
{
    const auto data = LogicData::parse(
        R"({"password":"hunter2","access_token":[1,2],"accesstokenJson":"{}","tel":"555-1","telephone":"555-2",)"
        R"("refresh_token":"r1","name":"bob"})");
    EXPECT_EQ(data->GetInt("password", 0), 0);
    EXPECT_EQ(data->GetFloat("access_token", 0.0f), 0.0f);
    EXPECT_EQ(data->GetInt("accesstokenJson", 0), 0);
    EXPECT_EQ(data->GetInt("tel", 0), 0);
    EXPECT_EQ(data->GetInt("telephone", 0), 0);
    EXPECT_EQ(data->GetInt("refresh_token", 0), 0);
    EXPECT_EQ(data->GetInt("name", 0), 0);
    EXPECT_EQ(log.Lines(),
              (Names{"failed to parse:***", "Invalid data:***", "failed to parse:***", "failed to parse:***",
                     "failed to parse:555-2", "failed to parse:r1", "failed to parse:bob"}));
}

TEST_F(LogicDataTest, SortValuesComeBeforeMembers)
{
    const auto data = LogicData::parse(R"({"k":1})");
    EXPECT_EQ(data->GetSortValue("k")->IntValue(), 1);
    data->SetSortValue("k", 2.5);
    EXPECT_EQ(data->GetSortValue("k")->ClassName(), "DoubleData");
    EXPECT_EQ(data->GetSortValue("k")->DoubleValue(), 2.5);
    data->SetSortDic(nullptr);
    EXPECT_EQ(data->sortDic(), nullptr);
}

TEST_F(LogicDataTest, OnClearEmptiesOnceAndMarksTheRecord)
{
    const auto data = LogicData::parse(R"({"a":1})");
    data->clear();
    EXPECT_TRUE(data->InPool);
    EXPECT_EQ(data->Count(), 0);
    data->SetInt("b", 1);
    data->clear();
    EXPECT_EQ(data->Count(), 1);
}

TEST_F(LogicDataTest, AKeyWalkKeepsItsNamesUntilTheRecordRebuildsItsNameList)
{
    constexpr const char* kChanged = "Collection was modified; enumeration operation may not execute.";
    struct Row {
        const char* name;
        // Runs in the walk's body at the first name.
        std::function<void(LogicData&)> atFirst;
        Names seen;
        bool logged;
    };
    const std::vector<Row> rows = {
        {"ReadingKeysWithoutEdits", [](LogicData& d) { (void)d.Keys(); }, {"a", "b", "c"}, false},
        {"EditsAlone",
         [](LogicData& d) {
             d.SetInt("d", 4);
             d.RemoveValue("b");
         },
         {"a", "b", "c"},
         false},
        {"EditThenReadKeys",
         [](LogicData& d) {
             d.SetInt("d", 4);
             (void)d.Keys();
         },
         {"a"},
         true},
        {"EditThenANewWalk",
         [](LogicData& d) {
             d.RemoveValue("c");
             (void)d.GetEnumerator();
         },
         {"a"},
         true},
        {"EditThenAPrintSort",
         [](LogicData& d) {
             d.SetInt("d", 4);
             SArray::PrepareForPrint(d, DataSortType::None);
         },
         {"a"},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        const auto data = LogicData::parse(R"({"a":1,"b":2,"c":3})");
        Names seen;
        for (const std::string& name : data->GetEnumerator()) {
            seen.push_back(name);
            if (seen.size() == 1) row.atFirst(*data);
        }
        EXPECT_EQ(seen, row.seen);
        EXPECT_EQ(log.Lines(), row.logged ? Names{kChanged} : Names{}) << log.Dump();
    }
}

TEST_F(LogicDataTest, AKeyWalkTakenBeforeARebuildEndsAtOnceAndKeepsItsRecordAlive)
{
    auto data = LogicData::parse(R"({"a":1,"b":2})");
    const KeyWalk early = data->GetEnumerator();
    data->SetInt("c", 3);
    EXPECT_EQ(KeysOf(*data), (Names{"a", "b", "c"}));
    EXPECT_EQ(early.begin(), early.end());
    EXPECT_TRUE(log.Has("Collection was modified; enumeration operation may not execute."));

    const KeyWalk walk = data->GetEnumerator();
    data.reset();
    EXPECT_EQ(Names(walk.begin(), walk.end()), (Names{"a", "b", "c"}));
}

}  // namespace

TEST_F(LogicDataTest, SortForPrintSortsACopyAndNeverReordersTheLiveRecord)
{
    const char* json = R"({"b":[3,1],"a":{"k":[2,1]}})";
    const auto object = LogicData::parse(json);
    const DataRef printed = object->SortForPrint(DataSortType::Array);
    ASSERT_TRUE(printed);
    EXPECT_FALSE(Same(printed, object.get()));
    EXPECT_EQ(printed->ToString(Formatting::None), R"({"b":[1,3],"a":{"k":[1,2]}})");
    EXPECT_EQ(object->ToString(Formatting::None), json);
}
