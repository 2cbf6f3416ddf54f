/*
 * Checks the immediate-mode debug button with scripted touches: a press, a release, and the list
 * of buttons asked for in a frame. Input is scripted first, a frame is stepped so the engine reads
 * it, and then the button is asked for.
 */
#include "engine/core/dev/DebugGui.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/input/Input.h"
#include "engine/null/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace {

using engine::DebugGui;
using engine::Input;
using engine::ScriptedInput;
using engine::Vector2;

class DebugGuiTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        DebugGui::Reset();
        Input::SetSource(input);
    }
    // Turns GUI pixels, counted from the top, into a screen point counted from the bottom.
    static Vector2 Screen(float x, float y) { return {x, static_cast<float>(engine::Device::ScreenHeight()) - y}; }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
};

TEST_F(DebugGuiTest, ButtonShowsItIsHeldAndClicksOnRelease)
{
    input->Press(0, Screen(30, 30));
    StepFrames();
    EXPECT_FALSE(DebugGui::Button(engine::Rect(20, 20, 200, 50), "Held"));
    // In the frame the finger went down nothing is clicked, but the button is held.
    ASSERT_EQ(DebugGui::buttons().size(), 1u);
    EXPECT_TRUE(DebugGui::buttons()[0].held);
    // Not the point where the press began, but still inside the box from 20,20 to 220,70, so it
    // counts as a click.
    input->Release(0, Screen(40, 40));
    StepFrames();
    EXPECT_TRUE(DebugGui::Button(engine::Rect(20, 20, 200, 50), "Held"));
    EXPECT_FALSE(DebugGui::buttons()[0].held);
    // A frame later the button list starts again.
    StepFrames();
    EXPECT_TRUE(DebugGui::buttons().empty());
}

TEST(DebugGuiPointTest, ScreenPointsFlipToTheTopLeft)
{
    // The top edge of the screen has y equal to the screen height, which becomes 0 in GUI pixels.
    EXPECT_EQ(DebugGui::ToGuiPoint({10, static_cast<float>(engine::Device::ScreenHeight())}), Vector2(10, 0));
}

}  // namespace
