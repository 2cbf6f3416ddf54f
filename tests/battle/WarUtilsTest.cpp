/*
 * Checks the time, map name, rotation and mesh helpers of WarUtils against values worked out by
 * hand. Most tests call a helper directly and need no setup. The direction test runs on
 * EngineFixture because it creates a GameObject and turns its transform. The map name test
 * replaces the installed localization and takes it out again before it ends.
 */
#include "battle/WarSystem/WarUtils.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IMeshHolder.h"
#include "engine/core/object/Transform.h"
#include "support/EngineFixture.h"

namespace {

TEST(WarUtilsTest, TickAndTimeArithmeticTruncatesTowardZero)
{
    struct Row {
        const char* name;
        std::int64_t tick;
        std::int64_t halfTick;
        std::int32_t secs;
    };
    // The rows fit tick / 2 + 1 and tick / 5: tick 9 gives 4 + 1 = 5 and 1 second. The negative
    // row tells truncation from flooring: -7 / 2 is -3, so the half tick is -2, and -7 / 5 is -1,
    // where flooring would give -3 and -2.
    const Row rows[] = {
        {"five", 5, 3, 1}, {"four", 4, 3, 0}, {"one", 1, 1, 0},         {"zero", 0, 1, 0},
        {"nine", 9, 5, 1}, {"ten", 10, 6, 2}, {"negative", -7, -2, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WarUtils::CalHalfTick(row.tick), row.halfTick);
        EXPECT_EQ(WarUtils::ConvertTicksToSecs(row.tick), row.secs);
    }
}

TEST(WarUtilsTest, TimeTextsShowUnpaddedMinutesAndTwoDigitSeconds)
{
    EXPECT_EQ(WarUtils::GetTimeStrFromTotalSecs(125), "2:05");
    EXPECT_EQ(WarUtils::GetTimeStrFromTotalSecs(59), "0:59");
    EXPECT_EQ(WarUtils::GetTimeStrFromTotalSecs(3600), "60:00");
    // A day counts 8 ticks and a second 5, so 30 days are 240 ticks or 48 seconds, and 600 ticks
    // are 120 seconds.
    EXPECT_EQ(WarUtils::GetTimeStrFromDays(30), "0:48");
    EXPECT_EQ(WarUtils::GetTimeStrFromTicks(600), "2:00");
    EXPECT_EQ(WarUtils::ConvertWarDaysToSecs(30), 48);
}

TEST(WarUtilsTest, DayProductWrapsLikeThirtyTwoBitsInsteadOfOverflowing)
{
    // 2^29 days is 2^32 ticks: the 32-bit product wraps to 0.
    EXPECT_EQ(WarUtils::ConvertWarDaysToSecs(1 << 29), 0);
}

TEST(WarUtilsTest, MapNamesGoThroughTheInstalledLocalization)
{
    struct Upper : ILocalization {
        std::string Get(std::string_view key) const override { return "<" + std::string(key) + ">"; }
    };
    EXPECT_EQ(WarUtils::ConvertMapNameToDisplay("Campaign 1"), "Campaign 1");
    ILocalization::Install(std::make_shared<Upper>());
    EXPECT_EQ(WarUtils::ConvertMapNameToDisplay("Campaign 1"), "<Campaign 1>");
    // No fixture resets the localization here, so without this line later tests would still get
    // names in angle brackets.
    ILocalization::Install(nullptr);
    EXPECT_EQ(WarUtils::ConvertMapNameToDisplay("Campaign 1"), "Campaign 1");
}

TEST(WarUtilsTest, QuaternionTurnsAboutZByTheAngle)
{
    // A quaternion holds the half angle: for 90 degrees z is sin 45 and w is cos 45, both
    // sqrt(0.5).
    const engine::Quaternion q = WarUtils::GetQuaternionByEulerAngles(90.0f);
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, 0.0f);
    EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6);
}

class WarUtilsDirectionTest : public EngineFixture {};

TEST_F(WarUtilsDirectionTest, ObjectsFaceTheirDirectionWithTheMatchingMesh)
{
    struct Row {
        const char* name;
        WarUtils::WarPos dir;
        float theta;
        float rotation;
        bool isLeft;
    };
    // The angle alone has no side: one column right and one column left both give 90. The side
    // shows in the sign of the rotation and in the mesh, which is the left one unless the column
    // is positive.
    const Row rows[] = {
        {"zero direction", {0, 0}, 0.0f, 0.0f, true},       {"one row down", {1, 0}, 180.0f, 180.0f, true},
        {"one column right", {0, 1}, 90.0f, -90.0f, false}, {"one row up", {-1, 0}, 0.0f, 0.0f, true},
        {"one column left", {0, -1}, 90.0f, 90.0f, true},
    };
    engine::GameObject* obj = engine::GameObject::Create("unit");
    ASSERT_NE(obj, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh holder for each row makes setCount count a single SetObjDirection. The transform
        // is shared, so each rotation must replace the one before.
        NullMeshHolder mesh;
        EXPECT_NEAR(WarUtils::CalDirectionAngle(row.dir), row.theta, 1e-3);
        WarUtils::SetObjDirection(row.dir, obj->transform(), mesh, WarMeshType::PLANE_MESH_ONE_ONE);
        EXPECT_EQ(obj->transform()->rotation(), WarUtils::GetQuaternionByEulerAngles(row.rotation));
        EXPECT_EQ(mesh.lastIsLeft, row.isLeft);
        EXPECT_EQ(mesh.setCount, 1);
    }
}

TEST(WarUtilsTest, SetMeshPicksTheLeftMeshUpToColumnZero)
{
    NullMeshHolder mesh;
    // The row changes sign between the two calls as well, but the column decides: 0 is still left,
    // 1 is not.
    WarUtils::SetMesh({5, 0}, mesh, WarMeshType::PLANE_BULLET_ARROW);
    EXPECT_TRUE(mesh.lastIsLeft);
    EXPECT_EQ(mesh.lastMeshType, WarMeshType::PLANE_BULLET_ARROW);
    WarUtils::SetMesh({-5, 1}, mesh, WarMeshType::PLANE_BULLET_ARROW);
    EXPECT_FALSE(mesh.lastIsLeft);
    // A null transform only sets the mesh.
    WarUtils::SetObjDirection({0, 1}, nullptr, mesh, WarMeshType::PLANE_MESH_ONE_ONE);
    EXPECT_FALSE(mesh.lastIsLeft);
}

TEST(WarUtilsTest, WarPosConvertsColumnToXAndRowToY)
{
    // The row comes first in WarPos but is the vertical axis, so (3, 7) becomes x = 7, y = 3,
    // while the text keeps row before column.
    const engine::Vector2 v = WarUtils::WarPos(3, 7).ConvertToVector2();
    EXPECT_FLOAT_EQ(v.x, 7.0f);
    EXPECT_FLOAT_EQ(v.y, 3.0f);
    EXPECT_EQ(WarUtils::WarPos(3, 7).ToString(), "(3, 7)");
}

}  // namespace
