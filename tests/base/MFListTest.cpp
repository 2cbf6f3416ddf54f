#include "base/MFList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <climits>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "DebugerLines.h"
#include "base/MyRandom.h"

namespace {

using Strings = MFList<std::string>;

Strings Make(const std::vector<std::string>& items)
{
    Strings list;
    for (const auto& item : items) list.Add(item);
    return list;
}

std::vector<std::string> Elements(const Strings& list)
{
    return list.ToArray();
}

static_assert(std::ranges::input_range<MFList<int>>);

// --- growth ---

struct GrowthCase {
    const char* name;
    int allocateFirst;  // -1: no Allocate
    int adds;
    int expectedCapacity;
};

TEST(MFListTest, GrowsTo32ThenDoublesKeepingElementsInPlace)
{
    const GrowthCase cases[] = {
        {"first add creates 32 slots", -1, 1, 32},
        {"32 adds fit", -1, 32, 32},
        {"33rd add doubles to 64", -1, 33, 64},
        {"65th add doubles to 128", -1, 65, 128},
        {"allocate 100 then overflow gives 200", 100, 101, 200},
        {"allocate 5 exactly, then growth to 32", 5, 6, 32},
        {"empty buffer grows to 32", 0, 1, 32},
        {"16 slots grow to 32", 16, 17, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MFList<int> list;
        if (c.allocateFirst >= 0) {
            list.Allocate(c.allocateFirst);
            EXPECT_EQ(list.Capacity(), c.allocateFirst);
            EXPECT_TRUE(list.HasBuffer());
        }
        for (int i = 0; i < c.adds; ++i) list.Add(i);
        EXPECT_EQ(list.Capacity(), c.expectedCapacity);
        ASSERT_EQ(list.size, c.adds);
        for (int i = 0; i < c.adds; ++i) ASSERT_EQ(list[i], i);
    }
}

TEST(MFListTest, AllocateNeverShrinksAndRefusesNegativeSizes)
{
    MFList<int> list;
    EXPECT_FALSE(list.HasBuffer());
    list.Add(7);
    list.Allocate(10);
    EXPECT_EQ(list.Capacity(), 32);

    DebugerLines log;
    list.Allocate(-1);
    EXPECT_EQ(list.Capacity(), 32);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(list[0], 7);
}

TEST(MFListTest, AddOfAnEmptyArrayStillCreatesTheBuffer)
{
    MFList<int> list;
    list.Add(std::span<const int>());
    EXPECT_TRUE(list.HasBuffer());
    EXPECT_EQ(list.Capacity(), 32);
    EXPECT_EQ(list.size, 0);

    std::vector<int> many(40);
    std::iota(many.begin(), many.end(), 0);
    list.Add(many);
    EXPECT_EQ(list.size, 40);
    EXPECT_EQ(list.Capacity(), 64);
    EXPECT_EQ(list.ToArray(), many);
}

TEST(MFListTest, BoolElementsAreRealSlots)
{
    MFList<bool> flags;
    flags.Add(false);
    flags.Add(false);
    bool& second = flags[1];
    second = true;
    EXPECT_EQ(flags.ToArray(), (std::vector<bool>{false, true}));
}

// --- editing ---

struct EditCase {
    const char* name;
    std::vector<std::string> start;
    std::function<void(Strings&)> edit;
    std::vector<std::string> expected;
    std::string slotAfterLast;  // what the slot at index size holds afterwards
};

TEST(MFListTest, EditsGiveTheDocumentedOrderAndSlots)
{
    const std::vector<std::string> abc = {"a", "b", "c"};
    const std::vector<std::string> abcd = {"a", "b", "c", "d"};
    const EditCase cases[] = {
        {"Insert inside shifts the tail up", abc, [](Strings& l) { l.Insert(1, "x"); }, {"a", "x", "b", "c"}, ""},
        {"Insert at 0", abc, [](Strings& l) { l.Insert(0, "x"); }, {"x", "a", "b", "c"}, ""},
        {"Insert at size appends", abc, [](Strings& l) { l.Insert(3, "x"); }, {"a", "b", "c", "x"}, ""},
        {"Insert past the end appends", abc, [](Strings& l) { l.Insert(5, "x"); }, {"a", "b", "c", "x"}, ""},
        {"Insert at a negative index appends", abc, [](Strings& l) { l.Insert(-1, "x"); }, {"a", "b", "c", "x"}, ""},
        {"FastInsert at 0 sends the first to the end",
         abc,
         [](Strings& l) { l.FastInsert(0, "x"); },
         {"x", "b", "c", "a"},
         ""},
        {"FastInsert past the end changes nothing", abc, [](Strings& l) { l.FastInsert(5, "x"); }, abc, ""},
        {"FastInsert at size changes nothing", abc, [](Strings& l) { l.FastInsert(3, "x"); }, abc, ""},
        {"Remove shifts down and clears the old last slot",
         abcd,
         [](Strings& l) { EXPECT_TRUE(l.Remove("b")); },
         {"a", "c", "d"},
         ""},
        {"FastRemove moves the last into the gap",
         abcd,
         [](Strings& l) { EXPECT_TRUE(l.FastRemove("b")); },
         {"a", "d", "c"},
         ""},
        {"FastRemove of the last element",
         abcd,
         [](Strings& l) { EXPECT_TRUE(l.FastRemove("d")); },
         {"a", "b", "c"},
         ""},
        {"Remove of an absent item", abc, [](Strings& l) { EXPECT_FALSE(l.Remove("z")); }, abc, ""},
        {"FastRemove of an absent item", abc, [](Strings& l) { EXPECT_FALSE(l.FastRemove("z")); }, abc, ""},
        {"Remove takes the first equal element", {"a", "b", "a"}, [](Strings& l) { l.Remove("a"); }, {"b", "a"}, ""},
        {"RemoveAt 0", abc, [](Strings& l) { l.RemoveAt(0); }, {"b", "c"}, ""},
        {"RemoveAt out of range", abc,
         [](Strings& l) {
             l.RemoveAt(3);
             l.RemoveAt(-1);
         },
         abc, ""},
        {"FastRemoveAt 0", abcd, [](Strings& l) { l.FastRemoveAt(0); }, {"d", "b", "c"}, ""},
        {"Pop clears the slot", abc, [](Strings& l) { EXPECT_EQ(l.Pop(), "c"); }, {"a", "b"}, ""},
        {"Pull takes the head", abc, [](Strings& l) { EXPECT_EQ(l.Pull(), "a"); }, {"b", "c"}, ""},
        {"CutTailFrom 1 keeps two, slot stays stale", abcd, [](Strings& l) { l.CutTailFrom(1); }, {"a", "b"}, "c"},
        {"CutTailFrom at size changes nothing", abcd, [](Strings& l) { l.CutTailFrom(4); }, abcd, ""},
        {"CutTailFrom -1 empties, slot stays stale", abcd, [](Strings& l) { l.CutTailFrom(-1); }, {}, "a"},
        {"Clear keeps the stale elements", abc, [](Strings& l) { l.Clear(); }, {}, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Strings list = Make(c.start);
        c.edit(list);
        EXPECT_EQ(Elements(list), c.expected);
        EXPECT_EQ(list[list.size], c.slotAfterLast);
    }
}

TEST(MFListTest, FastInsertWithABadIndexStillCreatesTheBuffer)
{
    Strings list;
    list.FastInsert(0, "x");
    EXPECT_TRUE(list.HasBuffer());
    EXPECT_EQ(list.size, 0);
}

TEST(MFListTest, PopAndPullOnAnEmptyListAnswerTheDefault)
{
    Strings noBuffer;
    EXPECT_EQ(noBuffer.Pop(), "");
    EXPECT_EQ(noBuffer.Pull(), "");
    EXPECT_EQ(noBuffer.size, 0);

    Strings emptied = Make({"a"});
    emptied.Clear();
    EXPECT_EQ(emptied.Pop(), "");
    EXPECT_EQ(emptied.Pull(), "");
    EXPECT_EQ(emptied.size, 0);
    EXPECT_EQ(emptied[0], "a");  // nothing was cleared
}

TEST(MFListTest, RemovalReleasesTheRemovedObject)
{
    auto object = std::make_shared<int>(1);
    MFList<std::shared_ptr<int>> list;
    list.Add(object);
    list.Add(std::make_shared<int>(2));
    list.Remove(object);
    EXPECT_EQ(object.use_count(), 1);
}

// --- searching ---

struct Tagged {
    int id = 0;
    int payload = 0;
    bool operator==(const Tagged& other) const { return id == other.id; }
};

TEST(MFListTest, SearchesUseTheElementsOwnEquality)
{
    MFList<Tagged> tagged;
    EXPECT_FALSE(tagged.Contains({1, 0}));
    EXPECT_EQ(tagged.IndexOf({1, 0}), -1);
    tagged.Add({1, 10});
    tagged.Add({2, 20});
    tagged.Add({2, 30});
    EXPECT_EQ(tagged.IndexOf({2, 99}), 1);
    EXPECT_TRUE(tagged.Contains({1, 99}));
    tagged.Clear();
    EXPECT_FALSE(tagged.Contains({1, 99}));  // stale slots are not searched

    MFList<std::shared_ptr<int>> objects;
    auto same = std::make_shared<int>(5);
    objects.Add(std::make_shared<int>(5));
    objects.Add(nullptr);
    objects.Add(same);
    EXPECT_EQ(objects.IndexOf(same), 2);  // identity, not the pointed-to value
    EXPECT_EQ(objects.IndexOf(nullptr), 1);
}

// --- copies ---

TEST(MFListTest, CopyFromTakesTheWholeBufferAndTheSize)
{
    Strings source = Make({"a", "b", "c"});
    source.CutTailFrom(0);  // size 1, slots 1 and 2 stale
    Strings target = Make({"x", "y", "z", "w"});
    target.CopyFrom(source);
    EXPECT_EQ(target.size, 1);
    EXPECT_EQ(target[0], "a");
    EXPECT_EQ(target[2], "c");
    EXPECT_EQ(target[3], "");  // the source's empty slot was copied too

    Strings big;
    big.Allocate(100);
    Strings small = Make({"q"});
    small.CopyFrom(big);
    EXPECT_EQ(small.Capacity(), 100);
    EXPECT_EQ(small.size, 0);
}

TEST(MFListTest, CopyFromAListWithoutBufferIsRefused)
{
    Strings target = Make({"a", "b"});
    DebugerLines log;
    target.CopyFrom(Strings());
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(Elements(target), (std::vector<std::string>{"a", "b"}));
}

TEST(MFListTest, CopiesAreIndependent)
{
    Strings original = Make({"a", "b"});
    Strings copy = original;
    copy[0] = "changed";
    copy.Add("c");
    EXPECT_EQ(Elements(original), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Elements(copy), (std::vector<std::string>{"changed", "b", "c"}));
}

TEST(MFListTest, ToArrayAndToArrayListHoldTheElementsInOrder)
{
    MFList<int> list;
    EXPECT_TRUE(list.ToArray().empty());
    EXPECT_TRUE(list.ToArrayList().empty());
    list.Add({4, 5, 6});
    EXPECT_EQ(list.ToArray(), (std::vector<int>{4, 5, 6}));
    const auto boxed = list.ToArrayList();
    ASSERT_EQ(boxed.size(), 3u);
    EXPECT_EQ(std::any_cast<int>(boxed[2]), 6);
}

// --- faults that must stay harmless ---

TEST(MFListTest, BadIndexerAccessIsLoggedAndHarmless)
{
    struct BadIndex {
        const char* name;
        bool withBuffer;
        int index;
    };
    const BadIndex cases[] = {
        {"no buffer", false, 0},          {"negative", true, -1},
        {"at the capacity", true, 32},    {"far past the capacity", true, 1000},
        {"most negative", true, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MFList<int> list;
        if (c.withBuffer) list.Add({1, 2, 3});
        DebugerLines log;
        list[c.index] = 99;
        EXPECT_EQ(list[c.index], 0);  // the lost write is not read back
        list.Set(c.index, 77);
        EXPECT_EQ(list.Get(c.index), 0);
        const MFList<int>& constant = list;
        EXPECT_EQ(constant[c.index], 0);
        EXPECT_EQ(log.Errors(), 5);
        if (c.withBuffer) {
            EXPECT_EQ(list.ToArray(), (std::vector<int>{1, 2, 3}));
        }
    }
}

TEST(MFListTest, IndexerReachesSlotsPastSizeWithinTheCapacity)
{
    MFList<int> list;
    list.Add(1);
    DebugerLines log;
    list[31] = 5;
    EXPECT_EQ(list.Get(31), 5);
    EXPECT_EQ(list.size, 1);
    EXPECT_EQ(log.Errors(), 0);
}

TEST(MFListTest, CutTailFromBelowMinusOneChangesNothing)
{
    Strings list = Make({"a", "b"});
    DebugerLines log;
    list.CutTailFrom(-2);
    EXPECT_EQ(list.size, 2);
    EXPECT_EQ(log.Errors(), 1);
}

TEST(MFListTest, ASizeWrittenOutsideTheBufferIsNotTrusted)
{
    MFList<int> list;
    list.Add({1, 2});
    DebugerLines log;
    list.size = 40;  // past the capacity of 32
    list.Add(3);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(list.ToArray().size(), 32u);
    EXPECT_EQ(list.Pop(), 0);  // slot 31, the last real one
    EXPECT_EQ(list.size, 31);

    list.size = -3;
    list.Insert(0, 9);
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(list.ToArray().empty());
    EXPECT_EQ(list.Pop(), 0);
}

// --- enumeration ---

TEST(MFListTest, EnumeratorSeesTheLiveSize)
{
    MFList<int> noBuffer;
    auto early = noBuffer.GetEnumerator();
    EXPECT_EQ(early.Current(), 0);
    EXPECT_FALSE(early.MoveNext());
    noBuffer.Add(1);
    EXPECT_FALSE(early.MoveNext());  // once ended, it stays ended

    MFList<int> list;
    list.Allocate(4);
    auto enumerator = list.GetEnumerator();
    list.Add(1);
    list.Add(2);
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), 1);
    list.Add(3);
    list.RemoveAt(0);  // [2, 3]: the position moves on to slot 1
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), 3);
    EXPECT_FALSE(enumerator.MoveNext());
}

TEST(MFListTest, EnumeratorTakenBeforeTheFirstAddSeesTheAdds)
{
    MFList<int> noBuffer;
    auto enumerator = noBuffer.GetEnumerator();
    noBuffer.Add(1);
    ASSERT_TRUE(enumerator.MoveNext());  // the buffer exists by the first advance
    EXPECT_EQ(enumerator.Current(), 1);
}

TEST(MFListTest, RangeForSeesElementsAddedDuringTheLoop)
{
    MFList<int> list;
    list.Add(1);
    std::vector<int> seen;
    for (int value : list) {
        seen.push_back(value);
        if (value < 40) list.Add(value + 1);  // grows the buffer mid-loop
    }
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(seen.back(), 40);

    MFList<int> noBuffer;
    for ([[maybe_unused]] int value : noBuffer) ADD_FAILURE();
}

// --- sorting ---

struct Numbered {
    int number;
    std::string label;
};

std::vector<std::string> Labels(const MFList<Numbered>& list)
{
    std::vector<std::string> labels;
    for (const auto& item : list) labels.push_back(item.label);
    return labels;
}

MFList<Numbered> Numbers(const std::vector<Numbered>& items)
{
    MFList<Numbered> list;
    for (const auto& item : items) list.Add(item);
    return list;
}

TEST(MFListTest, SortIsStableAndComparesInPassOrder)
{
    auto list = Numbers({{3, "3a"}, {1, "1"}, {3, "3b"}, {2, "2"}});
    std::vector<std::string> calls;
    list.Sort([&calls](const Numbered& left, const Numbered& right) {
        calls.push_back(left.label + "-" + right.label);
        return left.number - right.number;
    });
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"1", "2", "3a", "3b"}));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"3a-1", "3a-3b", "3b-2", "1-3a", "3a-2", "3a-3b", "1-2", "2-3a", "3a-3b"}));

    auto unchanged = Numbers({{3, "3a"}, {1, "1"}, {3, "3b"}, {2, "2"}});
    int zeroCalls = 0;
    unchanged.Sort([&zeroCalls](const Numbered&, const Numbered&) { return ++zeroCalls, 0; });
    EXPECT_EQ(Labels(unchanged), (std::vector<std::string>{"3a", "1", "3b", "2"}));
    EXPECT_EQ(zeroCalls, 3);

    auto reverted = Numbers({{3, "3a"}, {1, "1"}, {3, "3b"}, {2, "2"}});
    reverted.RevertSort([](const Numbered& left, const Numbered& right) { return left.number - right.number; });
    EXPECT_EQ(Labels(reverted), (std::vector<std::string>{"3a", "3b", "2", "1"}));
}

TEST(MFListTest, SortPassStartsJustBelowTheFirstSwap)
{
    struct PassCase {
        const char* name;
        std::vector<int> values;
        int expectedCalls;
    };
    const PassCase cases[] = {
        {"empty list is never compared", {}, 0},
        {"one element is never compared", {1}, 0},
        {"sorted list takes one pass", {1, 2, 3, 4, 5}, 4},
        // Pass 1 swaps first at slot 3; pass 2 starts at slot 1, so 4 + 3 calls.
        {"late swap restarts at slot 1", {1, 2, 3, 5, 4}, 7},
        // The first comparison swaps, so every pass restarts at 0: 4 + 4 calls.
        {"early swap restarts at 0", {2, 1, 3, 4, 5}, 8},
        {"reversed list", {3, 2, 1}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MFList<int> list;
        for (int v : c.values) list.Add(v);
        int calls = 0;
        list.Sort([&calls](int left, int right) {
            ++calls;
            return left - right;
        });
        EXPECT_EQ(calls, c.expectedCalls);
        auto sorted = c.values;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(list.ToArray(), sorted);
    }
}

TEST(MFListTest, SortsMatchAStableSortOnRandomData)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> key(0, 9);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::pair<int, int>> items;
        const int count = 1 + round * 7;
        for (int i = 0; i < count; ++i) items.emplace_back(key(random), i);
        MFList<std::pair<int, int>> ascending;
        for (const auto& item : items) ascending.Add(item);
        MFList<std::pair<int, int>> descending = ascending;
        MFList<std::pair<int, int>> inserted = ascending;
        const auto byKey = [](const std::pair<int, int>& l, const std::pair<int, int>& r) { return l.first - r.first; };
        ascending.Sort(byKey);
        descending.RevertSort(byKey);
        inserted.StableSort([](const auto& l, const auto& r) { return l.first < r.first; });

        auto expectedUp = items;
        std::stable_sort(expectedUp.begin(), expectedUp.end(),
                         [](const auto& l, const auto& r) { return l.first < r.first; });
        auto expectedDown = items;
        std::stable_sort(expectedDown.begin(), expectedDown.end(),
                         [](const auto& l, const auto& r) { return l.first > r.first; });
        ASSERT_EQ(ascending.ToArray(), expectedUp) << "round " << round;
        ASSERT_EQ(descending.ToArray(), expectedDown) << "round " << round;
        ASSERT_EQ(inserted.ToArray(), expectedUp) << "round " << round;

        // Nearly sorted, as a list sorted every tick is after a few scores moved.
        for (int moved = 0; moved < 3 && count > 1; ++moved) {
            auto& item = expectedUp[static_cast<std::size_t>(random() % static_cast<unsigned>(count))];
            item.first = key(random);
        }
        MFList<std::pair<int, int>> again;
        for (const auto& item : expectedUp) again.Add(item);
        MFList<std::pair<int, int>> againBubble = again;
        again.StableSort([](const auto& l, const auto& r) { return l.first < r.first; });
        againBubble.Sort(byKey);
        ASSERT_EQ(again.ToArray(), againBubble.ToArray()) << "round " << round;
    }
}

TEST(MFListTest, SortWithoutComparisonIsRefused)
{
    MFList<int> list;
    list.Add({2, 1});
    DebugerLines log;
    list.Sort(nullptr);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(list.ToArray(), (std::vector<int>{2, 1}));
}

// --- shuffles ---

// Each case installs a table longer than the draws it makes (by default one whose values are their
// own indices), so the position afterwards is the number of values drawn.
class MFListShuffleTest : public ::testing::Test {
protected:
    void SetUp() override { MyRandom::ResetForTest(); }
    void TearDown() override { MyRandom::ResetForTest(); }

    static void InstallTable(std::vector<int> values)
    {
        if (values.empty()) {
            values.resize(100);
            std::iota(values.begin(), values.end(), 0);
        }
        auto table = std::make_shared<MFList<int>>();
        for (int v : values) table->Add(v);
        MyRandom::UpdateRandomSeeds(table);
    }

    static Strings Letters(int count)
    {
        Strings list;
        for (int i = 0; i < count; ++i) list.Add(std::string(1, static_cast<char>('a' + i)));
        return list;
    }
};

struct ShuffleCase {
    const char* name;
    std::vector<int> table;  // empty: values equal their indices
    int count;
    std::function<void(Strings&)> shuffle;
    int expectedDraws;
    std::vector<std::string> expectedOrder;  // empty: not checked
};

TEST_F(MFListShuffleTest, ShufflesDrawExactlyTheDocumentedValues)
{
    const auto full = [](Strings& l) { l.Shuffle(); };
    const auto partial = [](int n) { return [n](Strings& l) { l.Shuffle(n); }; };
    const ShuffleCase cases[] = {
        {"full, empty list", {}, 0, full, 0, {}},
        {"full, one element", {}, 1, full, 0, {"a"}},
        {"full, two elements, boolean true keeps the order", {0, 500}, 2, full, 1, {"a", "b"}},
        {"full, two elements, boolean false then j=1 swaps", {0, 499, 1}, 2, full, 2, {"b", "a"}},
        {"full, two elements, boolean false then j=0 stays", {0, 499, 0, 0}, 2, full, 2, {"a", "b"}},
        // i=0 swaps with j=2, i=1 swaps with j=0.
        {"full, three elements", {9, 2, 0}, 3, full, 2, {"b", "c", "a"}},
        {"full, ten elements", {}, 10, full, 9, {}},
        {"partial 2 on two elements is the full shuffle", {0, 700}, 2, partial(2), 1, {"a", "b"}},
        {"partial 2 on ten elements", {}, 10, partial(2), 4, {}},
        {"partial 1 swaps the two drawn slots",
         {0, 3, 7},
         10,
         partial(1),
         2,
         {"a", "b", "c", "h", "e", "f", "g", "d", "i", "j"}},
        {"partial 0 draws nothing", {}, 10, partial(0), 0, {}},
        {"partial -1 draws nothing", {}, 10, partial(-1), 0, {}},
        {"partial on one element", {}, 1, partial(1), 0, {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallTable(c.table);
        Strings list = Letters(c.count);
        c.shuffle(list);
        EXPECT_EQ(MyRandom::RandomSeedsIndex(), c.expectedDraws);
        if (!c.expectedOrder.empty()) {
            EXPECT_EQ(Elements(list), c.expectedOrder);
        }
        auto sorted = Elements(list);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, Elements(Letters(c.count)));
    }
}

TEST_F(MFListShuffleTest, RandomSubArrayCutsTheListItself)
{
    struct SubCase {
        const char* name;
        int subSize;
        int expectedSize;
    };
    const SubCase cases[] = {
        {"3 of 8", 3, 3},
        {"more than there are", 20, 8},
        {"zero", 0, 0},
        {"negative counts as zero", -4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallTable({});
        Strings list = Letters(8);
        const auto picked = list.GetRandomSubArray(c.subSize);
        EXPECT_EQ(MyRandom::RandomSeedsIndex(), 7);  // the full shuffle of 8
        EXPECT_EQ(list.size, c.expectedSize);
        EXPECT_EQ(picked, Elements(list));
        // The cut-off elements stay in their slots.
        std::vector<std::string> all;
        for (int i = 0; i < 8; ++i) all.push_back(list[i]);
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, Elements(Letters(8)));
    }
}

}  // namespace
