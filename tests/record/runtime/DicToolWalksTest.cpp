/*
 * Checks the list walks, the sorts, the conversions between lists and record data, and the logged
 * call of a described method. Whether the callback takes the position decides how a list is
 * walked: without it, a change to the list ends the walk with a log line; with it, the walk goes
 * by index and sees appended elements. Sorts take a comparator that returns a signed number, not a
 * bool.
 */
#include "record/runtime/DicToolWalks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "../RecordLog.h"
#include "record/PropertyBase.h"

namespace {

TEST(DicToolWalksTest, EveryAndSomeOnEmptyLists)
{
    const std::vector<int> empty;
    // Each predicate returns the opposite of the expected answer, so the result must come from the
    // list being empty.
    EXPECT_TRUE(DicTool::every(empty, [](int) { return false; }));
    EXPECT_FALSE(DicTool::some(empty, [](int) { return true; }));
    const std::vector<int> numbers{1, 2, 3};
    EXPECT_FALSE(DicTool::every(numbers, [](int v) { return v < 3; }));
    EXPECT_TRUE(DicTool::some(numbers, [](int v, std::int32_t i) { return v == 2 && i == 1; }));
}

TEST(DicToolWalksTest, ChangingTheListStopsAnEnumerationWalkWithWhatItHas)
{
    struct Row {
        const char* name;
        // Reduces each walk to one number: elements kept, calls made, or a bool as 0 or 1.
        std::size_t (*walk)(std::vector<int>&);
        std::size_t expected;
        bool logged;
    };
    const std::vector<Row> rows = {
        {"filter by element stops",
         [](std::vector<int>& list) {
             // The first element is kept, then its push is noticed and the walk stops, leaving a
             // result of size 1.
             return DicTool::filter(list,
                                    [&](const int&) {
                                        list.push_back(0);
                                        return true;
                                    })
                 .size();
         },
         1, true},
        {"filter by position visits appended elements",
         [](std::vector<int>& list) {
             return DicTool::filter(list,
                                    [&](const int& v, std::int32_t) {
                                        // Only the three original positive values append a zero,
                                        // so the walk ends after 3 + 3 = 6 elements. Without the
                                        // condition each zero would append another and the walk
                                        // would not end.
                                        if (v > 0) list.push_back(0);
                                        return true;
                                    })
                 .size();
         },
         6, false},
        {"forEach stops",
         [](std::vector<int>& list) {
             std::size_t calls = 0;
             DicTool::forEach(list, [&](const int&) {
                 ++calls;
                 list.pop_back();
             });
             return calls;
         },
         1, true},
        {"some stops and answers false",
         [](std::vector<int>& list) {
             // The callback empties the list during its first call, and the stopped walk answers
             // false, which the cast turns into 0.
             return static_cast<std::size_t>(DicTool::some(list, [&](const int&) {
                 list.clear();
                 return false;
             }));
         },
         0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        // Each row needs its own list because the walks change it.
        std::vector<int> list{1, 2, 3};
        EXPECT_EQ(row.walk(list), row.expected);
        EXPECT_EQ(log.Has("Collection was modified; enumeration operation may not execute."), row.logged) << log.Dump();
    }
}

TEST(DicToolWalksTest, MapAndMapToArray)
{
    const std::vector<int> numbers{1, 2};
    // Value and position combine to 1 * 10 + 0 = 10 and 2 * 10 + 1 = 21.
    EXPECT_EQ(DicTool::map(&numbers, [](int v, std::int32_t i) { return v * 10 + i; }), (std::vector<int>{10, 21}));
    EXPECT_TRUE(DicTool::map(static_cast<const std::vector<int>*>(nullptr), [](int v) { return v; }).empty());
    auto array = DicTool::mapToArray(&numbers, [](int v) { return AnyValue(v); });
    ASSERT_EQ(array->Count(), 2);
    EXPECT_EQ(array->GetInt(1, 0), 2);
    // A null list gives an empty array object here, while toArray gives null for one.
    EXPECT_EQ(
        DicTool::mapToArray(static_cast<const std::vector<int>*>(nullptr), [](int v) { return AnyValue(v); })->Count(),
        0);
}

// The sort compares only the key; the name tells items with equal keys apart.
class Item : public PropertyBase {
public:
    explicit Item(int k, char n) : key(k), name(n) {}
    int key;
    char name;
};

TEST(DicToolWalksTest, ObjectSortIsStableAndRepeatable)
{
    std::vector<std::shared_ptr<Item>> items{std::make_shared<Item>(1, 'A'), std::make_shared<Item>(0, 'B'),
                                             std::make_shared<Item>(1, 'C')};
    const std::function<double(const std::shared_ptr<Item>&, const std::shared_ptr<Item>&)> byKey =
        [](const auto& a, const auto& b) { return a->key - b->key; };
    // B has the smallest key, and A and C tie, so A must stay ahead of C. The second pass sorts a
    // list already in order, which must not swap the tied pair.
    for (int pass = 0; pass < 2; ++pass) {
        DicTool::sort(items, byKey);
        std::string order;
        for (const auto& item : items) order += item->name;
        EXPECT_EQ(order, "BAC");
    }
}

TEST(DicToolWalksTest, SortsSurviveInconsistentComparators)
{
    std::vector<int> numbers{3, 1, 2};
    DicTool::sort(numbers, [](int a, int b) { return a - b; });
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    std::vector<double> noisy(200);
    for (std::size_t i = 0; i < noisy.size(); ++i) noisy[i] = static_cast<double>((i * 37) % 101);
    int flip = 0;
    // The answers cycle through 0, 1 and -1 whatever the arguments are. No order can be expected
    // from that, so only the element count is checked.
    DicTool::sort(noisy, [&](double, double) { return (++flip % 3) - 1.0; });
    EXPECT_EQ(noisy.size(), 200u);
    // NaN is neither below nor above zero, so a sign test on it finds no order at all.
    DicTool::sort(noisy, [](double, double) { return std::nan(""); });
    EXPECT_EQ(noisy.size(), 200u);
}

TEST(DicToolWalksTest, Conversions)
{
    const std::vector<AnyValue> values{AnyValue(1), AnyValue(std::string("x")), AnyValue(true)};
    auto array = DicTool::toArray(&values);
    ASSERT_EQ(array->Count(), 3);
    EXPECT_EQ((*array->ArrValue())[0]->ClassName(), "IntData");
    EXPECT_EQ((*array->ArrValue())[1]->ClassName(), "StringData");
    EXPECT_EQ((*array->ArrValue())[2]->ClassName(), "BoolData");
    EXPECT_EQ(DicTool::toArray<AnyValue>(nullptr), nullptr);
    std::vector<AnyValue> untyped;
    // An untyped list comes back as the same pointer, so changes through the result reach the
    // original.
    EXPECT_EQ(DicTool::toObjectList(&untyped), &untyped);

    const std::vector<std::int64_t> longs{5};
    const DataRef longArray = DicTool::toArray(&longs);
    RecordLog log;
    // ToList needs the exact type: the Int64 5 is logged and replaced by 0 for Int32. ToIntArr
    // below converts the same element to 5.
    EXPECT_EQ(DicTool::ToList<std::int32_t>(longArray), (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(log.Has("Can't cast:Int64 to Int32")) << log.Dump();
    EXPECT_EQ(DicTool::ToList<std::int64_t>(longArray), (std::vector<std::int64_t>{5}));
    EXPECT_EQ(DicTool::ToIntArr(longArray), (std::vector<std::int32_t>{5}));

    // The integer key 7 turns into the text "7" in the result.
    const std::map<int, DataRef> byId{{7, DataBase::Parse(std::int32_t{3})}};
    auto data = DicTool::toLogicData(&byId);
    EXPECT_EQ(data->GetInt("7", 0), 3);
}

TEST(DicToolWalksTest, ApplyLogsAFailedDescribedMethod)
{
    RecordLog log;
    const DicTool::MethodDescription method{
        "Buy", {"Int32", "String"}, [](const std::shared_ptr<Caller>&, std::span<const AnyValue>) -> AnyValue {
            throw std::runtime_error("no stock");
        }};
    // The logged argument types skip the empty middle value, so three arguments appear as
    // Int32,String. The null caller leaves its place in the line blank.
    const std::vector<AnyValue> args{AnyValue(1), AnyValue(), AnyValue(std::string("a"))};
    EXPECT_TRUE(DicTool::apply(method, nullptr, args).IsNone());
    EXPECT_TRUE(log.Has("caller: method:Buy(Int32,String)  send param:Int32,String  exp:no stock ")) << log.Dump();
}

}  // namespace
