/*
 * Exercises a singleton base class through a small component type that has no behaviour of its
 * own. The tests follow the instance from its creation on demand, through scene loads, to its
 * destruction or the application's quit, after which no new one may appear. The singleton's state
 * belongs to the type and outlives a single test, so the fixture resets it on both sides of each
 * one. Checks mostly use the raw accessor and a count of components, because asking for the
 * instance could itself create one.
 */
#include "services/Singleton.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/TypeName.h"
#include "engine/core/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

class Clock : public Singleton<Clock> {};

constexpr const char* kMoreThanOne = "there should never be more than 1 singleton";

class SingletonTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Clock::ResetForTest();
    }
    void TearDown() override
    {
        // The base tear-down comes first: if it destroys a clock, that marks the type as quit, and
        // only a reset made afterwards clears the mark for the next test.
        EngineFixture::TearDown();
        Clock::ResetForTest();
    }

    // Counts components in the engine instead of asking the singleton, so duplicates show up and
    // counting creates nothing.
    static std::size_t ClockCount() { return engine::Object::FindObjectsOfType<Clock>(true).size(); }
};

TEST_F(SingletonTest, FirstInstanceCreatesOnePersistentObjectNamedAfterTheType)
{
    EXPECT_EQ(Clock::RawInstance(), nullptr);
    EXPECT_EQ(ClockCount(), 0u);

    Clock* clock = Clock::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->gameObject()->name(), engine::TypeName(typeid(Clock)));
    EXPECT_EQ(clock->gameObject()->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(clock->gameObject()->layer(), 0);

    EXPECT_EQ(Clock::Instance(), clock);
    EXPECT_EQ(Clock::RawInstance(), clock);
    EXPECT_EQ(ClockCount(), 1u);
}

TEST_F(SingletonTest, TheInstanceSurvivesSceneLoads)
{
    Clock* clock = Clock::Instance();
    // The scene's builder is empty, so a clock found after the load can only be the one from
    // before.
    engine::SceneManager::RegisterScene("Next", [] {});
    engine::SceneManager::LoadScene("Next");
    StepFrames(1);

    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");
    EXPECT_EQ(Clock::RawInstance(), clock);
    EXPECT_FALSE(Clock::ApplicationIsQuit());
}

TEST_F(SingletonTest, AClockPlacedInTheSceneIsTheInstance)
{
    Clock* placed = engine::GameObject::Create("placed")->AddComponent<Clock>();
    EXPECT_EQ(Clock::RawInstance(), placed);
    EXPECT_EQ(Clock::Instance(), placed);
    EXPECT_EQ(ClockCount(), 1u);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedNothingIsAnsweredOrCreated)
{
    struct Case {
        const char* label;
        bool immediate;
    };
    for (const Case c : {Case{"destroyed at the end of the frame", false}, Case{"destroyed at once", true}}) {
        SCOPED_TRACE(c.label);
        // The first pass leaves the type marked as quit. Without this reset the second pass would
        // get null from Instance().
        Clock::ResetForTest();
        Clock* clock = Clock::Instance();
        ASSERT_NE(clock, nullptr);

        if (c.immediate) {
            engine::Object::DestroyImmediate(clock->gameObject());
        } else {
            engine::Object::Destroy(clock->gameObject());
            // Destroy() is deferred, so a frame has to pass before the object is gone.
            StepFrames(1);
        }

        EXPECT_TRUE(Clock::ApplicationIsQuit());
        EXPECT_EQ(Clock::RawInstance(), nullptr);
        EXPECT_EQ(Clock::Instance(), nullptr);
        // Counted after Instance() was asked, which shows that the call made no replacement.
        EXPECT_EQ(ClockCount(), 0u);
    }
}

TEST_F(SingletonTest, ASecondClockIsLoggedAndTheFirstStaysTheInstance)
{
    LogCapture log;
    Clock* first = engine::GameObject::Create("first")->AddComponent<Clock>();
    Clock* second = engine::GameObject::Create("second")->AddComponent<Clock>();

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, kMoreThanOne));
    EXPECT_TRUE(log.Contains(engine::TypeName(typeid(Clock))));
    EXPECT_EQ(Clock::Instance(), first);
    EXPECT_NE(Clock::Instance(), second);
    EXPECT_EQ(ClockCount(), 2u);
}

TEST_F(SingletonTest, FindingClocksWithoutAnInstanceLogsWhatItFound)
{
    Clock* first = engine::GameObject::Create("first")->AddComponent<Clock>();
    // Only the remembered pointer goes; the component stays in the scene for Instance() to find.
    Clock::ResetForTest();  // forget it, as if it had not run its Awake

    LogCapture log;
    EXPECT_EQ(Clock::Instance(), first);
    EXPECT_TRUE(log.ContainsAt(
        LogLevel::Info, "[Singleton] " + engine::TypeName(typeid(Clock)) + " Using instance of already created first!"))
        << log.Dump();

    {
        LogCapture quiet;
        engine::GameObject::Create("second")->AddComponent<Clock>();
    }
    Clock::ResetForTest();
    // Adding the second clock logs a duplicate error too, so the log is emptied to leave only what
    // the search reports.
    log.Clear();
    Clock* found = Clock::Instance();
    EXPECT_TRUE(found != nullptr && found->gameObject()->name() == "second") << "the scene's clock is found first";
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, kMoreThanOne)) << log.Dump();
    EXPECT_EQ(ClockCount(), 2u);
}

TEST_F(SingletonTest, NothingIsCreatedOnceTheApplicationQuits)
{
    Clock* clock = Clock::Instance();
    ASSERT_NE(clock, nullptr);
    engine::Application::Quit();
    StepFrames(1);

    EXPECT_TRUE(Clock::ApplicationIsQuit());
    // Quitting blocks creation but does not forget an instance that is already known.
    EXPECT_EQ(Clock::Instance(), clock);

    Clock::ResetForTest();
    // The clock is still in the scene, yet the answer is null: resetting the singleton does not
    // undo the application's quit, which rules out searching as well as creating.
    EXPECT_EQ(Clock::Instance(), nullptr);
    EXPECT_EQ(ClockCount(), 1u);
}

}  // namespace
