/*
 * Scripts short object lifetimes against a running engine and compares the exact sequence of hook
 * calls with the expected one. The fixture gives each test a shared journal. Components made
 * through Record write to it, creation and StepFrames produce the entries, and Take returns them
 * and empties the journal, so each expectation covers what happened since the previous Take or
 * Clear. Callbacks attached with On change the object tree from inside a hook, which is how the
 * reentrant cases are built. The later tests leave the journal aside and check component queries,
 * tags, layers, lookup by name, scenes and the behaviour without an engine.
 */
#include "engine/core/object/GameObject.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingComponent.h"

namespace {

using engine::Component;
using engine::FrameHooks;
using engine::GameObject;
using engine::Object;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Has no behaviour of its own, so the query tests can add it without affecting the journal.
class Marker : public Component {};
// Derives from Marker so that a query for Marker has to match a subclass as well as the exact
// type.
class OtherMarker : public Marker {};

class GameObjectTest : public EngineFixture {
protected:
    // Returns the component so that a test can script it with On or switch it with SetEnabled. On
    // an active object, Awake and OnEnable are journaled before this returns, which is why many
    // tests clear the journal once their setup is done.
    RecordingComponent* Record(GameObject* object, const std::string& label)
    {
        return object->AddComponent<RecordingComponent>(journal, label);
    }

    // Shared by all recording components of a test, so that entries from different components and
    // objects land in one sequence and their relative order can be checked.
    std::shared_ptr<HookJournal> journal = std::make_shared<HookJournal>();
};

TEST_F(GameObjectTest, HooksRunInOrderOverFrames)
{
    GameObject* object = GameObject::Create("Hero");
    RecordingComponent* hero = Record(object, "A");
    EXPECT_THAT(journal->Take(), ElementsAre("A:Awake", "A:OnEnable"));

    // Start belongs to the first frame and not to AddComponent. It runs directly before the first
    // Update, and the second frame shows that it does not come back.
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("A:Start", "A:Update", "A:LateUpdate"));
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("A:Update", "A:LateUpdate"));

    hero->SetEnabled(false);
    EXPECT_THAT(journal->Take(), ElementsAre("A:OnDisable"));
    StepFrames(1);
    EXPECT_THAT(journal->Take(), IsEmpty());
    // OnEnable fires inside SetEnabled, before the frame is stepped. Start is missing from the
    // next expectation because it already ran in the first frame.
    hero->SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("A:OnEnable", "A:Update", "A:LateUpdate"));

    EXPECT_EQ(hero->Count("Start"), 1);
    // Destroy only marks the object. The journal stays empty until a frame is stepped, and that
    // frame still delivers Update and LateUpdate before OnDisable and OnDestroy.
    Object::Destroy(object);
    EXPECT_THAT(journal->Take(), IsEmpty());
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"));
}

TEST_F(GameObjectTest, ComponentAddedDuringUpdateStartsInTheNextFrame)
{
    GameObject* object = GameObject::Create();
    RecordingComponent* first = Record(object, "A");
    first->On("Update", [this, object](RecordingComponent& self) {
        Record(object, "B");
        // Removes the callback from within itself. Without this, each later Update of A would add
        // another B and the second frame's expectation would not hold.
        self.On("Update", nullptr);
    });
    StepFrames(1);
    EXPECT_THAT(journal->Take(),
                ElementsAre("A:Awake", "A:OnEnable", "A:Start", "A:Update", "B:Awake", "B:OnEnable", "A:LateUpdate"));
    // Pending Starts run ahead of the whole Update pass, so B:Start comes even before A:Update,
    // although A is the older component.
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
}

TEST_F(GameObjectTest, ComponentAddedDuringStartIsNotUpdatedBeforeItsOwnStart)
{
    GameObject* object = GameObject::Create();
    // B is created while Starts are being delivered, yet it does not join that round. It gets
    // Awake and OnEnable at once, then sits out Update and LateUpdate until its own Start has run
    // in the next frame.
    Record(object, "A")->On("Start", [this, object](RecordingComponent&) { Record(object, "B"); });
    journal->Clear();
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("A:Start", "B:Awake", "B:OnEnable", "A:Update", "A:LateUpdate"));
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
}

TEST_F(GameObjectTest, ComponentsEnabledOrDisabledMidFrame)
{
    GameObject* object = GameObject::Create();
    RecordingComponent* switcher = Record(object, "A");
    RecordingComponent* late = Record(object, "B");
    // Disabled before the first frame, B has had Awake and OnEnable but not Start, so its Start is
    // still owed when A enables it later.
    late->SetEnabled(false);
    RecordingComponent* early = Record(object, "C");
    journal->Clear();
    // A is the oldest component, so its Update runs before the walk reaches B and C. Both switches
    // therefore affect components whose turn in this same frame is still to come.
    switcher->On("Update", [late, early](RecordingComponent& self) {
        late->SetEnabled(true);
        early->SetEnabled(false);
        self.On("Update", nullptr);
    });
    StepFrames(1);
    EXPECT_THAT(journal->Take(),
                ElementsAre("A:Start", "C:Start", "A:Update", "B:OnEnable", "C:OnDisable", "A:LateUpdate"))
        << "one enabled during Update waits for its Start; one disabled is skipped";
    // C is still disabled here, so just A and B appear. B receives the Start it was owed, followed
    // by a full frame.
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
    early->SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("C:OnEnable", "A:Update", "B:Update", "C:Update", "A:LateUpdate",
                                             "B:LateUpdate", "C:LateUpdate"))
        << "started once, never again";
}

// A type that has only LateUpdate among the frame hooks.
class LateOnly : public Component {
public:
    // The mask passed to Component declares which frame hooks the type takes part in. It has to
    // agree with the overrides below, since the engine is told about LateUpdate through it.
    explicit LateOnly(std::shared_ptr<HookJournal> journal) : Component(FrameHooks::LateUpdate), mJournal(journal) {}

protected:
    void LateUpdate() override { mJournal->Add("L:LateUpdate"); }

private:
    std::shared_ptr<HookJournal> mJournal;
};

TEST_F(GameObjectTest, TypesWithSomeFrameHooksTakeTheirTurnInCreationOrder)
{
    GameObject* object = GameObject::Create();
    Record(object, "A");
    // The journal argument is forwarded to the LateOnly constructor.
    auto* late = object->AddComponent<LateOnly>(journal);
    // B lives on a second object, so the expected order also shows that the turn is taken by
    // creation across objects. L falls between A and B in LateUpdate and leaves no gap in the
    // other passes.
    Record(GameObject::Create(), "B");
    journal->Clear();
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("A:Start", "B:Start", "A:Update", "B:Update", "A:LateUpdate",
                                             "L:LateUpdate", "B:LateUpdate"));
    // Disabling must also work for a type that takes part in a single pass: L disappears while its
    // neighbours keep their order.
    late->SetEnabled(false);
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
}

TEST_F(GameObjectTest, InactiveObjectsGetNoHooksUntilTheirFirstActivation)
{
    GameObject* parent = GameObject::Create("Parent");
    // Deactivated while it has no recording component yet, so that nothing below gets Awake at the
    // moment it is added.
    parent->SetActive(false);
    Record(parent, "P");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    Record(child, "C");
    RecordingComponent* disabled = Record(child, "D");
    // D ends up disabled on an object that has not been activated, which separates Awake, tied to
    // the object, from OnEnable, tied to the component's own flag as well.
    disabled->SetEnabled(false);

    // The child's own flag stays true. It is inactive purely because of its parent, and that is
    // enough to hold back all hooks.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    StepFrames(2);
    EXPECT_THAT(journal->Take(), IsEmpty());

    parent->SetActive(true);
    // Activation goes from parent to child, and each component gets Awake and OnEnable together
    // before the next one is visited. D gets Awake although it is disabled, but no OnEnable, and
    // therefore no Start or Update in the frame that follows.
    EXPECT_THAT(journal->Take(), ElementsAre("P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable", "D:Awake"));
    StepFrames(1);
    EXPECT_THAT(journal->Take(),
                ElementsAre("P:Start", "C:Start", "P:Update", "C:Update", "P:LateUpdate", "C:LateUpdate"));

    parent->SetActive(false);
    // D is absent because OnDisable answers an earlier OnEnable, which D never had.
    EXPECT_THAT(journal->Take(), ElementsAre("P:OnDisable", "C:OnDisable"));
    parent->SetActive(true);
    EXPECT_THAT(journal->Take(), ElementsAre("P:OnEnable", "C:OnEnable")) << "Awake runs once";
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveParentDisablesTheSubtree)
{
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    GameObject* item = GameObject::Create("Item");
    Record(item, "I");
    journal->Clear();

    // The item is not deactivated itself. Its place in the hierarchy changes, and OnDisable must
    // follow from that inside SetParent, without waiting for a frame.
    item->transform()->SetParent(shelf->transform());
    EXPECT_FALSE(item->activeInHierarchy());
    EXPECT_THAT(journal->Take(), ElementsAre("I:OnDisable"));
    // As a root the item depends on its own flag again, so it is enabled at once. Awake is not
    // repeated.
    item->transform()->SetParent(nullptr);
    EXPECT_TRUE(item->activeInHierarchy());
    EXPECT_THAT(journal->Take(), ElementsAre("I:OnEnable"));
}

TEST_F(GameObjectTest, HookThatDeactivatesItsObjectStopsTheRestOfTheActivation)
{
    GameObject* object = GameObject::Create();
    object->SetActive(false);
    // The callback runs in the middle of SetActive(true). It turns the object off before A has had
    // OnEnable and before B has been visited, so the activation must notice this and stop. No
    // OnDisable appears either, as nothing was enabled yet.
    Record(object, "A")->On("Awake", [object](RecordingComponent&) { object->SetActive(false); });
    Record(object, "B");
    object->SetActive(true);
    EXPECT_FALSE(object->activeInHierarchy());
    EXPECT_THAT(journal->Take(), ElementsAre("A:Awake"));
}

TEST_F(GameObjectTest, HooksThatTakeComponentsOrChildrenOutDuringADeactivationLeaveNoOneBehind)
{
    GameObject* object = GameObject::Create("Object");
    RecordingComponent* first = Record(object, "A");
    // A has already had its OnDisable when B destroys it, so just OnDestroy follows. Removing A
    // from the component list during the walk must not make the walk miss C.
    Record(object, "B")->On("OnDisable", [first](RecordingComponent&) { Object::DestroyImmediate(first); });
    Record(object, "C");
    // Builds a child with one recording component, using the same text for the object's name and
    // the journal label. It captures by reference, which is fine as it is used within this test
    // alone.
    const auto child = [&](const char* label) {
        GameObject* made = GameObject::Create(label);
        made->transform()->SetParent(object->transform());
        return Record(made, label);
    };
    // X leaves the list of children while that list is being walked, and Y and Z must still get
    // their turn. As a root X no longer depends on the inactive object, hence X:OnEnable right
    // after X:OnDisable.
    child("X")->On("OnDisable", [](RecordingComponent& self) { self.transform()->SetParent(nullptr); });
    child("Y");
    child("Z");
    journal->Clear();

    object->SetActive(false);
    EXPECT_THAT(journal->Take(), ElementsAre("A:OnDisable", "B:OnDisable", "A:OnDestroy", "C:OnDisable", "X:OnDisable",
                                             "X:OnEnable", "Y:OnDisable", "Z:OnDisable"))
        << "a root again, X is active; the rest go on after the one taken out";
    // A is destroyed and X is a root that is already active, so neither shows up in the
    // reactivation.
    object->SetActive(true);
    EXPECT_THAT(journal->Take(), ElementsAre("B:OnEnable", "C:OnEnable", "Y:OnEnable", "Z:OnEnable"));
}

TEST_F(GameObjectTest, ExceptionEscapingAHookIsLoggedAndTheFrameGoesOn)
{
    LogCapture log;
    GameObject* object = GameObject::Create("Faulty");
    // The recording comes before the callback, so A:Update is journaled even though the hook then
    // throws. A is not switched off by the failure: its LateUpdate still runs, and so do the hooks
    // of B.
    Record(object, "A")->On("Update", [](RecordingComponent&) { throw std::runtime_error("boom"); });
    Record(object, "B");
    journal->Clear();
    StepFrames(1);
    EXPECT_THAT(journal->Take(),
                ElementsAre("A:Start", "B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
    // The message names the component type, the hook, the object and the exception's text, which
    // is what someone needs to locate a failing hook.
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "RecordingComponent.Update on 'Faulty' failed: boom")) << log.Dump();
}

TEST_F(GameObjectTest, ComponentQueriesFollowAddAndChildOrder)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    // Hidden is the first child but inactive, so a search that skips inactive objects and one that
    // includes them give different first results.
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("Shown");
    shown->transform()->SetParent(root->transform());

    auto* hiddenMarker = hidden->AddComponent<Marker>();
    auto* shownMarker = shown->AddComponent<OtherMarker>();
    auto* shownSecond = shown->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(shown->GetComponent<Marker>(), shownMarker) << "first match, subclasses included";
    EXPECT_THAT(shown->GetComponents<Marker>(), ElementsAre(shownMarker, shownSecond));
    EXPECT_EQ(shown->GetComponent<engine::Transform>(), shown->transform());
    // The Transform exists from creation, so it precedes whatever AddComponent appends.
    EXPECT_EQ(shown->components().front(), shown->transform());

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), shownMarker) << "inactive children are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hiddenMarker);
    EXPECT_THAT(root->GetComponentsInChildren<Marker>(true), ElementsAre(hiddenMarker, shownMarker, shownSecond));
    // The search upwards begins at the component's own object, not at the parent.
    EXPECT_EQ(shownMarker->GetComponentInParent<Marker>(), shownMarker);

    // With a Marker on the root, the two calls below differ: the default search passes over the
    // inactive object and reaches the root, while the inclusive one stops at the object itself.
    auto* rootMarker = root->AddComponent<Marker>();
    EXPECT_EQ(hiddenMarker->GetComponentInParent<Marker>(), rootMarker) << "the inactive object itself is skipped";
    EXPECT_EQ(hiddenMarker->GetComponentInParent<Marker>(true), hiddenMarker);
}

TEST_F(GameObjectTest, AddComponentIsRefusedForASecondTransformOrADestroyedObject)
{
    LogCapture log;
    GameObject* object = GameObject::Create();
    EXPECT_EQ(object->AddComponent<engine::Transform>(), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "exactly one Transform"));

    Object::DestroyImmediate(object);
    // The pointer may still be used here because the memory of a destroyed object stays until the
    // end of the frame, and no frame is stepped in between.
    EXPECT_EQ(object->AddComponent<Marker>(), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "is destroyed"));
}

TEST_F(GameObjectTest, TagsAndLayers)
{
    LogCapture log;
    GameObject* object = GameObject::Create();
    EXPECT_EQ(object->tag(), "Untagged");
    object->SetTag("Player");
    EXPECT_TRUE(object->CompareTag("Player"));
    // An empty tag is not stored. It puts the object back to the default tag.
    object->SetTag("");
    EXPECT_EQ(object->tag(), "Untagged");

    EXPECT_EQ(object->layer(), 0);
    object->SetLayer(31);
    EXPECT_EQ(object->layer(), 31);
    // These are the neighbours just outside the valid range 0 to 31. A refused value leaves the
    // layer at 31 and logs one error, so the final count of 2 also shows that the valid calls
    // logged none.
    for (int bad : {-1, 32}) {
        SCOPED_TRACE(bad);
        object->SetLayer(bad);
        EXPECT_EQ(object->layer(), 31);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(GameObjectTest, FindLooksAtActiveObjectsByNameOrPath)
{
    GameObject* ui = GameObject::Create("UI");
    GameObject* window = GameObject::Create("Window");
    window->transform()->SetParent(ui->transform());
    GameObject* button = GameObject::Create("Button");
    button->transform()->SetParent(window->transform());
    GameObject* looseButton = GameObject::Create("Button");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    button->SetTag("Respawn");
    looseButton->SetTag("Respawn");

    struct Case {
        const char* query;
        GameObject* expected;
    };
    // A plain name matches at any depth, and a path may begin at any object. A leading slash ties
    // the path to a root, so "/Window/Button" fails because Window lies under UI. No level may be
    // left out, as in "UI/Button", and an empty part, as in "UI//Button", matches nothing.
    const Case cases[] = {
        {"Window", window},
        {"Button", button},
        {"Window/Button", button},
        {"UI/Window/Button", button},
        {"/UI/Window/Button", button},
        {"/Window/Button", nullptr},
        {"UI/Button", nullptr},
        {"Hidden", nullptr},
        {"", nullptr},
        {"UI//Button", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(GameObject::Find(c.query), c.expected);
    }
    // Two objects share the tag. The one in the UI tree comes first, in line with the order of the
    // roots, and the name lookup for "Button" above makes the same choice.
    EXPECT_EQ(GameObject::FindWithTag("Respawn"), button);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Respawn"), ElementsAre(button, looseButton));
}

TEST_F(GameObjectTest, SceneIsTheSceneOfTheRoot)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    EXPECT_EQ(child->scene(), root->scene());
    EXPECT_EQ(root->scene().name(), "Untitled");
    // Only the root is moved, yet the child reports the new scene too, so code may not hold on to
    // a child's scene across such a call.
    Object::DontDestroyOnLoad(root);
    EXPECT_EQ(child->scene().name(), "DontDestroyOnLoad");
}

// Uses plain TEST because the fixture would provide the engine that has to be absent here.
TEST(GameObjectWithoutEngineTest, CreateAnswersNullAndLogsOnce)
{
    {
        engine::Engine passing;
    }  // a new engine re-arms the one-time complaint
    LogCapture log;
    EXPECT_EQ(GameObject::Create("Orphan"), nullptr);
    // This second call without an engine must stay silent, which is why the count below is 1 and
    // not 2.
    EXPECT_EQ(GameObject::Find("Orphan"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
}

}  // namespace
