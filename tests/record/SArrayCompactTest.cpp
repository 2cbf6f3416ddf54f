/*
 * Parses the same JSON twice, once with the argument from WithoutLineInfo and once without it, and
 * requires both records to behave alike. Random arrays go through identical reads and edits, with
 * the printed texts compared after each step. Further tests fix which calls leave the compact body
 * in place, how parents are linked, and that a refused text throws the same message in both modes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "record/LogicData.h"
#include "record/RecordException.h"
#include "record/SArray.h"

#include "WithoutLineInfo.h"

// Without line information an array is read compact; with it, node by node as before. Both
// must show the same record.
namespace {

// Draws one JSON scalar from a fixed list. It holds integers at and just beyond the 32-bit limits,
// fractions, exponents, and empty, numeric and escaped texts, because these are the values on
// which two typed readers could disagree.
std::string RandomScalar(std::mt19937& random)
{
    static const std::vector<std::string> scalars = {
        "0",     "-7",     "2147483646",       "2147483647", "-2147483649", "12.5", "-0.125", "1e300",  "3e38", "\"\"",
        "\"a\"", "\"12\"", "\"x\\ny\\u00e9\"", "true",       "false",       "null", "0.1",    "123456", "1e-3"};
    return scalars[std::uniform_int_distribution<std::size_t>(0, scalars.size() - 1)(random)];
}

// Declared ahead because RandomArray and RandomValue call each other.
std::string RandomValue(std::mt19937& random, int depth);

// Builds an array of 0 to 5 values. Passing depth + 1 to RandomValue is what ends the mutual
// recursion, as that function stops nesting at its depth limits.
std::string RandomArray(std::mt19937& random, int depth)
{
    const int count = std::uniform_int_distribution<int>(0, 5)(random);
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ",";
        text += RandomValue(random, depth + 1);
    }
    return text + "]";
}

// Gives an array in three draws of ten, an object in one and a scalar in the rest. Objects stop at
// depth 4 and arrays at depth 5; from there each draw falls through to a scalar.
std::string RandomValue(std::mt19937& random, int depth)
{
    const int pick = std::uniform_int_distribution<int>(0, 9)(random);
    if (depth < 5 && pick < 3) return RandomArray(random, depth);
    if (depth < 4 && pick == 3) {
        const int members = std::uniform_int_distribution<int>(0, 2)(random);
        std::string text = "{";
        for (int i = 0; i < members; ++i) {
            if (i > 0) text += ",";
            // Members are numbered m0 and m1, so an object does not repeat a name.
            text += "\"m" + std::to_string(i) + "\":" + RandomValue(random, depth + 1);
        }
        return text + "}";
    }
    return RandomScalar(random);
}

// An array of the record, reached by indices from the root; nothing when one is not an array.
DataRef Walk(const DataRef& root, const std::vector<std::int32_t>& path)
{
    DataRef at = root;
    for (const std::int32_t index : path) {
        const DataRef next = at->GetArray(index);
        // The walk ends at the last array it reached, so a non-null root gives a non-null result.
        // Path 1, 4 on [0,[5]] ends at [5] when index 4 yields no array.
        if (!next || next->Type() != DTokenType::Array) return at;
        at = next;
    }
    return at;
}

// One random read or write, the same on both records; what a read gives is compared at once.
// Counts the steps that found their compact array still compact.
void Step(std::mt19937& random, const DataRef& compact, const DataRef& eager, int& servedCompact)
{
    std::vector<std::int32_t> path;
    const int length = std::uniform_int_distribution<int>(0, 3)(random);
    for (int i = 0; i < length; ++i) path.push_back(std::uniform_int_distribution<int>(0, 4)(random));
    const DataRef a = Walk(compact, path);
    const DataRef b = Walk(eager, path);
    // A failed ASSERT leaves only this function; the calling loop goes on and compares the printed
    // texts.
    ASSERT_EQ(a->Count(), b->Count());
    const auto* array = dynamic_cast<const SArray*>(a.get());
    ASSERT_NE(array, nullptr);
    // Counted before the operation below, because that operation may turn the compact body into
    // nodes.
    if (array->CompactBody() != nullptr) ++servedCompact;
    // Both bounds are included, so for 3 elements the index runs from -1 to 3 and the positions
    // just outside are tried too.
    const std::int32_t index = std::uniform_int_distribution<std::int32_t>(-1, a->Count())(random);
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            // The fallback is a value the scalar list does not contain, so a read that falls back
            // on one side only shows up as a difference.
            EXPECT_EQ(a->GetInt(index, -5), b->GetInt(index, -5));
            break;
        case 1:
            EXPECT_EQ(a->GetFloat(index, -5.0f), b->GetFloat(index, -5.0f));
            break;
        case 2:
            EXPECT_EQ(a->GetDouble(index, -5.0), b->GetDouble(index, -5.0));
            break;
        case 3:
            EXPECT_EQ(a->GetLong(index, -5), b->GetLong(index, -5));
            break;
        case 4:
            EXPECT_EQ(a->GetBool(index, true), b->GetBool(index, true));
            break;
        case 5:
            EXPECT_EQ(a->GetString(index, "none"), b->GetString(index, "none"));
            break;
        case 6: {
            const DataRef x = a->Item(index);
            const DataRef y = b->Item(index);
            ASSERT_EQ(x == nullptr, y == nullptr);
            if (x) {
                EXPECT_EQ(x->ClassName(), y->ClassName());
                EXPECT_EQ(x->ToString(), y->ToString());
                // The two records have different addresses, so the comparison is whether each
                // element names its own array as parent.
                EXPECT_EQ(x->Parent().get() == a.get(), y->Parent().get() == b.get());
            }
            break;
        }
        case 7:
            a->SetValue(index, index * 3);
            b->SetValue(index, index * 3);
            break;
        case 8:
            // Removal is kept inside the range. For an empty array the index is -1 or 0 and the
            // step does nothing.
            if (index >= 0 && index < a->Count()) {
                a->RemoveAt(index);
                b->RemoveAt(index);
            }
            break;
        default:
            a->AddIml(NullableText("added"));
            b->AddIml(NullableText("added"));
            break;
    }
}

TEST(SArrayCompactTest, RandomReadsAndWritesMatchTheEagerReader)
{
    // The fixed seed repeats the same draws on each run with the same standard library, so a
    // failing round can be replayed.
    std::mt19937 random(11);
    int servedCompact = 0;
    for (int round = 0; round < 500; ++round) {
        const std::string text = RandomArray(random, 0);
        SCOPED_TRACE(text);
        const DataRef compact = SArray::parse(text, &WithoutLineInfo());
        const DataRef eager = SArray::parse(text);
        // Printing leaves the body compact, so these checks do not use up what the steps are meant
        // to meet.
        ASSERT_EQ(compact->ToString(Formatting::None), eager->ToString(Formatting::None));
        ASSERT_EQ(compact->ToString(Formatting::Indented), eager->ToString(Formatting::Indented));
        for (int step = 0; step < 8; ++step) {
            Step(random, compact, eager, servedCompact);
            ASSERT_EQ(compact->ToString(Formatting::None), eager->ToString(Formatting::None)) << "step " << step;
        }
    }
    // The reads must have met compact bodies, not only arrays already made nodes.
    EXPECT_GT(servedCompact, 400);
}

TEST(SArrayCompactTest, AnArrayInAnObjectIsCompactToo)
{
    const char* text =
        R"({"a":[[1.5,2],[3,[4,{"b":[5,"x"]}]],[]],"c":[],"d":[{"e":null}],"f":[1,new Foo([2,3],{"g":[4]})]})";
    const auto compact = LogicData::parse(text, &WithoutLineInfo());
    const auto eager = LogicData::parse(text);
    EXPECT_EQ(compact->ToString(Formatting::None), eager->ToString(Formatting::None));
    EXPECT_EQ(compact->ToString(Formatting::Indented), eager->ToString(Formatting::Indented));
    // The path leads from a to [3,[4,...]], then to [4,{...}], its object, the list b and finally
    // the text x, so it crosses from arrays into an object and back.
    EXPECT_EQ(compact->GetArray("a")->GetArray(1)->GetArray(1)->GetLogicData(1)->GetArray("b")->GetString(1),
              eager->GetArray("a")->GetArray(1)->GetArray(1)->GetLogicData(1)->GetArray("b")->GetString(1));
    // A kept object's parent is its array, as the eager reader linked it.
    const DataRef inner = compact->GetArray("d")->Item(0);
    EXPECT_EQ(inner->Parent().get(), compact->GetArray("d").get());
}

// Counts, typed reads of scalars and printing read the compact body; an element's node inflates.
TEST(SArrayCompactTest, ReadsOfScalarsKeepTheArrayCompact)
{
    const char* text = R"([1,2.5,"t",true,null,[1,2],{"a":1},9999999999,1e300])";
    const auto array = SArray::parse(text, &WithoutLineInfo());
    ASSERT_NE(array->CompactBody(), nullptr);
    EXPECT_EQ(array->Count(), 9);
    EXPECT_EQ(array->GetInt(0), 1);
    EXPECT_EQ(array->GetFloat(1), 2.5f);
    EXPECT_EQ(array->GetString(2), "t");
    EXPECT_TRUE(array->GetBool(3));
    // Element 4 is null, so the fallback 7 is returned.
    EXPECT_EQ(array->GetInt(4, 7), 7);
    EXPECT_EQ(array->GetLong(7), 9999999999);
    EXPECT_EQ(array->GetDouble(8), 1e300);
    // The name is an index written as text. Element 4 exists although it is null, and 9 is one
    // past the last of nine elements.
    EXPECT_TRUE(array->hasOwnProperty("4"));
    EXPECT_FALSE(array->hasOwnProperty("9"));
    EXPECT_EQ(array->ToString(Formatting::None), SArray::parse(text)->ToString(Formatting::None));
    EXPECT_NE(array->CompactBody(), nullptr);
    // The calls so far must leave the body alone. Asking for element 5 as a record is what ends
    // it, and the node handed out must already be linked to this array.
    const DataRef pair = array->GetArray(5);
    EXPECT_EQ(array->CompactBody(), nullptr);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->Parent().get(), array.get());
    EXPECT_EQ(pair->GetInt(1), 2);
}

// A text refused inside a compact array or an object's list is refused with the eager reader's
// located message, and what was read before the fault is released (the sanitizer's leak check
// sees the rest).
TEST(SArrayCompactTest, RefusedTextsKeepTheirMessages)
{
    // The texts break after some elements were already read: by ending early, by a stray bracket,
    // by a missing comma or by the bare word x. The reader thus has finished parts to give up at
    // various depths.
    const char* texts[] = {"[1,[2,[3,",
                           "[[1,2],{\"a\":[1,]}",
                           "[[1,2] 3]",
                           "[[\"a\",[true,x]]]",
                           "[[[[1]]]}",
                           R"([{"a":[1,2],"b":[1,)",
                           R"([{"a":[[1],[2,x]]}])",
                           R"([{"a":[],"b":[1] 2}])",
                           R"([{"a":{"b":[1,[2]],"c":[3}}])"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string eager;
        std::string compact;
        try {
            SArray::parse(text);
        } catch (const RecordException& error) {
            eager = error.what();
        }
        try {
            SArray::parse(text, &WithoutLineInfo());
        } catch (const RecordException& error) {
            compact = error.what();
        }
        // If both calls accepted a text, both messages would be empty and compare as equal; this
        // check rules that out.
        EXPECT_FALSE(eager.empty());
        EXPECT_EQ(compact, eager);
    }
}

}  // namespace
