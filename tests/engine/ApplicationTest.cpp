/*
 * Checks how the application's quit, focus and state calls behave while an engine runs frames, and
 * when none exists. Most tests attach recording components that write each hook into one journal,
 * drive the engine by Run or StepFrames, and compare the order of the entries. The last two do
 * without the fixture, because one needs its own back end and the other needs no engine alive.
 */
#include "engine/core/Application.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingComponent.h"

namespace {

using engine::Application;
using engine::GameObject;
using ::testing::ElementsAre;

class ApplicationTest : public EngineFixture {
protected:
    // Components and listeners share this one journal, so its entries show their order relative to
    // each other and not just that each was called.
    std::shared_ptr<HookJournal> journal = std::make_shared<HookJournal>();
};

TEST_F(ApplicationTest, QuitNotifiesComponentsThenListenersAndEndsTheLoopAfterTheFrame)
{
    GameObject* active = GameObject::Create("Active");
    // Quits from inside the third Update. The LateUpdate entry expected below shows that this
    // frame is still finished before the quit hooks run.
    active->AddComponent<RecordingComponent>(journal, "A")->On("Update", [](RecordingComponent& self) {
        if (self.Count("Update") == 3) Application::Quit(7);
    });
    // An inactive object gets the quit hook too, which is why "I" appears in the expected tail.
    GameObject* idle = GameObject::Create("Idle");
    idle->SetActive(false);
    idle->AddComponent<RecordingComponent>(journal, "I");
    auto listener = Callback<void()>::FromLambda([this] { journal->Add("listener"); });
    Application::AddQuitListener(listener);
    auto removed = Callback<void()>::FromLambda([this] { journal->Add("removed listener"); });
    Application::AddQuitListener(removed);
    Application::RemoveQuitListener(removed);

    // The limit of 100 frames is far from reached: the loop returns the code given to Quit after
    // frame 3.
    EXPECT_EQ(engine().Run(100), 7);
    EXPECT_EQ(engine().time().frameCount(), 3);
    EXPECT_TRUE(Application::isQuitting());
    const auto& entries = journal->entries();
    // Taking the last four entries needs at least four, so a shorter journal must stop the test
    // here.
    ASSERT_GE(entries.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(entries.end() - 4, entries.end()),
                ElementsAre("A:LateUpdate", "A:OnApplicationQuit", "I:OnApplicationQuit", "listener"));

    EXPECT_EQ(engine().Run(), 7) << "a finished loop stays finished";
    EXPECT_EQ(engine().time().frameCount(), 3);
}

// Nobody calls Quit here: the frame limit ends the loop, which gives exit code 0 but the same
// order of hooks and listeners.
TEST_F(ApplicationTest, RunningOutOfFramesEndsTheApplicationWithTheSameNotifications)
{
    auto* component = GameObject::Create()->AddComponent<RecordingComponent>(journal, "A");
    Application::AddQuitListener(Callback<void()>::FromLambda([this] { journal->Add("listener"); }));
    EXPECT_EQ(engine().Run(2), 0);
    EXPECT_EQ(component->Count("Update"), 2);
    const auto& entries = journal->entries();
    EXPECT_THAT(std::vector<std::string>(entries.end() - 3, entries.end()),
                ElementsAre("A:LateUpdate", "A:OnApplicationQuit", "listener"));
    EXPECT_TRUE(Application::isQuitting());
    // The application has already ended, so a new allowance of two frames runs none and the count
    // stays at 2.
    EXPECT_EQ(engine().Run(2), 0);
    EXPECT_EQ(engine().time().frameCount(), 2);
}

// Both calls come before the loop starts, so a quit asked for early must be kept until Run and
// return 3, not 4.
TEST_F(ApplicationTest, ASecondQuitKeepsTheFirstExitCode)
{
    Application::Quit(3);
    Application::Quit(4);
    EXPECT_EQ(engine().Run(), 3);
}

// The null back end scripts the focus; the engine sees a change at the next frame's events and tells
// every component once, before Update, whether or not it is active.
TEST_F(ApplicationTest, FocusChangesReachEveryComponentOnceBeforeTheUpdate)
{
    auto* active = GameObject::Create("Active")->AddComponent<RecordingComponent>(journal, "A");
    GameObject* idle = GameObject::Create("Idle");
    idle->SetActive(false);
    idle->AddComponent<RecordingComponent>(journal, "I");
    // Lets start-up pass and then drops its entries, so that the exact list below holds one frame
    // only.
    StepFrames(2);
    journal->Clear();

    backend().SetFocus(false);
    EXPECT_TRUE(Application::isFocused()) << "not seen before the next frame";
    StepFrames(1);
    EXPECT_FALSE(Application::isFocused());
    // The inactive "I" hears the focus change but has no Update or LateUpdate entry.
    EXPECT_THAT(journal->Take(),
                ElementsAre("A:OnApplicationFocus(false)", "I:OnApplicationFocus(false)", "A:Update", "A:LateUpdate"));
    StepFrames(3);
    EXPECT_EQ(active->Count("OnApplicationFocus(false)"), 1) << "no repeat while it stays unfocused";

    // Lost and regained between two frames: no change seen.
    backend().SetFocus(true);
    StepFrames(1);
    backend().SetFocus(false);
    backend().SetFocus(true);
    StepFrames(1);
    EXPECT_TRUE(Application::isFocused());
    // The one call comes from the regained focus a frame earlier; had the quick loss and return
    // been noticed, both counts would be 2.
    EXPECT_EQ(active->Count("OnApplicationFocus(true)"), 1);
    EXPECT_EQ(active->Count("OnApplicationFocus(false)"), 1);
}

TEST_F(ApplicationTest, AFailingFocusHookIsLoggedAndTheOthersStillHearIt)
{
    // "A" is created before "B" and throws, so B's entries show that one failing hook ends neither
    // the round of calls nor the frame.
    GameObject::Create("A")
        ->AddComponent<RecordingComponent>(journal, "A")
        ->On("OnApplicationFocus(false)", [](RecordingComponent&) { throw std::runtime_error("boom"); });
    auto* second = GameObject::Create("B")->AddComponent<RecordingComponent>(journal, "B");
    // Has to exist before the frame in which the hook throws, or the error would not be captured.
    LogCapture log;
    backend().SetFocus(false);
    StepFrames(1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "OnApplicationFocus on 'A' failed: boom")) << log.Dump();
    EXPECT_EQ(second->Count("OnApplicationFocus(false)"), 1);
    EXPECT_EQ(second->Count("Update"), 1);
}

// A back end whose window gets closed after a few frames.
class ClosingBackend final : public engine::IBackend {
public:
    explicit ClosingBackend(int frames) : mFramesLeft(frames) {}
    const char* Name() const override { return "closing"; }
    // Counts down before comparing: with 2 the first call returns true and the second false.
    bool PumpEvents() override { return --mFramesLeft > 0; }
    void Present() override {}

private:
    int mFramesLeft;
};

// The frame count of 2 shows that the frame whose PumpEvents returned false is still counted. A
// close by the back end gives exit code 0.
TEST(ApplicationBackendTest, BackEndAskingToQuitEndsTheLoop)
{
    engine::EngineConfig config;
    config.backend = std::make_unique<ClosingBackend>(2);
    config.clock = std::make_unique<engine::FixedStepClock>(0.01);
    engine::Engine engine(std::move(config));
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.time().frameCount(), 2);
}

// Uses no fixture, since the calls must run with no engine alive. They fall back to not quitting,
// not playing and focused.
TEST(ApplicationWithoutEngineTest, CallsAreHarmless)
{
    {
        engine::Engine passing;
    }  // a new engine re-arms the one-time complaint
    LogCapture log;
    Application::Quit();
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_FALSE(Application::isPlaying());
    EXPECT_TRUE(Application::isFocused());
    Application::AddQuitListener(Callback<void()>::FromLambda([] {}));
    // Several calls were made without an engine, yet one error in total is expected, not one per
    // call.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
}

}  // namespace
