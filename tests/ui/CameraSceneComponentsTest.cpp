/*
 * Tests two components that hide their own object, one when its time runs out and one when it is
 * tapped. The first needs only the clock, stepped a tenth of a second a frame; the second needs a
 * small UI scene, in which scripted touches reach a widget through the UI camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/ui/UICamera.h"
#include "engine/core/ui/UIKit.h"
#include "engine/core/ui/UIRoot.h"
#include "engine/core/ui/UIWidget.h"
#include "engine/null/ScriptedInput.h"
#include "support/EngineFixture.h"
#include "ui/Camera/AutoHide.h"
#include "ui/Camera/TapToHide.h"

namespace {

class CameraSceneComponentsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        clock().SetStep(0.1);
    }
    // The argument is engine time, not a length, so calls in one test must go upward; a time
    // already reached steps no frame. The small margin keeps rounding from costing an extra frame.
    void RunUntil(double seconds)
    {
        while (engine::Time::timeAsDouble() < seconds - 1e-6) StepFrames();
    }
};

TEST_F(CameraSceneComponentsTest, AutoHideHidesItsObjectAfterEachShowing)
{
    engine::GameObject* hint = engine::GameObject::Create("Hint");
    auto* autoHide = hint->AddComponent<AutoHide>();
    autoHide->Duration = 1.0f;
    autoHide->SetEnabled(false);
    // Switched off and on after Duration is set, so that the timer runs with the new value.
    autoHide->SetEnabled(true);  // the timer starts when it is enabled
    RunUntil(0.9);
    EXPECT_TRUE(hint->activeSelf());
    RunUntil(1.1);
    EXPECT_FALSE(hint->activeSelf());

    // Shown again: a fresh second from now.
    RunUntil(3.0);
    hint->SetActive(true);
    RunUntil(3.9);
    EXPECT_TRUE(hint->activeSelf());
    RunUntil(4.1);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(CameraSceneComponentsTest, TapToHideHidesItsObjectOnTheFirstTapOnly)
{
    constexpr int kUILayer = 5;
    engine::UIKit::ResetForTest();
    auto input = std::make_shared<engine::ScriptedInput>();
    engine::Input::SetSource(input);
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    root->SetLayer(kUILayer);
    root->AddComponent<engine::UIRoot>();
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform()->SetParent(root->transform(), false);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(1.0f);
    // The camera sees layer 5 alone, so the tip is put on that layer to be tapped.
    camera->SetCullingMask(1 << kUILayer);
    cameraObject->AddComponent<engine::UICamera>();
    engine::GameObject* tip = engine::GameObject::Create("Tip");
    tip->SetLayer(kUILayer);
    tip->transform()->SetParent(root->transform(), false);
    tip->AddComponent<engine::UIWidget>();
    auto* tapToHide = tip->AddComponent<TapToHide>();
    const auto tap = [&] {
        // The middle of a 1280 × 720 screen, where the unmoved tip lies. Press and release fall in
        // separate frames, so the UI sees both.
        input->Press(0, {640, 360});
        StepFrames();
        input->Release(0, {640, 360});
        StepFrames();
    };

    tap();
    EXPECT_FALSE(tip->activeSelf());
    // The component has switched itself off, which is why the second tap leaves the tip showing.
    EXPECT_FALSE(tapToHide->enabled());
    tip->SetActive(true);
    tap();
    EXPECT_TRUE(tip->activeSelf());
    engine::UIKit::ResetForTest();
}

}  // namespace
