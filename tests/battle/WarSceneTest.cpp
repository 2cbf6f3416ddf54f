/*
 * Checks what a scene makes of its background, how it carries on when sizes or marks break the
 * rules, how screen, world and cell positions convert, and how camera and input are tied to it.
 * The tests build a scene with Make and read the effect from the scene itself or from the
 * fixture's ground, camera and input objects. Order matters for the camera, which has to be bound
 * with ResetWarCamera before a shake reaches it. Clear takes the input handlers away again.
 */
#include "battle/WarScene/WarScene.h"

#include <functional>

#include <gtest/gtest.h>

#include "battle/WarSceneFixture.h"
#include "support/LogCapture.h"

namespace {

// Set-up from the background, the guards on its sizes, coordinates, camera and input.
class WarSceneTest : public WarSceneFixture {};

// --- set-up ---

TEST_F(WarSceneTest, SetUpBuildsGridMapsAreasAndCells)
{
    auto scene = Make(PlainBackground(12, 20, 6, 5));
    EXPECT_EQ(scene->SceneRows(), 12);
    EXPECT_EQ(scene->SceneCols(), 20);
    EXPECT_EQ(scene->MaxWarRow(), 11);
    EXPECT_EQ(scene->MaxWarCol(), 19);
    EXPECT_EQ(scene->PlayerAttackMap().Rows(), 12);
    EXPECT_EQ(scene->OpponentAttackMap().Cols(), 20);
    EXPECT_EQ(ground->drawCount, 1);
    EXPECT_TRUE(scene->InputHandlersRegistered());
    ASSERT_NE(scene->GetScenePosInfo(11, 19), nullptr);
    // Situation rectangles here are 6 cells high and 5 wide, so whole-number division puts cell
    // (11, 19) in rectangle row 11 / 6 = 1 and column 19 / 5 = 3.
    EXPECT_EQ(scene->GetScenePosInfo(11, 19)->situationPos_Row, 1);
    EXPECT_EQ(scene->GetScenePosInfo(11, 19)->situationPos_Col, 3);
}

TEST_F(WarSceneTest, BanRulesWriteTheirListsFieldBySideAndOrder)
{
    // {banned, camp, startRow, startCol, map}
    auto background = PlainBackground(6, 6);
    // Camp 0 writes the fields of both sides, 1 the player's and 2 the opponent's. Camp 3 names no
    // side, so its mark at (1, 1) must leave the cell without rules.
    background.Bans.RowIn = {
        {1, 0, 0, 0, {{1}}}, {2, 3, 1, 1, {{1}}}, {1, 1, 2, 2, {{2, 1}}}, {1, 1, 3, 3, {{1}}}, {-1, 1, 3, 3, {{1}}}};
    background.Bans.RowOut = {{2, 2, 3, 3, {{1}}}};
    auto scene = Make(background);

    const ScenePosInfo* both = scene->GetScenePosInfo(0, 0);
    EXPECT_TRUE(both->hasBanRules_Player && both->hasBanRules_Opponent);
    EXPECT_EQ(both->bannedRow_In_Player, 1);
    EXPECT_EQ(both->bannedRow_In_Opponent, 1);

    const ScenePosInfo* noSide = scene->GetScenePosInfo(1, 1);
    EXPECT_FALSE(noSide->hasBanRules_Player || noSide->hasBanRules_Opponent);

    // A map value of 2 marks nothing; only the 1 next to it does.
    EXPECT_FALSE(scene->GetScenePosInfo(2, 2)->hasBanRules_Player);
    EXPECT_EQ(scene->GetScenePosInfo(2, 3)->bannedRow_In_Player, 1);

    // The later rule of a list wins; another list's field stays.
    const ScenePosInfo* layered = scene->GetScenePosInfo(3, 3);
    EXPECT_EQ(layered->bannedRow_In_Player, -1);
    EXPECT_EQ(layered->bannedRow_Out_Opponent, 2);
    // The flag tells that a rule was written, not what it says: the player's stays true although
    // the value ended at -1.
    EXPECT_TRUE(layered->hasBanRules_Player && layered->hasBanRules_Opponent);
}

TEST_F(WarSceneTest, FixtureRecordGivesTerrainAndBans)
{
    auto scene = Make(FixtureBackground("DB/Scenes/Campaign 1"));
    EXPECT_EQ(scene->GetScenePosInfo(2, 4)->WTType(), WarTerrainType::FOREST);
    EXPECT_EQ(scene->GetScenePosInfo(6, 6)->WTType(), WarTerrainType::RIVER);
    EXPECT_EQ(scene->GetScenePosInfo(9, 7)->WTType(), WarTerrainType::MOUNTAIN);
    // The river refuses every sideways entry, for both sides, and lets vertical steps in.
    EXPECT_FALSE(scene->CheckPosCanBeBooked(5, 5, true, false, 5, 4, 0, 1));
    EXPECT_FALSE(scene->CheckPosCanBeBooked(6, 6, false, false, 6, 7, 0, -1));
    EXPECT_TRUE(scene->CheckPosCanBeBooked(5, 5, true, false, 4, 5, 1, 0));
    // (0, 11): the opponent may not leave leftwards; the player may.
    EXPECT_FALSE(scene->CheckPosCanBeBooked(0, 10, false, false, 0, 11, 0, -1));
    EXPECT_TRUE(scene->CheckPosCanBeBooked(0, 10, true, false, 0, 11, 0, -1));
    // This query is the reverse of CheckPosCanBeBooked: true means refused.
    EXPECT_TRUE(scene->CheckPosEnvBanned(1, 10, false, 0, 11, 1, 0));
}

TEST_F(WarSceneTest, BrokenRecordsAreGuardedAndLogged)
{
    struct Row {
        const char* name;
        // Damages a valid 12 x 12 background. problem is then looked for in the error log, and
        // check examines what the scene fell back to.
        std::function<void(WarSceneRecord::Background&)> breakIt;
        const char* problem;
        std::function<void(const WarScene&)> check;
    };
    // The scene is built in spite of the damage. Zero area rows become 1, a situation width of 0
    // gives one rectangle per column, 99 area columns are cut to the 12 cells there are, and
    // negative rows leave an empty grid.
    const Row rows[] = {
        {"grid not a multiple of the areas", [](WarSceneRecord::Background& bg) { bg.Rows = 14; },
         "not a whole multiple",
         [](const WarScene& scene) {
             // Although 14 rows do not split evenly, the last area must reach down to row 13, or
             // the bottom cells would belong to no area.
             EXPECT_EQ(const_cast<WarScene&>(scene).GetOccupiedAreaInfoByPos(13, 0)->MaxRow, 13);
         }},
        {"zero area rows", [](WarSceneRecord::Background& bg) { bg.OAreaRows = 0; }, "OAreaRows 0",
         [](const WarScene& scene) { EXPECT_EQ(scene.OccupiedAreaRows(), 1); }},
        {"more area columns than cells", [](WarSceneRecord::Background& bg) { bg.OAreaCols = 99; }, "OAreaCols 99",
         [](const WarScene& scene) { EXPECT_EQ(scene.OccupiedAreaCols(), 12); }},
        {"zero situation rectangle", [](WarSceneRecord::Background& bg) { bg.SRectWidth = 0; }, "situation rectangle",
         [](const WarScene& scene) { EXPECT_EQ(scene.SituationCols(), 12); }},
        {"short terrain",
         [](WarSceneRecord::Background& bg) { bg.EnvironmentItems.erase(bg.EnvironmentItems.begin() + 5); },
         "environmentItems",
         [](const WarScene& scene) { EXPECT_EQ(scene.GetScenePosInfo(11, 0)->WTType(), WarTerrainType::NORMAL); }},
        {"ban mark off the grid",
         [](WarSceneRecord::Background& bg) {
             // The first mark falls on (11, 11) and is kept; the second would fall on (11, 12) and
             // is dropped by itself, not the whole rule.
             bg.Bans.ColIn = {{2, 0, 11, 11, {{1, 1}}}};
         },
         "outside the 12 x 12 grid",
         [](const WarScene& scene) { EXPECT_TRUE(scene.GetScenePosInfo(11, 11)->hasBanRules_Player); }},
        {"negative size", [](WarSceneRecord::Background& bg) { bg.Rows = -12; }, "outside 0 .. 1024",
         [](const WarScene& scene) { EXPECT_EQ(scene.SceneRows(), 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto background = PlainBackground(12, 12);
        row.breakIt(background);
        LogCapture log;
        auto scene = Make(background);
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, row.problem)) << log.Dump();
        row.check(*scene);
    }
}

// --- coordinates ---

TEST_F(WarSceneTest, CellCentresSitOnTheWorldGrid)
{
    // The field is centred on the world origin with cells 1.6 wide: 20 columns span -16 to 16, so
    // the centre of column 0 is -16 + 0.8 = -15.2. Rows count downwards while y grows upwards,
    // which puts row 0 at 8 - 0.8 = 7.2.
    auto scene = Make(PlainBackground(10, 20));
    const engine::Vector3 first = scene->ConvertScenePosToWorldPos(0, 0, 47.0f);
    const engine::Vector3 last = scene->ConvertScenePosToWorldPos(WarPos(9, 19), 0.0f);
    EXPECT_NEAR(first.x, -15.2f, 1e-5);
    EXPECT_NEAR(first.y, 7.2f, 1e-5);
    EXPECT_FLOAT_EQ(first.z, 47.0f);
    EXPECT_NEAR(last.x, 15.2f, 1e-5);
    EXPECT_NEAR(last.y, -7.2f, 1e-5);
    EXPECT_EQ(WarScene::CalSceneDistance(2, 3, 5, 1), 3);
    EXPECT_EQ(WarScene::CalSceneDistance(4, 4, 4, 4), 0);
}

TEST_F(WarSceneTest, ScreenPointsMapToCellsWithTheEdgeRules)
{
    // World x = (sx - 2048) / 128, y = (sy - 640) / 128; the 10 x 20 grid spans x -16..16, y -8..8.
    auto scene = Make(PlainBackground(10, 20));
    struct Row {
        const char* name;
        float sx;
        float sy;
        bool inside;
        WarPos cell;
    };
    // The left and top edges belong to the field, the right and bottom ones do not. sx 4096 gives
    // x = 16, the end of column 19, and is refused; 4095 gives x = 15.99, and 31.99 / 1.6 rounds
    // down to column 19.
    const Row rows[] = {
        {"left and top edges", 0.0f, 1664.0f, true, {0, 0}}, {"inside the last cell", 4095.0f, -383.0f, true, {9, 19}},
        {"right edge", 4096.0f, 1000.0f, false, {}},         {"bottom edge", 2000.0f, -384.0f, false, {}},
        {"left of the field", -1.0f, 1000.0f, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A recognisable value that shows the output cell is left as it was when the point lies
        // outside.
        WarPos cell{-7, -7};
        EXPECT_EQ(scene->ConvertScreenPosToScenePos(row.sx, row.sy, cell), row.inside);
        EXPECT_EQ(cell, row.inside ? row.cell : WarPos(-7, -7));
    }
    WarPos forced;
    // The forced variant skips the bounds and rounds down, not towards zero. x = (-128 - 2048) /
    // 128 = -17 is 1 left of the field, and -1 / 1.6 = -0.625 gives column -1; y = 10 is 2 above
    // it, and -2 / 1.6 = -1.25 gives row -2.
    scene->ForceToConvertScreenPosToScenePos(-128.0f, 1664.0f + 256.0f, forced);
    EXPECT_EQ(forced, WarPos(-2, -1));
    const engine::Vector3 screen = scene->ConvertScenePosToScreenPos({0, 0});
    // The cell's centre goes back through the same mapping: -15.2 * 128 + 2048 = 102.4 and 7.2 *
    // 128 + 640 = 1561.6.
    EXPECT_FLOAT_EQ(screen.x, 102.4f);
    EXPECT_FLOAT_EQ(screen.y, 1561.6f);
}

// --- camera and input ---

TEST_F(WarSceneTest, CameraIsBoundToTheWorldAndZoomsByPinchDistance)
{
    auto scene = Make(PlainBackground(10, 20));
    // No camera is bound yet, so this shake must have no effect.
    scene->ShakeCamera();
    EXPECT_EQ(camera->shakeCount, 0);

    scene->ResetWarCamera(nullptr);
    EXPECT_FLOAT_EQ(camera->MinSize(), 8.0f);
    EXPECT_FLOAT_EQ(camera->MaxSize(), 19.2f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 19.2f);
    // The order is left, right, bottom, top, the same span as the grid.
    EXPECT_EQ(camera->Boundary(), engine::Vector4(-16.0f, 16.0f, -8.0f, 8.0f));
    EXPECT_FLOAT_EQ(scene->ScreenToWorldFactor(), 19.2f * 3.2f * 2.0f / 4096.0f);

    // A positive pinch distance zooms in by making the size smaller: 30 takes 1 off 19.2.
    EXPECT_TRUE(input->DispatchZoom(30.0f));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 18.2f);
    EXPECT_TRUE(input->DispatchZoom(-30.0f));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 19.2f);
    // At that rate -300 would give 29.2 and 3000 would take off 100, so both end at the limits.
    input->DispatchZoom(-300.0f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 19.2f);
    input->DispatchZoom(3000.0f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.0f);

    const float factor = scene->ScreenToWorldFactor();
    EXPECT_TRUE(input->DispatchDrag({-100.0f, 50.0f, 0.0f}));
    // The camera moves against the drag on both axes, so the field appears to follow the pointer.
    EXPECT_NEAR(camera->Position().x, 100.0f * factor, 1e-5);
    EXPECT_NEAR(camera->Position().y, -50.0f * factor, 1e-5);

    scene->ShakeCamera();
    EXPECT_EQ(camera->shakeCount, 1);
}

TEST_F(WarSceneTest, ClearRemovesTheInputHandlersOnce)
{
    auto scene = Make(PlainBackground(6, 8));
    EXPECT_EQ(input->DragHandlerCount(), 1);
    // Registering again must not add a second set of handlers, or one pinch would zoom twice.
    scene->RegisterInputHandlers();
    EXPECT_EQ(input->ZoomHandlerCount(), 1);
    scene->Clear();
    EXPECT_EQ(input->DragHandlerCount() + input->ZoomHandlerCount(), 0);
    // Clearing and unregistering may be repeated; once the handlers are gone, further calls must
    // change nothing.
    scene->Clear();
    scene->UnregisterInputHandlers();
    EXPECT_FALSE(scene->InputHandlersRegistered());
}

}  // namespace
