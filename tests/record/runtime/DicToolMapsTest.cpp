/*
 * Checks the keyed and positional container helpers on real maps and lists, comparing both the
 * result of a call and what reached the log. A RecordLog is built before the calls it watches and
 * cleared between phases, so that a later expectation cannot be met by an earlier line. Keyed
 * tests cover maps with text, integer and pointer keys; positional ones go through tables of rows
 * with one index each.
 */
#include "record/runtime/DicToolMaps.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <unordered_map>

#include "../RecordLog.h"

namespace {

using Untyped = std::vector<AnyValue>;
using TextMap = std::map<std::string, int>;
using IdMap = std::unordered_map<std::int64_t, std::string>;
using IntMap = std::map<int, int>;

TEST(DicToolMapsTest, KeyedReadLogsOnlyWhatItMust)
{
    std::map<std::string, int> dic{{"a", 1}};
    RecordLog log;
    // The stored 1 wins over the fallback 5, and the miss on the next line returns the fallback. A
    // miss stays silent until the fourth argument asks for a log line.
    EXPECT_EQ(DicTool::GetValue(&dic, std::string("a"), 5), 1);
    EXPECT_EQ(DicTool::GetValue(&dic, std::string("b"), 5), 5);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(DicTool::GetValue(&dic, std::string("b"), 5, true), 5);
    EXPECT_TRUE(log.Has("IDictionary Falied find key:b dic count:1")) << log.Dump();
    log.Clear();
    // A bare nullptr gives nothing to deduce the map type from, so it is spelled out. A null map
    // is logged even without the flag.
    EXPECT_EQ(DicTool::GetValue<TextMap>(nullptr, std::string("a"), 7), 7);
    EXPECT_TRUE(log.Has("IDictionary is null"));
}

TEST(DicToolMapsTest, KeyedWrites)
{
    std::unordered_map<std::int64_t, std::string> dic;
    RecordLog log;
    DicTool::AddValue(&dic, std::int64_t{1}, std::string("old"));
    // Adding under a key that exists keeps the first value; only SetValue overwrites it.
    DicTool::AddValue(&dic, std::int64_t{1}, std::string("new"));
    EXPECT_EQ(dic[1], "old");
    DicTool::SetValue(&dic, std::int64_t{1}, std::string("new"));
    EXPECT_EQ(dic[1], "new");
    EXPECT_TRUE(DicTool::hasOwnProperty(&dic, std::int64_t{1}));
    // A missing key is reported by the return value alone here, while delItem below also logs it,
    // so the zero count has to be checked between the two.
    EXPECT_FALSE(DicTool::RemoveValue(&dic, std::int64_t{2}));
    EXPECT_EQ(log.Count(), 0);
    EXPECT_FALSE(DicTool::delItem(&dic, std::int64_t{2}));
    EXPECT_TRUE(log.Has("IDictionary not has key:2")) << log.Dump();
    EXPECT_TRUE(DicTool::RemoveValue(&dic, std::int64_t{1}));
    log.Clear();
    EXPECT_FALSE(DicTool::hasOwnProperty<IdMap>(nullptr, 1));
    EXPECT_TRUE(log.Has("IDictionary is null"));
    log.Clear();
    // The cast selects the list form, which answers false for null without logging, unlike the map
    // form above.
    EXPECT_FALSE(DicTool::hasOwnProperty<int>(static_cast<const std::vector<int>*>(nullptr), 1));
    EXPECT_EQ(log.Count(), 0);
}

TEST(DicToolMapsTest, NullKeyIsLoggedAndChangesNothing)
{
    // A shared pointer serves as key because, unlike a number or a string, it can be null.
    std::map<std::shared_ptr<int>, int> dic;
    RecordLog log;
    DicTool::SetValue(&dic, std::shared_ptr<int>(), 3);
    EXPECT_TRUE(dic.empty());
    EXPECT_TRUE(log.Contains("IDictionary AddValue key:null,")) << log.Dump();
}

TEST(DicToolMapsTest, CloneIsShallowAndNullStaysNull)
{
    auto shared = std::make_shared<int>(1);
    const std::vector<std::shared_ptr<int>> list{shared};
    // Only the pointers are copied, so the 9 written through the copy shows up in the shared
    // integer.
    auto copy = DicTool::Clone(&list);
    *(*copy)[0] = 9;
    EXPECT_EQ(*shared, 9);
    EXPECT_EQ(DicTool::Clone<IntMap>(nullptr), nullptr);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((DicTool::CreateDic<int, int>()->empty()));
}

TEST(DicToolMapsTest, PositionalGettersConvertWithTheirOwnFallback)
{
    const Untyped arr{AnyValue(std::int64_t{5}), AnyValue(), AnyValue(std::string("abc")), AnyValue(7)};
    struct Row {
        const char* name;
        std::int32_t index;
        bool showLog;
        std::int32_t expected;
        bool logged;
    };
    // The fallback 42 applies only when the index is outside the list. An element that exists but
    // cannot become a number gives 0 instead.
    const std::vector<Row> rows = {
        {"64-bit converts", 0, false, 5, false},
        {"null element gives 0 silently", 1, false, 0, false},
        {"unparsable text gives 0 with the conversion's line", 2, false, 0, true},
        {"below range gives the default", -1, false, 42, false},
        {"past the end gives the default", 4, false, 42, false},
        {"past the end logs when asked", 4, true, 42, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        EXPECT_EQ(DicTool::GetInt(&arr, row.index, 42, row.showLog), row.expected);
        EXPECT_EQ(log.Count() > 0, row.logged) << log.Dump();
    }
    RecordLog log;
    DicTool::GetInt(&arr, 9, 0, true);
    EXPECT_TRUE(log.Has("outof index:9 arr count:4")) << log.Dump();
    log.Clear();
    // This getter casts and does not convert: the Int64 5 is no Int32, so the result is 0, neither
    // the 5 that GetInt gave nor the fallback 3.
    EXPECT_EQ(DicTool::GetValueAs<std::int32_t>(&arr, 0, 3), 0);
    EXPECT_TRUE(log.Has("Can't cast:Int64 to Int32")) << log.Dump();
    EXPECT_EQ(DicTool::GetString(&arr, 3, std::string("d")), "7");
    // The element exists but holds nothing, which gives an empty text and not the fallback.
    EXPECT_EQ(DicTool::GetString(&arr, 1, std::string("d")), "");
    log.Clear();
    EXPECT_EQ(DicTool::GetInt(static_cast<const Untyped*>(nullptr), 0, 4), 4);
    EXPECT_TRUE(log.Has("arr is null"));
    log.Clear();
    const std::vector<std::string> texts{"x"};
    DicTool::GetValue(&texts, 3, std::string("d"), true);
    EXPECT_TRUE(log.Has("out of index:3 arr count:1")) << log.Dump();
}

TEST(DicToolMapsTest, PositionalSetterGrowsWithDefaults)
{
    struct Row {
        const char* name;
        std::int32_t index;
        std::vector<int> expected;
    };
    // Writing at index 4 of a two-element list first fills positions 2 and 3 with 0, then puts 9
    // at 4, for five elements in all.
    const std::vector<Row> rows = {
        {"replace", 1, {1, 9}},
        {"append at count", 2, {1, 2, 9}},
        {"grow with defaults", 4, {1, 2, 0, 0, 9}},
        {"negative changes nothing", -1, {1, 2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        std::vector<int> list{1, 2};
        DicTool::SetValue(&list, row.index, 9);
        EXPECT_EQ(list, row.expected);
        // Comparing with the sign of the index also proves that the other rows do not write this
        // line.
        EXPECT_EQ(log.Contains("IDictionary AddValue key:-1,"), row.index < 0) << log.Dump();
    }
}

}  // namespace
