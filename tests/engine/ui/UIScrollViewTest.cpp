/*
 * Checks how far a scroll view lets its content move inside a clipping panel. The fixture builds a
 * list of a chosen length, and the tests move it and read the content's local position, where a
 * positive y means scrolled towards the later rows. Movement is limited to what keeps the panel
 * filled.
 */
#include "engine/core/ui/UIScrollView.h"

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UIPanel.h"
#include "engine/core/ui/UIWidget.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::UIScrollView;
using engine::Vector3;

// A vertical list of rows of 100 × 40 under a panel showing 100 × 100 around its origin; the list
// starts with its first row at the top of the panel.
class UIScrollViewTest : public EngineFixture {
protected:
    UIScrollView* List(int rows)
    {
        GameObject* panelObject = GameObject::Create("Panel");
        auto* panel = panelObject->AddComponent<engine::UIPanel>();
        panel->SetClipping(true);
        panel->SetClipRegion({0, 0}, {100, 100});
        auto* scroll = panelObject->AddComponent<UIScrollView>();
        GameObject* content = GameObject::Create("Grid");
        content->transform()->SetParent(panelObject->transform(), false);
        // Row centres start at 30 and go down by 40, so the first row reaches from 10 to 50,
        // exactly the panel's top edge.
        for (int i = 0; i < rows; ++i) {
            GameObject* row = GameObject::Create("Row");
            row->transform()->SetParent(content->transform(), false);
            row->transform()->SetLocalPosition({0, 30.0f - 40.0f * i, 0});
            row->AddComponent<engine::UIWidget>()->SetDimensions(100, 40);
        }
        StepFrames(1);
        return scroll;
    }
};

// Five rows end at -150 and the panel at -50, which leaves 100 units of travel. From 60, a move of
// 500 stops at 100, and a move of -500 from there stops at 0. The sideways 30 is dropped.
TEST_F(UIScrollViewTest, LongListScrollsWithinItsBounds)
{
    UIScrollView* scroll = List(5);  // 200 high in a 100-high panel
    EXPECT_TRUE(scroll->shouldMoveVertically());
    EXPECT_FALSE(scroll->shouldMoveHorizontally());
    engine::Transform* grid = scroll->content();

    scroll->MoveRelative({30, 60});
    EXPECT_EQ(grid->localPosition(), Vector3(0, 60, 0)) << "vertical only";
    scroll->MoveRelative({0, 500});
    EXPECT_EQ(grid->localPosition(), Vector3(0, 100, 0)) << "the last row stops at the bottom of the panel";
    scroll->MoveRelative({0, -500});
    EXPECT_EQ(grid->localPosition(), Vector3(0, 0, 0)) << "the first row stops at the top";
    scroll->MoveRelative({0, 40});
    scroll->ResetPosition();
    EXPECT_EQ(grid->localPosition(), Vector3(0, 0, 0));
}

// Two rows are 80 high and fit in 100, so a drag leaves the list where it is.
TEST_F(UIScrollViewTest, ShortListDoesNotMove)
{
    UIScrollView* scroll = List(2);
    EXPECT_FALSE(scroll->shouldMoveVertically());
    scroll->Drag({0, 50});
    EXPECT_EQ(scroll->content()->localPosition(), Vector3(0, 0, 0));
}

}  // namespace
