#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RecordLog.h"
#include "WithoutLineInfo.h"
#include "record/JsonSettings.h"
#include "record/LogicData.h"
#include "record/SArray.h"

namespace {

// Names shared by the generator and the operations, so reads and writes meet present members; the
// last ones are past the 15 bytes a name keeps inside.
const char* const kNames[] = {
    "a", "b", "id", "name", "x", "y", "value", "", "17", "k9", "a long member name", "another long member name"};
constexpr int kNameCount = sizeof(kNames) / sizeof(kNames[0]);

class TextMaker {
public:
    explicit TextMaker(std::uint32_t seed) : mRandom(seed) {}

    std::string Document()
    {
        std::string out;
        Object(out, 0);
        return out;
    }

    int Below(int n) { return static_cast<int>(mRandom() % static_cast<std::uint32_t>(n)); }

private:
    // White space that moves the places the reader keeps.
    void Space(std::string& out)
    {
        if (Below(6) == 0) out += Below(2) == 0 ? "\n  " : " ";
    }

    void Object(std::string& out, int depth)
    {
        out += "{";
        // Now and then more members than a scan serves, so the names are hashed.
        const int count = Below(8) == 0 ? 17 + Below(12) : Below(7);
        std::vector<std::string> used;
        for (int i = 0; i < count; ++i) {
            std::string name = i < kNameCount && Below(3) != 0 ? kNames[Below(kNameCount)] : "m" + std::to_string(i);
            bool repeated = false;
            for (const std::string& other : used) repeated = repeated || other == name;
            if (repeated) continue;
            if (!used.empty()) out += ",";
            used.push_back(name);
            Space(out);
            out += "\"" + name + "\":";
            Space(out);
            Value(out, depth + 1);
        }
        out += "}";
    }

    void Array(std::string& out, int depth)
    {
        out += "[";
        const int count = Below(4);
        for (int i = 0; i < count; ++i) {
            if (i > 0) out += ",";
            Value(out, depth + 1);
        }
        out += "]";
    }

    // A list of scalars and lists of them, such as a member keeps without a node.
    void ScalarList(std::string& out, int depth)
    {
        out += "[";
        const int count = Below(4);
        for (int i = 0; i < count; ++i) {
            if (i > 0) out += ",";
            if (depth < 3 && Below(4) == 0)
                ScalarList(out, depth + 1);
            else
                out += Below(2) == 0 ? std::to_string(Below(100)) : "\"s" + std::to_string(i) + "\"";
        }
        out += "]";
    }

    void Value(std::string& out, int depth)
    {
        static const char* const kScalars[] = {
            "0",       "-7",   "2147483646", "2147483647", "-2147483648",   "9007199254740993",
            "1.5",     "-0.0", "3.5e38",     "1e300",      "true",          "false",
            "null",    "\"\"", "\"t\"",      "\"été 北\"", "\"a\\\"b\\n\"", "\"12\"",
            "\"1.25\""};
        const int pick = Below(depth < 4 ? 12 : 7);
        if (pick >= 10) {
            ScalarList(out, depth);
        } else if (pick == 8) {
            Object(out, depth);
        } else if (pick == 9) {
            Array(out, depth);
        } else {
            out += kScalars[Below(sizeof(kScalars) / sizeof(kScalars[0]))];
        }
    }

    std::mt19937 mRandom;
};

// The same document read the compact way and the eager way (repeated names refused, which these
// texts have none of, makes every member a node as it is read).
struct Pair {
    std::shared_ptr<LogicData> compact;
    std::shared_ptr<LogicData> eager;
};

Pair Read(const std::string& text, bool lineInfo)
{
    JsonLoadSettings compact;
    compact.lineInfoHandling =
        lineInfo ? JsonLoadSettings::LineInfoHandling::Load : JsonLoadSettings::LineInfoHandling::Ignore;
    JsonLoadSettings eager = compact;
    eager.duplicatePropertyNameHandling = JsonLoadSettings::DuplicatePropertyNameHandling::Error;
    return Pair{LogicData::parse(text, &compact), LogicData::parse(text, &eager)};
}

// Equal, or both not a number (a text read as a number).
bool SameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void ExpectSameReads(const LogicData& compact, const LogicData& eager, const std::string& name)
{
    SCOPED_TRACE("member '" + name + "'");
    EXPECT_EQ(compact.Count(), eager.Count());
    EXPECT_EQ(compact.ContainsKey(name), eager.ContainsKey(name));
    EXPECT_EQ(compact.GetInt(name, -3), eager.GetInt(name, -3));
    EXPECT_EQ(compact.GetLong(name, -3), eager.GetLong(name, -3));
    EXPECT_EQ(compact.GetBool(name, true), eager.GetBool(name, true));
    EXPECT_EQ(compact.GetString(name, "none"), eager.GetString(name, "none"));
    EXPECT_TRUE(SameNumber(compact.GetDouble(name, -3.0), eager.GetDouble(name, -3.0)));
    EXPECT_TRUE(SameNumber(compact.GetFloat(name, -3.0f), eager.GetFloat(name, -3.0f)));
}

class LogicDataCompactTest : public ::testing::Test {
protected:
    RecordLog log;
};

TEST_F(LogicDataCompactTest, ServedReadsMakeNoNodes)
{
    const auto record = LogicData::parse(R"({"n":5,"t":"text","f":true,"d":1e300,"o":{"x":1},"l":[1,2],"z":null})");
    ASSERT_NE(record->Compact(), nullptr);
    EXPECT_EQ(record->Count(), 7);
    EXPECT_TRUE(record->ContainsKey("o"));
    EXPECT_FALSE(record->ContainsKey("p"));
    EXPECT_EQ(record->GetInt("n", 0), 5);
    EXPECT_EQ(record->GetString("t"), "text");
    EXPECT_TRUE(record->GetBool("f"));
    EXPECT_EQ(record->GetDouble("d"), 1e300);
    EXPECT_EQ(record->GetInt("z", 9), 9);
    EXPECT_EQ(record->ToString(Formatting::None),
              R"({"n":5,"t":"text","f":true,"d":1e+300,"o":{"x":1},"l":[1,2],"z":null})");
    EXPECT_NE(record->Compact(), nullptr);
    // A value asked for as a node makes the members' nodes, with their parent links.
    const DataRef inner = record->Item("o");
    EXPECT_EQ(record->Compact(), nullptr);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->Parent()->Parent().get(), record.get());
}

// Without line information a member's list holding no container has no node until it is asked
// for; printing and the object's reads leave it so.
TEST_F(LogicDataCompactTest, AMemberListIsKeptWithoutANodeUntilAskedFor)
{
    const std::string text = R"({"e":[],"l":[1,"x",2.5],"p":[[1.5,2],[],[[3]]],"o":[{"a":[]}],"n":7})";
    const auto record = LogicData::parse(text, &WithoutLineInfo());
    ASSERT_NE(record->Compact(), nullptr);
    EXPECT_EQ(record->Count(), 5);
    EXPECT_TRUE(record->ContainsKey("p"));
    EXPECT_EQ(record->GetInt("n"), 7);
    EXPECT_EQ(record->ToString(Formatting::None), text);
    EXPECT_EQ(record->ToString(Formatting::Indented), LogicData::parse(text)->ToString(Formatting::Indented));
    EXPECT_NE(record->Compact(), nullptr);

    const DataRef points = record->GetArray("p");
    EXPECT_EQ(record->Compact(), nullptr);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->Parent()->Parent().get(), record.get());
    EXPECT_EQ(points->GetArray(0)->GetFloat(0), 1.5f);
    EXPECT_EQ(points->GetArray(1)->Count(), 0);
    EXPECT_EQ(points->GetArray(2)->GetArray(0)->Parent().get(), points->GetArray(2).get());
    const DataRef empty = record->GetArray("e");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Count(), 0);
    empty->AddIml(NullableText("first"));
    EXPECT_EQ(record->GetArray("l")->GetString(1), "x");
    EXPECT_EQ(record->ToString(Formatting::None),
              R"({"e":["first"],"l":[1,"x",2.5],"p":[[1.5,2],[],[[3]]],"o":[{"a":[]}],"n":7})");
}

// Without line information an object inside a list or an object has no node until it is asked
// for; every empty one shares its members, so one made a node and changed changes no other.
TEST_F(LogicDataCompactTest, AnObjectInAListIsKeptWithoutANodeUntilAskedFor)
{
    const std::string text = R"({"l":[{"a":1,"b":[{"c":2},{}]},{},[{}]],"o":{"p":{"q":[1]}},"e":{}})";
    const auto record = LogicData::parse(text, &WithoutLineInfo());
    EXPECT_EQ(record->ToString(Formatting::None), text);
    EXPECT_EQ(record->ToString(Formatting::Indented), LogicData::parse(text)->ToString(Formatting::Indented));

    const DataRef list = record->GetArray("l");
    ASSERT_TRUE(list);
    const DataRef first = list->GetLogicData(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Parent().get(), list.get());
    EXPECT_EQ(first->GetInt("a"), 1);
    const DataRef inner = first->GetArray("b")->GetLogicData(0);
    EXPECT_EQ(inner->GetInt("c"), 2);
    EXPECT_EQ(inner->Parent()->Parent()->Parent().get(), first.get());
    EXPECT_EQ(record->GetLogicData("o")->GetLogicData("p")->GetArray("q")->GetInt(0), 1);

    list->GetLogicData(1)->SetInt("added", 5);
    record->GetLogicData("e")->SetInt("other", 6);
    EXPECT_EQ(record->ToString(Formatting::None),
              R"({"l":[{"a":1,"b":[{"c":2},{}]},{"added":5},[{}]],"o":{"p":{"q":[1]}},"e":{"other":6}})");
    const auto again = LogicData::parse(text, &WithoutLineInfo());
    EXPECT_EQ(again->ToString(Formatting::None), text);
}

// A repeated name's replaced list or object goes with it (the sanitizer's leak check sees the rest).
TEST_F(LogicDataCompactTest, AReplacedMemberListIsReleased)
{
    const auto record = LogicData::parse(
        R"({"a":[1,[2]],"b":[],"a":[3],"b":{"c":[4]},"a":[[5],6],"o":{"x":[{"y":[7]}]},"o":{}})", &WithoutLineInfo());
    EXPECT_EQ(record->ToString(Formatting::None), R"({"a":[[5],6],"b":{"c":[4]},"o":{}})");
}

TEST_F(LogicDataCompactTest, ARepeatedNameKeepsItsFirstPlaceAndLastValue)
{
    // The containers among the replaced values go with them; the hashed case has many members.
    std::string many = R"({"a":{"x":1},"b":2,)";
    for (int i = 0; i < 20; ++i) many += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    many += R"("a":[3],"b":{"y":4}})";
    std::string expected = R"({"a":[3],"b":{"y":4},)";
    for (int i = 0; i < 20; ++i)
        expected += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + (i < 19 ? "," : "}");
    struct Case {
        const char* name;
        std::string text;
        std::string printed;
    };
    const Case cases[] = {
        {"scanned", R"({"a":{"x":1},"b":2,"a":[3],"a":"last"})", R"({"a":"last","b":2})"},
        {"hashed", many, expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = LogicData::parse(c.text);
        EXPECT_EQ(record->ToString(Formatting::None), c.printed);
        EXPECT_EQ(record->Properties().size(), static_cast<std::size_t>(record->Count()));
        EXPECT_EQ(record->ToString(Formatting::None), c.printed);
    }
}

TEST_F(LogicDataCompactTest, RandomDocumentsReadAndChangeAsTheEagerOnesDo)
{
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        TextMaker maker(seed);
        const std::string text = maker.Document();
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + text);
        const bool lineInfo = seed % 2 == 0;
        const Pair root = Read(text, lineInfo);
        ASSERT_EQ(root.compact->ToString(Formatting::None), root.eager->ToString(Formatting::None));
        Pair at = root;
        for (int step = 0; step < 40; ++step) {
            const std::string name = kNames[maker.Below(kNameCount)];
            switch (maker.Below(9)) {
                case 0:
                case 1:
                    ExpectSameReads(*at.compact, *at.eager, name);
                    break;
                case 2: {
                    const DataRef compact = at.compact->Item(name);
                    const DataRef eager = at.eager->Item(name);
                    ASSERT_EQ(static_cast<bool>(compact), static_cast<bool>(eager));
                    if (compact) {
                        EXPECT_EQ(compact->ToString(), eager->ToString());
                        EXPECT_EQ(compact->ClassName(), eager->ClassName());
                        EXPECT_EQ(compact->HasLineInfo(), eager->HasLineInfo());
                        EXPECT_EQ(compact->LineNumber(), eager->LineNumber());
                        EXPECT_EQ(compact->LinePosition(), eager->LinePosition());
                        // A value stored the fast way has no member node above it.
                        ASSERT_EQ(static_cast<bool>(compact->Parent()), static_cast<bool>(eager->Parent()));
                        if (compact->Parent()) {
                            EXPECT_EQ(compact->Parent()->Parent().get() == at.compact.get(),
                                      eager->Parent()->Parent().get() == at.eager.get());
                        }
                        // A member's list changed through its node shows in the object's text.
                        if (compact->Type() == DTokenType::Array) {
                            compact->AddIml(NullableText("added"));
                            eager->AddIml(NullableText("added"));
                            EXPECT_EQ(compact->GetString(compact->Count() - 1), "added");
                        }
                    }
                    break;
                }
                case 3: {
                    // Into a member object or an object of a member's list, or back to the top.
                    std::shared_ptr<LogicData> compact = at.compact->GetLogicData(name).As<LogicData>();
                    std::shared_ptr<LogicData> eager = at.eager->GetLogicData(name).As<LogicData>();
                    const DataRef compactList = at.compact->GetArray(name);
                    const DataRef eagerList = at.eager->GetArray(name);
                    ASSERT_EQ(static_cast<bool>(compactList), static_cast<bool>(eagerList));
                    if (compactList && compactList->Type() == DTokenType::Array) {
                        const std::int32_t index = maker.Below(3);
                        compact = compactList->GetLogicData(index).As<LogicData>();
                        eager = eagerList->GetLogicData(index).As<LogicData>();
                        if (compact) {
                            EXPECT_EQ(compact->Parent().get(), compactList.get());
                        }
                    }
                    ASSERT_EQ(compact == nullptr, eager == nullptr);
                    at = compact ? Pair{compact, eager} : root;
                    break;
                }
                case 4:
                    at.compact->SetInt(name, step);
                    at.eager->SetInt(name, step);
                    break;
                case 5:
                    at.compact->SetValue(name, NullableText("set"));
                    at.eager->SetValue(name, NullableText("set"));
                    break;
                case 6:
                    EXPECT_EQ(at.compact->Remove(name), at.eager->Remove(name));
                    break;
                case 7:
                    EXPECT_EQ(*at.compact->Keys(), *at.eager->Keys());
                    break;
                default:
                    EXPECT_EQ(at.compact->DeepEquals(at.eager.get()), true);
                    EXPECT_EQ(at.compact->GetDeepHashCode(), at.eager->GetDeepHashCode());
                    break;
            }
            ASSERT_EQ(root.compact->ToString(Formatting::None), root.eager->ToString(Formatting::None));
        }
        EXPECT_EQ(root.compact->ToString(Formatting::Indented), root.eager->ToString(Formatting::Indented));
    }
}

}  // namespace
