/*
 * Tests the script-style operations of SArray: edits at the ends, splice, slice, callback walks,
 * searching, joining and sorting. Many tests are tables whose rows name an operation, its answer,
 * the array afterwards and the expected log lines. The fixture holds the log, and the table loops
 * clear it right before the operation so that setup lines do not count. Which bad positions are
 * logged and which are clamped in silence is part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/SArray.h"

namespace {

using Lines = std::vector<std::string>;

// Prints a record without whitespace. The word none stands for a missing reference, which keeps it
// apart from a null record, printed as null.
std::string Compact(const DataRef& record)
{
    return record ? record->ToString(Formatting::None) : "none";
}

// Googletest builds a new fixture object for each test, so every test has a log member of its own.
class SArrayScriptTest : public ::testing::Test {
protected:
    RecordLog log;
};

// An edit: what the operation answers (compact JSON or a number) and the array afterwards.
struct EditCase {
    const char* name;
    const char* json;
    // Receives the row's array and gives the answer as text; an operation that returns nothing
    // answers with an empty string.
    std::function<std::string(SArray&)> edit;
    std::string answer;
    const char* after;
    // Expected lines in order. An empty list demands that the operation logs nothing, so it is a
    // check too.
    Lines lines;
};

// Runs each row on an array parsed for it alone, so rows cannot affect one another. The log is
// cleared after parsing and read last, which means that lines logged while the answer or the array
// is printed would count as well.
void RunEdits(RecordLog& log, const std::vector<EditCase>& cases)
{
    for (const EditCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto array = SArray::parse(row.json);
        log.Clear();
        EXPECT_EQ(row.edit(*array), row.answer);
        EXPECT_EQ(Compact(array), row.after);
        EXPECT_EQ(log.Lines(), row.lines) << log.Dump();
    }
}

// Tells by identity whether the operation answered the array it was called on. A copy with equal
// elements would be printed as JSON and fail a row that expects self.
std::string Self(SArray& a, const DataRef& answer)
{
    return Same(answer, &a) ? "self" : Compact(answer);
}

TEST_F(SArrayScriptTest, EndsAppendAndRemove)
{
    // The first AnyValue holds nothing; push stores it as a null element, which is why the row
    // expects null after the 0.
    const std::vector<AnyValue> anys = {AnyValue(), AnyValue(std::int32_t{1}), AnyValue(std::string("t"))};
    const std::vector<std::int32_t> ints = {1, 2};
    // One more than the largest 32-bit signed integer, so a narrowing store would show in the
    // printed number.
    const std::vector<std::int64_t> longs = {2147483648LL};
    // This value and the 0.25 below are exact in binary, so the printed text cannot pick up
    // rounding digits.
    const std::vector<float> floats = {0.5f};
    const std::vector<double> doubles = {0.25};
    const std::vector<std::string> texts = {"甲", ""};
    // The missing reference must be stored as a null record. Left as an empty slot it would be
    // skipped in print, giving [3] instead of [null,3].
    const std::vector<DataRef> records = {DataRef(), DataBase::Parse(3)};
    // The push rows hold the vectors above by reference, which works because RunEdits finishes
    // before they go out of scope. Popping or shifting an empty array is silent, while Remove with
    // a bad index logs the index and the count and changes nothing.
    RunEdits(log, {
                      {"PushAny",
                       "[0]",
                       [&](SArray& a) {
                           a.push(anys);
                           return std::string();
                       },
                       "",
                       R"([0,null,1,"t"])",
                       {}},
                      {"PushInts",
                       "[]",
                       [&](SArray& a) {
                           a.push(ints);
                           return std::string();
                       },
                       "",
                       "[1,2]",
                       {}},
                      {"PushLongs",
                       "[]",
                       [&](SArray& a) {
                           a.push(longs);
                           return std::string();
                       },
                       "",
                       "[2147483648]",
                       {}},
                      {"PushFloats",
                       "[]",
                       [&](SArray& a) {
                           a.push(floats);
                           return std::string();
                       },
                       "",
                       "[0.5]",
                       {}},
                      {"PushDoubles",
                       "[]",
                       [&](SArray& a) {
                           a.push(doubles);
                           return std::string();
                       },
                       "",
                       "[0.25]",
                       {}},
                      {"PushTexts",
                       "[]",
                       [&](SArray& a) {
                           a.push(texts);
                           return std::string();
                       },
                       "",
                       R"(["甲",""])",
                       {}},
                      {"PushRecordsMissingIsNull",
                       "[]",
                       [&](SArray& a) {
                           a.push(records);
                           return std::string();
                       },
                       "",
                       "[null,3]",
                       {}},
                      {"PopGivesTheLast", "[1,2]", [](SArray& a) { return Compact(a.pop()); }, "2", "[1]", {}},
                      {"PopOfEmptyIsSilent", "[]", [](SArray& a) { return Compact(a.pop()); }, "none", "[]", {}},
                      {"ShiftGivesTheFirst", "[1,2]", [](SArray& a) { return Compact(a.shift()); }, "1", "[2]", {}},
                      {"ShiftOfEmptyIsSilent", "[]", [](SArray& a) { return Compact(a.shift()); }, "none", "[]", {}},
                      {"UnshiftNoneIsNull",
                       "[1]",
                       [](SArray& a) { return Self(a, a.unshift(AnyValue())); },
                       "self",
                       "[null,1]",
                       {}},
                      {"UnshiftText",
                       "[1]",
                       [](SArray& a) { return Self(a, a.unshift(AnyValue(std::string("乙")))); },
                       "self",
                       R"(["乙",1])",
                       {}},
                      {"RemoveIndex", "[1,2,3]", [](SArray& a) { return Self(a, a.Remove(1)); }, "self", "[1,3]", {}},
                      {"RemovePastTheEnd",
                       "[1]",
                       [](SArray& a) { return Self(a, a.Remove(1)); },
                       "self",
                       "[1]",
                       {"Invalid index:1 count:1"}},
                      {"RemoveNegative",
                       "[1]",
                       [](SArray& a) { return Self(a, a.Remove(-1)); },
                       "self",
                       "[1]",
                       {"Invalid index:-1 count:1"}},
                  });
}

// With an item, splice removes first and inserts second, and a refused removal does not stop the
// insertion. splice(3, 1, d) on three elements logs index 3, then appends d, since a position
// equal to the count is valid for inserting. splice(5, 1, d) on two elements fails in both steps
// and logs twice; splice(-1, 0, d) logs once, because a count of 0 leaves no removal to refuse.
TEST_F(SArrayScriptTest, SpliceRemovesAndInserts)
{
    const DataRef d = DataBase::Parse("d");
    // A count of 0 depends on the item: splice(1, 0) on [1,2,3] removes to the end and leaves [1],
    // but splice(1, 0, d) removes nothing. A count past the end is logged and the rest is still
    // removed. The insert position is judged after the removal: splice(2, 1, d) leaves two
    // elements, so index 2 is the new end and d is appended.
    RunEdits(log, {
                      {"CountZeroRemovesToTheEnd",
                       "[1,2,3]",
                       [](SArray& a) { return Self(a, a.splice(1, 0)); },
                       "self",
                       "[1]",
                       {}},
                      {"CountPastTheEnd",
                       "[1,2,3]",
                       [](SArray& a) { return Self(a, a.splice(1, 5)); },
                       "self",
                       "[1]",
                       {"Invalid count:5 index:1 arr:3"}},
                      {"StartAtCount",
                       "[1,2,3]",
                       [](SArray& a) { return Self(a, a.splice(3, 1)); },
                       "self",
                       "[1,2,3]",
                       {"Invalid index:3 count:3"}},
                      {"NegativeStart",
                       "[1,2,3]",
                       [](SArray& a) { return Self(a, a.splice(-1, 1)); },
                       "self",
                       "[1,2,3]",
                       {"Invalid index:-1 count:3"}},
                      {"NegativeCount",
                       "[1,2,3]",
                       [](SArray& a) { return Self(a, a.splice(0, -1)); },
                       "self",
                       "[1,2,3]",
                       {"Invalid count:-1 index:0"}},
                      {"Middle", "[1,2,3,4]", [](SArray& a) { return Self(a, a.splice(1, 2)); }, "self", "[1,4]", {}},
                      {"ItemReplaces",
                       "[1,2,3]",
                       [&](SArray& a) { return Self(a, a.splice(1, 1, d)); },
                       "self",
                       R"([1,"d",3])",
                       {}},
                      {"ItemCountZeroInsertsOnly",
                       "[1,2,3]",
                       [&](SArray& a) { return Self(a, a.splice(1, 0, d)); },
                       "self",
                       R"([1,"d",2,3])",
                       {}},
                      {"ItemAtCountAppendsAfterTheLog",
                       "[1,2,3]",
                       [&](SArray& a) { return Self(a, a.splice(3, 1, d)); },
                       "self",
                       R"([1,2,3,"d"])",
                       {"Invalid index:3 count:3"}},
                      {"ItemNegativeCountStillInserts",
                       "[1,2]",
                       [&](SArray& a) { return Self(a, a.splice(0, -2, d)); },
                       "self",
                       R"(["d",1,2])",
                       {"Invalid count:-2 index:0"}},
                      // Insertion out of range: the removal step's log, then nothing is inserted.
                      {"ItemPastCountInsertsNothing",
                       "[1,2]",
                       [&](SArray& a) { return Self(a, a.splice(5, 1, d)); },
                       "self",
                       "[1,2]",
                       {"Invalid index:5 count:2", "Invalid index:5 count:2"}},
                      {"ItemBelowZeroInsertsNothing",
                       "[1,2]",
                       [&](SArray& a) { return Self(a, a.splice(-1, 0, d)); },
                       "self",
                       "[1,2]",
                       {"Invalid index:-1 count:2"}},
                      {"RemovalRunsBeforeTheRefusedInsert",
                       "[1,2,3]",
                       [&](SArray& a) { return Self(a, a.splice(2, 1, d)); },
                       "self",
                       R"([1,2,"d"])",
                       {}},
                      {"RemovalThenRefusedInsert",
                       "[1,2,3]",
                       [&](SArray& a) { return Self(a, a.splice(1, 5, d)); },
                       "self",
                       R"([1,"d"])",
                       {"Invalid count:5 index:1 arr:3"}},
                  });
}

TEST_F(SArrayScriptTest, SpliceInsertsTheItemUnchangedEvenWhenMissing)
{
    const auto array = SArray::parse("[1,2]");
    // Unlike push, which turns a missing reference into a null record, splice stores it as given.
    // The array then counts three elements but prints two.
    array->splice(1, 0, DataRef());
    ASSERT_EQ(array->Count(), 3);
    EXPECT_FALSE(array->ArrValue()->at(1));
    EXPECT_EQ(Compact(array), "[1,2]");  // an empty slot is skipped when written
}

TEST_F(SArrayScriptTest, SliceClampsItsPositionsSilentlyAndSharesTheElements)
{
    struct Row {
        const char* name;
        std::int32_t start;
        std::int32_t end;
        const char* result;
    };
    // An end of 0 means the count, and a negative start is taken as 0 rather than counted from the
    // back. Other odd positions shorten or empty the result: slice(1, 10) on three elements gives
    // [2,3], and slice(0, -1) gives [].
    const std::vector<Row> rows = {
        {"EndZeroIsCount", 1, 0, "[2,3]"},
        {"Whole", 0, 3, "[1,2,3]"},
        {"NegativeStartActsAsZero", -2, 0, "[1,2,3]"},
        {"NegativeEndIsEmpty", 0, -1, "[]"},
        {"EndPastCountStops", 1, 10, "[2,3]"},
        {"StartPastCountIsEmpty", 5, 0, "[]"},
        {"StartAfterEndIsEmpty", 2, 1, "[]"},
    };
    const auto array = SArray::parse("[1,2,3]");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        const DataRef part = array->slice(row.start, row.end);
        EXPECT_EQ(Compact(part), row.result);
        EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    }
    const DataRef part = array->slice(1, 0);
    // The part holds references to the same nodes: its element 0 is the source's element 1, so a
    // change to that node shows in both arrays.
    EXPECT_TRUE(Same(part->Item(0), array->Item(1)));
    EXPECT_TRUE(array->Item(1)->HasParent());  // the source keeps its links
    EXPECT_EQ(Compact(array), "[1,2,3]");
}

TEST_F(SArrayScriptTest, WalksVisitInOrderAndStopAsSpecified)
{
    const auto array = SArray::parse("[1,2,3,4]");
    std::vector<std::int32_t> seen;
    // Records the visited index and answers whether the element is below 3. Each element is its
    // index plus one, so the answer is true at 0 and 1 and turns false at 2.
    const auto note = [&](const DataRef& e, std::int32_t i) {
        seen.push_back(i);
        return e->IntValue() < 3;
    };
    EXPECT_FALSE(array->every(note));
    // The element that gives false is still visited, so index 2 is listed; index 3 is not, because
    // the walk has ended.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2}));
    seen.clear();
    // With the answer negated, some has to stop on the same element as every did, which gives the
    // same list of visits.
    EXPECT_TRUE(array->some([&](const DataRef& e, std::int32_t i) { return !note(e, i); }));
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2}));
    seen.clear();
    const DataRef kept = array->filter(note);
    // filter asks from the last element to the first and does not stop early, yet the kept
    // elements come out in the array's order. A callback with state of its own must allow for
    // that.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(Compact(kept), "[1,2]");
    EXPECT_TRUE(Same(kept->Item(1), array->Item(1)));
    EXPECT_EQ(Compact(array->filter([](const DataRef& e) { return e->IntValue() % 2 == 0; })), "[2,4]");

    seen.clear();
    array->forEach([&](const DataRef&, std::int32_t i) { seen.push_back(i); });
    array->mapEach([&](const DataRef& e) { seen.push_back(e->IntValue()); });
    // The two walks append to one list: forEach adds the indexes 0 to 3, then mapEach adds the
    // element values 1 to 4.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2, 3, 1, 2, 3, 4}));

    const auto empty = SArray::parse("[]");
    // With no elements the callback's answer plays no part, so every gives true and some gives
    // false.
    EXPECT_TRUE(empty->every([](const DataRef&) { return false; }));
    EXPECT_FALSE(empty->some([](const DataRef&) { return true; }));
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(SArrayScriptTest, MapCollectsResultsAndStoresAMissingOneAsNull)
{
    const auto array = SArray::parse(R"([1,"二",null])");
    // The return type is spelled out because the branches return nullptr and a DataRef, from which
    // a lambda could not deduce one type.
    const DataRef doubled = array->map([](const DataRef& e, std::int32_t i) -> DataRef {
        if (i == 1) return nullptr;
        // A null element is handed back unchanged; only a present number reaches the doubling.
        return IsNull(e) ? e : DataBase::Parse(e->IntValue() * 2);
    });
    // The missing result at index 1 shows as null because it was stored as a null record; an empty
    // slot would have printed [2,null].
    EXPECT_EQ(Compact(doubled), "[2,null,null]");
    const DataRef same = array->map([](const DataRef& e) { return e; });
    EXPECT_TRUE(Same(same->Item(1), array->Item(1)));
    // mapValues collects plain values in a vector instead of building a new array record.
    const std::vector<AnyValue> values = array->mapValues([](const DataRef&, std::int32_t i) { return AnyValue(i); });
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[2].AsInt32(), 2);
}

// The guarded walks stop when the callback edits the array; the others see the edit.
TEST_F(SArrayScriptTest, ACallbackThatEditsTheArray)
{
    struct Row {
        const char* name;
        std::function<std::string(SArray&)> walk;
        std::string answer;
        const char* after;
        Lines lines;
    };
    // The line logged when a walk notices that its array was edited. Among the rows below, the
    // forEach and some that take only the element log it, and so does Sort; the indexed forEach,
    // every and filter do not.
    const Lines changed = {"Collection was modified; enumeration operation may not execute."};
    const std::vector<Row> rows = {
        {"ForEachStopsAfterThePush",
         [](SArray& a) {
             int calls = 0;
             a.forEach([&](const DataRef&) {
                 ++calls;
                 // The append happens in the first call and is noticed before a second one, so one
                 // call is counted although the array now has three elements.
                 a.AddIml(9);
             });
             return std::to_string(calls);
         },
         "1", "[1,2,9]", changed},
        {"ForEachStopsOnAReplace",
         [](SArray& a) {
             int calls = 0;
             a.forEach([&](const DataRef&) {
                 ++calls;
                 // A replacement leaves the count at 2, so this row shows that edits are noticed
                 // by more than a changed count.
                 a.SetValue(1, 7);
             });
             return std::to_string(calls);
         },
         "1", "[1,7]", changed},
        {"SomeStopsWithWhatItHas",
         [](SArray& a) {
             // The callback answers false, then the removal is noticed and the walk ends with
             // false, which to_string writes as 0.
             return std::to_string(a.some([&](const DataRef&) {
                 a.pop();
                 return false;
             }));
         },
         "0", "[1]", changed},
        {"SomeThatFindsBeforeTheCheckAnswersTrue",
         [](SArray& a) {
             // The same removal, but an answer of true ends the walk before the edit is checked,
             // so nothing is logged.
             return std::to_string(a.some([&](const DataRef&) {
                 a.pop();
                 return true;
             }));
         },
         "1",
         "[1]",
         {}},
        {"IndexedForEachSeesTheShrink",
         [](SArray& a) {
             int calls = 0;
             // This walk follows the current count: after the first removal one element is left,
             // index 1 is out of range and the walk ends without a log line.
             a.forEach([&](const DataRef&, std::int32_t) {
                 ++calls;
                 a.pop();
             });
             return std::to_string(calls);
         },
         "1",
         "[1]",
         {}},
        {"EverySeesTheGrowth",
         [](SArray& a) {
             int calls = 0;
             a.every([&](const DataRef&) {
                 // Only the first call appends. If each call did, the walk would gain an element
                 // for each one it visits and would not end.
                 if (++calls == 1) a.AddIml(3);
                 return true;
             });
             return std::to_string(calls);
         },
         "3",
         "[1,2,3]",
         {}},
        {"FilterWorksOnItsOwnList",
         [](SArray& a) {
             // The first call empties the array, yet both elements are asked about and kept, so
             // filter works on a list taken before the walk.
             return Compact(a.filter([&](const DataRef&, std::int32_t) {
                 a.Clear();
                 return true;
             }));
         },
         "[1,2]",
         "[]",
         {}},
        {"SortKeepsTheCallbacksEdit",
         [](SArray& a) {
             // Two elements take one comparison, hence a single 5. The sorted list is not written
             // over the array, as that would lose the 5; the edit stays and is reported.
             return Self(a, a.Sort([&](const DataRef&, const DataRef&) {
                 a.AddIml(5);
                 return -1.0;
             }));
         },
         "self", "[1,2,5]", changed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto array = SArray::parse("[1,2]");
        // Clearing here, after the parse, leaves just the lines of the walk itself to compare.
        log.Clear();
        EXPECT_EQ(row.walk(*array), row.answer);
        EXPECT_EQ(Compact(array), row.after);
        EXPECT_EQ(log.Lines(), row.lines) << log.Dump();
    }
}

TEST_F(SArrayScriptTest, IndexOfFindsPresentEqualElements)
{
    const auto array = SArray::parse(R"([null,5,"5",1.5,"中文"])");
    const auto objects = SArray::parse("[null,{},{}]");
    // Takes the second of two empty objects. Finding it at 2 and not at 1 shows that objects are
    // matched by identity and not by content.
    const DataRef object = objects->Item(2);
    struct Row {
        const char* name;
        // Takes no argument because the rows search two different arrays; each closure refers to
        // the one it needs.
        std::function<std::int32_t()> find;
        std::int32_t index;
        Lines lines;
    };
    // The first hit wins. Searching for the text 5 stops at the number in position 1, whose text
    // is equal, and does not reach the text in position 2. Null elements are skipped, so a
    // predicate that accepts everything answers 1. A missing or null record as the value to find
    // is logged and answers -1, even though the array does hold a null.
    const std::vector<Row> rows = {
        {"PredicateSkipsNulls", [&] { return array->indexOf([](const DataRef&) { return true; }); }, 1, {}},
        {"PredicateNone", [&] { return array->indexOf([](const DataRef&) { return false; }); }, -1, {}},
        {"RecordByValue", [&] { return array->indexOf(DataBase::Parse(5)); }, 1, {}},
        {"RecordByIdentity", [&] { return objects->indexOf(object); }, 2, {}},
        {"OtherObjectIsNotEqual", [&] { return objects->indexOf(DataRef(MakeRecord<LogicData>())); }, -1, {}},
        {"AbsentRecord", [&] { return array->indexOf(DataRef()); }, -1, {"Invalid value"}},
        {"NullRecord", [&] { return array->indexOf(DataRef(DValue::CreateNull())); }, -1, {"Invalid value"}},
        {"TextMatchesTheNumberText", [&] { return array->indexOf(std::string_view("5")); }, 1, {}},
        {"ChineseText", [&] { return array->indexOf(std::string_view("中文")); }, 4, {}},
        // A numeric text counts as a number, and a text answers IsEqual with a float as the base does.
        {"FloatPassesANumericText", [&] { return array->indexOf(1.5f); }, 3, {"没重写:IsEqualStringData"}},
        {"FloatOfAnInt", [&] { return array->indexOf(5.0f); }, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        EXPECT_EQ(row.find(), row.index);
        // Lines depend on which elements the search passes: 1.5f goes by the text at position 2
        // and logs once, while 5.0f stops at position 1 before reaching it.
        EXPECT_EQ(log.Lines(), row.lines) << log.Dump();
    }
}

TEST_F(SArrayScriptTest, JoinReverseAndToArray)
{
    const auto array = SArray::parse(R"([1,"a",{}])");
    // join uses each element's ToString in its default format. The expected text is therefore
    // taken from an empty object and not written out by hand.
    EXPECT_EQ(array->join("-"), "1-a-" + MakeRecord<LogicData>()->ToString());
    EXPECT_EQ(SArray::parse("[]")->join(","), "");
    EXPECT_EQ(SArray::parse(R"(["甲","乙"])")->join("、"), "甲、乙");
    // reverse works in place and answers the array itself, so code that still needs the old order
    // has to keep a copy.
    EXPECT_TRUE(Same(array->reverse(), array.get()));
    EXPECT_EQ(Compact(array), R"([{},"a",1])");

    const std::vector<AnyValue> plain = SArray::parse(R"([1,null,"t",[2]])")->ToArray();
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain[0].AsInt32(), 1);
    // A null element unwraps to a value holding nothing, and scalars become plain values, whereas
    // the nested array stays a record.
    EXPECT_TRUE(plain[1].IsNone());
    EXPECT_EQ(plain[2].AsString(), "t");
    EXPECT_EQ(Compact(plain[3].AsRecord()), "[2]");
}

TEST_F(SArrayScriptTest, SortIsStableByTheCallbacksSign)
{
    struct Row {
        const char* name;
        const char* json;
        std::function<double(const DataRef&, const DataRef&)> compare;
        const char* after;
    };
    // Compares the member a alone. The member b numbers the objects in their first order, so the
    // result shows whether objects with equal a kept their places.
    const auto byA = [](const DataRef& x, const DataRef& y) {
        return static_cast<double>(x->GetInt("a") - y->GetInt("a"));
    };
    // A negative answer puts x first, a positive one puts y first, and zero keeps the two as they
    // were. With [3,1,2] and a constant 0 the array stays the same.
    const std::vector<Row> rows = {
        {"Ascending", "[3,1,2]", [](const DataRef& x, const DataRef& y) { return x->DoubleValue() - y->DoubleValue(); },
         "[1,2,3]"},
        {"ZeroKeepsTheOrder", "[3,1,2]", [](const DataRef&, const DataRef&) { return 0.0; }, "[3,1,2]"},
        {"EqualKeysKeepTheirOrder", R"([{"a":1,"b":0},{"a":0,"b":1},{"a":1,"b":2},{"a":0,"b":3}])", byA,
         R"([{"a":0,"b":1},{"a":0,"b":3},{"a":1,"b":0},{"a":1,"b":2}])"},
        // NaN counts as positive (b first); read as negative or zero it would scramble the order.
        {"NotANumberIsPositive", "[2,3,1]",
         [](const DataRef& x, const DataRef& y) {
             // The values differ, so not being smaller means being larger, and the NaN stands
             // where a 1 normally would. For 3 and 1 it must move the 1 forward.
             return x->IntValue() < y->IntValue() ? -1.0 : std::numeric_limits<double>::quiet_NaN();
         },
         "[1,2,3]"},
        {"Empty", "[]", [](const DataRef&, const DataRef&) { return 1.0; }, "[]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto array = SArray::parse(row.json);
        EXPECT_TRUE(Same(array->Sort(row.compare), array.get()));
        EXPECT_EQ(Compact(array), row.after);
    }
    const auto stamped = SArray::parse("[5,4]");
    const DataRef five = stamped->Item(0);
    // Sort stamps each element with its position before sorting: 5 gets 0 and 4 gets 1. Afterwards
    // 4 stands first and still carries its 1.
    stamped->Sort([](const DataRef& x, const DataRef& y) { return x->DoubleValue() - y->DoubleValue(); });
    EXPECT_EQ(five->sort_key_on_this, 0);  // the stamp of its old position stays
    EXPECT_EQ(stamped->Item(0)->sort_key_on_this, 1);
}

TEST_F(SArrayScriptTest, SortSurvivesAnInconsistentComparator)
{
    const auto array = MakeRecord<SArray>();
    for (std::int32_t i = 0; i < 200; ++i) array->AddIml(i);
    std::uint32_t state = 7;
    array->Sort([&](const DataRef&, const DataRef&) {
        // Unsigned arithmetic wraps by definition, so this small generator gives the same sequence
        // on each run.
        state = state * 1103515245u + 12345u;
        // The upper 16 bits modulo 3, less 1, give -1, 0 or 1 without looking at the elements.
        // With std::sort such a comparator would be undefined behaviour; Sort has to finish and
        // keep all elements, in whatever order.
        return static_cast<double>(static_cast<std::int32_t>(state >> 16) % 3 - 1);
    });
    ASSERT_EQ(array->Count(), 200);
    std::vector<bool> present(200, false);
    // Each value marks its own slot. A lost element leaves its slot false even if another appears
    // twice, so the total would fall below 200.
    for (std::int32_t i = 0; i < 200; ++i) present[static_cast<std::size_t>(array->GetInt(i, -1))] = true;
    EXPECT_EQ(std::count(present.begin(), present.end(), true), 200);  // still a permutation
}

TEST_F(SArrayScriptTest, SortAlphabeticallyPutsTextlessElementsLast)
{
    // Numbers take part with their text, so 2 comes before the letters, and a precedes A although
    // A stood first. The object, the null and the inner array have no text to compare and follow
    // in their original order.
    const auto array = SArray::parse(R"(["b",{},"A",null,"a",2,[1]])");
    array->SortAlphabetically();
    EXPECT_EQ(Compact(array), R"([2,"a","A","b",{},null,[1]])");
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(SArrayScriptTest, SortForPrintOrdersACopyAndLeavesTheRecord)
{
    const char* json = R"([[3,1],{"k":["bb","a"]},2,null,1])";
    const auto array = SArray::parse(json);
    struct Row {
        const char* name;
        DataSortType type;
        const char* printed;
    };
    // Array sorts on all levels, so [3,1] becomes [1,3] and the list inside k is sorted too. With
    // LogicData the arrays keep their order, and an object with a single member has nothing to
    // rearrange.
    const std::vector<Row> rows = {
        {"None", DataSortType::None, json},
        {"Array", DataSortType::Array, R"([null,1,2,[1,3],{"k":["a","bb"]}])"},
        {"ObjectsOnly", DataSortType::LogicData, json},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DataRef printed = array->SortForPrint(row.type);
        // Even with None the answer is a separate record, so the caller can treat it alike for all
        // types.
        EXPECT_FALSE(Same(printed, array.get()));
        EXPECT_EQ(Compact(printed), row.printed);
        // Checked after each row, because the rows share one array and a sort that reached into
        // its inner arrays would show here.
        EXPECT_EQ(Compact(array), json);
    }
}

TEST_F(SArrayScriptTest, RandomValueDrawsAnElement)
{
    // An empty array has nothing to draw and gives a missing reference; the count at the end of
    // the test shows that this is not logged.
    EXPECT_FALSE(SArray::parse("[]")->randomValue());
    EXPECT_EQ(SArray::parse("[7]")->randomValue()->IntValue(), 7);
    const auto array = SArray::parse("[0,1,2]");
    std::vector<bool> drawn(3, false);
    for (int i = 0; i < 200; ++i) {
        const DataRef element = array->randomValue();
        ASSERT_TRUE(element);
        // The elements equal their own positions, so the drawn value doubles as the index for the
        // identity check.
        EXPECT_TRUE(Same(element, array->Item(element->IntValue())));
        drawn[static_cast<std::size_t>(element->IntValue())] = true;
    }
    // If the draw is even, the chance that 200 draws miss a given element is (2/3) to the power of
    // 200, too small to make this check fail by luck.
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(SArrayScriptTest, OtherKindsGiveTheBaseAnswers)
{
    const auto object = LogicData::parse(R"({"a":1})");
    log.Clear();
    EXPECT_FALSE(object->pop());
    EXPECT_FALSE(object->slice(0, 0));
    // The object answers true although the callback would say false, the same neutral answer as
    // for an empty array.
    EXPECT_TRUE(object->every([](const DataRef&) { return false; }));
    EXPECT_EQ(object->join(","), "");
    EXPECT_EQ(object->indexOf(std::string_view("a")), -1);
    // The five calls above give neutral answers and log one line each, with the class name of the
    // object they were called on.
    EXPECT_EQ(log.Lines(), (Lines{"没重写:LogicData", "没重写:LogicData", "没重写:LogicData", "没重写:LogicData",
                                  "没重写:LogicData"}));
}

}  // namespace
