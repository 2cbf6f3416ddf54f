/*
 * Tests how a battle scene divides its cells into capturable areas and into a separate grid of
 * scored rectangles. Each test builds a scene on a plain background and places fake units. It then
 * advances the scene by ticks and reads back owners, side lists or sorted scores. Area setup has
 * to run before ownership is checked, because it assigns the starting camps. Captures and score
 * order are settled by a tick, while a rectangle's score changes as soon as a unit is added or
 * removed. The shuffled side lists draw from a shared random table, so the number and order of
 * draws matter too.
 */
#include "battle/WarScene/WarScene.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/MFList.h"
#include "base/MyRandom.h"
#include "battle/Presentation/IAreaHighlightView.h"
#include "battle/WarSceneFixture.h"

namespace {

// The capturable areas, their side lists and highlight, and the situation grid.
class WarSceneAreasTest : public WarSceneFixture {};

// --- areas ---

TEST_F(WarSceneAreasTest, DefaultAreasAreThreeByFourWithTheOpponentLeftAndThePlayerRight)
{
    // The 12 x 20 cells split into 3 x 4 areas of 12 / 3 = 4 rows by 20 / 4 = 5 columns. Index 5
    // counts row by row, so it is area row 1, column 1, starting at cell (4, 5). Cell (7, 9) is
    // its last cell.
    auto scene = Make(PlainBackground(12, 20));
    EXPECT_EQ(scene->OccupiedAreaRows(), 3);
    EXPECT_EQ(scene->OccupiedAreaCols(), 4);
    EXPECT_EQ(scene->OccupiedAreaHeight(), 4);
    EXPECT_EQ(scene->OccupiedAreaWidth(), 5);
    const OccupiedAreaInfo* five = scene->GetOccupiedAreaInfoByIndex(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->MinRow, 4);
    EXPECT_EQ(five->MinCol, 5);
    EXPECT_EQ(scene->GetOccupiedAreaInfoByPos(7, 9), five);

    scene->InitOccupiedAreaEffect();
    for (int index = 0; index < 12; ++index) {
        SCOPED_TRACE(index);
        // Camp 2 is the opponent, 1 the player and 0 neither. With four columns, index % 4 is the
        // area column, so indexes 0, 4 and 8 start as the opponent's and 3, 7 and 11 as the
        // player's.
        const int expected = index % 4 == 0 ? 2 : (index % 4 == 3 ? 1 : 0);
        EXPECT_EQ(scene->GetOccupiedAreaInfoByIndex(index)->CurCamp(), expected);
    }
    EXPECT_EQ(scene->PlayerOccupiedAreaPosList().ToArray(), (std::vector<WarPos>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(scene->OpponentOccupiedAreaPosList().ToArray(), (std::vector<WarPos>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST_F(WarSceneAreasTest, SingleAreaColumnStartsWithTheOpponent)
{
    auto background = PlainBackground(12, 20);
    // The single column is both leftmost and rightmost, and the opponent's claim wins, leaving the
    // player with no area.
    background.OAreaCols = 1;
    auto scene = Make(background);
    scene->InitOccupiedAreaEffect();
    for (int index = 0; index < 3; ++index) EXPECT_EQ(scene->GetOccupiedAreaInfoByIndex(index)->CurCamp(), 2);
}

TEST_F(WarSceneAreasTest, AreaListsDrawTwoValuesPerListOfTwoOrMorePlayerFirst)
{
    struct Row {
        const char* name;
        int areaRows;
        int areaCols;
        int draws;
    };
    const Row rows[] = {
        {"three a side", 3, 4, 4},
        {"two a side", 2, 4, 4},
        {"one a side", 1, 4, 0},
        {"opponent only", 1, 1, 0},
        {"opponent three, player none", 3, 1, 2},
    };
    MFList<int> table;
    // 37 shares no factor with 1000, so the 100 values are all different, starting 11, 48, 85.
    // Three ticks draw at most 12 of them, so the index differences below are not disturbed by
    // reaching the end of the table.
    for (int v = 0; v < 100; ++v) table.Add((v * 37 + 11) % 1000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto background = PlainBackground(12, 12);
        background.OAreaRows = row.areaRows;
        background.OAreaCols = row.areaCols;
        auto scene = Make(background);
        scene->InitOccupiedAreaEffect();
        // Installed after the scene is set up, so that only the three ticks draw from the table
        // before the replay starts it again.
        MyRandom::UpdateRandomSeeds(std::make_shared<MFList<int>>(table));

        for (std::int64_t tick = 0; tick < 3; ++tick) {
            const int before = MyRandom::RandomSeedsIndex();
            scene->UpdateInfos_PerTick(tick);
            EXPECT_EQ(MyRandom::RandomSeedsIndex() - before, row.draws);
        }
        // The lists are rebuilt in area order every tick and shuffled once each, player side
        // first; replay the three ticks on plain copies.
        MyRandom::ResetRandomSeedsStatus();
        MFList<WarPos> player;
        MFList<WarPos> opponent;
        for (int tick = 0; tick < 3; ++tick) {
            // Each tick shuffles a freshly ordered list, not the previous result, but the position
            // in the random table carries on. With three areas a side, the final order comes from
            // the third tick's draws, the ninth to twelfth.
            player.Clear();
            opponent.Clear();
            for (int i = 0; i < row.areaRows; ++i) {
                if (row.areaCols > 1) player.Add(WarPos(i, row.areaCols - 1));
                opponent.Add(WarPos(i, 0));
            }
            // Both shuffles read the same random sequence, so swapping these two lines would give
            // each list the other's draws.
            player.Shuffle(1);
            opponent.Shuffle(1);
        }
        EXPECT_EQ(scene->PlayerOccupiedAreaPosList().ToArray(), player.ToArray());
        EXPECT_EQ(scene->OpponentOccupiedAreaPosList().ToArray(), opponent.ToArray());
    }
}

TEST_F(WarSceneAreasTest, StandingUnitsCaptureAreasOnTheNextTick)
{
    auto scene = Make(PlainBackground(12, 20));
    scene->InitOccupiedAreaEffect();
    // With no units placed, an update changes no owner and so shows no message.
    scene->UpdateOccupiedArea(0);
    EXPECT_TRUE(messages->shown.empty());

    FakeTroop a(10000001, true), b(10000002, true);
    FakeTroop defender(10000003, false);
    // All three cells lie in area 0, which covers rows 0 to 3 and columns 0 to 4. Two player units
    // against one defender do not take it from the opponent.
    scene->AddTroopToScenePos(&a, 0, 0);
    scene->AddTroopToScenePos(&b, 1, 1);
    scene->AddTroopToScenePos(&defender, 2, 2);
    scene->UpdateInfos_PerTick(1);
    // The three-argument form takes a cell, while the two-argument form used below takes an area
    // index.
    EXPECT_TRUE(scene->CheckAreaIsOccupiedByCamp(0, 0, false));

    scene->RemoveTroopFromScenePos(&defender, 2, 2);
    scene->UpdateInfos_PerTick(2);
    EXPECT_TRUE(scene->CheckAreaIsOccupiedByCamp(0, true));
    // The three starting areas plus the captured area 0.
    EXPECT_EQ(scene->PlayerOccupiedAreaPosList().size, 4);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].first, "Occupy new area!");

    // Ownership outlasts the units that won it: the emptied area stays with the player, and no
    // second message is shown.
    scene->RemoveTroopFromScenePos(&a, 0, 0);
    scene->RemoveTroopFromScenePos(&b, 1, 1);
    scene->UpdateInfos_PerTick(3);
    EXPECT_TRUE(scene->CheckAreaIsOccupiedByCamp(0, true));
    EXPECT_EQ(messages->shown.size(), 1u);

    // A building holds an area for its side.
    FakeTroop wall(10000004, false);
    wall.building = true;
    // Cell (5, 10) is in area row 1, column 2, which belonged to neither side. The one building is
    // enough to claim it.
    scene->AddTroopToScenePos(&wall, 5, 10);
    scene->UpdateInfos_PerTick(4);
    EXPECT_TRUE(scene->CheckAreaIsOccupiedByCamp(5, 10, false));
}

TEST_F(WarSceneAreasTest, NearestAndSafestAreasReadTheSideLists)
{
    auto background = PlainBackground(12, 20);
    background.OAreaRows = 1;
    background.OAreaCols = 5;
    auto scene = Make(background);
    scene->InitOccupiedAreaEffect();
    // Areas of 12 x 4 cells; the player owns column 4. Give it column 2 too (two away from 0).
    FakeTroop a(10000001, true), b(10000002, true), c(10000003, true);
    // Columns 8 and 9 fall in area 2 (8 / 4 = 2) and column 16 in area 4, so area 2 holds two
    // player units and area 4 one.
    scene->AddTroopToScenePos(&a, 0, 8);
    scene->AddTroopToScenePos(&b, 0, 9);
    scene->AddTroopToScenePos(&c, 0, 16);
    scene->UpdateInfos_PerTick(1);
    ASSERT_TRUE(scene->CheckAreaIsOccupiedByCamp(2, true));

    // From column 0 (the opponent's), area 2 is two away; area 4 four away.
    EXPECT_EQ(scene->GetNearestCampOccupiedOccupiedAreaInfoByPos(0, 0, true), scene->GetOccupiedAreaInfoByIndex(2));
    // From area 3, area 2 and area 4 are both one away: the first in the shuffled list wins.
    const WarPos first = scene->PlayerOccupiedAreaPosList()[0];
    // Cell column 12 is in area 3. The tick has shuffled the list, so the expected area is read
    // from it instead of being fixed. With a single area row, the column is also the index.
    EXPECT_EQ(scene->GetNearestCampOccupiedOccupiedAreaInfoByPos(0, 12, true),
              scene->GetOccupiedAreaInfoByIndex(first.Col));
    // Its own area when the side owns it.
    EXPECT_EQ(scene->GetNearestCampOccupiedOccupiedAreaInfoByPos(0, 17, true), scene->GetOccupiedAreaInfoByIndex(4));
    // For the player the answer is area 2, though area 4 is farther from the opponent's column.
    // The opponent owns only area 0, so it has no other candidate.
    EXPECT_EQ(scene->GetTheSafestOccupiedByCamp(true), scene->GetOccupiedAreaInfoByIndex(2));
    EXPECT_EQ(scene->GetTheSafestOccupiedByCamp(false), scene->GetOccupiedAreaInfoByIndex(0));

    auto alone = PlainBackground(12, 20);
    alone.OAreaCols = 1;
    auto opponentOnly = Make(alone);
    opponentOnly->InitOccupiedAreaEffect();
    opponentOnly->UpdateOccupiedArea(0);
    // A side that owns no area gets null from both lookups, so callers have to check before using
    // the result.
    EXPECT_EQ(opponentOnly->GetNearestCampOccupiedOccupiedAreaInfoByPos(0, 0, true), nullptr);
    EXPECT_EQ(opponentOnly->GetTheSafestOccupiedByCamp(true), nullptr);
}

TEST_F(WarSceneAreasTest, HighlightShowsOnlyTheLocalSidesAreas)
{
    auto view = std::make_shared<NullAreaHighlightView>();
    IAreaHighlightView::Install(view);
    auto scene = Make(PlainBackground(12, 20));
    scene->InitOccupiedAreaEffect();
    scene->HighlightAllMyOccupiedArea();
    // This flag is shared by all areas and outlives the scene; the fixture's TearDown sets it back
    // to false.
    EXPECT_TRUE(OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea);
    EXPECT_TRUE(scene->GetOccupiedAreaInfoByIndex(3)->IsRendererShown());
    EXPECT_FALSE(scene->GetOccupiedAreaInfoByIndex(0)->IsRendererShown());
    scene->UnhighlightAllMyOccupiedArea();
    EXPECT_FALSE(scene->GetOccupiedAreaInfoByIndex(3)->IsRendererShown());
    // TearDown does not clear this view, so the test does it itself. The checks above are all
    // non-fatal, because a failing ASSERT would return early and skip this line.
    IAreaHighlightView::Install(nullptr);
}

// --- situation grid ---

TEST_F(WarSceneAreasTest, SituationGridRoundsUpAndKeepsScoresSortedStably)
{
    // 20 rows in rectangles of 6 need four, the last one partial. Its boundary is inclusive and
    // not cut to the map: rows 18 to 23, though the last real row is 19.
    auto scene = Make(PlainBackground(20, 8, 6, 4));
    EXPECT_EQ(scene->SituationRows(), 4);
    EXPECT_EQ(scene->SituationCols(), 2);
    int minRow = 0, minCol = 0, maxRow = 0, maxCol = 0;
    scene->GetSituationBoundary(3, 1, minRow, minCol, maxRow, maxCol);
    EXPECT_EQ(minRow, 18);
    EXPECT_EQ(maxRow, 23);
    EXPECT_EQ(minCol, 4);
    EXPECT_EQ(maxCol, 7);
    EXPECT_EQ(scene->CalSituationRectByWarPos({19, 5}), WarPos(3, 1));
    // All scores are still 0, so the stable ascending order is the grid's own row-by-row order,
    // with the first rectangle lowest and the last highest.
    EXPECT_EQ(scene->GetTheLowestScoreSituationPosInfo()->SituationPos, WarPos(0, 0));
    EXPECT_EQ(scene->GetTheHighestScoreSituationPosInfo()->SituationPos, WarPos(3, 1));

    FakeTroop player(10000001, true, 30), opponent(10000002, false, 20), wall(10000003, true, 99);
    // Set before the wall is placed, since scores change on placement. The wall shares rectangle
    // (0, 0) with the player unit, yet the score there is 30, so its 99 is not counted.
    wall.building = true;
    scene->AddTroopToScenePos(&player, 0, 0);
    scene->AddTroopToScenePos(&wall, 0, 1);
    scene->AddTroopToScenePos(&opponent, 19, 7);
    EXPECT_EQ(scene->GetSituationScore(0, 0), 30);
    // Opponent units count as negative, so a low score marks a rectangle where the opponent is
    // stronger.
    EXPECT_EQ(scene->GetSituationScore(3, 1), -20);
    scene->UpdateInfos_PerTick(1);
    EXPECT_EQ(scene->GetTheLowestScoreSituationPosInfo()->SituationPos, WarPos(3, 1));
    EXPECT_EQ(scene->GetTheHighestScoreSituationPosInfo()->SituationPos, WarPos(0, 0));
    // The six rectangles at 0 keep their order between the ends.
    const auto sorted = scene->SortedSituationPosInfos().ToArray();
    // Of the eight entries, index 0 is (3, 1) at -20 and index 7 is (0, 0) at 30, leaving indexes
    // 1 to 6 for the ties.
    EXPECT_EQ(sorted[1]->SituationPos, WarPos(0, 1));
    EXPECT_EQ(sorted[6]->SituationPos, WarPos(3, 0));
    scene->RemoveTroopFromScenePos(&player, 0, 0);
    EXPECT_EQ(scene->GetSituationScore(0, 0), 0);
    // A later change is sorted in at the next tick: (0, 0) falls below (3, 1).
    FakeTroop raider(10000004, false, 50);
    // Cell (1, 1) is in rectangle (0, 0), which drops from 0 to -50, below the -20 of (3, 1).
    scene->AddTroopToScenePos(&raider, 1, 1);
    scene->UpdateInfos_PerTick(2);
    EXPECT_EQ(scene->GetTheLowestScoreSituationPosInfo()->SituationPos, WarPos(0, 0));
    // The other six rectangles still tie at 0, so the last of them in grid order, (3, 0), is now
    // the highest.
    EXPECT_EQ(scene->GetTheHighestScoreSituationPosInfo()->SituationPos, WarPos(3, 0));
}

}  // namespace
