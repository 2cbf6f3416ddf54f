#include "engine/core/Application.h"

#include <memory>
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
    std::shared_ptr<HookJournal> journal = std::make_shared<HookJournal>();
};

TEST_F(ApplicationTest, QuitNotifiesComponentsThenListenersAndEndsTheLoopAfterTheFrame)
{
    GameObject* active = GameObject::Create("Active");
    active->AddComponent<RecordingComponent>(journal, "A")->On("Update", [](RecordingComponent& self) {
        if (self.Count("Update") == 3) Application::Quit(7);
    });
    GameObject* idle = GameObject::Create("Idle");
    idle->SetActive(false);
    idle->AddComponent<RecordingComponent>(journal, "I");
    auto listener = Callback<void()>::FromLambda([this] { journal->Add("listener"); });
    Application::AddQuitListener(listener);
    auto removed = Callback<void()>::FromLambda([this] { journal->Add("removed listener"); });
    Application::AddQuitListener(removed);
    Application::RemoveQuitListener(removed);

    EXPECT_EQ(engine().Run(100), 7);
    EXPECT_EQ(engine().time().frameCount(), 3);
    EXPECT_TRUE(Application::isQuitting());
    const auto& entries = journal->entries();
    ASSERT_GE(entries.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(entries.end() - 4, entries.end()),
                ElementsAre("A:LateUpdate", "A:OnApplicationQuit", "I:OnApplicationQuit", "listener"));

    EXPECT_EQ(engine().Run(), 7) << "a finished loop stays finished";
    EXPECT_EQ(engine().time().frameCount(), 3);
}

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
    EXPECT_EQ(engine().Run(2), 0);
    EXPECT_EQ(engine().time().frameCount(), 2);
}

TEST_F(ApplicationTest, ASecondQuitKeepsTheFirstExitCode)
{
    Application::Quit(3);
    Application::Quit(4);
    EXPECT_EQ(engine().Run(), 3);
}

// A back end whose window gets closed after a few frames.
class ClosingBackend final : public engine::IBackend {
public:
    explicit ClosingBackend(int frames) : mFramesLeft(frames) {}
    const char* Name() const override { return "closing"; }
    bool PumpEvents() override { return --mFramesLeft > 0; }
    void Present() override {}

private:
    int mFramesLeft;
};

TEST(ApplicationBackendTest, BackEndAskingToQuitEndsTheLoop)
{
    engine::EngineConfig config;
    config.backend = std::make_unique<ClosingBackend>(2);
    config.clock = std::make_unique<engine::FixedStepClock>(0.01);
    engine::Engine engine(std::move(config));
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.time().frameCount(), 2);
}

TEST(ApplicationWithoutEngineTest, CallsAreHarmless)
{
    {
        engine::Engine passing;
    }  // a new engine re-arms the one-time complaint
    LogCapture log;
    Application::Quit();
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_FALSE(Application::isPlaying());
    Application::AddQuitListener(Callback<void()>::FromLambda([] {}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
}

}  // namespace
