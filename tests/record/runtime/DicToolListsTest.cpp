/*
 * Exercises the DicTool list helpers: slicing, splicing, resizing, taking from the ends, joining,
 * searching and concatenating. Helpers that change a list work through a pointer, so the tests
 * check both the returned value and what remains in the container. Out-of-range arguments are
 * logged rather than thrown, and RecordLog captures those lines. Null inputs are tried as well,
 * for slice, join, Contains and concat.
 */
#include "record/runtime/DicToolLists.h"

#include <gtest/gtest.h>

#include "../RecordLog.h"

namespace {

using Texts = std::vector<std::string>;

TEST(DicToolListsTest, SliceNeverCountsFromTheEnd)
{
    const Texts abc{"a", "b", "c"};
    struct Row {
        const char* name;
        std::int32_t start;
        std::int32_t end;
        Texts expected;
    };
    // An end of 0 means up to the end of the list, while a negative end gives an empty result
    // instead of counting backwards.
    const std::vector<Row> rows = {
        {"from 1", 1, 0, {"b", "c"}},
        {"1 to 2", 1, 2, {"b"}},
        {"negative start acts as 0", -1, 0, {"a", "b", "c"}},
        {"negative end is empty", 0, -1, {}},
        {"end past the count copies to the end", 1, 9, {"b", "c"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DicTool::slice(&abc, row.start, row.end), row.expected);
    }
    // Slicing copies, so the source keeps its three elements.
    EXPECT_EQ(abc.size(), 3u);
    EXPECT_TRUE(DicTool::slice<std::string>(nullptr, 0).empty());
}

TEST(DicToolListsTest, SpliceRemoves)
{
    struct Row {
        const char* name;
        Texts source;
        std::int32_t index;
        std::int32_t count;
        Texts removed;
        Texts left;
        const char* log;
    };
    // A count of 0 removes everything from the index on. Too large a count is logged and clamped:
    // 5 from index 1 of two elements removes just one. A bad index or a negative count removes
    // nothing.
    const std::vector<Row> rows = {
        {"count 0 removes to the end", {"a", "b", "c", "d"}, 1, 0, {"b", "c", "d"}, {"a"}, nullptr},
        {"count 2", {"a", "b", "c", "d"}, 1, 2, {"b", "c"}, {"a", "d"}, nullptr},
        {"count clamped", {"a", "b"}, 1, 5, {"b"}, {"a"}, "Invalid count:5 index:1 arr:2"},
        {"index at the count", {"a"}, 1, 0, {}, {"a"}, "Invalid index:1 count:1"},
        {"empty list", {}, 0, 0, {}, {}, "Invalid index:0 count:0"},
        {"negative count", {"a", "b"}, 0, -1, {}, {"a", "b"}, "Invalid count:-1 index:0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Created inside the loop so that each row sees only its own lines.
        RecordLog log;
        // Splice edits in place and the row is const, so it works on a copy.
        Texts list = row.source;
        EXPECT_EQ(DicTool::splice(&list, row.index, row.count), row.removed);
        EXPECT_EQ(list, row.left);
        if (row.log != nullptr)
            EXPECT_TRUE(log.Has(row.log)) << log.Dump();
        else
            EXPECT_EQ(log.Count(), 0) << log.Dump();
    }
}

TEST(DicToolListsTest, SpliceInsertsAndAnOutOfRangeInsertionInsertsNothing)
{
    struct Row {
        const char* name;
        Texts source;
        std::int32_t index;
        std::int32_t count;
        Texts left;
        bool logged;
    };
    // With an item to insert, a count of 0 removes nothing, unlike the removing form. Removal
    // comes first and the insertion index is checked against the shortened list: taking two from
    // index 1 of a, b, c leaves one element, so index 1 now means append.
    const std::vector<Row> rows = {
        {"replace one", {"a", "b", "c"}, 1, 1, {"a", "x", "c"}, false},
        {"append at the count", {"a", "b"}, 2, 0, {"a", "b", "x"}, false},
        {"removal logs, item still appended", {"a", "b"}, 2, 1, {"a", "b", "x"}, true},
        {"removal shortens the list, then the item is appended", {"a", "b", "c"}, 1, 2, {"a", "x"}, false},
        {"insert past the end logs and inserts nothing", {"a"}, 3, 0, {"a"}, true},
        {"negative index logs and inserts nothing", {"a"}, -1, 0, {"a"}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        Texts list = row.source;
        DicTool::splice(&list, row.index, row.count, std::string("x"));
        EXPECT_EQ(list, row.left);
        EXPECT_EQ(log.Count() > 0, row.logged) << log.Dump();
    }
    // The removal step runs before the failed insertion.
    RecordLog log;
    Texts list{"a", "b", "c"};
    // Removing "c" leaves two elements, so index 2 equals the count and the item is appended.
    DicTool::splice(&list, 2, 1, std::string("x"));
    EXPECT_EQ(list, (Texts{"a", "b", "x"}));
    list = {"a", "b"};
    DicTool::splice(&list, 1, 1, std::string("x"));
    EXPECT_EQ(list, (Texts{"a", "x"}));
}

TEST(DicToolListsTest, SetLengthAndClear)
{
    RecordLog log;
    std::vector<int> list{1, 2, 3};
    DicTool::SetLength(&list, 5);
    // Growth pads with the element type's default, 0 for int.
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 0, 0}));
    DicTool::SetLength(&list, 1);
    EXPECT_EQ(list, (std::vector<int>{1}));
    EXPECT_EQ(log.Count(), 0);
    list = {1, 2, 3};
    // A negative length is logged and then acts as 0, emptying the list.
    DicTool::SetLength(&list, -2);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Has("Invalid count:-2")) << log.Dump();
    std::vector<int> array{4, 5};
    DicTool::Clear(&array);
    // Clear resets the values but keeps the length, unlike std::vector::clear.
    EXPECT_EQ(array, (std::vector<int>{0, 0}));
}

TEST(DicToolListsTest, TakingFromEmptyContainersGivesTheDefault)
{
    RecordLog log;
    std::vector<int> empty;
    EXPECT_EQ(DicTool::pop(&empty), 0);
    EXPECT_EQ(DicTool::shift(&empty), 0);
    EXPECT_EQ(log.Count(), 2);
    EXPECT_TRUE(log.Has("invalid arr"));
    std::deque<int> queue{1, 2};
    // On a deque pop takes from the front, as from a queue; on a vector, below, it takes the last
    // element.
    EXPECT_EQ(DicTool::pop(&queue), 1);
    std::vector<int> list{1, 2};
    EXPECT_EQ(DicTool::pop(&list), 2);
    EXPECT_EQ(DicTool::shift(&list), 1);
    log.Clear();
    std::deque<AnyValue> untyped{AnyValue(std::int64_t{3})};
    // An Int64 is not converted to Int32 even though 3 would fit. The failed cast gives 0 rather
    // than the supplied 7, and the element is still consumed, so the next call finds the queue
    // empty and returns 7.
    EXPECT_EQ(DicTool::pop<std::int32_t>(&untyped, 7), 0);
    EXPECT_TRUE(log.Has("Can't cast:Int64 to Int32")) << log.Dump();
    EXPECT_EQ(DicTool::pop<std::int32_t>(&untyped, 7), 7);
    std::vector<std::shared_ptr<int>> pointers;
    // A null pointer is not added, so the list stays empty.
    DicTool::unshift(&pointers, std::shared_ptr<int>());
    EXPECT_TRUE(pointers.empty());
}

TEST(DicToolListsTest, JoinIndexOfContainsConcat)
{
    const std::vector<int> numbers{1, 2, 3, 2};
    EXPECT_EQ(DicTool::join(&numbers), "1,2,3,2");
    EXPECT_EQ(DicTool::join<int>(nullptr), "");
    const std::vector<std::shared_ptr<int>> holes{std::make_shared<int>(1), nullptr, std::make_shared<int>(2)};
    // Null entries contribute no text but keep their separator, so positions stay visible.
    EXPECT_EQ(DicTool::join(&holes), "object,,object");
    const std::vector<float> reals{0.5f, 2.0f};
    EXPECT_EQ(DicTool::join(&reals, ";"), "0.5;2");
    // Value 2 occurs at indexes 1 and 3; the first match is returned.
    EXPECT_EQ(DicTool::indexOf(&numbers, 2), 1);
    EXPECT_EQ(DicTool::indexOf(&numbers, 9), -1);
    RecordLog log;
    EXPECT_FALSE(DicTool::Contains<int>(nullptr, 1));
    EXPECT_TRUE(log.Has("IDictionary is null"));
    const std::vector<int> more{4};
    // Lists are appended in argument order and a null one is skipped.
    EXPECT_EQ(DicTool::concat<int>(numbers, &more, nullptr), (std::vector<int>{1, 2, 3, 2, 4}));
}

}  // namespace
