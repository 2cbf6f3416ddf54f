/*
 * Checks the helpers that search, reorder and reparent scene objects. The first fixture builds
 * small trees of plain transforms with Node, and the second builds layout nodes whose anchors,
 * size and scale must survive a move. Most tests build a tree, call one helper and compare
 * pointers, child order or placement. Where a helper is expected to complain, a LogCapture made
 * beforehand counts the messages.
 */
#include "services/ComponentUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Transform.h"
#include "engine/core/ui/UIRoot.h"
#include "services/ICanvas.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Holds no data. The tests tell instances apart by their pointers.
class Marker : public engine::Component {};
// Being a component and an ICanvas at once is what lets GetRoot recognise its object as a canvas.
class TestCanvas : public engine::Component, public ICanvas {};

class ComponentUtilTest : public EngineFixture {
protected:
    // Without a parent the node stays at the top of the hierarchy, which the tests use both for
    // roots and for nodes that belong to no tree.
    static Transform* Node(const std::string& name, Transform* parent = nullptr)
    {
        Transform* node = GameObject::Create(name)->transform();
        if (parent != nullptr) node->SetParent(parent, false);
        return node;
    }
};

TEST_F(ComponentUtilTest, CreateSceneObjectPutsTheObjectOnTheNamedLayer)
{
    struct Case {
        const char* layer;
        int expected;
        int warnings;
    };
    // An empty layer name quietly means layer 0. An unknown name also ends on layer 0 but costs
    // one warning, so the warning count is what tells the two apart.
    const Case cases[] = {{"", 0, 0}, {"UI", 5, 0}, {"Water", 4, 0}, {"No Such Layer", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // Made anew for each case, so a warning from one row is not counted in the next.
        LogCapture log;
        GameObject* object = ComponentUtil::CreateSceneObject("thing", c.layer);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->name(), "thing");
        EXPECT_EQ(object->layer(), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
}

TEST_F(ComponentUtilTest, AddReturnsTheExistingComponentAndNeverAddsASecond)
{
    GameObject* object = GameObject::Create("host");
    Marker* added = ComponentUtil::Add<Marker>(object);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ComponentUtil::Add<Marker>(object), added);
    EXPECT_EQ(ComponentUtil::Add<Marker>(object->transform()), added);
    EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);

    // The casts choose between the GameObject and the Transform form, since a bare nullptr would
    // fit either pointer type.
    EXPECT_EQ(ComponentUtil::Add<Marker>(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(ComponentUtil::Add<Marker>(static_cast<Transform*>(nullptr)), nullptr);
}

TEST_F(ComponentUtilTest, ChildrenAreFoundByComponentAndByTagInChildOrder)
{
    Transform* root = Node("root");
    Transform* a = Node("a", root);
    Transform* b = Node("b", root);
    Transform* c = Node("c", root);
    Transform* grandchild = Node("grandchild", a);
    Marker* markA = a->gameObject()->AddComponent<Marker>();
    Marker* markC = c->gameObject()->AddComponent<Marker>();
    // The grandchild gets both the component and the tag, so a search that went below the direct
    // children would return one entry too many.
    grandchild->gameObject()->AddComponent<Marker>();
    b->gameObject()->SetTag("Enemy");
    c->gameObject()->SetTag("Enemy");
    grandchild->gameObject()->SetTag("Enemy");

    // The list starts with a stale entry to show that the search replaces the contents instead of
    // appending to them. The tag search below is given a stale root for the same reason.
    std::vector<Marker*> markers{nullptr};
    ComponentUtil::FindComponentInChildren(root, markers);
    EXPECT_EQ(markers, (std::vector<Marker*>{markA, markC}));

    std::vector<Transform*> tagged{root};
    ComponentUtil::FindChildsWithTag("Enemy", root, tagged);
    EXPECT_EQ(tagged, (std::vector<Transform*>{b, c}));
    // Both b and c carry the tag, and the first in child order wins.
    EXPECT_EQ(ComponentUtil::FindChildWithTag("Enemy", root), b);
    EXPECT_EQ(ComponentUtil::FindChildWithTag("Friend", root), nullptr);
    EXPECT_EQ(ComponentUtil::FindChildWithTag("Enemy", nullptr), nullptr);
}

TEST_F(ComponentUtilTest, AddChildKeepsLocalPlacementAndAppends)
{
    Transform* root = Node("root");
    // The root stands away from the origin so that local and world placement differ. Had AddChild
    // kept the world place, the child's local x would be 1 - 10 = -9 instead of 1.
    root->SetPosition(Vector3(10, 0, 0));
    Transform* first = Node("first", root);
    Transform* child = Node("child");
    child->SetLocalPosition(Vector3(1, 2, 3));

    ComponentUtil::AddChild(root, child);
    EXPECT_EQ(child->parent(), root);
    EXPECT_EQ(root->GetChild(1), child);
    EXPECT_EQ(child->localPosition(), Vector3(1, 2, 3));

    ComponentUtil::AddChild(root, first);  // already a child: moves to the end
    // The order was first, child and is now child, first. The child count does not grow.
    EXPECT_EQ(root->GetChild(1), first);

    Transform* other = Node("other");
    ComponentUtil::SetParentLocal(other, root);
    EXPECT_EQ(other->parent(), root);
    // The node stood at the world origin, so keeping its world place would have given a local x of
    // -10. Zero shows that it moved along with its new parent.
    EXPECT_EQ(other->localPosition(), Vector3::zero());
}

TEST_F(ComponentUtilTest, AddChildWithClearingResetsLocalPlacementAndAlwaysScale)
{
    Transform* parent = Node("parent");
    parent->SetPosition(Vector3(10, 0, 0));

    Transform* kept = Node("kept");
    kept->SetPosition(Vector3(12, 0, 0));
    kept->SetLocalScale(Vector3(2, 2, 2));
    // With false the world place is kept: x stays 12, which is 2 from a parent at 10. The scale
    // still goes back to one, so a caller that needs its own scale has to set it after this call.
    ComponentUtil::AddChild(parent, kept, false);
    EXPECT_EQ(kept->parent(), parent);
    EXPECT_EQ(kept->position(), Vector3(12, 0, 0));
    EXPECT_EQ(kept->localScale(), Vector3::one());

    Transform* cleared = Node("cleared");
    cleared->SetPosition(Vector3(12, 0, 0));
    cleared->SetLocalEulerAngles(Vector3(0, 0, 45));
    // With true the local position and rotation are reset too, so the node lands on its parent at
    // x = 10 and its turn of 45 degrees is gone.
    ComponentUtil::AddChild(parent, cleared, true);
    EXPECT_EQ(cleared->localPosition(), Vector3::zero());
    EXPECT_EQ(cleared->localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(cleared->position(), Vector3(10, 0, 0));
}

TEST_F(ComponentUtilTest, IndicesOfChildren)
{
    Transform* root = Node("root");
    Transform* a = Node("a", root);
    Transform* b = Node("b", root);
    Transform* stranger = Node("stranger");

    EXPECT_EQ(ComponentUtil::GetChildIndex(root, a), 0);
    EXPECT_EQ(ComponentUtil::GetChildIndex(root, b), 1);
    // A node that is not a child gives -1, and so does a null parent.
    EXPECT_EQ(ComponentUtil::GetChildIndex(root, stranger), -1);
    EXPECT_EQ(ComponentUtil::GetChildIndex(nullptr, a), -1);
    EXPECT_EQ(ComponentUtil::GetIndexInParent(b), 1);
    // A node without a parent reports 0 and not -1, so 0 alone does not tell a first child from a
    // top-level node.
    EXPECT_EQ(ComponentUtil::GetIndexInParent(stranger), 0);
}

TEST_F(ComponentUtilTest, GetChildExStepsIntoChildrenWhoseNameEndsWithTheSuffix)
{
    Transform* root = Node("root");
    Transform* plain = Node("plain", root);
    Transform* wrapper = Node("ItemEx", root);
    Transform* inner = Node("inner", wrapper);

    EXPECT_EQ(ComponentUtil::GetChildEx(root, 0, "Ex"), plain);
    // The child at index 1 is ItemEx, whose name ends with the suffix, so the result is its own
    // child inner. The child at index 0 lacks the suffix and is returned itself.
    EXPECT_EQ(ComponentUtil::GetChildEx(root, 1, "Ex"), inner);
    // The root has two children, so 2 is the first index past the end. That and a negative index
    // give null.
    EXPECT_EQ(ComponentUtil::GetChildEx(root, 2, "Ex"), nullptr);
    EXPECT_EQ(ComponentUtil::GetChildEx(root, -1, "Ex"), nullptr);
    EXPECT_EQ(ComponentUtil::GetChildEx(plain, 0, "Ex"), nullptr);
}

TEST_F(ComponentUtilTest, GetRootStopsBelowACanvas)
{
    Transform* canvas = Node("canvas");
    canvas->gameObject()->AddComponent<TestCanvas>();
    Transform* window = Node("window", canvas);
    Transform* panel = Node("panel", window);
    Transform* button = Node("button", panel);
    Transform* top = Node("top");
    Transform* leaf = Node("leaf", Node("middle", top));

    // The climb goes from button to panel to window and ends there, because the next parent up is
    // a canvas. A canvas asked about itself is its own root, and a tree without a canvas gives its
    // topmost node.
    EXPECT_EQ(ComponentUtil::GetRoot(button), window);
    EXPECT_EQ(ComponentUtil::GetRoot(window), window);
    EXPECT_EQ(ComponentUtil::GetRoot(canvas), canvas);
    EXPECT_EQ(ComponentUtil::GetRoot(leaf), top);
    EXPECT_EQ(ComponentUtil::GetRoot(nullptr), nullptr);

    Transform* uiRoot = Node("UI Root");
    uiRoot->gameObject()->AddComponent<engine::UIRoot>();
    Transform* uiWindow = Node("UIWar", uiRoot);
    EXPECT_EQ(ComponentUtil::GetRoot(Node("Btn", Node("Zone", uiWindow))), uiWindow) << "the kit's root is a canvas";
}

TEST_F(ComponentUtilTest, FullHierarchyPathJoinsNamesFromTheTop)
{
    // The nested calls run from the inside out, so A is the top node and C the deepest.
    Transform* c = Node("C", Node("B", Node("A")));
    EXPECT_EQ(ComponentUtil::GetFullHierarchyPath(c), "A-B-C");
    EXPECT_EQ(ComponentUtil::GetFullHierarchyPath(c->root()), "A");
    EXPECT_EQ(ComponentUtil::GetFullHierarchyPath(nullptr), "");
}

TEST_F(ComponentUtilTest, SetActiveFollowsAPathOfNames)
{
    Transform* root = Node("root");
    Transform* c = Node("c", Node("b", root));

    ComponentUtil::SetActive(root, "b/c", false);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    ComponentUtil::SetActive(root, "b/c", true);
    EXPECT_TRUE(c->gameObject()->activeSelf());

    // None of these three calls may change anything. In particular an empty path does not stand
    // for the root itself, and a path that breaks off at a missing name does not switch off the
    // part that was found.
    ComponentUtil::SetActive(root, "", false);
    ComponentUtil::SetActive(root, "b/missing", false);
    ComponentUtil::SetActive(nullptr, "b", false);
    EXPECT_TRUE(root->gameObject()->activeSelf());
    // Being active in the hierarchy needs every ancestor to be active, so this one check covers
    // root, b and c.
    EXPECT_TRUE(c->gameObject()->activeInHierarchy());
}

// Layout nodes under a layout parent of 400 × 200, each with its own anchors, pivot, size and place.
class ComponentUtilLayoutTest : public EngineFixture {
protected:
    // The x argument goes into both the width and the anchored position, so siblings differ: x =
    // 10 gives a width of 60 and an offset of 10. ExpectLayout works out the same values from x,
    // so the two have to be changed together.
    static engine::RectTransform* LayoutNode(const std::string& name, Transform* parent, float x)
    {
        GameObject* object = GameObject::CreateWith<engine::RectTransform>(name);
        auto* node = dynamic_cast<engine::RectTransform*>(object->transform());
        if (parent != nullptr) node->SetParent(parent, false);
        node->SetAnchorMin({0.0f, 0.5f});
        node->SetAnchorMax({0.0f, 1.0f});
        node->SetPivot({0.0f, 1.0f});
        node->SetSizeDelta({50.0f + x, 10.0f});
        node->SetAnchoredPosition({x, -5.0f});
        node->SetLocalScale({1.0f, 2.0f, 1.0f});
        return node;
    }
    engine::RectTransform* Parent()
    {
        auto* parent =
            dynamic_cast<engine::RectTransform*>(GameObject::CreateWith<engine::RectTransform>("list")->transform());
        parent->SetSizeDelta({400, 200});
        return parent;
    }
    static std::vector<std::string> Names(const Transform* parent)
    {
        std::vector<std::string> names;
        for (const Transform* child : parent->children()) names.push_back(child->name());
        return names;
    }
    // The values are unusual on purpose: uneven anchors, a corner pivot and a y scale of 2 would
    // show a helper that resets any of them.
    static void ExpectLayout(const engine::RectTransform* node, float x)
    {
        SCOPED_TRACE(node->name());
        EXPECT_EQ(node->anchorMin(), engine::Vector2(0.0f, 0.5f));
        EXPECT_EQ(node->anchorMax(), engine::Vector2(0.0f, 1.0f));
        EXPECT_EQ(node->pivot(), engine::Vector2(0.0f, 1.0f));
        EXPECT_EQ(node->sizeDelta(), engine::Vector2(50.0f + x, 10.0f));
        EXPECT_EQ(node->anchoredPosition(), engine::Vector2(x, -5.0f));
        EXPECT_EQ(node->localScale(), Vector3(1.0f, 2.0f, 1.0f));
    }
};

TEST_F(ComponentUtilLayoutTest, SwapChildMovesOneChildAndKeepsEveryLayout)
{
    engine::RectTransform* list = Parent();
    auto* a = LayoutNode("A", list, 0);
    auto* b = LayoutNode("B", list, 10);
    auto* c = LayoutNode("C", list, 20);
    ComponentUtil::SwapChild(list, 0, 2);
    // The child at index 0 is taken out and put in at index 2, and the others close up. Trading
    // the two places would have given C, B, A.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "C", "A"}));
    ExpectLayout(a, 0);
    ExpectLayout(b, 10);
    ExpectLayout(c, 20);
    ComponentUtil::SwapChild(list, 2, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C"}));

    LogCapture log;
    // With three children the last valid index is 2, so 3 is just past the end and -1 just before
    // the start. Each call logs one error and leaves the order alone.
    ComponentUtil::SwapChild(list, 0, 3);
    ComponentUtil::SwapChild(list, -1, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ComponentUtilLayoutTest, AddChildAtInsertsOrAppends)
{
    engine::RectTransform* list = Parent();
    LayoutNode("A", list, 0);
    LayoutNode("B", list, 10);
    auto* inserted = LayoutNode("X", nullptr, 30);
    ComponentUtil::AddChildAt(list, inserted, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "X", "B"}));
    ExpectLayout(inserted, 30);

    auto* appended = LayoutNode("Y", nullptr, 40);
    // Index 5 is past the three children present. Here that means append, whereas SwapChild
    // refuses such an index.
    ComponentUtil::AddChildAt(list, appended, 5);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "X", "B", "Y"}));
}

TEST_F(ComponentUtilLayoutTest, PlainNodesAreRefused)
{
    engine::RectTransform* list = Parent();
    LayoutNode("A", list, 0);
    Transform* plain = GameObject::Create("plain")->transform();
    LogCapture log;
    ComponentUtil::AddChildAt(list, plain, 0);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "must be layout nodes"));
    // The refusal has to come before any reparenting, so the plain node is still without a parent.
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_EQ(ComponentSwap::Create(plain).target.Get(), nullptr);
}

}  // namespace
