/*
 * Checks the loading overlay: Play fades it in over the screen, Revert fades it out, and each runs
 * its callback when its fade is done. The overlay is reached through static functions, and the
 * pointer from Play may be used only while IsActive still answers true, since the object goes away
 * after the fade-out. Input is off from Play until the screen is clear again. The tests step fixed
 * frames, read the alpha from the materials and compare the list of callbacks that ran.
 */
#include "ui/LoadingController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/Renderer.h"
#include "engine/core/resources/Resources.h"
#include "engine/core/ui/UIKit.h"
#include "engine/core/ui/UIWidget.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "ui/InputController.h"
#include "ui/UIBehaviour.h"
#include "ui/UIManager.h"

namespace {

using Calls = std::vector<std::string>;

// Frames of 0.02 s, so the fade's times fall on frame boundaries (0.38 s is 19 frames).
class LoadingControllerTest : public EngineFixture {
protected:
    static constexpr double kStep = 0.02;

    void Configure(engine::EngineConfig& config) override
    {
        // Sits in front of the normal loader and reports just the overlay's prefab as missing. The
        // flag is read at each call, so a test can set it after the engine is up.
        config.jsonLoader = [this](std::string_view path) -> std::optional<nlohmann::ordered_json> {
            if (noOverlay && path == LoadingController::LOADING_PREFAB_PATH) return std::nullopt;
            return engine::Resources::LoadJson(path);
        };
    }
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Needs the engine's clock, so it follows the base class's SetUp.
        clock().SetStep(kStep);
        InputController::ResetForTest();
        LoadingController::ResetForTest();
    }
    void TearDown() override
    {
        // The overlay is let go before the engine it was made in.
        LoadingController::ResetForTest();
        EngineFixture::TearDown();
        InputController::ResetForTest();
    }

    Callback<void()> Note(std::string what)
    {
        // The text is captured by value, because the callback may run many frames after the
        // argument is gone.
        return Callback<void()>::FromLambda([this, what] { calls.push_back(what); });
    }
    // Looks the material up by its resource path, so the fade has to write to the loaded material
    // itself; a copy made for a renderer would not show here.
    static float Alpha(const char* child)
    {
        return engine::Material::Load(std::string("Materials/Loading/") + child)->GetFloat("_Alpha");
    }
    // Two switches have to agree, the controller's and the widget kit's; a fade that restored just
    // one would leave input half dead.
    static bool InputOn() { return InputController::Instance().IsHandlingEvents && engine::UIKit::eventsEnabled(); }
    // Runs frames until the fade leaves `playing`, at most `limit` frames; answers the frames run.
    int RunUntilStill(LoadingController* fade, int limit = 60)
    {
        int frames = 0;
        // IsActive must be asked first: once a fade-out has finished, `fade` may point to a
        // destroyed object, and the && keeps it from being read. The limit stops the loop if a
        // fade never ends.
        while (frames < limit && (LoadingController::IsActiving() && fade->isPlaying)) {
            StepFrames();
            ++frames;
        }
        return frames;
    }

    Calls calls;
    bool noOverlay = false;
};

TEST_F(LoadingControllerTest, AFullPassageCoversCallsBackAndGivesInputBack)
{
    LoadingController* fade = LoadingController::Play(Note("covered"));
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(LoadingController::IsActiving());
    EXPECT_FALSE(InputOn());

    StepFrames(5);  // 0.1 s: alpha (0.1 / 0.38)^2 on both materials
    // About 0.069: the alpha grows with the square of the time, so the cover comes on slowly.
    EXPECT_NEAR(Alpha("Loading"), (0.1f / 0.38f) * (0.1f / 0.38f), 1e-3);
    EXPECT_FLOAT_EQ(Alpha("Loading_Bg"), Alpha("Loading"));

    RunUntilStill(fade);
    EXPECT_EQ(calls, (Calls{"covered"}));
    EXPECT_FLOAT_EQ(Alpha("Loading"), 1.0f);
    // Being covered is not the end of the passage: input stays off until Revert has run its
    // course.
    EXPECT_FALSE(InputOn());

    // Asked again while covered: the new callback runs at once, with no fade.
    LoadingController::Play(Note("again"));
    EXPECT_EQ(calls, (Calls{"covered", "again"}));

    LoadingController::Revert(Note("uncovered"));
    RunUntilStill(fade);
    // One more frame lets the destroyed overlay leave the scene before Find looks for it.
    StepFrames();
    EXPECT_EQ(calls, (Calls{"covered", "again", "uncovered"}));
    EXPECT_FLOAT_EQ(Alpha("Loading"), 0.0f);
    EXPECT_FALSE(LoadingController::IsActiving());
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(engine::GameObject::Find("Loading"), nullptr);
}

TEST_F(LoadingControllerTest, ReversalsMirrorTheTimelineAndDropTheOtherCallback)
{
    struct Case {
        const char* name;
        bool backAgain;  // Play once more during the fade-out
        Calls calls;
        bool active;
    };
    for (const Case& c : {Case{"revert during the fade-in", false, {"out"}, false},
                          Case{"then play during the fade-out", true, {"in again"}, true}}) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and both cases run in one test, so the first case's
        // entries must go.
        calls.clear();
        LoadingController* fade = LoadingController::Play(Note("in"));
        StepFrames(5);  // 0.1 s in
        LoadingController::Revert(Note("out"));
        EXPECT_TRUE(fade->isReverting);
        // Turning round mirrors the time already run: 0.38 - 0.1 = 0.28. The next frame makes it
        // 0.30, and the alpha is then 1 - 0.09 / 0.1444, about 0.377.
        EXPECT_NEAR(fade->duration, 0.28f, 1e-4);
        StepFrames();
        const float d = 0.30f;
        EXPECT_NEAR(Alpha("Loading"), 1.0f - d * d / (0.38f * 0.38f), 1e-3);
        if (c.backAgain) {
            LoadingController::Play(Note("in again"));
            EXPECT_FALSE(fade->isReverting);
            // Mirrored a second time: 0.38 - 0.30 = 0.08.
            EXPECT_NEAR(fade->duration, 0.08f, 1e-4);
        }
        RunUntilStill(fade);
        StepFrames();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(LoadingController::IsActiving(), c.active);
        EXPECT_EQ(InputOn(), !c.active);
        // The second case ends covered, so it is cleared here before the common check below. A
        // null callback is accepted.
        if (c.active) {
            LoadingController::Revert(nullptr);
            RunUntilStill(fade);
            StepFrames();
        }
        EXPECT_FALSE(LoadingController::IsActiving());
    }
}

TEST_F(LoadingControllerTest, OnlyTheLastPlayDuringAFadeInIsCalledOnce)
{
    LoadingController* fade = LoadingController::Play(Note("first"));
    StepFrames(3);
    // The running overlay is used again and its waiting callback replaced, so "first" never runs.
    EXPECT_EQ(LoadingController::Play(Note("second")), fade);
    RunUntilStill(fade);
    // Frames beyond the end of the fade, in which a callback called twice would show.
    StepFrames(3);
    EXPECT_EQ(calls, (Calls{"second"}));
}

TEST_F(LoadingControllerTest, ALongFrameCapsTheAlphaAndEndsOnTheNextFrame)
{
    LoadingController* fade = LoadingController::Play(Note("covered"));
    // One second is far past the 0.38 s of the fade. Uncapped, the alpha would be (1 / 0.38)^2,
    // about 6.9. The callback waits for the following frame, so the full cover gets a frame of its
    // own first.
    clock().Advance(1.0);
    StepFrames();
    EXPECT_FLOAT_EQ(Alpha("Loading"), 1.0f);
    EXPECT_TRUE(calls.empty());
    StepFrames();
    EXPECT_EQ(calls, (Calls{"covered"}));
    EXPECT_FALSE(fade->isPlaying);
}

TEST_F(LoadingControllerTest, WithoutAnOverlayTheCallbacksRunAtOnceAndInputStaysOn)
{
    // Revert with nothing to uncover still lets the waiting code (a battle's start) go on.
    LoadingController::Revert(Note("revert"));
    EXPECT_EQ(calls, (Calls{"revert"}));

    noOverlay = true;
    // Has to exist before Play, which writes the message about the missing prefab.
    LogCapture log;
    // A null result means no overlay was made; the callback has run all the same and input was not
    // left off.
    EXPECT_EQ(LoadingController::Play(Note("play")), nullptr);
    EXPECT_EQ(calls, (Calls{"revert", "play"}));
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(log.Contains("\"Prefabs/Loading\"")) << log.Dump();
}

TEST_F(LoadingControllerTest, TheOverlayDrawsOverTheWindowsMadeAfterIt)
{
    LoadingController* fade = LoadingController::Play(Note("covered"));
    ASSERT_NE(fade, nullptr);
    UIBehaviour* dialog = UIManager::Instance().CreateAndShowWindow("UIConfirmation");
    ASSERT_NE(dialog, nullptr);
    // The highest depth among the dialog's widgets, the number the overlay has to beat.
    int windowTop = 0;
    for (auto* widget : dialog->gameObject()->GetComponentsInChildren<engine::UIWidget>(true))
        windowTop = std::max(windowTop, widget->depth());
    const auto overlay = fade->gameObject()->GetComponentsInChildren<engine::Renderer>(true);
    // Stops the test if no renderer was found, as the loop below would then pass without checking
    // anything.
    ASSERT_EQ(overlay.size(), 2u);
    for (engine::Renderer* renderer : overlay) {
        EXPECT_GT(renderer->sortingOrder(), windowTop);
        // Above the floating messages' band too, whatever depths their template gives.
        EXPECT_GE(renderer->sortingOrder(), (UIManager::MSG_DEPTH_BAND + 1) * UIManager::DEPTH_BAND_SPAN);
    }
    // TearDown does not reset the window manager, so the test that made a window does it here.
    UIManager::ResetForTest();
}

}  // namespace
