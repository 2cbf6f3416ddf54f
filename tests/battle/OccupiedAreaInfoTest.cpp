/*
 * Checks one capturable area of the battlefield: its rectangle in world units, its change of
 * owner, and the effect, message and highlight that follow from it. The troop counts are set from
 * outside, UpdateAreaPerTick decides the owner from them, and UpdateAreaCamp carries out a change.
 * Views, particles, messages and time come in through a Services struct, which is passed by
 * pointer and has to outlive the area. A second fixture runs with the engine to cover the
 * highlight plane borrowed from the object pool.
 */
#include "battle/WarScene/OccupiedAreaInfo.h"

#include <memory>

#include <gtest/gtest.h>

#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IAreaHighlightView.h"
#include "battle/support/RecordingPresentation.h"
#include "engine/core/object/Transform.h"
#include "support/EngineFixture.h"

namespace {

class OccupiedAreaInfoTest : public ::testing::Test {
protected:
    OccupiedAreaInfoTest()
    {
        services.view = view;
        services.particles = particles;
        services.messages = messages;
        // Reads the field on each call, so a test moves the clock simply by assigning warTime.
        services.warTime = [this] { return warTime; };
        // A 12 x 20 battlefield: world x from -16 to 16, y from -9.6 to 9.6.
        services.minWorldPos = {-16.0f, -9.6f};
        services.maxWorldPos = {16.0f, 9.6f};
    }
    // The flag is static and shared by all areas; left on, it would change the highlighting in
    // later tests.
    void TearDown() override { OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea = false; }

    std::shared_ptr<NullAreaHighlightView> view = std::make_shared<NullAreaHighlightView>();
    std::shared_ptr<RecordingWarParticles> particles = std::make_shared<RecordingWarParticles>();
    std::shared_ptr<RecordingWarMessages> messages = std::make_shared<RecordingWarMessages>();
    float warTime = 0.0f;
    OccupiedAreaInfo::Services services;
};

TEST_F(OccupiedAreaInfoTest, RectangleCoversItsCellsInWorldUnits)
{
    // Area row 1, column 1 of 3 x 4 areas on 12 x 20 cells: rows 4..7, columns 5..9.
    const OccupiedAreaInfo area(0, 4, 7, 5, 9, 1, &services);
    // A cell measures 32 / 20 = 1.6 across and 19.2 / 12 = 1.6 up. Five columns make 8.0 and four
    // rows 6.4. Columns 5 to 9 span x from -8 to 0, hence the centre at -4.
    EXPECT_FLOAT_EQ(area.AreaWidth(), 8.0f);
    EXPECT_FLOAT_EQ(area.AreaHeight(), 6.4f);
    EXPECT_NEAR(area.CenterWorldPos().x, -4.0f, 1e-5);
    EXPECT_NEAR(area.CenterWorldPos().y, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(area.CenterWorldPos().z, 57.0f);
    // The capture effect has a depth of its own, one unit less than the highlight plane.
    EXPECT_FLOAT_EQ(area.OccupyAreaParticleWorldPos().z, 56.0f);
    EXPECT_EQ(area.CurCamp(), 0);
}

TEST_F(OccupiedAreaInfoTest, AreaPassesOnlyWhenOneSideIsAlone)
{
    OccupiedAreaInfo area(2, 0, 3, 0, 4, 1, &services);
    area.UpdateAreaCamp(area.InitCamp(), false, 0);
    struct Step {
        const char* name;
        int player;
        int opponent;
        int owner;
    };
    // The steps build on each other, so their order matters: each starts with the owner the
    // previous one left. An area with both sides or nobody in it keeps its owner, so it stays with
    // side 1 after everyone has left.
    const Step steps[] = {
        {"both present", 2, 1, 2},
        {"opponent left", 2, 0, 1},
        {"everyone left", 0, 0, 1},
        {"opponent alone", 0, 3, 2},
    };
    std::int64_t tick = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        area.PlayerTroopsCount = step.player;
        area.OpponentTroopsCount = step.opponent;
        area.UpdateAreaPerTick(tick++);
        EXPECT_EQ(area.CurCamp(), step.owner);
        EXPECT_TRUE(area.CheckIsOccupiedByCamp(step.owner == 1));
    }
}

TEST_F(OccupiedAreaInfoTest, LocalCaptureAnnouncesItselfOnceAndPlaysItsEffectForItsLife)
{
    OccupiedAreaInfo area(2, 0, 3, 0, 4, 1, &services);
    // Giving the area to side 2 already plays an effect, but shows no message. The later checks
    // therefore look at index 1.
    area.UpdateAreaCamp(2, false, 0);
    ASSERT_EQ(particles->created.size(), 1u);
    EXPECT_TRUE(messages->shown.empty());

    warTime = 10.0f;
    area.PlayerTroopsCount = 2;
    area.UpdateAreaPerTick(5);
    // The player is still alone in the area, but the owner no longer changes, so a second effect
    // or message would be wrong.
    area.UpdateAreaPerTick(6);
    ASSERT_EQ(particles->created.size(), 2u);
    EXPECT_EQ(particles->created[1].type, WarParticleType::OCCUPY_AREA_PARTICLE);
    EXPECT_EQ(particles->created[1].colorId, 101);
    EXPECT_FLOAT_EQ(particles->created[1].scaleX, area.AreaWidth());
    // The stop time is fixed at the capture: 10 + 1.48 = 11.48. The updates at 11.4 and 11.5 lie
    // on either side of it.
    EXPECT_FLOAT_EQ(area.OccupyAreaParticleStopTime(), 11.48f);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].first, "Occupy new area!");
    EXPECT_TRUE(messages->shown[0].second);

    warTime = 11.4f;
    area.UpdateAreaPerTick(7);
    EXPECT_NE(area.OccupyAreaParticle(), 0);
    warTime = 11.5f;
    area.UpdateAreaPerTick(8);
    // A handle of 0 means that no effect is running.
    EXPECT_EQ(area.OccupyAreaParticle(), 0);
    EXPECT_EQ(particles->stopped.back(), particles->created[1].handle);
}

TEST_F(OccupiedAreaInfoTest, NoMessageAtTickZeroForTheOtherSideOrWithoutTheHud)
{
    struct Row {
        const char* name;
        int camp;
        std::int64_t tick;
        bool hud;
    };
    // Each row has one reason of its own to stay silent, with the other two conditions met, so a
    // failure points to the condition that broke.
    const Row rows[] = {{"tick zero", 1, 0, true}, {"opponent capture", 2, 4, true}, {"no HUD", 1, 4, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages->shown.clear();
        messages->hasWarWindow = row.hud;
        OccupiedAreaInfo area(0, 0, 3, 0, 4, 1, &services);
        EXPECT_TRUE(area.UpdateAreaCamp(row.camp, true, row.tick));
        // The result tells whether the owner changed, so repeating the same camp answers false.
        EXPECT_FALSE(area.UpdateAreaCamp(row.camp, true, row.tick));
        EXPECT_TRUE(messages->shown.empty());
    }
}

TEST_F(OccupiedAreaInfoTest, OwnerChangesFollowTheHighlightWhileItIsOn)
{
    OccupiedAreaInfo area(1, 0, 3, 0, 4, 1, &services);
    area.UpdateAreaCamp(1, false, 0);
    area.Highlight();
    EXPECT_TRUE(area.IsRendererShown());
    area.Unhighlight();
    EXPECT_FALSE(area.IsRendererShown());

    OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea = true;
    // With the flag on, a change of owner alone switches the plane: losing the area hides it and
    // winning it back shows it, without a call to Highlight.
    area.UpdateAreaCamp(2, false, 3);
    EXPECT_FALSE(area.IsRendererShown());
    area.UpdateAreaCamp(1, false, 4);
    EXPECT_TRUE(area.IsRendererShown());
}

class OccupiedAreaInfoObjectTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // The idle objects are released while the instance that knows them still exists, and all
        // of it happens before the engine goes down.
        ObjManager::Instance().ReleaseAllObjs();
        ObjManager::ResetInstance();
        IAreaHighlightView::Install(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(OccupiedAreaInfoObjectTest, HighlightPlaneIsBorrowedPlacedAndReturned)
{
    auto view = std::make_shared<NullAreaHighlightView>();
    OccupiedAreaInfo::Services services;
    services.view = view;
    services.minWorldPos = {-16.0f, -9.6f};
    services.maxWorldPos = {16.0f, 9.6f};
    // Exactly one object is prepared, so a count of 1 after Clear means that the plane itself came
    // back.
    ObjManager::Instance().PreLoadObjs(ObjType::OBJ_RENDERER, 1);

    OccupiedAreaInfo area(1, 0, 3, 15, 19, 2, &services);
    area.InitEffect();
    engine::GameObject* obj = area.AreaObj();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->transform()->position(), area.CenterWorldPos());
    EXPECT_EQ(obj->transform()->localScale(), engine::Vector3(8.0f, 6.4f, 1.0f));
    EXPECT_EQ(view->colors[obj->InstanceId()], 102);
    // The plane is placed and coloured in advance but stays hidden until it is highlighted.
    EXPECT_FALSE(view->visibles[obj->InstanceId()]);
    EXPECT_EQ(area.CurCamp(), 1);

    area.Clear();
    EXPECT_EQ(area.AreaObj(), nullptr);
    // The plane is made visible again before it goes back, because the pool lends the same object
    // to other users. The pointer stays usable here since the object is returned, not destroyed.
    EXPECT_TRUE(view->visibles[obj->InstanceId()]);
    EXPECT_EQ(ObjManager::Instance().WaitingCount(ObjType::OBJ_RENDERER), 1);
    // A second Clear has nothing left to return and must not hand the plane back twice.
    area.Clear();
    EXPECT_EQ(ObjManager::Instance().WaitingCount(ObjType::OBJ_RENDERER), 1);
}

}  // namespace
