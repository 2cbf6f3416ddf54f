/*
 * Runs a real engine on an SDL window backend and feeds it window events through SDL's own queue.
 * A pushed event is picked up by the next RunFrame, which updates the application's focus state
 * and calls the component's focus hook; the journal shared with the component records those calls
 * in order.
 */
#include "engine/sdl/SdlWindowBackend.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/object/GameObject.h"
#include "support/RecordingComponent.h"
#include "support/ScopedEnvironment.h"

namespace {

using ::testing::ElementsAre;

// The event starts zeroed and carries the window's own ID, since SDL window events name their
// window by ID and not by pointer.
SDL_Event WindowEvent(SDL_Window* window, SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    event.window.windowID = SDL_GetWindowID(window);
    return event;
}

// The window's focus events reach the components, through SDL's dummy video driver.
TEST(SdlWindowBackendTest, TheWindowsFocusEventsReachTheComponents)
{
    ScopedEnvironment environment;
    // Must come before the backend is made, because SDL picks its video driver when video is
    // initialised.
    environment.Set("SDL_VIDEODRIVER", "dummy");
    auto backend = std::make_unique<engine::SdlWindowBackend>("focus", 64, 48, false);
    ASSERT_TRUE(backend->ok());
    // Taken before the backend is moved into the config, which leaves the local pointer null.
    SDL_Window* window = backend->window();
    engine::EngineConfig config;
    config.backend = std::move(backend);
    config.clock = std::make_unique<engine::FixedStepClock>(1.0 / 60.0);
    engine::Engine game(std::move(config));
    const auto journal = std::make_shared<HookJournal>();
    auto* component = engine::GameObject::Create("A")->AddComponent<RecordingComponent>(journal, "A");
    game.RunFrame();
    EXPECT_TRUE(engine::Application::isFocused());

    const auto focusEntries = [&journal] {
        std::vector<std::string> focus;
        for (const std::string& entry : journal->Take())
            if (entry.find("OnApplicationFocus") != std::string::npos) focus.push_back(entry);
        return focus;
    };
    // Drops what the first frame recorded, so only hooks caused by the pushed events are compared.
    journal->Clear();
    SDL_Event lost = WindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_EQ(SDL_PushEvent(&lost), 1);
    game.RunFrame();
    EXPECT_FALSE(engine::Application::isFocused());
    // A frame without events while unfocused: the exact two-entry list below fails if the loss is
    // announced again.
    game.RunFrame();
    SDL_Event gained = WindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_EQ(SDL_PushEvent(&gained), 1);
    game.RunFrame();
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_THAT(focusEntries(), ElementsAre("A:OnApplicationFocus(false)", "A:OnApplicationFocus(true)"));
    // One update for each of the four RunFrame calls, so losing focus does not pause the
    // component.
    EXPECT_EQ(component->Count("Update"), 4);
}

}  // namespace
