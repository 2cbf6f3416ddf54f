/*
 * Places box colliders in the world and checks what rays and world-point picks hit, and at what
 * distance. The Box helper makes a named object with one collider and Pick turns the result into
 * that name, so a whole scenario reads as a point and an expected name. Picks look from the given
 * point along +z, which is why most start at a negative z. Many tests change colliders between
 * picks without stepping a frame, so queries have to see the current state.
 */
#include "engine/core/physics/Physics.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

class PhysicsTest : public EngineFixture {
protected:
    BoxCollider* Box(const char* name, Vector3 position, Vector3 size, Vector3 scale = Vector3::one())
    {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->transform()->SetLocalScale(scale);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    std::string Pick(Vector3 worldPoint)
    {
        // The pick returns null when nothing is hit. "-" stands for that, so a miss can be
        // compared like any name.
        GameObject* hit = Physics::PickFromWorldPoint(worldPoint);
        return hit != nullptr ? hit->name() : "-";
    }
};

TEST_F(PhysicsTest, RayFromAWorldPointHitsTheNearestBox)
{
    // The far box is created first, so creation order cannot explain why the near one wins.
    Box("Far", {0, 0, 10}, {4, 4, 1});
    Box("Near", {0, 0, 5}, {2, 2, 1});
    Box("Aside", {10, 0, 0}, {2, 2, 1});
    struct Case {
        const char* name;
        Vector3 from;
        const char* hit;
    };
    const Case cases[] = {
        {"centre: near box first", {0, 0, -10}, "Near"},
        {"outside the near box, inside the far one", {1.5f, 1.5f, -10}, "Far"},
        {"on the near box's edge", {1, 0, -10}, "Near"},
        {"beside everything", {5, 5, -10}, "-"},
        {"the box to the side", {10.5f, -0.5f, -10}, "Aside"},
        {"behind every box", {0, 0, 20}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pick(c.from), c.hit);
    }
}

TEST_F(PhysicsTest, HitReportsPointDistanceAndNormal)
{
    // Centred at z = 4 with depth 2, the plate has its front face at z = 3. From z = -6 that is a
    // distance of 9, so the last cast, limited to 8.5, falls short.
    Box("Plate", {2, 3, 4}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 3, -6), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Plate");
    EXPECT_EQ(hit.point, Vector3(2, 3, 3));
    EXPECT_FLOAT_EQ(hit.distance, 9.0f);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_FALSE(Physics::Raycast(Vector3(2, 3, -6), Vector3(0, 0, 1), hit, 8.5f));
}

TEST_F(PhysicsTest, TransformScalesRotatesAndMovesTheBox)
{
    // Scale times size gives a box 6 wide and 2 high, so its side lies at x = 3, between the two
    // picks.
    BoxCollider* box = Box("Field", {0, 0, 0}, {1, 1, 1}, {6, 2, 1});
    EXPECT_EQ(Pick({2.9f, 0, -5}), "Field");
    EXPECT_EQ(Pick({3.1f, 0, -5}), "-");
    // A quarter turn about z swaps the extents: the box now reaches 3 along y but only 1 along x.
    box->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_EQ(Pick({0, 2.9f, -5}), "Field");
    EXPECT_EQ(Pick({2.9f, 0, -5}), "-");
    // The scale applies to the centre as well: 10 × 2 = 20 units along the turned axis.
    box->SetCenter({0, 10, 0});  // local: along the rotated y, i.e. world -x
    EXPECT_EQ(Pick({-20, 0, -5}), "Field");
}

TEST_F(PhysicsTest, FlatBoxesAreHitAndAnOriginInsideABoxIsNot)
{
    Box("Flat", {0, 0, 0}, {2, 2, 0});
    Box("Thick", {10, 0, 0}, {2, 2, 2});
    EXPECT_EQ(Pick({0, 0, -1}), "Flat");
    EXPECT_EQ(Pick({0, 0, 0}), "Flat");  // on the plane: a flat box has no inside
    EXPECT_EQ(Pick({10, 0, 0}), "-");    // from inside
    // The front face is at z = -1. An origin exactly on it still hits, unlike the one inside the
    // box.
    EXPECT_EQ(Pick({10, 0, -1}), "Thick");
}

TEST_F(PhysicsTest, CollidersComeAndGoAtRunTime)
{
    BoxCollider* box = Box("Button", {0, 0, 0}, {2, 2, 1});
    EXPECT_EQ(Pick({0, 0, -5}), "Button");
    box->SetEnabled(false);
    EXPECT_EQ(Pick({0, 0, -5}), "-");
    box->SetEnabled(true);
    EXPECT_EQ(Pick({0, 0, -5}), "Button");
    box->gameObject()->SetActive(false);
    EXPECT_EQ(Pick({0, 0, -5}), "-");
    box->gameObject()->SetActive(true);
    // Takes effect at once, so the next pick and the collider count see it without a frame step.
    // The pointer box must not be used after this.
    engine::Object::DestroyImmediate(box);
    EXPECT_EQ(Pick({0, 0, -5}), "-");
    EXPECT_EQ(Physics::colliderCount(), 0);

    GameObject* later = GameObject::Create("Later");
    // Neither size nor position is set, so the defaults alone must cover the origin.
    later->AddComponent<BoxCollider>();
    EXPECT_EQ(Pick({0, 0, -5}), "Later");
    engine::Object::Destroy(later);
    // Destroy is deferred, unlike DestroyImmediate, and needs a frame to take effect.
    StepFrames();
    EXPECT_EQ(Pick({0, 0, -5}), "-");
}

TEST_F(PhysicsTest, LayerMasksAndTiesAreHonoured)
{
    BoxCollider* first = Box("First", {0, 0, 0}, {2, 2, 0});
    Box("Second", {0, 0, 0}, {2, 2, 0});
    EXPECT_EQ(Pick({0, 0, -5}), "First");  // the same distance: the older collider
    // The default mask leaves this layer out, so the second box is found instead. Naming the layer
    // in the mask, or passing kAllLayers, brings the first one back.
    first->gameObject()->SetLayer(Physics::kIgnoreRaycastLayer);
    EXPECT_EQ(Pick({0, 0, -5}), "Second");
    EXPECT_EQ(Physics::PickFromWorldPoint({0, 0, -5}, 1 << Physics::kIgnoreRaycastLayer)->name(), "First");
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, -5}, {0, 0, 1}), engine::Mathf::Infinity, Physics::kAllLayers).size(), 2u);
}

TEST_F(PhysicsTest, DegenerateRaysAndBoxesHitNothing)
{
    Box("Box", {0, 0, 0}, {2, 2, 2});
    // A zero x scale leaves this box without width, so even a ray through its centre must miss.
    Box("Squashed", {0, 0, 5}, {2, 2, 2}, {0, 1, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3::zero(), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(nan, 0, -5), Vector3(0, 0, 1), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit, -1.0f));
    // The same scene with a valid ray does hit, which shows that the misses above come from the
    // bad arguments.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Box");
    // The ray starts behind Box, so only the squashed one lies ahead.
    EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, 3}, {0, 0, 1})).empty());
}

}  // namespace
