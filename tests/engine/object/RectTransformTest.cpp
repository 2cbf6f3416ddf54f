/*
 * Checks the arithmetic that ties anchors, pivot, size delta and offsets to a node's rectangle and
 * local position. Each test builds a small parent and child pair and reads the derived values
 * after a change on either side. The numbers rely on new nodes having centred anchors and pivot.
 */
#include "engine/core/object/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class RectTransformTest : public EngineFixture {
protected:
    static RectTransform* Node(const char* name, RectTransform* parent = nullptr)
    {
        auto* node = dynamic_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name)->transform());
        // Passing false keeps the anchored layout instead of the world placement.
        if (parent != nullptr) node->SetParent(parent, false);
        return node;
    }
};

TEST_F(RectTransformTest, StretchedNodeFollowsItsParentsRectangle)
{
    RectTransform* parent = Node("Parent");
    parent->SetSizeDelta({400, 200});
    RectTransform* bar = Node("Bar", parent);
    // The anchors span the parent's top edge, so the width is 400 - 20 = 380 and the height is 30.
    // The pivot lies at the top centre, 10 below that edge, which gives y = 100 - 10 = 90.
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-20, 30});
    bar->SetAnchoredPosition({0, -10});
    EXPECT_EQ(bar->rect(), Rect(-190, -30, 380, 30));
    EXPECT_EQ(bar->localPosition(), Vector3(0, 90, 0));
    EXPECT_EQ(bar->offsetMin(), Vector2(10, -40));
    EXPECT_EQ(bar->offsetMax(), Vector2(-10, -10));

    parent->SetSizeDelta({600, 200});
    EXPECT_EQ(bar->rect().width, 580.0f) << "the anchors stretch with the parent";
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly)
{
    RectTransform* parent = Node("Parent");
    RectTransform* node = Node("Node", parent);
    node->SetSizeDelta({100, 50});
    // The corners begin at (-50, -25) and (50, 25). Moving the left edge to -60 makes the width 50
    // + 60 = 110.
    node->SetOffsetMin({-60, -25});
    EXPECT_EQ(node->sizeDelta(), Vector2(110, 50));
    EXPECT_EQ(node->offsetMax(), Vector2(50, 25)) << "the upper right corner stays";
    node->SetOffsetMax({70, 35});
    EXPECT_EQ(node->offsetMin(), Vector2(-60, -25));
    EXPECT_EQ(node->sizeDelta(), Vector2(130, 60));
}

TEST_F(RectTransformTest, LocalPositionAndParentChangesKeepTheLayout)
{
    RectTransform* parent = Node("Parent");
    parent->SetSizeDelta({200, 100});
    RectTransform* node = Node("Node", parent);
    node->SetAnchorMin({1, 0});
    node->SetAnchorMax({1, 0});
    // The anchor is the parent's lower right corner (100, -50), so the anchored position is (90 -
    // 100, -40 + 50) = (-10, 10).
    node->SetLocalPosition({90, -40, 3});
    EXPECT_EQ(node->anchoredPosition3D(), Vector3(-10, 10, 3));

    RectTransform* other = Node("Other");
    other->SetSizeDelta({400, 100});
    // Under the wider parent the anchor lies at (200, -50), hence x = 200 - 10 = 190.
    node->SetParent(other, false);
    EXPECT_EQ(node->localPosition(), Vector3(190, -40, 3)) << "the anchored position is kept";
}

}  // namespace
