/*
 * Offers immediate-mode buttons: each Button call tests the current touches, records the button
 * for drawing and returns whether it was clicked. The records belong to one frame and are read
 * back through buttons(). The first call with an engine present also creates the object that
 * carries the renderer.
 */
#include "engine/core/dev/DebugGui.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/dev/DebugGuiRenderer.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

namespace engine {

namespace {

struct GuiState {
    std::vector<DebugGui::DebugButton> buttons;
    std::size_t used = 0;
    // Starts at -1, so the first call always opens a new frame, even at frame 0.
    std::int64_t frame = -1;
    Ref<GameObject> drawer;
};

GuiState& State()
{
    static GuiState state;
    return state;
}

std::int64_t CurrentFrame()
{
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->time().frameCount() : 0;
}

}  // namespace

bool DebugGui::Button(const Rect& rect, std::string_view label)
{
    GuiState& state = State();
    const std::int64_t frame = CurrentFrame();
    if (frame != state.frame) {
        state.frame = frame;
        // Only the count is reset; the records and their label storage stay for reuse.
        state.used = 0;
    }
    if (!state.drawer && Engine::Current() != nullptr) {
        // The buttons show once someone asks for one; the drawer lives for the rest of the run.
        if (GameObject* drawer = GameObject::Create("DebugGui")) {
            drawer->AddComponent<DebugGuiRenderer>();
            Object::DontDestroyOnLoad(drawer);
            state.drawer = Ref<GameObject>(drawer);
        }
    }
    bool clicked = false;
    bool held = false;
    for (const Touch& touch : Input::touches()) {
        // Both the raw and the current position must lie inside, so sliding onto or off the button
        // does not click it.
        if (!rect.Contains(ToGuiPoint(touch.rawPosition))) continue;
        const bool over = rect.Contains(ToGuiPoint(touch.position));
        if (touch.phase == TouchPhase::Ended && over) clicked = true;
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled && over) held = true;
    }
    // Records are reused frame after frame, so a steady interface does not allocate.
    if (state.used == state.buttons.size()) state.buttons.emplace_back();
    DebugButton& record = state.buttons[state.used++];
    record.rect = rect;
    record.label.assign(label);
    record.held = held;
    return clicked;
}

std::span<const DebugGui::DebugButton> DebugGui::buttons()
{
    const GuiState& state = State();
    // If no button was requested this frame, the old records are not shown.
    if (state.frame != CurrentFrame()) return {};
    return {state.buttons.data(), state.used};
}

Vector2 DebugGui::ToGuiPoint(Vector2 screen)
{
    // Flips the vertical axis: at screen height 1080, y 1000 becomes 80.
    return {screen.x, static_cast<float>(Device::ScreenHeight()) - screen.y};
}

void DebugGui::Reset()
{
    State() = GuiState{};
}

}  // namespace engine
