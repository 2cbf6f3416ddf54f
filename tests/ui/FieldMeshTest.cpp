/*
 * Checks the shared meshes and digit materials that field objects are drawn with. One
 * parameterised test compares each shared quad's corners, indices and texture coordinates with a
 * table, and plain tests cover the unit plates, the ground plate and the digits' place in their
 * atlas. MeshManager and NumText are singletons, so meshes are compared by pointer where sharing
 * is the point. The last tests run MeshCtrl, which fetches a mesh by kind and puts it on an
 * object's filter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/Shader.h"
#include "support/EngineFixture.h"
#include "ui/Field/MeshCtrl.h"
#include "ui/Field/MeshManager.h"
#include "ui/Field/NumText.h"

namespace {

using engine::Vector2;

struct QuadCase {
    const char* name;
    WarMeshType type;
    float halfWidth;
    float halfHeight;
    // Listed in corner order: lower-left, upper-right, lower-right, upper-left.
    std::vector<Vector2> leftUv;
};

class SharedQuadTest : public ::testing::TestWithParam<QuadCase> {};

// Every shared quad runs lower-left, upper-right, lower-right, upper-left with triangles (0, 1, 2)
// and (1, 0, 3); only PLANE_MESH_ONE_ONE has a second, mirrored form.
TEST_P(SharedQuadTest, CornersTrianglesAndFacing)
{
    const QuadCase& c = GetParam();
    const auto left = MeshManager::Instance().GetMeshByType(c.type, true);
    const auto right = MeshManager::Instance().GetMeshByType(c.type, false);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const float w = c.halfWidth;
    const float h = c.halfHeight;
    const std::vector<engine::Vector3> corners{{-w, -h, 0}, {w, h, 0}, {w, -h, 0}, {-w, h, 0}};
    EXPECT_EQ(left->vertices(), corners);
    EXPECT_EQ(left->triangles(), (std::vector<int>{0, 1, 2, 1, 0, 3}));
    EXPECT_EQ(left->uv(), c.leftUv);
    if (c.type == WarMeshType::PLANE_MESH_ONE_ONE) {
        // The mirrored form keeps the corners and turns u into 1 - u, so (0, 0) becomes (1, 0).
        // Swapping the corners instead would reverse the winding.
        EXPECT_NE(left, right);
        EXPECT_EQ(right->vertices(), corners);
        EXPECT_EQ(right->uv(), (std::vector<Vector2>{{1, 0}, {0, 1}, {0, 0}, {1, 1}}));
    } else {
        // Other kinds ignore the facing flag and return the very same mesh object.
        EXPECT_EQ(left, right);
    }
    EXPECT_NEAR(left->bounds().extents.x, w, 1e-6f);
    EXPECT_NEAR(left->bounds().extents.y, h, 1e-6f);
}

const std::vector<Vector2> kFullUv{{0, 0}, {1, 1}, {1, 0}, {0, 1}};

// The arrow takes the middle quarter of the texture's width, 0.375 to 0.625, on a quad of 0.4 ×
// 1.6, so a square texture keeps its proportions. The function at the end supplies the test names,
// which GoogleTest requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SharedQuadTest,
    ::testing::Values(
        QuadCase{"OneOne", WarMeshType::PLANE_MESH_ONE_ONE, 0.5f, 0.5f, kFullUv},
        QuadCase{"OneOneRotate", WarMeshType::PLANE_MESH_ONE_ONE_ROTATE, 0.5f, 0.5f, kFullUv},
        QuadCase{"LiveBar", WarMeshType::PLANE_LIVE_BAR_WAR_BASE, 1.0f, 0.2f, kFullUv},
        QuadCase{
            "Arrow", WarMeshType::PLANE_BULLET_ARROW, 0.2f, 0.8f, {{0.375f, 0}, {0.625f, 1}, {0.625f, 0}, {0.375f, 1}}},
        QuadCase{"SneerText", WarMeshType::PLANE_WARBASE_SNEER_TEXT_PARTICLES, 7.2f, 1.8f, kFullUv}),
    [](const ::testing::TestParamInfo<QuadCase>& info) { return std::string(info.param.name); });

TEST(MeshManagerTest, UnknownKindAnswersNull)
{
    // Both ends are tried: 5 lies above the known kinds, and -1 would slip past a check of the
    // upper bound alone.
    EXPECT_EQ(MeshManager::Instance().GetMeshByType(static_cast<WarMeshType>(5), true), nullptr);
    EXPECT_EQ(MeshManager::Instance().GetMeshByType(static_cast<WarMeshType>(-1), false), nullptr);
}

TEST(MeshManagerTest, UnitPlatesDifferOnlyInTheirColour)
{
    MeshManager& meshes = MeshManager::Instance();
    const auto normal = meshes.UnitBgMeshNormal();
    const auto hurt = meshes.UnitBgMeshHurt();
    ASSERT_EQ(normal->colors().size(), 4u);
    ASSERT_EQ(hurt->colors().size(), 4u);
    EXPECT_EQ(normal->vertices(), hurt->vertices());
    EXPECT_EQ(normal->uv(), hurt->uv());
    EXPECT_NE(normal->colors()[0], hurt->colors()[0]);
    // The normal plate shows its material's colour unchanged.
    EXPECT_EQ(normal->colors()[0], engine::Color::white());
}

// 17 rows, 264 columns at scale 0.2: 422.4 × 27.2 world units, the texture once every 5 cells.
TEST(MeshManagerTest, GroundPlateSizeAndRepeat)
{
    // A cell is 422.4 / 264 = 1.6 units wide, that is 8 × the scale of 0.2, and 17 × 1.6 = 27.2.
    const auto plate = MeshManager::CreateWarBgMesh(17, 264, 0.2f);
    EXPECT_NEAR(plate->bounds().size().x, 422.4f, 1e-3f);
    EXPECT_NEAR(plate->bounds().size().y, 27.2f, 1e-3f);
    ASSERT_EQ(plate->uv().size(), 4u);
    // Vertex 1 is the upper-right corner, so it holds the full repeat: 52.8 times across and 3.4
    // times up. The second set of coordinates spans the plate exactly once.
    EXPECT_NEAR(plate->uv()[1].x, 264.0f / 5.0f, 1e-4f);
    EXPECT_NEAR(plate->uv()[1].y, 17.0f / 5.0f, 1e-4f);
    EXPECT_EQ(plate->uv2(), kFullUv);
    EXPECT_EQ(plate->triangles(), (std::vector<int>{0, 1, 2, 1, 0, 3}));
}

TEST(NumTextTest, DigitsReadFromTheTopLeft)
{
    struct Case {
        int digit;
        engine::Vector4 range;
    };
    // The range is the tile's lower-left corner, then its size. Digit 6 is column 2 of the second
    // row from the top: x = 2 × 0.25 and y = 1 - 2 × 0.25, both 0.5.
    for (const Case& c : {Case{0, {0.0f, 0.75f, 0.25f, 0.25f}}, Case{3, {0.75f, 0.75f, 0.25f, 0.25f}},
                          Case{4, {0.0f, 0.5f, 0.25f, 0.25f}}, Case{6, {0.5f, 0.5f, 0.25f, 0.25f}},
                          Case{9, {0.25f, 0.25f, 0.25f, 0.25f}}}) {
        SCOPED_TRACE(c.digit);
        const auto material = NumText::Instance().GetGoldNumTextMaterial(c.digit);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetVector(NumText::PROPERTY_RANGE), c.range);
        EXPECT_EQ(material->shader()->name(), NumText::SHADER_NAME);
    }
    // The 4 × 4 atlas has a tile 10, but it is no digit, so the limit is ten digits and not
    // sixteen tiles.
    EXPECT_EQ(NumText::Instance().GetGoldNumTextMaterial(10), nullptr);
    EXPECT_EQ(NumText::Instance().GetGoldNumTextMaterial(-1), nullptr);
}

class MeshCtrlTest : public EngineFixture {};

// It puts the left-facing mesh of its kind on the filter at its start and then leaves the object.
TEST_F(MeshCtrlTest, SetsTheMeshOnceAndRemovesItself)
{
    engine::GameObject* obj = engine::GameObject::Create("Bar");
    auto* filter = obj->AddComponent<engine::MeshFilter>();
    auto* ctrl = obj->AddComponent<MeshCtrl>();
    // The kind is set after the component is added but before a frame runs, as it is read when the
    // component starts.
    ctrl->meshType = WarMeshType::PLANE_LIVE_BAR_WAR_BASE;
    StepFrames(2);
    EXPECT_EQ(filter->sharedMesh(), MeshManager::Instance().GetMeshByType(WarMeshType::PLANE_LIVE_BAR_WAR_BASE, true));
    EXPECT_EQ(obj->GetComponent<MeshCtrl>(), nullptr);
}

TEST_F(MeshCtrlTest, RefusesAKindOutsideTheTable)
{
    MeshCtrl ctrl;
    EXPECT_FALSE(ctrl.ApplyFields({{"meshType", 9}}));
    // A refused value leaves the field at its default instead of storing a kind that has no mesh.
    EXPECT_EQ(ctrl.meshType, WarMeshType::PLANE_MESH_ONE_ONE_ROTATE);
    // Asset data gives the kind as a number, so reordering the enumerators would change what
    // existing files mean.
    EXPECT_TRUE(ctrl.ApplyFields({{"meshType", 3}}));
    EXPECT_EQ(ctrl.meshType, WarMeshType::PLANE_BULLET_ARROW);
}

}  // namespace
