/*
 * Covers how objects end and how they are found while they live. Destroy defers to the end of the
 * frame or to a delay in game time, DestroyImmediate runs the closing hooks inside the call, and
 * in both cases Ref is used to see when the object counts as gone. Hook order is read from a
 * journal shared by the recording components of a test. The last two tests follow objects across a
 * scene load and into the persistent scene.
 */
#include "engine/core/object/Object.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingComponent.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Probe : public Component {};

class ObjectTest : public EngineFixture {
protected:
    RecordingComponent* Record(GameObject* object, const std::string& label)
    {
        return object->AddComponent<RecordingComponent>(journal, label);
    }
    // The parent must already exist. Children are attached in call order, which the hook sequences
    // below depend on.
    GameObject* Child(const std::string& name, GameObject* parent)
    {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(parent->transform());
        return child;
    }

    std::shared_ptr<HookJournal> journal = std::make_shared<HookJournal>();
};

TEST_F(ObjectTest, DestroyTakesEffectAtTheEndOfTheFrame)
{
    GameObject* object = GameObject::Create("Crate");
    Ref<GameObject> ref(object);
    // The object destroys itself from its own Update and still completes the frame, LateUpdate
    // included, before the closing hooks run.
    Record(object, "A")->On("Update", [object](RecordingComponent&) { Object::Destroy(object); });
    journal->Clear();

    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("A:Start", "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"));
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
}

TEST_F(ObjectTest, DestroyImmediateRunsTheHooksAtOnce)
{
    GameObject* object = GameObject::Create();
    Ref<GameObject> ref(object);
    // Tracks the component separately, as destroying the object must also make references to its
    // components answer null.
    Ref<RecordingComponent> component(Record(object, "A"));
    journal->Clear();

    Object::DestroyImmediate(object);
    EXPECT_THAT(journal->Take(), ElementsAre("A:OnDisable", "A:OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    EXPECT_TRUE(object->IsDestroyed()) << "the memory stays until the end of the frame";
    // Both forms are repeated on the dead object, and a frame is stepped, so that a wrongly queued
    // second destruction would show up in the journal.
    Object::DestroyImmediate(object);
    Object::Destroy(object);
    StepFrames(1);
    EXPECT_THAT(journal->Take(), IsEmpty()) << "a second destroy does nothing";
}

TEST_F(ObjectTest, DelayedDestroyWaitsForGameTime)
{
    GameObject* object = GameObject::Create();
    Ref<GameObject> ref(object);
    Object::Destroy(object, 0.1f);
    StepFrames(5);
    EXPECT_TRUE(ref) << "5 frames are 0.083 s";
    // Two more frames make 7 / 60 = 0.117 s, which is past the delay of 0.1 s.
    StepFrames(2);
    EXPECT_FALSE(ref);

    GameObject* paused = GameObject::Create();
    Ref<GameObject> pausedRef(paused);
    Object::Destroy(paused, 0.05f);
    engine().time().SetTimeScale(0.0f);
    // At normal speed 10 frames would be 0.167 s, well beyond the 0.05 s asked for. With a time
    // scale of 0 none of it counts, and after the scale is restored 4 frames, or 0.067 s, are
    // enough.
    StepFrames(10);
    EXPECT_TRUE(pausedRef) << "a paused game does not advance the delay";
    engine().time().SetTimeScale(1.0f);
    StepFrames(4);
    EXPECT_FALSE(pausedRef);
}

TEST_F(ObjectTest, DestroyDuringAnotherComponentsUpdate)
{
    struct Case {
        const char* name;
        bool immediate;
        std::vector<std::string> frame;
    };
    const std::vector<Case> cases = {
        {"deferred: the victim still updates this frame",
         false,
         {"K:Update", "V:Update", "K:LateUpdate", "V:LateUpdate", "V:OnDisable", "V:OnDestroy"}},
        {"immediate: the walk skips the victim", true, {"K:Update", "V:OnDisable", "V:OnDestroy", "K:LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* killerObject = GameObject::Create("Killer");
        GameObject* victimObject = GameObject::Create("Victim");
        RecordingComponent* killer = Record(killerObject, "K");
        Record(victimObject, "V");
        // Uses up the Start hooks, so the expected lists begin with Update.
        StepFrames(1);
        journal->Clear();
        // K was created before V, so V's turn in the Update pass is still to come when this runs.
        // That makes the two cases differ: a deferred victim is updated once more, an immediate
        // one is not.
        killer->On("Update", [victimObject, immediate = c.immediate](RecordingComponent& self) {
            if (immediate)
                Object::DestroyImmediate(victimObject);
            else
                Object::Destroy(victimObject);
            self.On("Update", nullptr);
        });
        StepFrames(1);
        EXPECT_EQ(journal->Take(), c.frame);
        // Clears the world for the next case. Otherwise the old killer would add its own entries
        // to the next journal.
        Object::DestroyImmediate(killerObject);
        journal->Clear();
    }
}

TEST_F(ObjectTest, DestroyingAnObjectDestroysItsChildren)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = Child("Child", parent);
    GameObject* grandchild = Child("Grandchild", child);
    Record(parent, "P");
    Record(child, "C");
    Record(grandchild, "G");
    // Despite its name this object hangs under a separate root, so it must survive.
    GameObject* sibling = Child("Sibling", GameObject::Create("Other"));
    Ref<GameObject> childRef(child);
    journal->Clear();

    Object::DestroyImmediate(parent);
    // The tree is walked twice from the parent down: first everything is disabled, then everything
    // gets OnDestroy. At the first OnDestroy the whole tree is therefore already disabled.
    EXPECT_THAT(journal->Take(),
                ElementsAre("P:OnDisable", "C:OnDisable", "G:OnDisable", "P:OnDestroy", "C:OnDestroy", "G:OnDestroy"));
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(grandchild->IsDestroyed());
    EXPECT_FALSE(sibling->IsDestroyed());
    // Other and Sibling remain. The three destroyed objects no longer count, even though their
    // memory is still held until the end of the frame.
    EXPECT_EQ(engine().objects().objectCount(), 2);
}

TEST_F(ObjectTest, DestroyingAComponentKeepsItsObject)
{
    LogCapture log;
    GameObject* object = GameObject::Create();
    RecordingComponent* component = Record(object, "A");
    journal->Clear();

    Object::Destroy(component);
    // A component marked for destruction can still be found until the frame ends.
    EXPECT_EQ(object->GetComponent<RecordingComponent>(), component);
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("A:Start", "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"));
    EXPECT_EQ(object->GetComponent<RecordingComponent>(), nullptr);
    EXPECT_FALSE(object->IsDestroyed());

    // An object cannot exist without its Transform, so this request is refused with an error, and
    // the object is alive after the next frame.
    Object::Destroy(object->transform());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "cannot be destroyed"));
    StepFrames(1);
    EXPECT_FALSE(object->IsDestroyed());
}

TEST_F(ObjectTest, OnDestroyRunsOnlyIfAwakeRan)
{
    GameObject* object = GameObject::Create();
    // The object is inactive before the component is added, so Awake never runs, and the
    // destruction owes neither OnDisable nor OnDestroy.
    object->SetActive(false);
    Record(object, "A");
    Object::DestroyImmediate(object);
    EXPECT_THAT(journal->Take(), IsEmpty());
}

TEST_F(ObjectTest, HooksOfADyingObjectCannotSaveOrExtendIt)
{
    LogCapture log;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = Child("Child", parent);
    GameObject* refuge = GameObject::Create("Refuge");
    // Tries three things from inside the destruction: moving the child to safety, adding a
    // component, and destroying the object again. The first two are refused, and the third must
    // not start a second round.
    Record(parent, "P")->On("OnDestroy", [child, refuge](RecordingComponent& self) {
        child->transform()->SetParent(refuge->transform());
        EXPECT_EQ(self.gameObject()->AddComponent<Probe>(), nullptr);
        Object::DestroyImmediate(self.gameObject());
    });
    Object::DestroyImmediate(parent);
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(refuge->transform()->childCount(), 0);
}

TEST_F(ObjectTest, FindObjectsOfTypeCoversScenesAndPersistentObjects)
{
    engine::SceneManager::RegisterScene("Level", [] {});
    GameObject* keeper = GameObject::Create("Keeper");
    Probe* kept = keeper->AddComponent<Probe>();
    Object::DontDestroyOnLoad(keeper);
    engine::SceneManager::LoadScene("Level");
    // The load takes place while this frame is stepped. Objects created before it would be lost,
    // so just the persistent Keeper is set up earlier.
    StepFrames(1);

    GameObject* root = GameObject::Create("Root");
    Probe* inRoot = root->AddComponent<Probe>();
    GameObject* hidden = Child("Hidden", root);
    Probe* inHidden = hidden->AddComponent<Probe>();
    hidden->SetActive(false);
    GameObject* second = GameObject::Create("Second");
    Probe* disabled = second->AddComponent<Probe>();
    disabled->SetEnabled(false);

    // The loaded scene is listed first and persistent objects last, although Keeper is the oldest.
    // A disabled component still counts, since the filter looks at whether the object is active.
    EXPECT_THAT(Object::FindObjectsOfType<Probe>(), ElementsAre(inRoot, disabled, kept));
    EXPECT_THAT(Object::FindObjectsOfType<Probe>(true), ElementsAre(inRoot, inHidden, disabled, kept));
    EXPECT_EQ(Object::FindObjectOfType<Probe>(), inRoot);
    // The three active objects are Root, Second and Keeper. Hidden is left out.
    EXPECT_EQ(Object::FindObjectsOfType<GameObject>().size(), 3u);

    Object::DestroyImmediate(root);
    EXPECT_THAT(Object::FindObjectsOfType<Probe>(true), ElementsAre(disabled, kept));
}

TEST_F(ObjectTest, DontDestroyOnLoadOfAComponentMovesItsObjectToTheRoot)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = Child("Child", parent);
    child->transform()->SetLocalPosition({1, 2, 3});
    Probe* probe = child->AddComponent<Probe>();
    // Passing a component acts on its whole object. The persistent scene takes roots, so the child
    // is detached from its parent and keeps its world position.
    Object::DontDestroyOnLoad(probe);
    EXPECT_EQ(child->transform()->parent(), nullptr);
    EXPECT_EQ(child->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

}  // namespace
