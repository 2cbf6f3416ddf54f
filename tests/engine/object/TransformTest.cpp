/*
 * Checks the transform hierarchy: how local placement composes into world placement, how parents
 * and sibling positions change, how children are found by path, and how placement is read from
 * JSON fields. Trees are built with Make, which attaches a child without converting its local
 * values. The expected numbers can be worked out by hand, mostly from rotations about z, and are
 * compared with a tolerance because rotation leaves rounding errors.
 */
#include "engine/core/object/Transform.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using ::testing::ElementsAre;

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public EngineFixture {
protected:
    // Attaches with false, so that the local values a test sets before or after are used as they
    // stand and no world placement is converted.
    Transform* Make(const std::string& name, Transform* parent = nullptr)
    {
        Transform* transform = GameObject::Create(name)->transform();
        if (parent != nullptr) transform->SetParent(parent, false);
        return transform;
    }

    // Turns the child order into names, so that a failed order check prints something readable.
    std::vector<std::string> ChildNames(const Transform* parent)
    {
        std::vector<std::string> names;
        for (const Transform* child : parent->children()) names.push_back(child->name());
        return names;
    }
};

TEST_F(TransformTest, WorldPlacementComposesThroughARotatedScaledChain)
{
    Transform* base = Make("Base");
    base->SetLocalPosition({10, 0, 0});
    base->SetLocalRotation(Quaternion::FromZAngle(90));
    base->SetLocalScale({2, 2, 2});
    Transform* arm = Make("Arm", base);
    arm->SetLocalPosition({1, 0, 0});
    arm->SetLocalRotation(Quaternion::FromZAngle(30));
    Transform* hand = Make("Hand", arm);
    hand->SetLocalPosition({0, 1, 0});
    hand->SetLocalScale({1, 3, 1});

    // The arm's local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and
    // moved by the base to (10, 2, 0). The angles add up to 90 + 30 = 120.
    ExpectNear(arm->position(), {10, 2, 0});
    EXPECT_NEAR(arm->rotation().ZAngle(), 120.0f, 1e-3f);
    EXPECT_NEAR(arm->eulerAngles().z, 120.0f, 1e-3f);
    // Hand: arm's local up, turned by 120 degrees and scaled by 2, from the arm's position.
    ExpectNear(hand->position(), {10 - 2 * 0.8660254f, 2 - 2 * 0.5f, 0});
    ExpectNear(hand->lossyScale(), {2, 6, 2});
    ExpectNear(hand->InverseTransformPoint(hand->TransformPoint({0.5f, -2, 4})), {0.5f, -2, 4});
    ExpectNear(base->InverseTransformPoint(arm->position()), {1, 0, 0});
    // A direction is turned but neither scaled nor moved: the cosine and sine of 120 degrees
    // appear without the factor 2.
    ExpectNear(arm->TransformDirection(Vector3::right()), {-0.5f, 0.8660254f, 0});
    ExpectNear(arm->InverseTransformDirection(arm->up()), Vector3::up());
    ExpectNear(hand->InverseTransformVector(hand->TransformVector({1, 1, 1})), {1, 1, 1});

    hand->SetPosition({0, 0, 5});
    ExpectNear(hand->position(), {0, 0, 5});
    hand->SetRotation(Quaternion::FromZAngle(10));
    EXPECT_NEAR(hand->rotation().ZAngle(), 10.0f, 1e-3f);
    // The arm stands at 120 degrees, so the local angle is 10 - 120 = -110, which is reported as
    // 250.
    EXPECT_NEAR(hand->localEulerAngles().z, 250.0f, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement)
{
    Transform* parent = Make("Parent");
    parent->SetLocalPosition({5, 5, 0});
    parent->SetLocalRotation(Quaternion::FromZAngle(90));
    parent->SetLocalScale({2, 2, 1});

    Transform* kept = Make("Kept");
    kept->SetLocalPosition({1, 2, 3});
    kept->SetLocalRotation(Quaternion::FromZAngle(45));
    // The default keeps the world placement, so the local values are recomputed against a parent
    // that is moved, turned and scaled. The local scale has to become 0.5 in x and y for the world
    // scale to stay 1.
    kept->SetParent(parent);
    ExpectNear(kept->position(), {1, 2, 3});
    EXPECT_NEAR(kept->rotation().ZAngle(), 45.0f, 1e-3f);
    ExpectNear(kept->lossyScale(), {1, 1, 1});

    Transform* local = Make("Local");
    local->SetLocalPosition({1, 0, 0});
    // With false the local numbers stay and the object moves in the world: (1, 0, 0) is doubled
    // and turned to (0, 2, 0), then added to (5, 5, 0).
    local->SetParent(parent, false);
    ExpectNear(local->localPosition(), {1, 0, 0});
    ExpectNear(local->position(), {5, 7, 0});

    kept->SetParent(nullptr);
    ExpectNear(kept->position(), {1, 2, 3});
    EXPECT_EQ(kept->parent(), nullptr);
}

TEST_F(TransformTest, SetParentRefusesCycles)
{
    LogCapture log;
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    Transform* c = Make("C", b);
    // C is a grandchild of A, so the check has to follow the chain of parents and not just compare
    // direct ones. The next call covers an object as its own parent. Each refusal logs one error
    // and leaves the tree as it was.
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Dump();
}

TEST_F(TransformTest, SiblingOrderOfChildrenAndRoots)
{
    Transform* parent = Make("P");
    Transform* a = Make("A", parent);
    Transform* b = Make("B", parent);
    Transform* c = Make("C", parent);
    EXPECT_EQ(parent->childCount(), 3);
    EXPECT_EQ(parent->GetChild(2), c);
    // An index past the end or below zero answers null.
    EXPECT_EQ(parent->GetChild(3), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);

    // The index is the final position: A is taken out first and then placed at 2, behind B and C.
    a->SetSiblingIndex(2);
    EXPECT_THAT(ChildNames(parent), ElementsAre("B", "C", "A"));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    c->SetAsLastSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("B", "A", "C"));
    c->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("C", "B", "A"));
    // Indices out of range are brought to the nearest end: -5 becomes the first place, and 99
    // below becomes the last.
    b->SetSiblingIndex(-5);
    EXPECT_THAT(ChildNames(parent), ElementsAre("B", "C", "A"));
    b->SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(parent), ElementsAre("C", "A", "B"));
    c->SetParent(parent);
    EXPECT_THAT(ChildNames(parent), ElementsAre("A", "B", "C")) << "the same parent again moves it last";

    // Roots are ordered within their scene.
    Transform* other = Make("Other");
    EXPECT_EQ(parent->GetSiblingIndex(), 0);
    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
    EXPECT_EQ(parent->gameObject()->scene().GetRootGameObjects().front(), other->gameObject());

    // The children become roots in their order, behind those already there. The roots are then
    // Other, P, A, B, C, which puts C at index 4.
    parent->DetachChildren();
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(c->GetSiblingIndex(), 4);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(parent->gameObject()->scene().rootCount(), 5);
}

TEST_F(TransformTest, FindByNameOrPathIncludingInactive)
{
    Transform* root = Make("Root");
    Transform* panel = Make("Panel", root);
    Transform* first = Make("Item", panel);
    Transform* second = Make("Item", panel);
    Transform* icon = Make("Icon", second);
    Transform* alone = Make("Alone", root);
    // Makes everything below the panel inactive in the hierarchy. Find must still see it, while
    // FindDeep looks inside only when asked to.
    panel->gameObject()->SetActive(false);

    struct Case {
        const char* query;
        Transform* expected;
    };
    // Each part of a path names a direct child, so "Icon" alone is not found. For
    // "Panel/Item/Icon" the first Item has no such child, and the search must go on to the second.
    // Empty parts at the start or end match nothing, so a leading slash does not mean a root here,
    // unlike in GameObject::Find.
    const Case cases[] = {
        {"Panel", panel},    {"Panel/Item", first}, {"Panel/Item/Icon", icon},
        {"Icon", nullptr},   {"Alone", alone},      {"", nullptr},
        {"Panel/", nullptr}, {"/Panel", nullptr},   {"Panel/Missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(root->Find(c.query), c.expected);
    }

    EXPECT_EQ(root->FindDeep("Icon"), nullptr) << "inside an inactive panel";
    EXPECT_EQ(root->FindDeep("Icon", true), icon);
    EXPECT_EQ(root->FindDeep("Root", true), nullptr) << "only descendants";
    EXPECT_EQ(icon->root(), root);
    EXPECT_TRUE(icon->IsChildOf(root));
    // An object counts as a child of itself in this test.
    EXPECT_TRUE(icon->IsChildOf(icon));
    EXPECT_FALSE(root->IsChildOf(icon));
    EXPECT_FALSE(icon->IsChildOf(alone));
}

TEST_F(TransformTest, TranslateAndRotateInLocalOrWorldAxes)
{
    Transform* t = Make("T");
    t->SetLocalRotation(Quaternion::FromZAngle(90));
    // Moves along the object's own x axis, which points along world y after the turn by 90
    // degrees. With true, as in the next call, the world axes are used.
    t->Translate({1, 0, 0});
    ExpectNear(t->position(), {0, 1, 0});
    t->Translate({1, 0, 0}, true);
    ExpectNear(t->position(), {1, 1, 0});
    t->Rotate({0, 0, 45});
    EXPECT_NEAR(t->localEulerAngles().z, 135.0f, 1e-3f);
    t->Rotate({0, 0, -135}, true);
    // Compares the angle between rotations instead of Euler angles, where a tiny negative error
    // could read as nearly 360.
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::identity()), 0.0f, 1e-2f);
}

TEST_F(TransformTest, ApplyFieldsReadsPlacementAndRejectsBadValues)
{
    Transform* t = Make("T");
    // Two numbers are enough for a position, and z is 0 afterwards.
    EXPECT_TRUE(
        t->ApplyFields({{"localPosition", {1, 2}}, {"localEulerAngles", {0, 0, 90}}, {"localScale", {2, 2, 2}}}));
    ExpectNear(t->localPosition(), {1, 2, 0});
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(t->localScale(), {2, 2, 2});

    // One case for each kind of bad value: text instead of an array, too few numbers, too many
    // numbers, and an element that is not a number.
    const nlohmann::ordered_json bad[] = {
        {{"localPosition", "here"}},
        {{"localScale", {1}}},
        {{"localEulerAngles", {1, 2, 3, 4}}},
        {{"localPosition", {1, "2"}}},
    };
    for (const auto& fields : bad) {
        SCOPED_TRACE(fields.dump());
        EXPECT_FALSE(t->ApplyFields(fields));
        // A rejected value must leave the position set above unchanged.
        ExpectNear(t->localPosition(), {1, 2, 0});
    }
}

}  // namespace
