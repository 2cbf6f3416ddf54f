/*
 * Tests a map cell that holds entries of id, weight and point and answers the dominant one, the
 * entry with the greatest weight, which is the point without its sign. Adding compares with a
 * cached answer, while removing marks the cell dirty, so that the next read searches the slots in
 * order. Small worked cases fix these rules one by one, and a random run compares the cell with a
 * ReferenceCell.
 */
#include "battle/PotencialField/PotencialGrid.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "battle/ReferenceCell.h"
#include "support/LogCapture.h"

namespace {

std::vector<int> Ids(const MFList<std::int32_t>& list)
{
    return list.ToArray();
}

TEST(PotencialGridTest, FreshCellReadsTheDefaultEntryAndListsNoId)
{
    PotencialGrid grid;
    // The fields are id, weight and point. With a weight of 0 the default entry loses to an entry
    // with a point other than 0.
    EXPECT_EQ(grid.GetCurItem(), (PotencialItem{0, 0, -2000}));
    EXPECT_EQ(grid.GetCurPoint(), -2000);
    EXPECT_TRUE(Ids(grid.GetItemIdsByPoint(0)).empty());
    EXPECT_FALSE(grid.IsDirty());
}

TEST(PotencialGridTest, WeightDecidesDominanceNotSign)
{
    PotencialGrid grid;
    grid.AddItemById(7, 300);
    grid.AddItemById(9, -450);
    // The weights are 450 and 300, so the negative point wins although it is the smaller number.
    EXPECT_EQ(grid.GetCurItem(), (PotencialItem{9, 450, -450}));
}

TEST(PotencialGridTest, TiesKeepTheEarlierEntryAndVacatedSlotsAreReusedFirst)
{
    PotencialGrid grid;
    grid.AddItemById(7, 400);
    grid.AddItemById(9, 400);
    EXPECT_EQ(grid.GetCurItem().Id, 7);

    grid.RemoveItemById(7);
    EXPECT_TRUE(grid.IsDirty());
    EXPECT_EQ(grid.GetCurItem().Id, 9);

    // 11 takes 7's vacated slot, ahead of 9; a tie does not replace the cached entry.
    grid.AddItemById(11, 400);
    EXPECT_EQ(grid.GetCurItem().Id, 9);

    // Any removal marks the cell dirty, even of an id it does not hold; then slot order decides.
    grid.RemoveItemById(12345);
    EXPECT_EQ(grid.GetCurItem().Id, 11);
    EXPECT_EQ(Ids(grid.GetItemIdsByPoint(1)), (std::vector<int>{11, 9}));
}

TEST(PotencialGridTest, IdsByPointCompareTheWeightAndSkipTheDefaultEntry)
{
    PotencialGrid grid;
    grid.AddItemById(3, 500);
    grid.AddItemById(4, -600);
    grid.AddItemById(5, 300);
    // The weights 500 and 600 reach 480 and 300 does not. With a limit of 0 the default entry
    // would qualify by its weight, yet it is not listed.
    EXPECT_EQ(Ids(grid.GetItemIdsByPoint(480)), (std::vector<int>{3, 4}));
    EXPECT_EQ(Ids(grid.GetItemIdsByPoint(0)), (std::vector<int>{3, 4, 5}));
}

TEST(PotencialGridTest, RepeatedIdIsIgnoredAndLogged)
{
    LogCapture log;
    PotencialGrid grid;
    EXPECT_TRUE(grid.AddItemById(7, 100));
    EXPECT_FALSE(grid.AddItemById(7, 900));
    EXPECT_EQ(grid.GetCurItem(), (PotencialItem{7, 100, 100}));
    // The default entry counts as well, hence 2 with a single id stamped.
    EXPECT_EQ(grid.ItemCount(), 2);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "id 7 already stamped"));
    // The id that marks vacated slots is never taken.
    EXPECT_FALSE(grid.AddItemById(INT32_MIN, 5));
    EXPECT_FALSE(grid.HasItem(INT32_MIN));
}

TEST(PotencialGridTest, CopyKeepsEntriesSlotsCacheAndDirtyMark)
{
    PotencialGrid grid;
    grid.AddItemById(1, 100);
    grid.AddItemById(2, 200);
    grid.RemoveItemById(1);
    PotencialGrid copy = PotencialGrid::CopyFrom(grid);
    EXPECT_TRUE(copy.IsDirty());
    // The vacated slot travels with the copy: 3 lands ahead of 2.
    copy.AddItemById(3, 200);
    // The copy is still dirty at this read, so slot order settles the tie at 200.
    EXPECT_EQ(copy.GetCurItem().Id, 3);
    EXPECT_EQ(grid.GetCurItem().Id, 2);
}

TEST(PotencialGridTest, MostNegativePointWeighsTheMostWithoutOverflow)
{
    PotencialGrid grid;
    // The magnitude of INT32_MIN does not fit into 32 bits, so its weight is held at INT32_MAX. Id
    // 1 stays one below that, which keeps this from being a tie.
    grid.AddItemById(1, INT32_MAX - 1);
    grid.AddItemById(2, INT32_MIN);
    EXPECT_EQ(grid.GetCurItem().Id, 2);
    EXPECT_EQ(grid.GetCurItem().AbsValue, INT32_MAX);
}

TEST(PotencialGridTest, RandomAddRemoveSequencesMatchTheReferenceModel)
{
    LogCapture quiet;  // repeats are logged
    // The seed is fixed, so a failure comes back at the same round and step.
    std::mt19937 random(20240601);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        PotencialGrid grid;
        ReferenceCell reference;
        for (int step = 0; step < 400; ++step) {
            const std::int32_t id = 1 + static_cast<std::int32_t>(random() % 12);
            // Few distinct weights, so ties are frequent.
            const std::int32_t point = (static_cast<std::int32_t>(random() % 7) - 3) * 100;
            // Half of the steps add, a quarter remove and a quarter read. Reading in every step
            // would refresh the cached entry each time and leave longer runs of changes untested.
            switch (random() % 4) {
                case 0:
                case 1:
                    grid.AddItemById(id, point);
                    reference.Add(id, point);
                    break;
                case 2:
                    grid.RemoveItemById(id);
                    reference.Remove(id);
                    break;
                default:
                    ASSERT_EQ(grid.GetCurItem(), reference.Cur()) << "step " << step;
                    ASSERT_EQ(Ids(grid.GetItemIdsByPoint(200)), reference.IdsAtLeast(200)) << "step " << step;
                    break;
            }
        }
        EXPECT_EQ(grid.GetCurItem(), reference.Cur());
    }
}

}  // namespace

TEST(PotencialGridTest, IdsAreFoundInEveryPositionOfALongCell)
{
    PotencialGrid grid;
    grid.Reserve(4);  // fewer than stamped: the cell still grows
    // The point equals the id, so the highest id left is the dominant one; with 20 removed below,
    // that is 19.
    for (std::int32_t id = 1; id <= 20; ++id) ASSERT_TRUE(grid.AddItemById(id, id));
    for (const std::int32_t id : {1, 8, 9, 16, 17, 20}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(grid.HasItem(id));
        EXPECT_TRUE(grid.RemoveItemById(id));
        EXPECT_FALSE(grid.HasItem(id));
    }
    EXPECT_TRUE(grid.HasItem(19));
    EXPECT_FALSE(grid.HasItem(21));
    EXPECT_EQ(grid.GetCurPoint(), 19);
}
