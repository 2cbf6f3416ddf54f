/*
 * Steps a TroopAnimController frame by frame through its attack lunge and its hurt shake. A test
 * builds a controller over a plain scene, brings it to the idle state with Reset, starts an
 * animation and calls UpdateAnims until the state or the shake ends. Frame time reaches the
 * controller through a callback onto the fixture's frame field, so writing that field between
 * updates changes the pace of a controller that already exists. Values with jitter are checked
 * against limits, not exact numbers.
 */
#include "battle/WarSystem/TroopAnim/TroopAnimController.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "base/MyRandom.h"
#include "battle/WarSceneFixture.h"
#include "engine/core/Random.h"

namespace {

using WarPos = WarUtils::WarPos;

// The lunge and the shake on a real battlefield's coordinates, with a controlled frame time.
class TroopAnimControllerTest : public WarSceneFixture {
protected:
    void SetUp() override
    {
        WarSceneFixture::SetUp();
        scene = Make(PlainBackground(12, 20));
        // Both generators start from a fixed state, so a run sees the same values each time.
        engine::Random::InitState(7);
        MyRandom::UpdateRandomSeeds(std::vector<long long>(100, 1));
    }

    std::unique_ptr<TroopAnimController> MakeAnim(WarPos at)
    {
        TroopAnimController::Parts parts;
        const engine::Vector3 root = scene->ConvertScenePosToWorldPos(at, 47.0f);
        // The root is captured by value because it is a local of this function. The frame callback
        // below captures the fixture instead, which must therefore outlive the controller.
        parts.rootWorldPos = [root] { return root; };
        parts.warScene = scene.get();
        parts.scaledDeltaTime = [this] { return frame; };
        return std::make_unique<TroopAnimController>(std::move(parts));
    }

    float frame = 0.02f;
    std::unique_ptr<WarScene> scene;
};

// Angles grow counter-clockwise from straight up: from (5, 10), a target at (5, 12) gives -90 and
// one at (5, 8) gives 90. The troop's own cell has no direction, so the side decides, and side -1
// gives the same 90 as a target to the left.
TEST_F(TroopAnimControllerTest, TiltPointsAtTheTargetWithJitter)
{
    struct Row {
        const char* name;
        float side;
        WarPos target;
        float angle;
    };
    // Rows grow downward, so a cell above has the larger world y.
    const Row rows[] = {
        {"straight above", -1.0f, {3, 10}, 0.0f},
        {"straight right", -1.0f, {5, 12}, -90.0f},
        {"straight left", -1.0f, {5, 8}, 90.0f},
        {"own cell", -1.0f, {5, 10}, 90.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto anim = MakeAnim({5, 10});
        anim->Reset(row.side);
        anim->PlayAttack(row.target);
        EXPECT_EQ(anim->State(), FSMState::TROOP_ANIMS_ATTACK);
        EXPECT_NEAR(anim->StartAngles(), row.angle, 1e-3f);
        EXPECT_LE(std::fabs(anim->BodyAngles() - row.angle), ITroopAnimController::SHAKE_ANGLES + 1e-3f);
    }
}

TEST_F(TroopAnimControllerTest, OwnCellLungeFollowsTheSideAndEndsAfterTwoLunges)
{
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        auto anim = MakeAnim({5, 10});
        anim->Reset(side);
        anim->PlayAttack({5, 10});
        anim->UpdateAnims();  // atkTime 0: at rest
        // The first update plays time 0, so three updates of 0.02 s reach 0.04 s and not 0.06 s.
        anim->UpdateAnims();
        anim->UpdateAnims();  // 0.04 s into the lunge
        // Multiplying by the side lets one check serve both: the offset must have the same sign as
        // the side.
        EXPECT_GT(anim->BodyOffset().x * side, 0.0f);
        EXPECT_NEAR(anim->BodyOffset().y, 0.0f, 1e-6f);
        // The limit of 20 updates stops the loop if the attack fails to end; the state check below
        // then reports it.
        for (int i = 0; i < 20 && anim->State() == FSMState::TROOP_ANIMS_ATTACK; ++i) anim->UpdateAnims();
        EXPECT_EQ(anim->State(), FSMState::TROOP_ANIMS_IDLE);
        EXPECT_EQ(anim->AtkAnimTimes(), 2);
        EXPECT_EQ(anim->BodyOffset(), engine::Vector3::zero());
    }
}

TEST_F(TroopAnimControllerTest, ALongFrameCountsOneLunge)
{
    auto anim = MakeAnim({5, 10});
    anim->Reset(-1.0f);
    anim->PlayAttack({3, 10});
    frame = 0.25f;
    anim->UpdateAnims();
    // The second update passes 0.25 s at once and still counts a single lunge, so a third is
    // needed to end the attack.
    anim->UpdateAnims();
    EXPECT_EQ(anim->AtkAnimTimes(), 1);
    EXPECT_EQ(anim->State(), FSMState::TROOP_ANIMS_ATTACK);
    anim->UpdateAnims();
    EXPECT_EQ(anim->State(), FSMState::TROOP_ANIMS_IDLE);
}

TEST_F(TroopAnimControllerTest, HurtShowsThreeDisplacementsThenTheNormalPlate)
{
    auto anim = MakeAnim({5, 10});
    anim->Reset(1.0f);
    frame = 0.05f;
    anim->Hurt();
    EXPECT_TRUE(anim->BgIsHurtLook());
    int displacements = 0;
    for (int i = 0; i < 20 && anim->IsShaking(); ++i) {
        const int before = anim->ShakeAnimTimes();
        anim->UpdateAnims();
        // The offset is checked just on updates that raise the count, since those are the ones
        // that set a new displacement.
        if (anim->ShakeAnimTimes() > before) {
            ++displacements;
            EXPECT_LE(std::fabs(anim->BgOffset().x), ITroopAnimController::SHAKE_DIST);
            EXPECT_LE(std::fabs(anim->BgOffset().y), ITroopAnimController::SHAKE_DIST);
        }
    }
    EXPECT_EQ(displacements, 3);
    EXPECT_FALSE(anim->BgIsHurtLook());
    EXPECT_EQ(anim->BgOffset(), engine::Vector3::zero());
}

TEST_F(TroopAnimControllerTest, ResetEndsAShakeAndUnlistedEventsAreIgnored)
{
    auto anim = MakeAnim({5, 10});
    // Before Reset the state is INIT, where an attack is ignored. StopAttack in the idle state is
    // ignored in the same way further down.
    anim->PlayAttack({3, 10});
    EXPECT_EQ(anim->State(), FSMState::TROOP_ANIMS_INIT);
    anim->Reset(1.0f);
    anim->StopAttack();
    EXPECT_EQ(anim->State(), FSMState::TROOP_ANIMS_IDLE);
    anim->Hurt();
    frame = 0.05f;
    anim->UpdateAnims();
    anim->UpdateAnims();
    anim->Reset(1.0f);
    EXPECT_FALSE(anim->IsShaking());
    EXPECT_FALSE(anim->BgIsHurtLook());
}

TEST_F(TroopAnimControllerTest, JitterNeverDrawsFromTheBattleStream)
{
    auto anim = MakeAnim({5, 10});
    anim->Reset(-1.0f);
    // An unchanged index shows that neither the shake nor the lunge took a value from the shared
    // stream.
    const int index = MyRandom::RandomSeedsIndex();
    anim->Hurt();
    anim->PlayAttack({3, 12});
    for (int i = 0; i < 30; ++i) anim->UpdateAnims();
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), index);
    // The limit of 0.8 is exclusive and applies to each axis: (0.79, -0.79) passes although its
    // length is about 1.12.
    EXPECT_TRUE(anim->IsAttackingStandingPos(0.79f, -0.79f));
    EXPECT_FALSE(anim->IsAttackingStandingPos(0.8f, 0.0f));
}

}  // namespace
