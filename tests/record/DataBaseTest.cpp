#include "record/DataBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/BoolData.h"
#include "record/DValue.h"
#include "record/FloatData.h"
#include "record/IntData.h"
#include "record/LogicData.h"
#include "record/LongData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/SArray.h"
#include "record/StringData.h"

namespace {

std::string Text(const NullableText& text)
{
    return text ? std::string("\"").append(*text).append("\"") : "none";
}

// One call of an operation that the record's kind does not answer: its result as text and the
// one log line it must write.
struct MissingCase {
    const char* name;
    std::function<DataRef()> make;
    std::function<std::string(DataBase&)> call;
    std::string result;
    std::string line;
};

std::vector<MissingCase> MissingCases()
{
    auto intData = [] { return DataRef(MakeRecord<IntData>(3)); };
    auto logic = [] { return DataRef(MakeRecord<LogicData>()); };
    auto array = [] { return DataRef(MakeRecord<SArray>()); };
    auto null = [] { return DataRef(DValue::CreateNull()); };
    return {
        {"GetIntByNameIgnoresTheDefault", intData, [](DataBase& r) { return std::to_string(r.GetInt("a", 7)); }, "0",
         "没重写:IntData"},
        {"GetIntByIndexIgnoresTheDefault", intData, [](DataBase& r) { return std::to_string(r.GetInt(1, 7)); }, "0",
         "没重写:IntData"},
        {"GetStringGivesNoText", intData, [](DataBase& r) { return Text(r.GetString("a", "d")); }, "none",
         "没重写:IntData"},
        {"StringValueOfABool", [] { return DataRef(MakeRecord<BoolData>(true)); },
         [](DataBase& r) { return Text(r.StringValue()); }, "none", "没重写:BoolData"},
        {"BoolValueOfAText", [] { return DataRef(MakeRecord<StringData>("true")); },
         [](DataBase& r) { return std::to_string(r.BoolValue()); }, "0", "没重写:StringData"},
        {"IntValueOfAnObject", logic, [](DataBase& r) { return std::to_string(r.IntValue()); }, "0",
         "没重写:LogicData"},
        {"IsEqualWithAFloatNamesTheOperation", logic, [](DataBase& r) { return std::to_string(r.IsEqual(1.5f)); }, "0",
         "没重写:IsEqualLogicData"},
        {"IsEqualWithATextNamesTheOperation", array, [](DataBase& r) { return std::to_string(r.IsEqual("x")); }, "0",
         "没重写:IsEqualSArray"},
        {"EveryAnswersTrue", intData,
         [](DataBase& r) { return std::to_string(r.every([](const DataRef&) { return false; })); }, "1",
         "没重写:IntData"},
        {"JoinAnswersEmpty", intData, [](DataBase& r) { return std::string("[").append(r.join(",")).append("]"); },
         "[]", "没重写:IntData"},
        {"IndexOfAnyValue", intData, [](DataBase& r) { return std::to_string(r.indexOf(AnyValue(1))); }, "-1",
         "没重写:IntData"},
        {"IndexOfText", intData, [](DataBase& r) { return std::to_string(r.indexOf("3")); }, "-1", "没重写:IntData"},
        {"IndexOfFloat", intData, [](DataBase& r) { return std::to_string(r.indexOf(3.0f)); }, "-1", "没重写:IntData"},
        {"IndexOfRecord", intData, [](DataBase& r) { return std::to_string(r.indexOf(DataRef())); }, "-1",
         "没重写:IntData"},
        {"IndexOfPredicate", intData,
         [](DataBase& r) { return std::to_string(r.indexOf([](const DataRef&) { return true; })); }, "-1",
         "没重写:IntData"},
        {"ReverseAnswersTheRecord", intData, [](DataBase& r) { return std::to_string(Same(r.reverse(), &r)); }, "1",
         "没重写:IntData"},
        {"UnshiftAnswersTheRecord", intData,
         [](DataBase& r) { return std::to_string(Same(r.unshift(AnyValue(1)), &r)); }, "1", "没重写:IntData"},
        {"ConcatAnswersNoRecord", logic, [](DataBase& r) { return std::to_string(static_cast<bool>(r.concat({}))); },
         "0", "没重写:LogicData"},
        {"MiscTypeOfTheJsonNull", null, [](DataBase& r) { return std::to_string(static_cast<int>(r.MiscType())); }, "0",
         "没重写:DValue"},
        {"SetByIndexAnswersTheValue", intData,
         [](DataBase& r) {
             const DataRef value = DataBase::Parse(5);
             return std::to_string(Same(r.Set(2, value), value));
         },
         "1", "没重写:IntData"},
        {"PushOnAnObjectChangesNothing", logic,
         [](DataBase& r) {
             const AnyValue values[] = {AnyValue(1)};
             r.push(values);
             return std::to_string(r.Count());
         },
         "0", "没重写:LogicData"},
        {"KeysOfAnArrayIsEmpty", array, [](DataBase& r) { return std::to_string(r.Keys()->size()); }, "0",
         "没重写:SArray"},
        {"DisplayPropertyOnAValueReadsTheMissingMember", intData, [](DataBase& r) { return std::to_string(r.x()); },
         std::to_string(0.0f), "没重写:IntData"},
        {"DataTypeNameHasNoClassName", intData,
         [](DataBase& r) { return std::string("[").append(r.DataTypeName()).append("]"); }, "[]", "没重写"},
        {"DeleteOnAnArrayHasNoClassName", array,
         [](DataBase& r) {
             r.Delete("a");
             return std::string("-");
         },
         "-", "没重写"},
    };
}

class DataBaseTest : public ::testing::Test {
protected:
    RecordLog log;
};

TEST_F(DataBaseTest, UnsupportedOperationsLogTheClassNameAndAnswerTheirZeroValue)
{
    for (const MissingCase& row : MissingCases()) {
        SCOPED_TRACE(row.name);
        log.Clear();
        const DataRef record = row.make();
        EXPECT_EQ(row.call(*record), row.result);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{row.line}) << log.Dump();
    }
}

TEST_F(DataBaseTest, RecordEqualityIsIdentityForContainersAndSilent)
{
    const auto a = LogicData::parse(R"({"k":1})");
    const auto b = LogicData::parse(R"({"k":1})");
    EXPECT_TRUE(a->IsEqual(DataRef(a)));
    EXPECT_FALSE(a->IsEqual(DataRef(b)));
    EXPECT_TRUE(DataBase::DeepEquals(a, b));
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(DataBaseTest, PrintStringOfAValueIsEmptyWithoutALog)
{
    EXPECT_EQ(MakeRecord<IntData>(1)->PrintString(), "");
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(DataBaseTest, DisplayPropertiesOfAnObjectAreItsMembers)
{
    const auto data = MakeRecord<LogicData>();
    EXPECT_EQ(data->alpha(), 0.0f);
    data->x(2.5f);
    data->anchorY(1.0f);
    EXPECT_EQ(data->GetFloat("x", 0.0f), 2.5f);
    EXPECT_EQ(data->x(), 2.5f);
    EXPECT_EQ(data->anchorY(), 1.0f);
    EXPECT_EQ(data->Item("x")->ClassName(), "FloatData");
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(DataBaseTest, ChildAccessOnAValueThrows)
{
    const auto value = MakeRecord<IntData>(1);
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const RecordException& error) {
            EXPECT_EQ(error.GetKind(), RecordException::Kind::InvalidOperation);
            return std::string(error.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { value->First(); }), "Cannot access child value on IntData.");
    EXPECT_EQ(message([&] { value->Last(); }), "Cannot access child value on IntData.");
    EXPECT_EQ(message([&] { value->ItemByKey(AnyValue(0)); }), "Cannot access child value on IntData.");
    EXPECT_EQ(message([&] { value->SetItemByKey(AnyValue(0), nullptr); }), "Cannot set child value on IntData.");
    const auto data = MakeRecord<LogicData>();
    EXPECT_EQ(message([&] { data->SetItemByKey(AnyValue(std::string("a")), nullptr); }),
              "Cannot set child value on LogicData.");
}

// Set and the indexer with a record key: a number key is an index only when it is an int exactly.
struct KeyCase {
    const char* name;
    std::function<DataRef()> key;
    std::string arrayAfter;  // the array [0] after Set(key, 9)
    std::vector<std::string> lines;
};

TEST_F(DataBaseTest, RecordKeysAddressElementsOnlyWhenTheyAreExactIndexes)
{
    const std::vector<KeyCase> cases = {
        {"IntegerKey", [] { return DataBase::Parse(1); }, "[0,9]", {}},
        {"TextKeyHoldingANumber", [] { return DataBase::Parse("2"); }, "[0,null,9]", {}},
        {"WholeFloatKey", [] { return DataBase::Parse(1.0f); }, "[0,9]", {}},
        {"FractionKey", [] { return DataBase::Parse(2.5f); }, "[0]", {"Invalid key:2.5"}},
        {"KeyBeyondTheIntRange",
         [] { return DataBase::Parse(std::int64_t{1} << 40); },
         "[0]",
         {"Invalid key:1099511627776"}},
        {"TextKeyWithAFraction", [] { return DataBase::Parse("1.5"); }, "[0]", {"Invalid key:1.5"}},
        {"BoolKey", [] { return DataBase::Parse(true); }, "[0]", {"Invalid key:True"}},
        {"NullKey", [] { return DataRef(DValue::CreateNull()); }, "[0]", {"Invalid key:null"}},
        {"NoKey", [] { return DataRef(); }, "[0]", {"Invalid key:null"}},
        {"TextKeyThatIsNoNumber",
         [] { return DataBase::Parse("x"); },
         "[0]",
         {"failed to parse:x", "invalid index:-1 count:1"}},
    };
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.name);
        log.Clear();
        const auto array = SArray::parse("[0]");
        const DataRef value = DataBase::Parse(9);
        EXPECT_TRUE(Same(array->Set(row.key(), value), value));
        EXPECT_EQ(array->ToString(Formatting::None), row.arrayAfter);
        EXPECT_EQ(log.Lines(), row.lines) << log.Dump();
    }
}

TEST_F(DataBaseTest, ReadingByARecordKeyUsesTheSameDispatch)
{
    const auto array = SArray::parse("[5,6]");
    EXPECT_EQ(array->Item(DataBase::Parse("1"))->IntValue(), 6);
    EXPECT_FALSE(array->Item(DataBase::Parse(0.5f)));
    const auto data = LogicData::parse(R"({"a":1,"3":2})");
    EXPECT_EQ(data->Item(DataBase::Parse("a"))->IntValue(), 1);
    EXPECT_EQ(data->Item(DataBase::Parse(3))->IntValue(), 2);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Invalid key:0.5"});
}

TEST_F(DataBaseTest, ValueFactoriesTypeByTheArgumentAlone)
{
    EXPECT_EQ(DataBase::Parse(std::int64_t{5})->ClassName(), "LongData");
    EXPECT_EQ(DataBase::Parse(5)->ClassName(), "IntData");
    EXPECT_EQ(DataBase::Parse(5.0)->ClassName(), "DoubleData");
    EXPECT_EQ(DataBase::Parse(5.0f)->ClassName(), "FloatData");
    EXPECT_EQ(DataBase::Parse("5")->ClassName(), "StringData");
    EXPECT_EQ(DataBase::Parse(false)->ClassName(), "BoolData");
    EXPECT_EQ(DataBase::Parse(AnyValue())->Type(), DTokenType::Null);
    const DataRef record = DataBase::Parse(1);
    EXPECT_TRUE(Same(DataBase::Parse(AnyValue(record)), record));
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(DataBase::Parse(AnyValue(std::int16_t{3}))->Type(), DTokenType::Null);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Invalid type:Int16"});
}

TEST_F(DataBaseTest, SortForPrintSignAddsTheBytesOfTheText)
{
    const auto a = LogicData::parse(R"({"k":"é"})");
    const auto b = LogicData::parse(R"({"k":"é"})");
    EXPECT_EQ(a->SortForPrintSign(), b->SortForPrintSign());
    std::int32_t sum = 0;
    for (unsigned char c : a->ToString()) sum += c;
    EXPECT_EQ(a->SortForPrintSign(), sum);
    EXPECT_EQ(DValue::CreateNull()->SortForPrintSign(), 0);
}

TEST_F(DataBaseTest, ALiteralTextIsATextInEveryOverloadSet)
{
    const auto data = MakeRecord<LogicData>();
    data->SetValue("k", "x");
    data->SetValue("c", "y", "note");
    data->SetString("s", "z");
    EXPECT_EQ(data->Item("k")->ClassName(), "StringData");
    EXPECT_EQ(data->Item("c")->ClassName(), "StringData");
    EXPECT_EQ(data->Item("s")->ClassName(), "StringData");
    const auto array = MakeRecord<SArray>();
    array->AddIml("a");
    array->SetValue(1, "b");
    array->SetValue("2", "c");
    EXPECT_EQ(array->ToString(Formatting::None), R"(["a","b","c"])");
    const auto text = MakeRecord<StringData>("old");
    text->Init("new");
    EXPECT_EQ(text->StringValue(), "new");
    EXPECT_EQ(DataBase::Parse("true")->ClassName(), "StringData");
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

}  // namespace

// The display properties of the object root map to record members of the same name.
TEST(DataBaseDisplayPropertiesTest, EachReadsAndWritesTheMemberOfItsName)
{
    using Getter = float (DataBase::*)() const;
    using Setter = void (DataBase::*)(float);
    struct Row {
        const char* name;
        Getter get;
        Setter set;
    };
#define VELDORAN_DISPLAY_ROW(p)                                                      \
    Row                                                                              \
    {                                                                                \
#p, static_cast < Getter>(&DataBase::p), static_cast < Setter>(&DataBase::p) \
    }
    const std::vector<Row> rows = {
        VELDORAN_DISPLAY_ROW(scale),   VELDORAN_DISPLAY_ROW(skewY),   VELDORAN_DISPLAY_ROW(delay),
        VELDORAN_DISPLAY_ROW(top),     VELDORAN_DISPLAY_ROW(speed),   VELDORAN_DISPLAY_ROW(fontSize),
        VELDORAN_DISPLAY_ROW(alpha),   VELDORAN_DISPLAY_ROW(x),       VELDORAN_DISPLAY_ROW(y),
        VELDORAN_DISPLAY_ROW(z),       VELDORAN_DISPLAY_ROW(w),       VELDORAN_DISPLAY_ROW(scaleX),
        VELDORAN_DISPLAY_ROW(scaleY),  VELDORAN_DISPLAY_ROW(pivotX),  VELDORAN_DISPLAY_ROW(pivotY),
        VELDORAN_DISPLAY_ROW(anchorX), VELDORAN_DISPLAY_ROW(anchorY), VELDORAN_DISPLAY_ROW(width),
        VELDORAN_DISPLAY_ROW(right),   VELDORAN_DISPLAY_ROW(height),
    };
#undef VELDORAN_DISPLAY_ROW
    RecordLog log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto record = LogicData::CreateEmpty();
        EXPECT_EQ(((*record).*row.get)(), 0.0f);
        ((*record).*row.set)(2.5f);
        EXPECT_EQ(record->GetFloat(row.name, 0.0f), 2.5f);
        record->SetFloat(row.name, 4.0f);
        EXPECT_EQ(((*record).*row.get)(), 4.0f);
    }
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}
