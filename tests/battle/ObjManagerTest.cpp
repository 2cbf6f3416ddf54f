/*
 * Checks the pool that lends game objects by kind. A kind has to be preloaded before it can be
 * borrowed from; after that, objects go back and forth between the idle stock and the callers, and
 * the stock grows when it runs dry. WaitingCount reports idle objects only, so most tests follow
 * it through borrows and returns. Misuse is expected to be logged and otherwise ignored, and
 * releasing brings the pool back to its state before preloading.
 */
#include "battle/ObjManager/ObjManager.h"

#include <gtest/gtest.h>

#include "engine/core/object/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

class ObjManagerTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // The pool's objects belong to the engine, so they are released before the base class
        // takes the engine down.
        pool.ReleaseAllObjs();
        EngineFixture::TearDown();
    }

    ObjManager pool;
};

TEST_F(ObjManagerTest, PreparedPoolsHoldTheirFirstAllocation)
{
    pool.PreLoadAllObjs();
    EXPECT_EQ(pool.WaitingCount(ObjType::OBJ_EMPTY), 40);
    EXPECT_EQ(pool.WaitingCount(ObjType::OBJ_RENDERER), 380);
    EXPECT_EQ(pool.WaitingCount(ObjType::TROOP_OBJ), 300);
    EXPECT_EQ(pool.WaitingCount(ObjType::WB_OBJ), 2);
}

TEST_F(ObjManagerTest, EmptyPoolGrowsByEightOnTheNextBorrow)
{
    pool.PreLoadObjs(ObjType::WB_OBJ, ObjManager::FIRST_ALLOCATE_SIZE_WB_OBJ);
    EXPECT_TRUE(pool.BorrowObj(ObjType::WB_OBJ));
    EXPECT_TRUE(pool.BorrowObj(ObjType::WB_OBJ));
    EXPECT_EQ(pool.WaitingCount(ObjType::WB_OBJ), 0);
    // The stock is empty, so eight objects are made and one of them is lent at once, which leaves
    // 7.
    EXPECT_TRUE(pool.BorrowObj(ObjType::WB_OBJ));
    EXPECT_EQ(pool.WaitingCount(ObjType::WB_OBJ), 7);
}

TEST_F(ObjManagerTest, ReserveTopsTheIdleObjectsUpAndIgnoresKindsNeverPreloaded)
{
    pool.PreLoadObjs(ObjType::TROOP_OBJ, 2);
    engine::GameObject* lent = pool.BorrowObj(ObjType::TROOP_OBJ).Get();
    // The target counts idle objects, not lent ones. One of the two is out, so four are added to
    // reach 5, and the lent one comes back on top as the sixth.
    pool.Reserve(ObjType::TROOP_OBJ, 5);
    EXPECT_EQ(pool.WaitingCount(ObjType::TROOP_OBJ), 5);
    pool.Reserve(ObjType::TROOP_OBJ, 3);
    EXPECT_EQ(pool.WaitingCount(ObjType::TROOP_OBJ), 5) << "a reserve never takes objects away";
    pool.ReturnObj(ObjType::TROOP_OBJ, lent);
    EXPECT_EQ(pool.WaitingCount(ObjType::TROOP_OBJ), 6);
    pool.Reserve(ObjType::WB_OBJ, 4);
    EXPECT_FALSE(pool.IsPreloaded(ObjType::WB_OBJ));
    EXPECT_EQ(pool.WaitingCount(ObjType::WB_OBJ), 0);
}

TEST_F(ObjManagerTest, LastReturnedIsLentFirstAndParkedUntilMoved)
{
    pool.PreLoadObjs(ObjType::TROOP_OBJ, 2);
    engine::GameObject* a = pool.BorrowObj(ObjType::TROOP_OBJ).Get();
    engine::GameObject* b = pool.BorrowObj(ObjType::TROOP_OBJ).Get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->activeSelf());
    // A borrowed object is active but still stands at the hiding place, so the borrower has to
    // position it. Being parked is therefore not a matter of position alone.
    EXPECT_FALSE(ObjManager::IsParked(*a));
    EXPECT_EQ(a->transform()->position(), ObjManager::OBJ_HIDE_POS);

    a->transform()->SetPosition({3.0f, 4.0f, 47.0f});
    pool.ReturnObj(ObjType::TROOP_OBJ, a);
    EXPECT_EQ(a->transform()->position(), ObjManager::OBJ_HIDE_POS);
    EXPECT_TRUE(ObjManager::IsParked(*a));
    pool.ReturnObj(ObjType::TROOP_OBJ, b);

    // Idle objects are handed out last in, first out: a was returned before b, so b comes first.
    EXPECT_EQ(pool.BorrowObj(ObjType::TROOP_OBJ).Get(), b);
    EXPECT_EQ(pool.BorrowObj(ObjType::TROOP_OBJ).Get(), a);
}

TEST_F(ObjManagerTest, CallerErrorsAreLoggedAndHarmless)
{
    LogCapture log;
    EXPECT_FALSE(pool.BorrowObj(ObjType::OBJ_EMPTY));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "never preloaded"));

    pool.PreLoadObjs(ObjType::OBJ_EMPTY, 3);
    // A second preload is refused as a whole; the count stays at 3 and is neither raised to 5 nor
    // added up to 8.
    pool.PreLoadObjs(ObjType::OBJ_EMPTY, 5);
    EXPECT_EQ(pool.WaitingCount(ObjType::OBJ_EMPTY), 3);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "already preloaded"));

    engine::GameObject* obj = pool.BorrowObj(ObjType::OBJ_EMPTY).Get();
    pool.ReturnObj(ObjType::OBJ_EMPTY, obj);
    // Were the same object stored twice, two later borrowers could receive it at once. The count
    // of 3 instead of 4 shows that the second return was dropped.
    pool.ReturnObj(ObjType::OBJ_EMPTY, obj);
    EXPECT_EQ(pool.WaitingCount(ObjType::OBJ_EMPTY), 3);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "already idle"));

    pool.ReturnObj(ObjType::OBJ_EMPTY, nullptr);
    // A kind never preloaded only parks what it is given.
    engine::GameObject* stray = engine::GameObject::Create("stray");
    pool.ReturnObj(ObjType::WB_OBJ, stray);
    EXPECT_TRUE(ObjManager::IsParked(*stray));
    EXPECT_EQ(pool.WaitingCount(ObjType::WB_OBJ), 0);
}

TEST_F(ObjManagerTest, ReleaseDestroysIdleObjectsAndForgetsTheKinds)
{
    // Releasing a pool that holds nothing must be harmless and must not prevent a later preload.
    pool.ReleaseAllObjs();
    pool.PreLoadObjs(ObjType::OBJ_RENDERER, 2);
    // The references turn false once their object is destroyed, which lets the test tell the two
    // apart after the release.
    engine::Ref<engine::GameObject> lent = pool.BorrowObj(ObjType::OBJ_RENDERER);
    engine::Ref<engine::GameObject> idle = pool.BorrowObj(ObjType::OBJ_RENDERER);
    pool.ReturnObj(ObjType::OBJ_RENDERER, idle.Get());
    pool.ReleaseAllObjs();
    StepFrames(1);
    EXPECT_FALSE(idle);
    // A lent object stays with its borrower; the release destroys idle ones only.
    EXPECT_TRUE(lent);
    EXPECT_FALSE(pool.IsPreloaded(ObjType::OBJ_RENDERER));
    // The next battle preloads again.
    pool.PreLoadObjs(ObjType::OBJ_RENDERER, 1);
    EXPECT_EQ(pool.WaitingCount(ObjType::OBJ_RENDERER), 1);
}

TEST(ObjManagerHeadlessTest, WithoutAnEngineNothingIsMadeAndBorrowsAnswerNull)
{
    LogCapture log;
    ObjManager pool;
    pool.PreLoadObjs(ObjType::OBJ_RENDERER, 4);
    // The kind counts as preloaded even though no object could be made, so callers must check a
    // borrow for null rather than rely on this answer.
    EXPECT_TRUE(pool.IsPreloaded(ObjType::OBJ_RENDERER));
    EXPECT_EQ(pool.WaitingCount(ObjType::OBJ_RENDERER), 0);
    EXPECT_FALSE(pool.BorrowObj(ObjType::OBJ_RENDERER));
}

}  // namespace
