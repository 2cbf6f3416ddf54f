#include "engine/core/Engine.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Device.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingComponent.h"

namespace {

using engine::GameObject;
using engine::Object;
using ::testing::ElementsAre;

class EngineTest : public EngineFixture {
protected:
    std::shared_ptr<HookJournal> journal = std::make_shared<HookJournal>();
};

TEST_F(EngineTest, FrameRunsItsPhasesInOrder)
{
    engine::SceneManager::RegisterScene("Next", [this] { journal->Add("scene built"); });
    GameObject* object = GameObject::Create("Worker");
    RecordingComponent* worker = object->AddComponent<RecordingComponent>(journal, "W");
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<RecordingComponent>(journal, "D");
    worker->StartCoroutine([](std::shared_ptr<HookJournal> log) -> Routine {
        while (true) {
            co_yield nullptr;
            log->Add("routine");
        }
    }(journal));
    worker->On("LateUpdate", [doomed](RecordingComponent& self) {
        Object::Destroy(doomed);
        engine::SceneManager::LoadScene("Next");
        self.On("LateUpdate", nullptr);
    });
    journal->Clear();

    StepFrames(1);
    EXPECT_THAT(journal->Take(),
                ElementsAre("W:Start", "D:Start", "W:Update", "D:Update", "routine", "W:LateUpdate", "D:LateUpdate",
                            "D:OnDisable", "D:OnDestroy", "W:OnDisable", "W:OnDestroy", "scene built"));
    EXPECT_EQ(backend().pumpCount(), 1);
    EXPECT_EQ(backend().presentCount(), 1);
}

TEST_F(EngineTest, ShutdownDestroysEveryObjectPersistentOnesToo)
{
    GameObject* scene = GameObject::Create("Scene");
    scene->AddComponent<RecordingComponent>(journal, "S");
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<RecordingComponent>(journal, "K");
    Object::DontDestroyOnLoad(kept);
    GameObject* sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<RecordingComponent>(journal, "Z");
    StepFrames(1);
    journal->Clear();

    DestroyEngine();
    EXPECT_THAT(journal->Take(), ElementsAre("S:OnDisable", "S:OnDestroy", "K:OnDisable", "K:OnDestroy"));
    EXPECT_EQ(engine::Engine::Current(), nullptr);
}

// Every head that goes makes another, forever.
class Hydra : public engine::Component {
protected:
    void OnDestroy() override { GameObject::Create("Head")->AddComponent<Hydra>(); }
};

TEST_F(EngineTest, HooksThatKeepCreatingObjectsCannotHangTheShutdown)
{
    LogCapture log;
    GameObject::Create("Hydra")->AddComponent<Hydra>();
    DestroyEngine();
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "freed without their hooks")) << log.Dump();
}

TEST_F(EngineTest, RunStopsAfterMaxFramesAndRefusesNesting)
{
    LogCapture log;
    GameObject::Create()->AddComponent<RecordingComponent>(journal, "A")->On("Update", [this](RecordingComponent&) {
        engine().RunFrame();
        EXPECT_EQ(engine().Run(5), 0);
    });
    EXPECT_EQ(engine().Run(4), 0);
    EXPECT_EQ(engine().time().frameCount(), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 8) << log.Dump();
}

TEST_F(EngineTest, NullBackendReportsItsScreen)
{
    EXPECT_STREQ(backend().Name(), "null");
    EXPECT_EQ(engine::Device::ScreenWidth(), engine::NullBackend::kDefaultWidth);
    EXPECT_EQ(engine::Device::ScreenHeight(), engine::NullBackend::kDefaultHeight);
    engine::NullBackend small(320, 200, 72.0f);
    EXPECT_EQ(engine::Device::ScreenWidth(), 320);
    EXPECT_EQ(engine::Device::Dpi(), 72.0f);
    EXPECT_TRUE(small.PumpEvents());
    engine::Device::ResetForTest();
}

TEST(EngineCurrentTest, TheNewestEngineIsCurrentAndClearsOnlyItself)
{
    LogCapture log;
    auto first = std::make_unique<engine::Engine>();
    EXPECT_EQ(engine::Engine::Current(), first.get());
    auto second = std::make_unique<engine::Engine>();
    EXPECT_EQ(engine::Engine::Current(), second.get());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "another engine is still running"));
    first.reset();
    EXPECT_EQ(engine::Engine::Current(), second.get());
    second.reset();
    EXPECT_EQ(engine::Engine::Current(), nullptr);
}

}  // namespace
