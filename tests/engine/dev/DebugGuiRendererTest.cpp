/*
 * Checks that asking for a debug button brings a drawer into being by itself, and that the drawer
 * paints on the topmost camera. A small component asks for a button in each update; the test then
 * finds the drawer among the live objects and has it render into a draw list, once per camera. The
 * world camera's list must stay empty, and the other must hold the button's box at its GUI
 * position.
 */
#include "engine/core/dev/DebugGuiRenderer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/dev/DebugGui.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Object.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/DrawList.h"
#include "support/EngineFixture.h"

namespace {

using engine::DebugGui;
using engine::DebugGuiRenderer;
using engine::GameObject;

// Asks for one button every frame, as a developer tool does.
class OneButton : public engine::Component {
protected:
    void Update() override { DebugGui::Button(engine::Rect(20, 20, 200, 50), "Go"); }
};

class DebugGuiRendererTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The button state is static and outlives a test, so each one starts from an empty state.
        DebugGui::Reset();
    }
};

TEST_F(DebugGuiRendererTest, FirstButtonMakesTheDrawerWhichDrawsOnTheTopScreenCamera)
{
    GameObject* world = GameObject::Create("World");
    world->transform()->SetPosition({0, 0, -10});
    auto* worldCamera = world->AddComponent<engine::Camera>();
    GameObject* ui = GameObject::Create("UI");
    ui->transform()->SetPosition({0, 0, -10});
    auto* uiCamera = ui->AddComponent<engine::Camera>();
    // The higher depth puts this camera on top, so the box belongs here and not on the world
    // camera.
    uiCamera->SetDepth(1);
    GameObject::Create("Tool")->AddComponent<OneButton>();
    StepFrames();

    auto* drawer = engine::Object::FindObjectOfType<DebugGuiRenderer>();
    ASSERT_NE(drawer, nullptr);
    // The button is asked for again in this frame, and the existing drawer must be reused.
    StepFrames();
    EXPECT_EQ(engine::Object::FindObjectsOfType<DebugGuiRenderer>().size(), 1u);

    engine::DrawList list;
    list.Begin(*worldCamera, 1280, 720, true);
    drawer->Render(list);
    list.Finish();
    EXPECT_EQ(list.triangleCount(), 0);

    list.Begin(*uiCamera, 1280, 720, true);
    drawer->Render(list);
    list.Finish();
    // The box only: no font rasteriser, so no label.
    ASSERT_EQ(list.triangleCount(), 2);
    // The extremes start far outside the screen, so the first vertex replaces them.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::DrawBatch& batch : list.batches()) {
        for (int i = 0; i < batch.vertexCount; ++i) {
            minX = std::min(minX, batch.vertices[i].x);
            maxX = std::max(maxX, batch.vertices[i].x);
            minY = std::min(minY, batch.vertices[i].y);
            maxY = std::max(maxY, batch.vertices[i].y);
        }
    }
    // Device pixels run from the top-left, as GUI rectangles do.
    EXPECT_NEAR(minX, 20.0f, 0.5f);
    // The box starts at 20 and is 200 wide and 50 high, so it ends at x 220 and y 70.
    EXPECT_NEAR(maxX, 220.0f, 0.5f);
    EXPECT_NEAR(minY, 20.0f, 0.5f);
    EXPECT_NEAR(maxY, 70.0f, 0.5f);
}

}  // namespace
