/*
 * Checks a developer component that logs numbers in base two when it is made and shows two
 * buttons. Tests read its effects from captured log lines. Clicks travel from the scripted input
 * through a stepped frame to the debug button, which the component asks for in that frame. Where
 * the start-up lines would get in the way, the capture is made after the component.
 */
#include "engine/core/dev/Test.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/dev/DebugGui.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/GameObject.h"
#include "engine/null/ScriptedInput.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::DebugGui;
using engine::Input;
using engine::ScriptedInput;
using engine::Vector2;

class TestTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        DebugGui::Reset();
        Input::SetSource(input);
    }
    // A screen point (origin bottom-left) from GUI pixels (origin top-left).
    static Vector2 Screen(float x, float y) { return {x, static_cast<float>(engine::Device::ScreenHeight()) - y}; }
    // Each half gets its own frame, so the button sees the press first and the release in a later
    // one.
    void Click(Vector2 down, Vector2 up)
    {
        input->Press(0, down);
        StepFrames();
        input->Release(0, up);
        StepFrames();
    }
    std::vector<std::string> Texts(const LogCapture& log) const
    {
        std::vector<std::string> texts;
        for (const auto& line : log.lines()) texts.push_back(line.text);
        return texts;
    }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
};

TEST_F(TestTest, LogsTheNumbersInBaseTwoWhenMade)
{
    LogCapture log;
    engine::GameObject::Create("Dev")->AddComponent<engine::Test>();
    // Negative numbers appear as 32 bits in two's complement: the first ends in 11101110, which is
    // 238 - 256 = -18, and the second in 11011100, which is -36, the same bits moved left by one.
    // Other numbers have no leading zeros, as in 10001 for 17.
    EXPECT_EQ(Texts(log), (std::vector<std::string>{
                              "11111111111111111111111111101110",
                              "11111111111111111111111111011100",
                              "10111000000000000000000000000000",
                              "1110000000000000000000000000000",
                              "10001",
                              "1000",
                              "11111111111111111111111110000000",
                              "11111111111111111111111111111111",
                              "0",
                          }));
    EXPECT_EQ(engine::Test::ToBinary(0), "0");
}

TEST_F(TestTest, FirstButtonListsTheControllersSecondDoesNothing)
{
    input->SetControllers({"Pad A", "Pad B"});
    engine::GameObject::Create("Dev")->AddComponent<engine::Test>();
    StepFrames();
    // A copy, so the frames stepped later do not change what is checked here.
    const auto buttons = DebugGui::buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].label, "Test 1");
    EXPECT_EQ(buttons[0].rect, engine::Rect(20, 20, 200, 50));
    EXPECT_EQ(buttons[1].label, "Test 2");
    EXPECT_EQ(buttons[1].rect, engine::Rect(20, 100, 200, 50));

    LogCapture log;
    // Both points lie in the first button, which covers x 20 to 220 and y 20 to 70.
    Click(Screen(100, 40), Screen(110, 45));
    // The heading line ends in the number of controllers, and their names follow in order.
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"----------2", "Pad A", "Pad B"}));

    log.Clear();
    // A full click on the second button, which covers y 100 to 150; it must log nothing.
    Click(Screen(100, 120), Screen(100, 120));
    Click(Screen(100, 40), Screen(100, 300));  // dragged off the button
    Click(Screen(100, 300), Screen(100, 40));  // began elsewhere
    EXPECT_TRUE(log.lines().empty()) << log.Dump();
}

TEST_F(TestTest, OperationsLogTheirMeasurement)
{
    auto* test = engine::GameObject::Create("Dev")->AddComponent<engine::Test>();
    LogCapture log;
    test->Test1();
    test->Test2();
    const std::vector<std::string> texts = Texts(log);
    ASSERT_EQ(texts.size(), 2u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(texts[0].rfind("Test1 ", 0), 0u);
    EXPECT_EQ(texts[1].rfind("Test2 ", 0), 0u);
    // Skips the six characters of "Test1 "; if no number follows, stod throws and the test fails.
    EXPECT_GE(std::stod(texts[0].substr(6)), 0.0);
}

}  // namespace
