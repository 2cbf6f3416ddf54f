/*
 * Checks the position, length, angle and mesh that TargetLineController builds for a line from the
 * origin to a target. It also checks when they are refreshed: at construction and in Update, but
 * not after End.
 */
#include "battle/WarSystem/Input/TargetLineController.h"

#include <gtest/gtest.h>

namespace {

TEST(TargetLineControllerTest, LineRunsFromTheSourceToTheTargetAtDepth53)
{
    TargetLineController line({3.0f, 4.0f, 10.0f}, nullptr, -7, nullptr);
    EXPECT_FLOAT_EQ(line.TargetPos().z, 53.0f);
    EXPECT_FLOAT_EQ(line.LineLength(), 5.0f);
    EXPECT_FLOAT_EQ(line.LinePos().x, 1.5f);
    EXPECT_FLOAT_EQ(line.LinePos().y, 2.0f);
    EXPECT_FLOAT_EQ(line.LinePos().z, 53.0f);
    // Counter-clockwise from the left direction (-1, 0) to (3, 4).
    EXPECT_NEAR(line.LineAngle(), -126.8699f, 1e-3f);
    const TargetLineController::LineMesh& mesh = line.Mesh();
    // A line of length 5 reaches 2.5 to each side of its centre. The 0.4 is half of the 0.8 that
    // divides the length for the texture: 5 / 0.8 = 6.25.
    EXPECT_FLOAT_EQ(mesh.vertices[0].x, -2.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[1].y, 0.4f);
    EXPECT_FLOAT_EQ(mesh.uv[1].x, 5.0f / 0.8f);
    EXPECT_EQ(mesh.triangles, (std::array<int, 6>{0, 1, 2, 1, 0, 3}));
    EXPECT_FLOAT_EQ(mesh.normals[3].z, -1.0f);
    EXPECT_EQ(line.ColorId(), -7);
    EXPECT_EQ(line.MatType(), WarMatType::TARGET_LINE_MAT);
}

TEST(TargetLineControllerTest, EndOnTheSourceHasLengthAndRotationZero)
{
    TargetLineController line({0.0f, 0.0f, 53.0f}, nullptr, -7, nullptr);
    EXPECT_FLOAT_EQ(line.LineLength(), 0.0f);
    EXPECT_FLOAT_EQ(line.LineAngle(), 0.0f);
}

TEST(TargetLineControllerTest, NewEndShowsAtTheNextRebuildAndNothingAfterTheEnd)
{
    TargetLineController line({0.0f, 2.0f, 53.0f}, nullptr, -7, nullptr);
    line.ResetTargetPos({-4.0f, 0.0f, 0.0f});
    // ResetTargetPos alone leaves the old length of 2 in place; Update then rebuilds the line with
    // length 4.
    EXPECT_FLOAT_EQ(line.LineLength(), 2.0f);
    line.Update();
    EXPECT_FLOAT_EQ(line.LineLength(), 4.0f);
    EXPECT_FLOAT_EQ(line.LineAngle(), 0.0f);
    const int uploads = line.Mesh().uploads;
    line.End();
    line.Update();
    EXPECT_TRUE(line.IsEnded());
    EXPECT_EQ(line.Mesh().uploads, uploads);
}

}  // namespace
