/*
 * Tests how JSON text is parsed with a limit on nesting, and how a refused value is quoted in a
 * message. Parse returns an empty optional and fills a JsonTextError with origin, place and
 * reason. Describe names containers by kind and size and shortens scalars. The last part sends a
 * very deep list through several field readers, to show that their messages rely on that short
 * form and never walk the value.
 */
#include "engine/core/resources/JsonText.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/particles/ParticleSystem.h"
#include "engine/core/render/Camera.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/templates/TreeBuilder.h"
#include "support/BrokenJson.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::JsonText;
using engine::JsonTextError;

// Runs the shared list of broken texts against one JSON type. Parse is a template, so each type it
// is used with needs its own run.
template <class Json>
void ExpectEveryBrokenTextRefused()
{
    for (const BrokenJson& broken : BrokenJsonTexts()) {
        SCOPED_TRACE(broken.name);
        JsonTextError error;
        EXPECT_FALSE(JsonText::Parse<Json>(broken.text, "DB/Broken", error).has_value());
        EXPECT_EQ(error.origin, "DB/Broken");
        // Only a part of the message is compared, so the parser may add details around the reason.
        EXPECT_NE(error.message.find(broken.reason), std::string::npos) << error.message;
        EXPECT_EQ(error.ToString(), "DB/Broken: " + error.message);
    }
}

TEST(JsonTextTest, BrokenTextsAreRefusedWithTheirPlace)
{
    ExpectEveryBrokenTextRefused<nlohmann::json>();
    ExpectEveryBrokenTextRefused<nlohmann::ordered_json>();
}

TEST(JsonTextTest, OnlyStructureCountsTowardsTheDepth)
{
    const std::size_t limit = JsonText::kMaxDepth;
    // Brackets inside a text, an escaped quote among them, are no nesting.
    const std::string brackets = "\"\\\"" + std::string(2 * limit, '[') + "\"";
    struct Case {
        const char* name;
        std::string text;
        // 0 when the text is accepted.
        std::size_t line;
        std::size_t column;
    };
    // Lines and columns count from 1, and the error points at the first bracket that goes too
    // deep. In the last case the outer list is already level 1, so the second line exceeds the
    // limit at its bracket number limit; the space before it moves that to column limit + 1.
    const std::vector<Case> cases = {
        {"nesting at the limit", std::string(limit, '[') + std::string(limit, ']'), 0, 0},
        {"brackets in a text", "[" + brackets + "]", 0, 0},
        {"one level past the limit", std::string(limit + 1, '[') + std::string(limit + 1, ']'), 1, limit + 1},
        {"past the limit after a text of brackets",
         "[" + brackets + ",\n " + std::string(limit, '[') + std::string(limit + 1, ']'), 2, limit + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonTextError error;
        const auto json = JsonText::Parse<nlohmann::ordered_json>(c.text, "", error);
        EXPECT_EQ(json.has_value(), c.line == 0) << error.message;
        // An accepted text leaves no place to compare.
        if (c.line == 0) continue;
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(error.ToString(), error.message) << "no origin, no prefix";
    }
}

TEST(JsonTextTest, DescribeNamesContainersAndCutsScalars)
{
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* name;
        Json value;
        std::string expected;
    };
    // A list counts its direct items only, so the nested {2, 3} is one of 3. Text is cut at 40
    // bytes with the opening quote included, which leaves 39 letters, and a cut text gets dots in
    // place of its closing quote. A byte that is not valid UTF-8 turns into the replacement
    // character U+FFFD.
    const std::vector<Case> cases = {
        {"an object", {{"a", {1, 2}}}, "an object"},
        {"a list", {1, {2, 3}, 4}, "a list of 3"},
        {"a number", 2.5, "2.5"},
        {"a long text", std::string(100, 'x'), "\"" + std::string(39, 'x') + "..."},
        // 39 bytes, then a two-byte letter that would be cut in half.
        {"a text cut before a whole letter", std::string(38, 'x') + "\xC3\xA9", "\"" + std::string(38, 'x') + "..."},
        {"a broken letter", "\xFF", "\"\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonText::Describe(c.value), c.expected);
    }
    // The outermost list holds a single item, and only that level is looked at, so the depth costs
    // nothing.
    EXPECT_EQ(JsonText::Describe(DeepList<Json>(kOverflowingDepth)), "a list of 1");
}

// Every reader of fields quotes a refused value through JsonText::Describe, so a value nested past
// any stack is named, not written out.
class DeepFieldValueTest : public EngineFixture {};

TEST_F(DeepFieldValueTest, ProblemMessagesNameTheValueWithoutWalkingIt)
{
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* name;
        // The field that receives the deep list; it has to be one that the reader below looks up.
        const char* key;
        // Hands fields holding the deep list at key to a reader; a list's items are deep lists too.
        std::function<void(const Json&)> read;
        const char* message;
    };
    // Shared by two cases: the same component refuses a range and a burst list with different
    // messages.
    const auto particles = [](const Json& fields) {
        engine::GameObject::Create("Effect")->AddComponent<engine::ParticleSystem>()->ApplyFields(fields);
    };
    const std::vector<Case> cases = {
        {"a field reader", "speed",
         [](const Json& fields) {
             float speed = 0;
             engine::FieldReader reader(fields);
             reader.Read("speed", speed);
             // This reader keeps its error instead of logging it. Writing it to the log lets the
             // loop check every case in the same way.
             engine::Log::Warning(reader.error());
         },
         "expected a number, found a list of 1"},
        {"a particle range", "startSize", particles,
         "\"startSize\": expected a number or [min, max], found a list of 1"},
        {"particle bursts", "bursts", particles,
         "\"bursts\": expected [{\"time\": seconds, \"count\": n}, ...], found a list of 1"},
        {"a camera's layers", "cullingMask",
         [](const Json& fields) {
             engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->ApplyFields(fields);
         },
         "\"cullingMask\" names no layer: a list of 1"},
        {"an object description", "children",
         [](const Json& fields) {
             // The children field is a proper list and passes, so the refusal falls on its first
             // item, which is why the message points at children[0].
             engine::TreeBuilder builder("Prefabs/Deep", engine::ObjectTree::Kind::Template);
             builder.BuildObject(fields, "root", nullptr);
         },
         "root.children[0]: expected an object, found a list of 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json fields = Json::object();
        fields[c.key] = DeepList<Json>(kOverflowingDepth);
        // Made before the read, so that the warnings raised by it are captured.
        LogCapture log;
        c.read(fields);
        EXPECT_TRUE(log.Contains(c.message)) << log.Dump();
    }
}

}  // namespace
