/*
 * Checks the switch from one scene to another: when it happens, in what order the old objects
 * leave and the new ones are built, and what outlives it. LoadScene only leaves a request, which
 * is carried out at the end of the frame that StepFrames runs. Recording components and the
 * registered builders write to one shared journal, so its entries show the order of hooks and
 * builds together. Further tests use listeners, a builder that throws, and objects created in the
 * middle of an unload.
 */
#include "engine/core/scene/SceneManager.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingComponent.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Its tick count shows that a component kept its state across a load instead of being built again.
class Counter : public engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("Menu", [this] {
            // The name in the entry shows which scene is active while the builder runs: "build
            // Menu in Menu" means that the new scene was already in place.
            journal->Add("build Menu in " + SceneManager::GetActiveScene().name());
            GameObject::Create("MenuRoot")->AddComponent<RecordingComponent>(journal, "M");
        });
        SceneManager::RegisterScene("Battle", [this] { journal->Add("build Battle"); });
    }

    std::shared_ptr<HookJournal> journal = std::make_shared<HookJournal>();
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrame)
{
    GameObject* old = GameObject::Create("Old");
    // A Ref can still be asked after the object is gone; the raw pointer must not be used then.
    Ref<GameObject> oldRef(old);
    old->AddComponent<RecordingComponent>(journal, "O");
    // Removes what adding the component has already recorded, so the list below starts with the
    // frame itself.
    journal->Clear();

    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled") << "nothing happens before the frame ends";
    StepFrames(1);
    // The old object gets its complete frame before it is disabled and destroyed, and the builder
    // runs after that. The new component wakes at once, but its Start waits for the next frame.
    EXPECT_THAT(journal->Take(), ElementsAre("O:Start", "O:Update", "O:LateUpdate", "O:OnDisable", "O:OnDestroy",
                                             "build Menu in Menu", "M:Awake", "M:OnEnable"));
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0), SceneManager::GetActiveScene());
    // Index 1 equals the scene count: out of range gives an invalid Scene and no failure.
    EXPECT_FALSE(SceneManager::GetSceneAt(1).IsValid());

    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("M:Start", "M:Update", "M:LateUpdate"));
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveWithTheirState)
{
    GameObject* keeper = GameObject::Create("Keeper");
    auto* counter = keeper->AddComponent<Counter>();
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(keeper->transform());
    // Called for the parent alone; the child must survive because it hangs below it.
    Object::DontDestroyOnLoad(keeper);
    StepFrames(3);

    SceneManager::LoadScene("Menu");
    StepFrames(1);
    SceneManager::LoadScene("Battle");
    StepFrames(1);
    EXPECT_FALSE(keeper->IsDestroyed());
    EXPECT_FALSE(child->IsDestroyed());
    // 3 frames before the loads and 1 for each of the two loads make 5: the frame that ends in a
    // load still runs Update.
    EXPECT_EQ(counter->ticks, 5);
    // Find must also reach objects in the persistent scene.
    EXPECT_EQ(GameObject::Find("Keeper/Child"), child);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_THAT(SceneManager::GetPersistentScene().GetRootGameObjects(), ElementsAre(keeper));
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndChangesNothing)
{
    LogCapture log;
    GameObject* stay = GameObject::Create("Stay");
    SceneManager::LoadScene("Nowhere");
    // Steps a frame so that a wrongly queued request would have its chance to unload "Stay".
    StepFrames(1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "unknown scene 'Nowhere'")) << log.Dump();
    EXPECT_FALSE(stay->IsDestroyed());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_FALSE(SceneManager::HasScene("Nowhere"));
    EXPECT_TRUE(SceneManager::HasScene("Menu"));
}

TEST_F(SceneManagerTest, LastRequestOfAFrameWins)
{
    SceneManager::LoadScene("Menu");
    // Replaces the request for Menu, whose builder then must not run at all. The second step below
    // shows that it was not merely put off.
    SceneManager::LoadScene("Battle");
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("build Battle"));
    StepFrames(1);
    EXPECT_THAT(journal->Take(), IsEmpty());
}

TEST_F(SceneManagerTest, ListenersHearOfUnloadsAndLoads)
{
    std::vector<std::string> heard;
    // Held in variables because the removal further down needs the same listeners again.
    auto loaded =
        SceneManager::Listener::FromLambda([&heard](const Scene& s) { heard.push_back("loaded " + s.name()); });
    auto unloaded = SceneManager::Listener::FromLambda([&heard](const Scene& s) {
        // The suffix would appear if the scene still counted as loaded during the call. The
        // expected text lacks it, so the scene is marked unloaded before its listeners hear of it,
        // while its name stays readable.
        heard.push_back("unloaded " + s.name() + (s.isLoaded() ? " (still loaded)" : ""));
    });
    SceneManager::AddSceneLoadedListener(loaded);
    SceneManager::AddSceneUnloadedListener(unloaded);
    // A Scene kept past its unload must still answer questions: not loaded, and without roots.
    const Scene first = SceneManager::GetActiveScene();

    SceneManager::LoadScene("Battle");
    StepFrames(1);
    EXPECT_THAT(heard, ElementsAre("unloaded Untitled", "loaded Battle"));
    EXPECT_FALSE(first.isLoaded());
    EXPECT_TRUE(first.GetRootGameObjects().empty());

    SceneManager::RemoveSceneLoadedListener(loaded);
    SceneManager::RemoveSceneUnloadedListener(unloaded);
    SceneManager::LoadScene("Menu");
    StepFrames(1);
    // Still the two entries from before, so neither the unload of Battle nor the load of Menu was
    // heard.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SceneManagerTest, AFailingBuilderIsLoggedAndTheSceneStaysLoaded)
{
    LogCapture log;
    // Throws after making an object. The exception must not leave StepFrames, and nothing is
    // rolled back: the scene becomes active with "Half" in it.
    SceneManager::RegisterScene("Broken", [] {
        GameObject::Create("Half");
        throw std::runtime_error("no data");
    });
    SceneManager::LoadScene("Broken");
    StepFrames(1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "building scene 'Broken' failed: no data")) << log.Dump();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Broken");
    EXPECT_NE(GameObject::Find("Half"), nullptr);
}

TEST_F(SceneManagerTest, ObjectsMadeByOnDestroyDuringAnUnloadGoToo)
{
    GameObject::Create("Spawner")
        ->AddComponent<RecordingComponent>(journal, "S")
        ->On("OnDestroy", [](RecordingComponent&) { GameObject::Create("Late"); });
    SceneManager::LoadScene("Battle");
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    // The Battle builder makes no objects, so a count of 0 proves that both "Spawner" and "Late"
    // are gone.
    EXPECT_EQ(engine().objects().objectCount(), 0);
}

}  // namespace
