/*
 * Checks how MoveController carries an object between two places over a number of ticks, in an
 * eased and a linear form. Move takes cells and converts them through the scene, while Slide takes
 * world positions directly. Either one starts a movement, and UpdateMovement then advances it by
 * the frame time handed in until IsMoving turns false. The two forms differ in order: the eased
 * one places the object before it adds the frame's time, the linear one adds the time first.
 */
#include "battle/WarSystem/Input/MoveController.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "battle/WarSceneFixture.h"

namespace {

using WarPos = WarUtils::WarPos;

// Shared by the tests, so SetUp puts it back after one of them has set it to zero.
float frameTime = 0.1f;

class MoveControllerTest : public WarSceneFixture {
protected:
    void SetUp() override
    {
        WarSceneFixture::SetUp();
        scene = Make(PlainBackground(10, 10));
        frameTime = 0.1f;
    }

    // The default depth equals the one the tests pass to Move, so whole positions can be compared.
    engine::Vector3 Cell(WarPos pos, float z = 55.0f) const { return scene->ConvertScenePosToWorldPos(pos, z); }

    std::unique_ptr<WarScene> scene;
};

void ExpectNear(engine::Vector3 a, engine::Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(MoveControllerTest, ZeroTicksOrTheSameCellPlacesAtOnce)
{
    struct Case {
        const char* name;
        std::int64_t ticks;
        WarPos from;
        WarPos to;
    };
    const Case cases[] = {
        {"zero ticks", 0, {1, 1}, {4, 5}},
        {"negative ticks", -3, {1, 1}, {4, 5}},
        {"same cell", 5, {4, 5}, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveController move(nullptr, scene.get());
        // No update follows: Move itself must put the object on the target cell when there is no
        // duration or no distance. Negative ticks count as zero.
        move.Move(c.ticks, c.from, c.to, 55.0f);
        EXPECT_FALSE(move.IsMoving());
        ExpectNear(move.CurPos(), Cell(c.to));
    }
}

TEST_F(MoveControllerTest, SlideEasesOutAndLandsExactlyAfterItsDuration)
{
    MoveController move(nullptr, scene.get());
    move.Move(2, {0, 0}, {0, 4}, 55.0f);
    ASSERT_TRUE(move.IsMoving());
    // A tick lasts 0.2 seconds here, so 2 ticks give 0.4.
    EXPECT_FLOAT_EQ(move.Duration(), 0.4f);
    const engine::Vector3 start = Cell({0, 0});
    const engine::Vector3 target = Cell({0, 4});
    float lastStep = 1e9f;
    float lastX = start.x;
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        move.UpdateMovement(frameTime);
        // The sine runs over a quarter period, from 0 at the start to 1 at 0.4 seconds. Frame 0
        // still shows time 0, frame 2 gives sin(pi / 4), about 0.707 of the way, and frame 4 gives
        // sin(pi / 2) = 1.
        const float expected = std::sin(0.1f * static_cast<float>(frame) * std::numbers::pi_v<float> / 0.8f);
        EXPECT_NEAR(move.CurPos().x, start.x + (target.x - start.x) * expected, 1e-3f);
        // Frame 0 does not move the object. Recording its step of zero would make the first real
        // step look like an acceleration.
        if (frame > 0) {
            const float step = move.CurPos().x - lastX;
            EXPECT_LE(step, lastStep + 1e-4f);  // decelerates
            lastStep = step;
        }
        lastX = move.CurPos().x;
    }
    // The object is already on the target, but the elapsed time has not yet passed the duration,
    // so one more update is needed to finish.
    EXPECT_TRUE(move.IsMoving());
    move.UpdateMovement(frameTime);  // time 0.5 > 0.4
    EXPECT_FALSE(move.IsMoving());
    ExpectNear(move.CurPos(), target);
}

TEST_F(MoveControllerTest, SlideStandsStillWhileTheClockGivesNoTime)
{
    frameTime = 0.0f;
    MoveController move(nullptr, scene.get());
    move.Move(1, {2, 2}, {3, 3}, 55.0f);
    for (int i = 0; i < 10; ++i) move.UpdateMovement(frameTime);
    EXPECT_TRUE(move.IsMoving());
    ExpectNear(move.CurPos(), Cell({2, 2}));
}

TEST_F(MoveControllerTest, NewSlideStartsFromItsStartCellNotWhereTheObjectIs)
{
    MoveController move(nullptr, scene.get());
    move.Move(4, {0, 0}, {0, 8}, 55.0f);
    move.UpdateMovement(frameTime);
    move.UpdateMovement(frameTime);
    // The first slide is still under way here. The new one must drop its progress as well as its
    // place, so its first update shows time 0 at cell {5, 5}.
    move.Move(2, {5, 5}, {5, 6}, 55.0f);
    move.UpdateMovement(frameTime);
    ExpectNear(move.CurPos(), Cell({5, 5}));
    // A reset both places the object and cancels the running slide.
    move.ResetPos({1.0f, 2.0f, 3.0f});
    EXPECT_FALSE(move.IsMoving());
    ExpectNear(move.CurPos(), {1.0f, 2.0f, 3.0f});
}

// The troops' glide: the frame's time first, then the place, clamped to the target, so the frame
// that reaches the duration lands exactly and an overshooting frame does not pass the target.
TEST_F(MoveControllerTest, EvenGlideAdvancesThenPlacesAndLandsOnItsTarget)
{
    // Slide is given world positions, so this glide works without a scene.
    MoveController glide(nullptr, nullptr, MoveController::Easing::LINEAR);
    const engine::Vector3 from{0.0f, 0.0f, 5.0f};
    const engine::Vector3 to{10.0f, 20.0f, 5.0f};
    glide.Slide(2, from, to);
    ASSERT_TRUE(glide.IsMoving());
    glide.UpdateMovement(0.1f);
    // After 0.1 of 0.4 seconds a quarter of the way is done: 2.5 of 10 and 5 of 20.
    ExpectNear(glide.CurPos(), {2.5f, 5.0f, 5.0f});
    glide.UpdateMovement(0.0f);
    ExpectNear(glide.CurPos(), {2.5f, 5.0f, 5.0f});
    glide.UpdateMovement(1.0f);
    EXPECT_FALSE(glide.IsMoving());
    // Compared exactly, not within a tolerance: the clamp must yield the target itself although
    // 1.1 seconds have passed.
    EXPECT_EQ(glide.CurPos().x, to.x);
    EXPECT_EQ(glide.CurPos().y, to.y);

    glide.Slide(0, to, from);
    EXPECT_FALSE(glide.IsMoving());
    ExpectNear(glide.CurPos(), from);
}

}  // namespace
