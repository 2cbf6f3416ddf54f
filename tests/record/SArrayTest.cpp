/*
 * Drives SArray from short JSON texts: each case parses an array, runs one or more operations, and
 * compares the returned value, the compact JSON or the logged lines with what is expected. Two
 * write paths are told apart. Direct writes such as SetValue, Set and SetLength log a bad index or
 * length and leave the array alone, while Insert, RemoveAt and SetItemByKey raise RecordException.
 * The remaining tests cover parent links, cloning, empty slots and the failure raised when the
 * text holds an object.
 */
#include "record/SArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"

namespace {

using Lines = std::vector<std::string>;

std::string Compact(const DataBase& record)
{
    // Formatting::None yields text without spaces or line breaks, so results compare directly with
    // literals such as [0,0,1].
    return record.ToString(Formatting::None);
}

class SArrayTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so logged lines do not carry over between
    // tests; loops inside one test must clear it themselves.
    RecordLog log;
};

struct ReadCase {
    const char* name;
    const char* json;
    // Readers return text so that int, float, bool and record results fit one table; a bool passed
    // through std::to_string becomes "1" or "0".
    std::function<std::string(const SArray&)> read;
    std::string result;
    // The exact lines expected, in order; an empty list asserts that the read logs nothing.
    Lines lines;
};

TEST_F(SArrayTest, ReadsGiveTheDefaultOutsideTheArrayAndForNulls)
{
    // The default 9 differs from every stored element, so a result of 9 proves the fallback was
    // taken. An unparsable name acts as index 0 for GetInt: "x" on [4,5] logs and gives 4, not 9.
    // The indexer given the same name returns an empty reference instead. GetInt looks into a
    // one-element array, [[7]] giving 7, whereas GetLong logs and returns 0 even though a default
    // was passed.
    const std::vector<ReadCase> cases = {
        {"PastTheEnd", "[1,2,3]", [](const SArray& a) { return std::to_string(a.GetInt(5, 9)); }, "9", {}},
        {"Negative", "[1,2,3]", [](const SArray& a) { return std::to_string(a.GetInt(-1, 9)); }, "9", {}},
        {"Null", "[null]", [](const SArray& a) { return std::to_string(a.GetInt(0, 9)); }, "9", {}},
        {"OneElementArray", "[[7]]", [](const SArray& a) { return std::to_string(a.GetInt(0, 9)); }, "7", {}},
        {"LongOfAnArray",
         "[[7]]",
         [](const SArray& a) { return std::to_string(a.GetLong(0, 9)); },
         "0",
         {"没重写:SArray"}},
        {"ObjectGivesTheDefault",
         "[{}]",
         [](const SArray& a) { return std::to_string(a.GetFloat(0, 1.5f)); },
         std::to_string(1.5f),
         {}},
        {"BadNameReadsElementZero",
         "[4,5]",
         [](const SArray& a) { return std::to_string(a.GetInt("x", 9)); },
         "4",
         {"failed to parse:x"}},
        {"EmptyNameReadsElementZero",
         "[4,5]",
         [](const SArray& a) { return std::to_string(a.GetInt("", 9)); },
         "4",
         {}},
        {"NameReadsThatIndex", "[4,5]", [](const SArray& a) { return std::to_string(a.GetInt("1", 9)); }, "5", {}},
        {"IndexerByABadNameReadsNothing",
         "[4,5]",
         [](const SArray& a) { return std::to_string(bool(a.Item("x"))); },
         "0",
         {"failed to parse:x"}},
        {"StringEmptyGivesTheDefault", R"([""])", [](const SArray& a) { return *a.GetString(0, "d"); }, "d", {}},
        {"ValueByAWord",
         "[1]",
         [](const SArray& a) { return std::to_string(a.GetValue("abc").IsNone()); },
         "1",
         {"Invalid property:abc"}},
        {"ValueByANumber", "[1,2]", [](const SArray& a) { return std::to_string(a.GetValue("1").AsInt32()); }, "2", {}},
        {"HasANullElement", "[0,null]", [](const SArray& a) { return std::to_string(a.hasOwnProperty("1")); }, "1", {}},
        {"GetDataBaseOfANull",
         "[0,null]",
         [](const SArray& a) { return std::to_string(bool(a.GetDataBase(1))); },
         "0",
         {}},
        {"HasWithAFraction",
         "[0,null]",
         [](const SArray& a) { return std::to_string(a.hasOwnProperty("1.5")); },
         "1",
         {"failed to parse:1.5"}},
        {"HasPastTheEnd", "[0]", [](const SArray& a) { return std::to_string(a.hasOwnProperty("3")); }, "0", {}},
        {"HasAWord",
         "[0]",
         [](const SArray& a) { return std::to_string(a.hasOwnProperty("abc")); },
         "0",
         {"Invalid property:abc"}},
        {"SortValueByIndex",
         "[0,1,2]",
         [](const SArray& a) { return std::to_string(a.GetSortValue("2")->IntValue()); },
         "2",
         {}},
        {"SortValueByAWord",
         "[0]",
         [](const SArray& a) { return std::to_string(bool(a.GetSortValue("abc"))); },
         "0",
         {"Invalid sortKey:abc"}},
    };
    for (const ReadCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto array = SArray::parse(row.json);
        // Clearing after the parse leaves only lines from the read itself to be compared below.
        log.Clear();
        EXPECT_EQ(row.read(*array), row.result);
        // Comparing the whole list also catches extra or reordered lines, not just missing ones.
        EXPECT_EQ(log.Lines(), row.lines) << log.Dump();
    }
}

struct WriteCase {
    const char* name;
    const char* json;
    // Takes a mutable array, since the outcome is judged from the array's text afterwards rather
    // than from a return value.
    std::function<void(SArray&)> write;
    const char* after;
    Lines lines;
};

TEST_F(SArrayTest, DirectWritesGrowWithNullsAndRefuseBadIndexes)
{
    // Writing past the end pads the gap: SetValue(5, 1) on two elements fills indexes 2 to 4 with
    // nulls and stores 1 at index 5. With a word as key the two setters differ: Set turns "x" into
    // -1, which is then refused, hence two log lines, while SetValue stops at the parse with one.
    // The empty key counts as index 0 and logs nothing.
    const std::vector<WriteCase> cases = {
        {"PastTheEnd", "[0,0]", [](SArray& a) { a.SetValue(5, 1); }, "[0,0,null,null,null,1]", {}},
        {"AtTheEnd", "[0,0]", [](SArray& a) { a.SetValue(2, 1); }, "[0,0,1]", {}},
        {"Replace", "[0,0]", [](SArray& a) { a.SetValue(1, "t"); }, R"([0,"t"])", {}},
        {"Negative", "[0,0]", [](SArray& a) { a.SetValue(-1, 1); }, "[0,0]", {"invalid index:-1 count:2"}},
        {"NoRecordIsANull", "[0]", [](SArray& a) { a.SetValue(0, DataRef()); }, "[null]", {}},
        {"SetByText", "[0]", [](SArray& a) { a.Set("3", DataBase::Parse(1)); }, "[0,null,null,1]", {}},
        {"SetByAWord",
         "[0]",
         [](SArray& a) { a.Set("x", DataBase::Parse(1)); },
         "[0]",
         {"failed to parse:x", "invalid index:-1 count:1"}},
        {"SetValueByAWordChangesNothing",
         "[0]",
         [](SArray& a) { a.SetValue("x", 1); },
         "[0]",
         {"can not parse int by x"}},
        {"SetValueByAWordOnAnEmptyArray",
         "[]",
         [](SArray& a) { a.SetValue("x", 1.5); },
         "[]",
         {"can not parse int by x"}},
        {"SetValueByTheEmptyKeyIsIndexZero", "[0,0]", [](SArray& a) { a.SetValue("", true); }, "[true,0]", {}},
        {"SetValueByANumberKey", "[0]", [](SArray& a) { a.SetValue("0", 1, "dropped"); }, "[1]", {}},
        {"SetIntByNameIsNotAnArrayWrite", "[0]", [](SArray& a) { a.SetInt("0", 1); }, "[0]", {"没重写:SArray"}},
        {"LengthGrows", "[1]", [](SArray& a) { a.SetLength(3); }, "[1,null,null]", {}},
        {"LengthShrinks", "[1,2,3]", [](SArray& a) { a.SetLength(1); }, "[1]", {}},
        {"NegativeLengthChangesNothing",
         "[1,2]",
         [](SArray& a) { a.SetLength(-1); },
         "[1,2]",
         {"invalid length:-1 count:2"}},
        {"Appends",
         "[]",
         [](SArray& a) {
             a.AddIml(1);
             // The argument's type selects the kind of value appended, so the explicit 64-bit
             // literal and the float below exercise different number types from the plain int
             // above.
             a.AddIml(std::int64_t{2});
             a.AddIml(0.5f);
             a.AddIml("s");
             a.AddIml(false);
             a.AddNull();
         },
         R"([1,2,0.5,"s",false,null])",
         {}},
    };
    for (const WriteCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto array = SArray::parse(row.json);
        log.Clear();
        row.write(*array);
        // For refused writes the expected text equals the input, which shows that nothing was
        // partly applied.
        EXPECT_EQ(Compact(*array), row.after);
        EXPECT_EQ(log.Lines(), row.lines) << log.Dump();
    }
}

TEST_F(SArrayTest, DirectWritesLeaveNoParentLinkAndTheContainerPathSetsOne)
{
    const auto array = SArray::parse("[1]");
    // Parsing links every element to its array, unlike the direct write that follows.
    EXPECT_TRUE(array->Item(0)->HasParent());
    // Index 1 equals the count here, so this appends a second element.
    array->SetValue(1, 2);
    EXPECT_FALSE(array->Item(1)->HasParent());
    // Replaces the element just written, so the same slot is seen first without and then with a
    // parent.
    array->SetEx(1, DataBase::Parse(3));
    EXPECT_TRUE(array->Item(1)->HasParent());
    // Same tests identity, not content, so the parent must be this very array.
    EXPECT_TRUE(Same(array->Item(1)->Parent(), array.get()));
}

TEST_F(SArrayTest, InsertingARecordThatBelongsElsewhereInsertsACopy)
{
    const auto source = SArray::parse("[[1]]");
    const auto target = MakeRecord<SArray>();
    // The inner array already has source as its parent, which is the condition that makes Insert
    // copy.
    const DataRef inner = source->Item(0);
    target->Insert(0, inner);
    // A different object with equal content proves a copy was inserted; inserting the original
    // would leave one record in two arrays with room for one parent.
    EXPECT_FALSE(Same(target->Item(0), inner));
    EXPECT_TRUE(DataBase::DeepEquals(target->Item(0), inner));
    // The original keeps its link, so inserting elsewhere does not detach it from source.
    EXPECT_TRUE(Same(inner->Parent(), source.get()));
}

TEST_F(SArrayTest, ContainerPathRangeErrorsThrow)
{
    const auto array = SArray::parse("[1]");
    // Turns a thrown message into a comparable string; a call that does not throw yields "no
    // exception" and fails the comparison. Exceptions of other types pass through and fail the
    // test.
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const RecordException& error) {
            return std::string(error.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { array->RemoveAt(-1); }), "Index is less than 0.");
    // With one element the only removable index is 0, so 1 is already out of range.
    EXPECT_EQ(message([&] { array->RemoveAt(1); }), "Index is equal to or greater than Count.");
    EXPECT_EQ(message([&] { array->Insert(3, DataBase::Parse(1)); }), "Index must be within the bounds of the List.");
    EXPECT_EQ(message([&] { array->ItemByKey(AnyValue(std::string("x"))); }),
              "Accessed DArray values with invalid key value: x. Int32 array index expected.");
    // A fractional key is rejected rather than truncated to 1.
    EXPECT_EQ(message([&] { array->SetItemByKey(AnyValue(1.5), nullptr); }),
              "Set DArray values with invalid key value: 1.5. Int32 array index expected.");
    // The failed calls above must leave the array as it was parsed.
    EXPECT_EQ(Compact(*array), "[1]");
    array->SetItemByKey(AnyValue(0), DataBase::Parse(4));
    EXPECT_EQ(array->ItemByKey(AnyValue(0))->IntValue(), 4);
}

TEST_F(SArrayTest, AnEmptySlotReadsAsAbsentAndIsNotWritten)
{
    const auto array = SArray::parse("[1,null,\"a\"]");
    EXPECT_EQ(Compact(*array), R"([1,null,"a"])");
    // Goes round the setters to store an empty reference. This is not the same as a JSON null,
    // which is a record of its own: index 1 still prints as null, while this slot does not print
    // at all.
    array->ArrValue()->push_back(DataRef());
    // The slot counts towards the length even though reads, name lookups and the printed text
    // treat it as absent.
    EXPECT_EQ(array->Count(), 4);
    EXPECT_EQ(array->GetInt(3, 8), 8);
    EXPECT_FALSE(array->hasOwnProperty("3"));
    EXPECT_EQ(Compact(*array), R"([1,null,"a"])");
}

TEST_F(SArrayTest, CreatorsAndCopies)
{
    EXPECT_EQ(Compact(*SArray::CreateNull(2)), "[null,null]");
    // A count of zero gives an empty reference rather than an array without elements, so callers
    // must test the result before using it.
    EXPECT_FALSE(SArray::CreateNull(0));
    const std::int32_t ints[] = {1, 2};
    EXPECT_EQ(Compact(*SArray::Create(ints)), "[1,2]");
    const std::string texts[] = {"a"};
    EXPECT_EQ(Compact(*SArray::Create(texts)), R"(["a"])");
    const auto source = SArray::parse(R"([1,{"a":[2]},"x"])");
    // Added after the parse so that the clone also has to carry a value stored as a double.
    source->AddIml(3.5);
    const DataRef copy = source->DeepClone();
    EXPECT_TRUE(DataBase::DeepEquals(copy, source));
    // Records that compare deeply equal must hash alike, or hashed lookups would miss them.
    EXPECT_EQ(copy->GetDeepHashCode(), source->GetDeepHashCode());
    // The nested object must be duplicated too; a shared one would let a change through the copy
    // alter the source.
    EXPECT_FALSE(Same(copy->Item(1), source->Item(1)));
    // Checks that cloning keeps the concrete number type, which a comparison of values alone might
    // not reveal.
    EXPECT_EQ(copy->Item(3)->ClassName(), "DoubleData");
}

TEST_F(SArrayTest, ParseOfAnObjectTextIsNoArray)
{
    try {
        SArray::parse("{}");
        // Reached only if the parse returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "an object read as an array";
    } catch (const RecordException& error) {
        EXPECT_EQ(error.GetKind(), RecordException::Kind::Reader);
        // Searches for a part of the message, so further text around it does not break the test.
        EXPECT_NE(std::string(error.what()).find("Current JsonReader item is not an array: StartObject"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
