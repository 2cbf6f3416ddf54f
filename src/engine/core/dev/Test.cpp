/*
 * Logs sample numbers in base 2 on waking and asks for two debug buttons in each update, the first
 * of which lists the game controllers. Test1 and Test2 are called from outside and log the time
 * between two clock readings made back to back.
 */
#include "engine/core/dev/Test.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/dev/DebugGui.h"
#include "engine/core/input/Input.h"

namespace engine {

namespace {

double EmptyMeasurementSeconds()
{
    // The steady clock never runs backwards, so the difference cannot be negative.
    const auto start = std::chrono::steady_clock::now();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

std::string Seconds(double seconds)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.7f", seconds);
    return text;
}

}  // namespace

Test::Test() = default;

std::string Test::ToBinary(std::int32_t value)
{
    // Unsigned, so the right shift brings in zeros and the loop ends; a signed -1 would stay -1.
    // For 17 the bits come out lowest first and each goes in front, giving "10001". Zero would
    // skip the loop and give an empty text, hence the early return.
    auto bits = static_cast<std::uint32_t>(value);
    if (bits == 0) return "0";
    std::string text;
    for (; bits != 0; bits >>= 1) text.insert(text.begin(), (bits & 1u) != 0 ? '1' : '0');
    return text;
}

void Test::Awake()
{
    const std::int32_t values[] = {-18, -36, static_cast<std::int32_t>(0xB8000000u), 0x70000000, 17, 8, -128, -1};
    for (std::int32_t value : values) Log::Info(ToBinary(value));
    Log::Info("0");
}

void Test::Update()
{
    if (DebugGui::Button(Rect(20.0f, 20.0f, 200.0f, 50.0f), "Test 1")) LogControllers();
    // The call alone makes the button show; its answer is dropped.
    DebugGui::Button(Rect(20.0f, 100.0f, 200.0f, 50.0f), "Test 2");
}

void Test::LogControllers()
{
    const std::vector<std::string> names = Input::GetJoystickNames();
    Log::Info("----------" + std::to_string(names.size()));
    for (const std::string& name : names) Log::Info(name);
}

void Test::Test1()
{
    Log::Info("Test1 " + Seconds(EmptyMeasurementSeconds()));
}

void Test::Test2()
{
    Log::Info("Test2 " + Seconds(EmptyMeasurementSeconds()));
}

}  // namespace engine
