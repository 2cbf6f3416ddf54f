/*
 * Checks that a JSON template becomes a live object tree, with its fields read, its references and
 * click bindings resolved and its hooks run in order, and that faulty input is refused with a
 * message naming its path. Two components made for these tests are registered by name before each
 * test, so the templates can mention them. The templates sit in a map in memory that the engine's
 * JSON loader callback searches, so a test stores its JSON there before it instantiates. The
 * components write to a journal reached through a global pointer, which is set only between the
 * fixture's set-up and tear-down.
 */
#include "engine/core/templates/Template.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/input/Input.h"
#include "engine/core/object/ComponentMethods.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIKit.h"
#include "engine/null/ScriptedInput.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Template;
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;

// The engine creates the components itself, so they cannot be handed the fixture; they reach its
// journal through this pointer. While it is null, notes are dropped.
std::vector<std::string>* gJournal = nullptr;

void Note(const std::string& entry)
{
    if (gJournal != nullptr) gJournal->push_back(entry);
}

enum class Mood { Calm, Angry };

// A window with every kind of serialised field; it notes its hooks and what it saw at Awake.
class Panel : public engine::Component {
public:
    // A missing key is no fault: the bad-field cases below give a single key and expect exactly
    // one logged error. The result of ok() tells the caller whether the values that were present
    // could be read.
    bool ApplyFields(const Json& fields) override
    {
        engine::FieldReader reader(fields);
        reader.Read("speed", speed);
        reader.Read("count", count);
        reader.Read("tint", tint);
        // The table gives both the accepted names and the list shown in the error, so 'Sad' is
        // answered with "known: Calm, Angry" in this order.
        reader.ReadEnum("mood", mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        reader.ReadAsset("icon", icon);
        reader.ReadAssetList("clips", clips);
        // The type of the Ref decides what a path yields: for okButton the object itself, for
        // title and self the component of that type on the object.
        reader.ReadRef("okButton", okButton);
        reader.ReadRef("title", title);
        reader.ReadRef("self", self);
        return reader.ok();
    }
    // Reached by name through ComponentMethods, never by a direct call in these tests; the count
    // and the journal entry both prove that a binding ran.
    void OnClickOK()
    {
        ++clicks;
        Note(name() + ":OnClickOK");
    }

    float speed = 0;
    int count = 0;
    engine::Color tint;
    Mood mood = Mood::Calm;
    std::string icon;
    std::vector<std::string> clips;
    Ref<GameObject> okButton;
    // Clicker is defined further down, so it is declared here in passing. Panel::Awake reads this
    // reference and is therefore defined after Clicker, where the type is complete.
    Ref<class Clicker> title;
    Ref<Panel> self;
    // Taken down during Awake, because a test that looks only after Instantiate returns could not
    // tell whether the reference was set before or after the hook.
    bool titleKnownAtAwake = false;
    int clicks = 0;

protected:
    void Awake() override;
    void OnEnable() override { Note(name() + ":Panel.OnEnable"); }
    void Start() override { Note(name() + ":Panel.Start"); }
};

// A button-like component: its click list comes from the template.
class Clicker : public engine::Component {
public:
    bool ApplyFields(const Json& fields) override
    {
        engine::FieldReader reader(fields);
        // Each entry names a target, a component and a method; the reader turns them into
        // delegates that Execute can run.
        reader.ReadEvents("onClick", onClick);
        return reader.ok();
    }
    // Runs the list directly, so bindings can be tested without a camera, a widget or input.
    void Click() { engine::EventDelegate::Execute(onClick); }
    std::vector<engine::EventDelegate> onClick;

protected:
    void Awake() override { Note(name() + ":Clicker.Awake"); }
    void OnEnable() override { Note(name() + ":Clicker.OnEnable"); }
};

void Panel::Awake()
{
    titleKnownAtAwake = title.Get() != nullptr;
    Note(name() + ":Panel.Awake");
}

// Registers the test components and serves templates from memory. Tests fill the map of files
// first, then call Instantiate with the same path.
class TemplateTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // This list must match the keys read in Panel::ApplyFields: a key outside it is reported
        // as an unknown field. Its order also shows in the expected message for 'sped', so a new
        // field has to be added in all three places.
        engine::ComponentRegistry::Register<Panel>(
            "Panel", {"speed", "count", "tint", "mood", "icon", "clips", "okButton", "title", "self"});
        engine::ComponentRegistry::Register<Clicker>("Clicker", {"onClick"});
        // Ties the text "OnClickOK" to the member function. Without it an onClick entry naming
        // that method would be refused, as the 'Nope' case shows.
        engine::ComponentMethods::Register<Panel>("Panel", "OnClickOK", &Panel::OnClickOK);
        gJournal = &journal;
    }
    void TearDown() override
    {
        // The base goes first, so hooks it may set off still find the journal and the registered
        // types. The pointer is cleared before the fixture, and the journal with it, is destroyed.
        EngineFixture::TearDown();
        gJournal = nullptr;
        engine::ComponentRegistry::Unregister("Panel");
        engine::ComponentRegistry::Unregister("Clicker");
    }
    void Configure(engine::EngineConfig& config) override
    {
        // The map is searched at the time of the call, so files added, replaced or erased in the
        // middle of a test take effect at the next Instantiate. An unknown path gives nullopt,
        // which ends as "the template cannot be read".
        config.jsonLoader = [this](std::string_view path) -> std::optional<Json> {
            const auto it = files.find(std::string(path));
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }

    std::map<std::string, Json> files;
    std::vector<std::string> journal;
};

// The Panel on the root refers to OKBtn, which comes later in the text, so its references can be
// resolved only after the children exist. Hidden carries a Clicker but is inactive, which lets the
// hook test see that it is not woken.
constexpr const char* kWindow = R"({"objects": [{
    "name": "UIConfirm",
    "components": [{"type": "Panel", "fields": {
        "speed": 2.5, "count": 3, "tint": "#ff800080", "mood": "Angry", "icon": "UI/Textures/ok",
        "clips": ["Sounds/a", "Sounds/b"], "okButton": {"ref": "Body/OKBtn"}, "title": {"ref": "Body/OKBtn"},
        "self": {"ref": "."}}}],
    "children": [{"name": "Body", "children": [
        {"name": "OKBtn", "components": [{"type": "Clicker", "fields": {
            "onClick": [{"target": "", "component": "Panel", "method": "OnClickOK"}]}}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Clicker"}]}]}]
}]})";

TEST_F(TemplateTest, InstantiateReadsFieldsAndReferencesBeforeAwake)
{
    files["UI/UIConfirm"] = Json::parse(kWindow);
    GameObject* parent = GameObject::Create("ContentRoot");
    GameObject* window = Template::Instantiate("UI/UIConfirm", parent->transform());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->transform()->parent(), parent->transform());
    EXPECT_TRUE(window->activeInHierarchy());

    auto* panel = window->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->speed, 2.5f);
    EXPECT_EQ(panel->count, 3);
    // The digits are red, green, blue, alpha: ff is 255/255 = 1, 80 is 128/255, 00 is 0, and the
    // last 80 gives an alpha of 128/255.
    EXPECT_EQ(panel->tint, engine::Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f));
    EXPECT_EQ(panel->mood, Mood::Angry);
    EXPECT_EQ(panel->icon, "UI/Textures/ok");
    EXPECT_THAT(panel->clips, ElementsAre("Sounds/a", "Sounds/b"));
    GameObject* ok = window->transform()->Find("Body/OKBtn")->gameObject();
    EXPECT_EQ(panel->okButton.Get(), ok);
    // The same path as okButton, yet the result is the Clicker on that object, since title is a
    // reference to a component.
    EXPECT_EQ(panel->title.Get(), ok->GetComponent<Clicker>());
    EXPECT_EQ(panel->self.Get(), panel);
    EXPECT_TRUE(panel->titleKnownAtAwake) << "references resolve before any Awake";
}

// Follows a binding from its names in the template to the call, then through its two ends: removal
// by code and destruction of the component it calls.
TEST_F(TemplateTest, EventBindingCallsTheNamedOperationUntilItsOwnerIsGone)
{
    files["UI/UIConfirm"] = Json::parse(kWindow);
    GameObject* window = Template::Instantiate("UI/UIConfirm");
    ASSERT_NE(window, nullptr);
    auto* button = window->transform()->Find("Body/OKBtn")->GetComponent<Clicker>();
    auto* panel = window->GetComponent<Panel>();
    ASSERT_EQ(button->onClick.size(), 1u);
    // The delegate keeps the registered name, but it also equals one built from the object and the
    // member function, which is what the removal below relies on.
    EXPECT_EQ(button->onClick[0].method(), "OnClickOK");
    button->Click();
    EXPECT_EQ(panel->clicks, 1);

    // Code removes the template's binding with a delegate made anew.
    EXPECT_TRUE(engine::EventDelegate::Remove(button->onClick,
                                              engine::EventDelegate(Callback<void()>(panel, &Panel::OnClickOK))));
    EXPECT_TRUE(button->onClick.empty());

    // A second window has its own Panel and a fresh binding; the first window's list is empty by
    // now.
    GameObject* second = Template::Instantiate("UI/UIConfirm");
    auto* secondButton = second->transform()->Find("Body/OKBtn")->GetComponent<Clicker>();
    // Only the Panel component is destroyed. The button lives on and still holds its delegate, so
    // Execute has to notice the dead owner and return false instead of calling into it.
    engine::Object::DestroyImmediate(second->GetComponent<Panel>());
    EXPECT_FALSE(secondButton->onClick[0].Execute()) << "a destroyed owner is never called";
}

TEST_F(TemplateTest, HooksRunAsOnInstantiation)
{
    files["UI/UIConfirm"] = Json::parse(kWindow);
    Template::Instantiate("UI/UIConfirm");
    // Awake and OnEnable run as a pair for one component before the next is woken, and the parent
    // comes before its child.
    EXPECT_THAT(journal, ElementsAre("UIConfirm:Panel.Awake", "UIConfirm:Panel.OnEnable", "OKBtn:Clicker.Awake",
                                     "OKBtn:Clicker.OnEnable"))
        << "the inactive child wakes later; Start waits for the update phase";
    // Emptied so that the next check sees only what the frame adds.
    journal.clear();
    StepFrames(1);
    // Clicker does not override Start, so the Panel's is the only one that leaves a note.
    EXPECT_THAT(journal, ElementsAre("UIConfirm:Panel.Start"));
}

// Neither hook runs while the root is inactive; SetActive(true) then runs both at once, without a
// frame. Start is absent from the journal because no frame is stepped.
TEST_F(TemplateTest, InactiveRootStaysAsleep)
{
    files["Prefabs/Off"] =
        Json::parse(R"({"objects": [{"name": "Off", "active": false, "components": [{"type": "Panel"}]}]})");
    GameObject* off = Template::Instantiate("Prefabs/Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(journal.empty());
    off->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Off:Panel.Awake", "Off:Panel.OnEnable"));
}

// Each case puts one faulty component on the child P and expects one error, the loss of P alone,
// and a root and sibling that still stand.
TEST_F(TemplateTest, BadFieldsNameTheirPathAndSkipTheObject)
{
    struct Case {
        const char* name;
        const char* component;  // the object's one component entry; a bare fields object is the Panel's
        const char* message;
    };
    // The expected texts are matched as parts of the logged message, so most give only the end of
    // the path, and some stop inside the list of fields. The count of 3000000000 fails because the
    // largest 32-bit int is 2147483647. In the 'sped' case the valid speed beside it does not save
    // the object.
    const Case cases[] = {
        {"number of the wrong type", R"({"speed": "fast"})",
         "Prefabs/Bad: objects[0].children[0].components[0].fields.speed: expected a number"},
        {"unknown enumeration name", R"({"mood": "Sad"})", "fields.mood: unknown name 'Sad' (known: Calm, Angry)"},
        {"bad colour", R"({"tint": "#12"})", "fields.tint: expected a colour"},
        {"asset path leaving the assets", R"({"icon": "../secret"})", "fields.icon: refused asset path '../secret'"},
        {"asset list of numbers", R"({"clips": [1]})", "fields.clips[0]: expected an asset path"},
        {"reference to nothing", R"({"okButton": {"ref": "Nope"}})", "fields.okButton: nothing at 'Nope' in this tree"},
        {"reference without the component", R"({"title": {"ref": "."}})", "fields.title: '.' has no such component"},
        {"reference of a bad form", R"({"okButton": "Body"})", "fields.okButton: expected a reference"},
        {"whole number out of range", R"({"count": 3000000000})",
         "fields.count: the number 3000000000 is out of range"},
        {"field the component does not declare", R"({"speed": 2, "sped": 3})",
         "fields.sped: unknown field of 'Panel' (its fields: speed, count, tint, mood, icon, clips, okButton, "
         "title, self)"},
        {"a widget field misspelt", R"({"type": "UISprite", "fields": {"spritename": "Btn"}})",
         "components[0].fields.spritename: unknown field of 'UISprite' (its fields: depth, color"},
        {"a place given to the layout node by an old name",
         R"({"type": "RectTransform", "fields": {"position": [1, 2]}})",
         "components[0].fields.position: unknown field of 'RectTransform' (its fields: localPosition"},
        {"a tween's base field misspelt", R"({"type": "TweenAlpha", "fields": {"from": 0, "durration": 1}})",
         "components[0].fields.durration: unknown field of 'TweenAlpha'"},
        {"a component that reads no fields", R"({"type": "UICamera", "fields": {"depth": 1}})",
         "components[0].fields.depth: unknown field of 'UICamera' (it reads no fields)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json given = Json::parse(c.component);
        // A case without a type is wrapped into a Panel entry: {"speed": "fast"} becomes {"type":
        // "Panel", "fields": {"speed": "fast"}}. A case with a type is used as it stands.
        const Json component = given.contains("type") ? given : Json{{"type", "Panel"}, {"fields", given}};
        // P is the first child of the only root and has one component, hence the path
        // objects[0].children[0].components[0] in the messages.
        files["Prefabs/Bad"] =
            Json::parse(std::string(R"({"objects": [{"name": "Root", "children": [{"name": "P", "components": [)") +
                        component.dump() + "]}, {\"name\": \"Sibling\"}]}]}");
        // Made anew in each round, so the count of one error below concerns this case only.
        LogCapture log;
        GameObject* root = Template::Instantiate("Prefabs/Bad");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, c.message)) << log.Dump();
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
        // The fault costs the object that carries it, not its parent or the sibling read after it.
        EXPECT_EQ(root->transform()->Find("P"), nullptr);
        EXPECT_NE(root->transform()->Find("Sibling"), nullptr);
        engine::Object::DestroyImmediate(root);
    }
}

// The Clicker sits on the child B and the Panel on the root. A binding that cannot be resolved
// costs B, while the root is still returned.
TEST_F(TemplateTest, BadEventBindingsAreRefused)
{
    struct Case {
        const char* name;
        const char* binding;
        const char* message;
    };
    // Target paths start at the template's root: 'B' is found from a Clicker that itself sits on
    // B, and is then refused because B has no Panel.
    const Case cases[] = {
        {"unknown operation", R"({"target": "", "component": "Panel", "method": "Nope"})",
         "onClick[0].method: 'Panel' has no operation 'Nope'"},
        {"target without the component", R"({"target": "B", "component": "Panel", "method": "OnClickOK"})",
         "onClick[0].component: 'B' has no component 'Panel'"},
        {"missing target", R"({"target": "Z", "component": "Panel", "method": "OnClickOK"})",
         "onClick[0].target: nothing at 'Z'"},
        {"method missing", R"({"component": "Panel"})", "onClick[0].method: expected a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files["Prefabs/Bad"] = Json::parse(
            std::string(
                R"({"objects": [{"name": "Root", "components": [{"type": "Panel"}], "children": [{"name": "B", "components": [{"type": "Clicker", "fields": {"onClick": [)") +
            c.binding + "]}}]}]}]}");
        LogCapture log;
        GameObject* root = Template::Instantiate("Prefabs/Bad");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, c.message)) << log.Dump();
        EXPECT_EQ(root->transform()->Find("B"), nullptr);
        engine::Object::DestroyImmediate(root);
    }
}

// A fault on the root, or in the file as a whole, leaves nothing to return, so Instantiate gives
// null. The same kind of fault on a child only drops that child.
TEST_F(TemplateTest, MissingOrMalformedTemplatesBuildNothing)
{
    struct Case {
        const char* name;
        // nullopt stands for a file that does not exist, as opposed to one with empty JSON.
        std::optional<Json> file;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "UI/Gone: the template cannot be read"},
        {"two roots", Json::parse(R"({"objects": [{}, {}]})"),
         "UI/Gone: objects: a template holds exactly one root object"},
        {"no objects", Json::object(), "UI/Gone: objects: a template holds exactly one root object"},
        {"bad root", Json::parse(R"({"objects": [{"components": [{"type": "Nope"}]}]})"),
         "UI/Gone: objects[0].components[0].type: unknown component 'Nope'"},
        // A place belongs in the Transform entry; a node-level one used to be dropped silently.
        {"place on the node", Json::parse(R"({"objects": [{"name": "A", "localPosition": [0, 4, 0]}]})"),
         "UI/Gone: objects[0].localPosition: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one path, so the file of the previous round has to go, or a case without
        // a file would read it.
        files.erase("UI/Gone");
        if (c.file) files["UI/Gone"] = *c.file;
        LogCapture log;
        EXPECT_EQ(Template::Instantiate("UI/Gone"), nullptr);
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, c.message)) << log.Dump();
    }
}

TEST_F(TemplateTest, LayoutNodesComeFromTheRectTransformEntry)
{
    files["UI/Node"] = Json::parse(R"({"objects": [{"name": "Root", "components": [{"type": "RectTransform", "fields": {
        "sizeDelta": [200, 100]}}], "children": [{"name": "Child", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [20, 10], "anchoredPosition": [-5, -5]}}]}]}]})");
    GameObject* root = Template::Instantiate("UI/Node");
    ASSERT_NE(root, nullptr);
    // The cast succeeds only if the node's own transform is a RectTransform, so the entry must
    // decide the kind of transform and not add a second one.
    auto* child = dynamic_cast<engine::RectTransform*>(root->transform()->Find("Child"));
    ASSERT_NE(child, nullptr);
    // The parent is 200 x 100 around its centre, so its top right corner is at (100, 50); the
    // anchored position of (-5, -5) moves the pivot to (95, 45).
    EXPECT_EQ(child->localPosition(), engine::Vector3(95, 45, 0)) << "the top right corner of the parent, moved in";
    // With the pivot at the child's own top right corner, its 20 x 10 area reaches from (-20, -10)
    // to (0, 0).
    EXPECT_EQ(child->rect(), engine::Rect(-20, -10, 20, 10));
}

// Takes the whole way from a pointer press to a Panel method: input, UI camera, widget, button,
// binding.
TEST_F(TemplateTest, WindowUnderTheUIRootRunsItsBoundOperationOnATap)
{
    engine::UIKit::ResetForTest();
    files["UI/UI Root"] = Json::parse(R"({"objects": [{"name": "UI Root", "layer": "UI",
        "components": [{"type": "UIRoot", "fields": {"manualHeight": 720}}],
        "children": [{"name": "Camera", "layer": "UI", "components": [
                         {"type": "Camera", "fields": {"orthographicSize": 1, "cullingMask": ["UI"], "depth": 1}},
                         {"type": "UICamera"}]},
                     {"name": "ContentRoot", "layer": "UI"}]}]})");
    files["UI/UIConfirm"] = Json::parse(R"({"objects": [{"name": "UIConfirm", "layer": "UI",
        "components": [{"type": "Panel"}],
        "children": [{"name": "OKBtn", "layer": "UI", "components": [
            {"type": "UIWidget", "fields": {"width": 120, "height": 60, "depth": 3}},
            {"type": "UIButton", "fields": {"onClick": [{"target": "", "component": "Panel", "method": "OnClickOK"}],
                                            "disabledColor": "#808080"}}]}]}]})");
    // The constant has to equal the key stored above, as the folder constant plus "UIConfirm" has
    // to equal the second one; otherwise the loader finds nothing.
    GameObject* root = Template::Instantiate(Template::kUIRootPath);
    ASSERT_NE(root, nullptr);
    auto* camera = root->transform()->Find("Camera")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // The layer name "UI" becomes bit 5, a mask of 32. The objects carry the same layer, so this
    // camera sees them.
    EXPECT_EQ(camera->cullingMask(), 1 << 5);
    GameObject* window =
        Template::Instantiate(std::string(Template::kUIFolder) + "UIConfirm", root->transform()->Find("ContentRoot"));
    ASSERT_NE(window, nullptr);

    auto input = std::make_shared<engine::ScriptedInput>();
    engine::Input::SetSource(input);
    // No node here is given a position, so the button sits at the origin of its parents, and this
    // screen point has to fall within its 120 x 60 area.
    input->Press(0, {640, 360});
    // Press and release fall in separate frames, so the kit sees the button go down before it
    // comes up.
    StepFrames(1);
    input->Release(0, {640, 360});
    StepFrames(1);
    EXPECT_EQ(window->GetComponent<Panel>()->clicks, 1);
    EXPECT_THAT(journal, ::testing::Contains("UIConfirm:OnClickOK"));
}

}  // namespace
