/*
 * Checks how JSON that describes a scene becomes a tree of objects with components. Tests enter at
 * three depths: LoadScene on a registered file, SceneFile::Load with a loader, and
 * SceneFile::Build on JSON already parsed. The fixture registers three small components that take
 * fields, and its loader serves files from a map instead of the disk. Error tests look at the
 * logged path into the JSON, at the objects that remain, and at the engine's object count, since a
 * skipped object must leave nothing behind.
 */
#include "engine/core/scene/SceneFile.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/templates/FieldReader.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::SceneFile;
using engine::SceneManager;
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;

// Remembers the fields it got and what it saw of them in Awake.
class Spawner : public engine::Component {
public:
    // Gives the builder three endings to handle: false for refused fields, an exception, and true.
    // Note that at() also throws when "count" is absent, so a Spawner whose fields have neither
    // "count" nor "reject" fails.
    bool ApplyFields(const Json& fields) override
    {
        if (fields.contains("reject")) return false;
        count = fields.at("count").get<int>();  // throws on a wrong type
        return true;
    }
    int count = 0;
    // -1 tells an Awake that never ran from one that ran and saw the default count of 0.
    int countAtAwake = -1;
    bool childrenAtAwake = false;

protected:
    void Awake() override
    {
        // Copied at this moment because count alone could not show whether the fields came before
        // or after Awake.
        countAtAwake = count;
        childrenAtAwake = transform()->childCount() > 0;
    }
};

// Keeps the base class's handling of fields; used where just the presence of a component matters,
// or where the error lies before its fields are applied.
class Plain : public engine::Component {};

// Points at another object of the file.
class Follower : public engine::Component {
public:
    bool ApplyFields(const Json& fields) override
    {
        engine::FieldReader reader(fields);
        reader.ReadRef("target", target);
        reader.ReadRef("spawner", spawner);
        // Asked once after both reads, so a single result covers both references.
        return reader.ok();
    }
    engine::Ref<GameObject> target;
    // Typed by component: the path in the file names an object, and the reference ends at the
    // Spawner on it.
    engine::Ref<Spawner> spawner;
};

class SceneFileTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::ComponentRegistry::Register<Spawner>("Spawner", {"count", "reject"});
        engine::ComponentRegistry::Register<Plain>("Plain");
        engine::ComponentRegistry::Register<Follower>("Follower", {"target", "spawner"});
        // Lets files write "Units" where the object ends up on layer 8; the first test reads that
        // number back.
        engine::LayerMask::Register("Units", 8);
    }
    void TearDown() override
    {
        // The base teardown runs while the component types are still registered, mirroring SetUp.
        // Registry and layer names are reached through static calls, so entries left behind would
        // show up in later tests.
        EngineFixture::TearDown();
        engine::ComponentRegistry::Unregister("Spawner");
        engine::ComponentRegistry::Unregister("Plain");
        engine::ComponentRegistry::Unregister("Follower");
        engine::LayerMask::ResetForTest();
    }
    void Configure(engine::EngineConfig& config) override
    {
        // The map is searched when the loader is called, not when it is configured, so a test may
        // fill files after the engine is running. The loader answers a copy, and nullopt for an
        // unknown path.
        config.jsonLoader = [this](std::string_view path) -> std::optional<Json> {
            // This map type has no lookup by string_view, hence the temporary string.
            const auto it = files.find(std::string(path));
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }

    std::vector<std::string> RootNames()
    {
        std::vector<std::string> names;
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(root->name());
        return names;
    }

    std::map<std::string, Json> files;
};

TEST_F(SceneFileTest, BuildsTheTreeWithFieldsBeforeAwake)
{
    // Covers both spellings of a layer, the name "Units" and the number 5, and an empty object,
    // which must still become an active root with the default name "GameObject". The Transform
    // entry sets fields on the object's own transform.
    files["Scenes/Boot"] = Json::parse(R"({"objects": [
        {"name": "Boot", "tag": "GameController", "layer": "Units",
         "components": [{"type": "Spawner", "fields": {"count": 3}},
                        {"type": "Transform", "fields": {"localPosition": [1, 2, 3]}}],
         "children": [{"name": "Sleeping", "active": false, "layer": 5, "components": [{"type": "Plain"}]},
                      {"name": "Awake"}]},
        {"name": "Off", "active": false, "components": [{"type": "Spawner", "fields": {"count": 1}}]},
        {}
    ]})");
    SceneManager::RegisterSceneFile("Boot", "Scenes/Boot");
    SceneManager::LoadScene("Boot");
    // LoadScene takes effect at the end of a frame, so nothing is built until this step.
    StepFrames(1);

    // Roots keep the order of the file, and children do not appear among them.
    EXPECT_THAT(RootNames(), ElementsAre("Boot", "Off", "GameObject"));
    GameObject* boot = GameObject::Find("Boot");
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->tag(), "GameController");
    EXPECT_EQ(boot->layer(), 8);
    EXPECT_EQ(boot->transform()->localPosition(), engine::Vector3(1, 2, 3));
    auto* spawner = boot->GetComponent<Spawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->countAtAwake, 3);
    EXPECT_TRUE(spawner->childrenAtAwake) << "the whole file is built before any Awake";

    // The search below a transform must reach inactive children as well.
    engine::Transform* sleeping = boot->transform()->Find("Sleeping");
    ASSERT_NE(sleeping, nullptr);
    EXPECT_FALSE(sleeping->gameObject()->activeSelf());
    EXPECT_EQ(sleeping->gameObject()->layer(), 5);
    EXPECT_NE(sleeping->gameObject()->GetComponent<Plain>(), nullptr);
    EXPECT_NE(boot->transform()->Find("Awake"), nullptr);

    // The argument true includes inactive objects; without it the Spawner on "Off" would not be
    // listed. It is expected last, after the one on "Boot".
    auto* off = engine::Object::FindObjectsOfType<Spawner>(true).back();
    EXPECT_EQ(off->gameObject()->name(), "Off");
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_EQ(off->countAtAwake, -1) << "an inactive object has not woken";
    // Fields are applied to inactive objects too; just Awake is held back.
    EXPECT_EQ(off->count, 1);
}

TEST_F(SceneFileTest, ErrorsNameTheFileAndPathAndSkipTheObject)
{
    struct Case {
        const char* name;
        const char* objects;
        const char* message;
        // Names of the roots that must survive the error, in file order.
        std::vector<std::string> roots;
    };
    // An error drops the whole object that contains it, not just the faulty component, while its
    // siblings stay: in the first case B goes and A remains. A bad child costs its parent nothing
    // else. Indexes in the path count from 0, so B's first component is objects[1].components[0].
    // The message for a thrown error is checked up to "failed:", as the JSON library words the
    // rest.
    const std::vector<Case> cases = {
        {"unknown component",
         R"([{"name": "A"}, {"name": "B", "components": [{"type": "Foo"}]}])",
         "Scenes/Bad: objects[1].components[0].type: unknown component 'Foo'",
         {"A"}},
        {"unknown layer",
         R"([{"name": "A", "layer": "Nope"}])",
         "Scenes/Bad: objects[0].layer: unknown layer 'Nope'",
         {}},
        {"layer out of range",
         R"([{"name": "A", "layer": 32}])",
         "Scenes/Bad: objects[0].layer: layer 32 is outside 0..31",
         {}},
        {"name not a string",
         R"([{"name": 7}, {"name": "B"}])",
         "Scenes/Bad: objects[0].name: expected a string, found 7",
         {"B"}},
        {"active not a bool", R"([{"active": 1}])", "Scenes/Bad: objects[0].active: expected true or false", {}},
        {"object not an object", R"([3])", "Scenes/Bad: objects[0]: expected an object, found 3", {}},
        {"components not an array",
         R"([{"components": {}}])",
         "Scenes/Bad: objects[0].components: expected an array",
         {}},
        {"type missing", R"([{"components": [{}]}])", "Scenes/Bad: objects[0].components[0].type: missing", {}},
        {"fields not an object",
         R"([{"components": [{"type": "Plain", "fields": []}]}])",
         "Scenes/Bad: objects[0].components[0].fields: expected an object",
         {}},
        {"fields rejected",
         R"([{"name": "A", "components": [{"type": "Spawner", "fields": {"reject": true}}]}])",
         "Scenes/Bad: objects[0].components[0].fields: rejected by 'Spawner'",
         {}},
        {"fields of the wrong type",
         R"([{"components": [{"type": "Spawner", "fields": {"count": "x"}}]}])",
         "Scenes/Bad: objects[0].components[0].fields: 'Spawner' failed:",
         {}},
        {"transform fields rejected",
         R"([{"components": [{"type": "Transform", "fields": {"localScale": 2}}]}])",
         "Scenes/Bad: objects[0].components[0].fields: rejected by 'Transform'",
         {}},
        {"bad child skips only the child",
         R"([{"name": "A", "children": [{"name": "C1", "tag": false}, {"name": "C2"}]}])",
         "Scenes/Bad: objects[0].children[0].tag: expected a string, found false",
         {"A"}},
        {"children not an array", R"([{"children": 1}])", "Scenes/Bad: objects[0].children: expected an array", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The case text becomes the value of "objects": "[3]" turns into {"objects": [3]}.
        const auto roots =
            SceneFile::Build(Json::parse(std::string(R"({"objects": )") + c.objects + "}"), "Scenes/Bad");
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, c.message)) << log.Dump();
        // One fault gives one error line: neither the enclosing object nor Build may report it
        // again.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
        std::vector<std::string> names;
        for (GameObject* root : roots) names.push_back(root->name());
        EXPECT_EQ(names, c.roots);
        // Destroyed at once and not at the end of a frame, because no frame is stepped before the
        // count below. With the survivors gone, anything still counted would be a remnant of a
        // skipped object.
        for (GameObject* root : roots) engine::Object::DestroyImmediate(root);
        EXPECT_EQ(engine().objects().objectCount(), 0) << "skipped objects leave nothing behind";
    }
}

TEST_F(SceneFileTest, BadChildLeavesItsSiblingsInPlace)
{
    LogCapture log;
    const auto roots = SceneFile::Build(
        Json::parse(R"({"objects": [{"name": "A", "children": [{"name": "C1", "tag": false}, {"name": "C2"}]}]})"),
        "Scenes/Bad");
    ASSERT_EQ(roots.size(), 1u);
    // The table above compares root names only. A count of 1 shows that C1 is not left half built
    // under its parent.
    EXPECT_EQ(roots[0]->transform()->childCount(), 1);
    EXPECT_NE(roots[0]->transform()->Find("C2"), nullptr);
}

TEST_F(SceneFileTest, UnreadableOrMalformedFilesBuildNothing)
{
    struct Case {
        const char* name;
        // nullopt means that the path is not put in the map, so the loader finds nothing.
        std::optional<Json> file;
        const char* message;
    };
    // The braces in the last case form one key and value, so the JSON library makes the object
    // {"objects": 1} of them and not an array.
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, "Scenes/Gone: the scene file cannot be read"},
        {"no objects", Json::object(), "Scenes/Gone: objects: expected an array"},
        {"not an object", Json::array(), "Scenes/Gone: objects: expected an array"},
        {"objects not an array", Json{{"objects", 1}}, "Scenes/Gone: objects: expected an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map outlives a pass, so the entry is removed first; otherwise the missing-file case
        // would depend on its place in the table.
        files.erase("Scenes/Gone");
        if (c.file) files["Scenes/Gone"] = *c.file;
        LogCapture log;
        EXPECT_TRUE(SceneFile::Load("Scenes/Gone", engine().jsonLoader()).empty());
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, c.message)) << log.Dump();
    }
}

TEST_F(SceneFileTest, ReferencesNameObjectsOfAnyRootOfTheFile)
{
    // "Cam" comes before the objects it names, so its references can be resolved only once all
    // roots of the file exist. "Boot/Player" is a path from a root down to a child.
    const auto roots = SceneFile::Build(Json::parse(R"({"objects": [
        {"name": "Cam", "components": [{"type": "Follower", "fields": {"target": {"ref": "Boot/Player"}, "spawner": {"ref": "Boot"}}}]},
        {"name": "Boot", "components": [{"type": "Spawner", "fields": {"count": 1}}], "children": [{"name": "Player"}]}]})"),
                                        "Scenes/Refs");
    ASSERT_EQ(roots.size(), 2u);
    auto* follower = roots[0]->GetComponent<Follower>();
    EXPECT_EQ(follower->target.Get(), roots[1]->transform()->Find("Player")->gameObject()) << "a later root is known";
    EXPECT_EQ(follower->spawner.Get(), roots[1]->GetComponent<Spawner>());

    LogCapture log;
    // A reference that finds nothing counts as a field error: "Cam" is dropped, Build answers an
    // empty list, and the logged path goes down to the field "target".
    EXPECT_TRUE(
        SceneFile::Build(
            Json::parse(
                R"({"objects": [{"name": "Cam", "components": [{"type": "Follower", "fields": {"target": {"ref": "Nope/Player"}}}]}]})"),
            "Scenes/Refs")
            .empty());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error,
                               "Scenes/Refs: objects[0].components[0].fields.target: nothing at 'Nope/Player'"))
        << log.Dump();
}

}  // namespace
