/*
 * Checks the geometry and opacity of widgets: how alpha multiplies down the hierarchy, where the
 * pivot puts the rectangle, how parents' scale and position reach the world bounds, and how
 * anchors follow the screen size. Most values can be read straight after a setter, but an anchored
 * widget needs a stepped frame to react to a new screen size.
 */
#include "engine/core/ui/UIWidget.h"

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UIPanel.h"
#include "engine/core/ui/UIRoot.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::UIWidget;
using engine::Vector3;

class UIWidgetTest : public EngineFixture {
protected:
    UIWidget* Widget(const std::string& name, engine::Transform* parent = nullptr)
    {
        GameObject* object = GameObject::Create(name);
        if (parent != nullptr) object->transform()->SetParent(parent, false);
        return object->AddComponent<UIWidget>();
    }
};

// The leaf ends at 0.5 × 0.5 × 0.8 = 0.2, with Plain adding no factor of its own. Alpha only flows
// down, so the top widget keeps its 0.5. Values above 1 are limited to 1.
TEST_F(UIWidgetTest, AlphaCascadesThroughWidgetsAndPanels)
{
    UIWidget* top = Widget("Top");
    GameObject* panelObject = GameObject::Create("Panel");
    panelObject->transform()->SetParent(top->transform(), false);
    auto* panel = panelObject->AddComponent<engine::UIPanel>();
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(panelObject->transform(), false);
    UIWidget* leaf = Widget("Leaf", plain->transform());

    top->SetAlpha(0.5f);
    panel->SetAlpha(0.5f);
    leaf->SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(leaf->finalAlpha(), 0.2f) << "objects without widget pass the cascade on";
    EXPECT_FLOAT_EQ(top->finalAlpha(), 0.5f);
    leaf->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(leaf->alpha(), 1.0f);
}

TEST_F(UIWidgetTest, PivotPlacesTheRectangle)
{
    struct Case {
        UIWidget::Pivot pivot;
        Rect rect;
    };
    // Rectangles are x, y, width and height from the lower left corner, relative to the pivot at
    // (0, 0). With a TopLeft pivot the widget therefore extends right and down, from y -40 to 0.
    const Case cases[] = {
        {UIWidget::Pivot::Center, {-50, -20, 100, 40}},
        {UIWidget::Pivot::TopLeft, {0, -40, 100, 40}},
        {UIWidget::Pivot::BottomRight, {-100, 0, 100, 40}},
        {UIWidget::Pivot::Top, {-50, -40, 100, 40}},
    };
    UIWidget* widget = Widget("W");
    widget->SetDimensions(100, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pivot));
        widget->SetPivot(c.pivot);
        EXPECT_EQ(widget->localRect(), c.rect);
    }
    // A negative size becomes 0 instead of a rectangle turned inside out.
    widget->SetDimensions(-5, 10);
    EXPECT_EQ(widget->width(), 0);
}

TEST_F(UIWidgetTest, AbsoluteBoundsFollowTheHierarchy)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 20, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    UIWidget* widget = Widget("W", parent->transform());
    widget->transform()->SetLocalPosition({5, 0, 0});
    widget->SetDimensions(10, 4);
    // The centre is at x 10 + 5 × 2 = 20 and y 20, and the scale doubles the size to 20 × 8,
    // giving 10 to 30 by 16 to 24. Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_EQ(widget->absoluteBounds(), Rect(10, 16, 20, 8));
    EXPECT_TRUE(widget->ContainsWorldPoint({29, 23, 0}));
    EXPECT_FALSE(widget->ContainsWorldPoint({31, 20, 0}));
    const auto corners = widget->worldCorners();
    EXPECT_EQ(corners[0], Vector3(10, 16, 0));
    EXPECT_EQ(corners[2], Vector3(30, 24, 0));
}

TEST_F(UIWidgetTest, RootScalesToItsVirtualHeightAndAnchorsFollowTheScreen)
{
    engine::Device::SetScreen(1280, 720, 160);
    GameObject* rootObject = GameObject::Create("UI Root");
    auto* root = rootObject->AddComponent<engine::UIRoot>();
    // 360 units now cover 720 pixels, so one pixel is half a unit, and the width is 360 × 1280 /
    // 720 = 640 units.
    root->SetManualHeight(360);
    EXPECT_FLOAT_EQ(rootObject->transform()->localScale().x, 2.0f / 360.0f);
    EXPECT_FLOAT_EQ(root->activeWidth(), 640.0f);
    EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 0.5f);

    UIWidget* corner = Widget("Corner", rootObject->transform());
    // The top right corner is at (320, 180) from the centre, and the offset moves it in to (310,
    // 160). On the square screen the half width is 180, hence x 170.
    corner->SetAnchor(UIWidget::Anchor::TopRight, {-10, -20});
    EXPECT_EQ(corner->transform()->localPosition(), Vector3(310, 160, 0));

    engine::Device::SetScreen(720, 720, 160);
    StepFrames(1);
    EXPECT_EQ(corner->transform()->localPosition(), Vector3(170, 160, 0)) << "the screen got narrower";
    // The screen size is static too and would otherwise carry over into later tests.
    engine::Device::ResetForTest();
}

}  // namespace
