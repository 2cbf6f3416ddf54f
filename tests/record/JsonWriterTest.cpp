/*
 * Checks the text JsonWriter produces, first against fixed strings and then against independent
 * references. Integers are compared with std::to_string, and random documents with
 * ReferenceWriter, which applies the layout and escape rules one character at a time.
 * WriteRandomValue sends the same calls to both writers, drawing from a seeded Lcg so that a
 * failing document can be built again. The last test checks that writers on one thread, nested or
 * in sequence, keep their texts apart.
 */
#include "record/JsonWriter.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(JsonWriterTest, IndentedTextUsesTwoSpacesAndKeepsEmptyContainersShort)
{
    JsonWriter writer(Formatting::Indented);
    writer.WriteStartObject();
    writer.WritePropertyName("a");
    writer.WriteValue(1);
    writer.WritePropertyName("b");
    writer.WriteStartArray();
    writer.WriteValue(1);
    writer.WriteValue(2);
    writer.WriteEndArray();
    writer.WritePropertyName("c");
    writer.WriteStartObject();
    writer.WriteEndObject();
    writer.WritePropertyName("d");
    writer.WriteStartArray();
    writer.WriteEndArray();
    writer.WriteEndObject();
    // A line break goes before each member or item and before the closing bracket, but an empty
    // container has neither and stays {} or [].
    EXPECT_EQ(writer.Text(), "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ],\n  \"c\": {},\n  \"d\": []\n}");
}

TEST(JsonWriterTest, CompactTextHasNoSpaces)
{
    JsonWriter writer(Formatting::None);
    writer.WriteStartArray();
    writer.WriteNull();
    writer.WriteUndefined();
    writer.WriteValue(true);
    // The magnitude is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would change the last digit.
    writer.WriteValue(std::int64_t{-9007199254740993});
    writer.WriteStartConstructor("Date");
    writer.WriteValue(1);
    writer.WriteEndConstructor();
    // A comment counts as an item of the array and so gets a comma before it.
    writer.WriteComment("c");
    writer.WriteEndArray();
    EXPECT_EQ(writer.Text(), "[null,undefined,true,-9007199254740993,new Date(1),/*c*/]");
}

// The value is kept as a double for both types; the single flag has it narrowed first and written
// as a float.
struct FloatCase {
    const char* name;
    double value;
    bool single;
    const char* text;
};

TEST(JsonWriterTest, FloatsAreShortestRoundTripWithAFractionMark)
{
    // A float is written with the digits a float needs, so 0.1f gives 0.1 and not the longer text
    // of its double value. Whole values gain .0 unless they have an exponent. NaN and the
    // infinities are quoted because JSON has no number for them.
    const std::vector<FloatCase> cases = {
        {"WholeFloat", 5.0, true, "5.0"},
        {"Tenth", 0.1, true, "0.1"},
        {"FloatNotWidened", 0.1, true, "0.1"},
        {"WholeDouble", 100.0, false, "100.0"},
        {"DoubleTenth", 0.1, false, "0.1"},
        {"Exponent", 1e20, true, "1e+20"},
        {"Small", 1e-7, false, "1e-07"},
        {"Negative", -2.5, true, "-2.5"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), false, "\"NaN\""},
        {"Infinity", std::numeric_limits<double>::infinity(), true, "\"Infinity\""},
        {"MinusInfinity", -std::numeric_limits<double>::infinity(), false, "\"-Infinity\""},
    };
    for (const FloatCase& row : cases) {
        SCOPED_TRACE(row.name);
        JsonWriter writer(Formatting::None);
        // The static type picks the overload, so the narrowing must happen in the call itself.
        if (row.single)
            writer.WriteValue(static_cast<float>(row.value));
        else
            writer.WriteValue(row.value);
        EXPECT_EQ(writer.Text(), row.text);
    }
}

// Integers of every length and both signs, and the ends of each type, against the library's text.
TEST(JsonWriterTest, IntegersOfEveryLengthMatchTheLibraryText)
{
    // The two ends are listed by hand, since the loops below do not reach them by design.
    std::vector<std::int64_t> longs = {0, -1, std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::int64_t>::max()};
    std::vector<std::int32_t> ints = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()};
    std::int64_t power = 1;
    // The values around each power of ten are where the length changes, such as 99, 100 and 101.
    // The last power used is 10^17, and the final step to 10^18 still fits 64 bits.
    for (int digits = 1; digits <= 18; ++digits, power *= 10) {
        for (const std::int64_t near : {power - 1, power, power + 1}) {
            longs.push_back(near);
            longs.push_back(-near);
            // The values here are never negative, so the upper bound is the sole check an int
            // needs.
            if (near <= std::numeric_limits<std::int32_t>::max()) ints.push_back(static_cast<std::int32_t>(near));
        }
    }
    std::uint64_t state = 5;
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64, which is what this generator relies on; the fixed
        // start gives the same numbers on each run.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const int width = 1 + static_cast<int>(state >> 58);  // 1 to 64 bits
        // The high bits are mixed into the low ones, then the shift keeps the top width bits. As
        // width is 1 to 64, the shift stays within 0 to 63.
        const std::uint64_t bits = (state ^ (state >> 29)) >> (64 - width);
        longs.push_back(static_cast<std::int64_t>(bits) * ((state & 1) != 0 ? -1 : 1));
        // A wider value is cut to 32 bits first: a width of 40 is shifted by 8. The sign comes
        // from another state bit than the one used for the long.
        ints.push_back(static_cast<std::int32_t>(bits >> (width > 32 ? width - 32 : 0)) * ((state & 2) != 0 ? -1 : 1));
    }
    // At the top level values follow one another without a separator, so the expected text is the
    // plain concatenation.
    JsonWriter writer(Formatting::None);
    std::string expected;
    for (const std::int64_t value : longs) {
        writer.WriteValue(value);
        expected += std::to_string(value);
    }
    for (const std::int32_t value : ints) {
        writer.WriteValue(value);
        expected += std::to_string(value);
    }
    EXPECT_EQ(writer.TakeText(), expected);
}

TEST(JsonWriterTest, TextsEscapeControlsQuotesAndLineSeparators)
{
    JsonWriter writer(Formatting::None);
    // The line separators U+0085, U+2028 and U+2029 are escaped by code, while the é and the slash
    // pass through unchanged.
    writer.WriteValue(std::string_view("a\"b\\c\n\t\x01\xC2\x85\xE2\x80\xA8\xE2\x80\xA9\xC3\xA9/"));
    EXPECT_EQ(writer.Text(), R"("a\"b\\c\n\t\u0001\u0085\u2028\u2029é/")");
}

// The writer's rules one character at a time, as the class comment states them.
class ReferenceWriter {
public:
    explicit ReferenceWriter(bool indented) : mIndented(indented) {}

    void Open(char open)
    {
        // Has to run before the push, because the new container is itself an item of the one
        // around it.
        Before();
        mOut += open;
        mHasItems.push_back(false);
    }
    void Close(char close)
    {
        // The flag is read before the pop removes it, and the pop comes before the line break so
        // that the bracket lines up with the parent's level. A matching Open must have gone
        // before.
        const bool hadItems = mHasItems.back();
        mHasItems.pop_back();
        if (hadItems && mIndented) LineBreak();
        mOut += close;
    }
    void Name(const std::string& name)
    {
        // The comma and line break belong in front of the name. The flag set at the end then makes
        // the value follow on the same line.
        Before();
        Quote(name);
        mOut += ':';
        if (mIndented) mOut += ' ';
        mAfterName = true;
    }
    // Takes a text that is already in its final form, such as null or a number, and adds no
    // quotes.
    void Word(const std::string& word)
    {
        Before();
        mOut += word;
    }
    void Text(const std::string& text)
    {
        Before();
        Quote(text);
    }
    const std::string& Out() const { return mOut; }

private:
    // Decides what separates a new item from the text so far. In [1,2] the first item finds the
    // flag false and gets no comma, then sets it, so the second gets one.
    void Before()
    {
        // The name has already written the separator for this member, so its value must not add
        // another.
        if (mAfterName) {
            mAfterName = false;
            return;
        }
        // Outside a container there are no separators and no line breaks.
        if (mHasItems.empty()) return;
        if (mHasItems.back()) mOut += ',';
        mHasItems.back() = true;
        if (mIndented) LineBreak();
    }
    void LineBreak()
    {
        mOut += '\n';
        // Two spaces for each container still open, so callers must push or pop before they break
        // the line.
        mOut.append(mHasItems.size() * 2, ' ');
    }
    void Quote(const std::string& text)
    {
        static const char* const kHex = "0123456789abcdef";
        mOut += '"';
        for (std::size_t i = 0; i < text.size(); ++i) {
            // char may be signed, and a byte such as 0xC2 would then be negative and be taken for
            // a control character.
            const auto c = static_cast<unsigned char>(text[i]);
            // Looks ahead without running past the end. The 0 it answers there matches none of the
            // bytes asked for, so a cut sequence is copied as it is.
            const auto next = [&](std::size_t ahead) {
                return i + ahead < text.size() ? static_cast<unsigned char>(text[i + ahead]) : 0;
            };
            if (c == '"' || c == '\\') {
                mOut += '\\';
                mOut += static_cast<char>(c);
            } else if (c == '\n') {
                mOut += "\\n";
            } else if (c == '\r') {
                mOut += "\\r";
            } else if (c == '\t') {
                mOut += "\\t";
            } else if (c == '\b') {
                mOut += "\\b";
            } else if (c == '\f') {
                mOut += "\\f";
            } else if (c < 0x20) {
                mOut += "\\u00";
                mOut += kHex[c >> 4];
                mOut += kHex[c & 0xF];
            } else if (c == 0xC2 && next(1) == 0x85) {
                mOut += "\\u0085";
                // The loop steps past the first byte itself, so one more is skipped here and two
                // more for the three-byte separators.
                i += 1;
            } else if (c == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
                mOut += next(2) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                mOut += static_cast<char>(c);
            }
        }
        mOut += '"';
    }

    std::string mOut;
    // One entry for each open container, true once it has an item. The number of entries is also
    // the indentation level.
    std::vector<bool> mHasItems;
    bool mIndented;
    // Set by Name and cleared by the next Before, so it covers exactly one value.
    bool mAfterName = false;
};

// A small linear congruential generator: the same seed gives the same sequence, so the seed alone
// identifies a document.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : mState(seed) {}
    std::uint32_t Below(std::uint32_t bound)
    {
        mState = mState * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after few steps, so eight are dropped. That
        // leaves 24 bits, enough for the largest bound used here, 2^23. A bound of 0 is not
        // allowed.
        return (mState >> 8) % bound;
    }

private:
    std::uint32_t mState;
};

// Pieces of texts: plain runs of several lengths, every escape, the bytes that only look like
// the start of one (C2 A2, E2 80 A6, E2 9C A8), cut sequences at the end of a text.
std::string RandomText(Lcg& random)
{
    static const char* const kPieces[] = {"a",
                                          "name",
                                          "0123456789abcdef",
                                          "\"",
                                          "\\",
                                          "\n",
                                          "\r",
                                          "\t",
                                          "\b",
                                          "\f",
                                          "\x01",
                                          "\x1f",
                                          "/",
                                          "\xC2\x85",
                                          "\xC2\xA2",
                                          "\xE2\x80\xA8",
                                          "\xE2\x80\xA9",
                                          "\xE2\x80\xA6",
                                          "\xE2\x9C\xA8",
                                          "\xC3\xA9",
                                          "\xE5\x90\x8D",
                                          "\xF0\x9F\x98\x8B",
                                          "\xC2",
                                          "\xE2\x80"};
    // Derived from the array, so a piece can be added without touching the draw below.
    constexpr std::uint32_t kCount = sizeof kPieces / sizeof kPieces[0];
    std::string text;
    // About one text in four may have up to 199 pieces, the others at most 5. Zero pieces give the
    // empty text.
    const std::uint32_t pieces = random.Below(4) == 0 ? random.Below(200) : random.Below(6);
    for (std::uint32_t i = 0; i < pieces; ++i) text += kPieces[random.Below(kCount)];
    return text;
}

// Writes a random value to both writers; containers nest a few levels.
void WriteRandomValue(Lcg& random, JsonWriter& writer, ReferenceWriter& reference, int depth)
{
    // From depth 5 on just the kinds 0 to 5 are drawn, which are plain values, so the recursion
    // must end. Kinds 6 to 8 are the containers.
    const std::uint32_t kind = random.Below(depth < 5 ? 9 : 6);
    switch (kind) {
        case 0:
            writer.WriteNull();
            reference.Word("null");
            return;
        case 1: {
            const bool value = random.Below(2) == 0;
            writer.WriteValue(value);
            reference.Word(value ? "true" : "false");
            return;
        }
        case 2: {
            // The magnitude is below 2^23 and the optional factor is 2^40, so the product stays
            // under 2^63 and cannot overflow. It is drawn once, and both writers get the same
            // number.
            const std::int64_t value = static_cast<std::int64_t>(random.Below(1u << 23)) * (random.Below(2) ? 1 : -1) *
                                       (random.Below(2) ? 1 : 1099511627776LL);
            writer.WriteValue(value);
            reference.Word(std::to_string(value));
            return;
        }
        case 3: {
            // Gives values from -4096 up to just below 4096 in steps of 1/1024, which a double
            // holds exactly. Whole ones come up too and need the .0 added below.
            const double value = static_cast<double>(random.Below(1u << 23)) / 1024.0 - 4096.0;
            writer.WriteValue(value);
            char buffer[32];
            std::string text(buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + 32, value).ptr - buffer));
            if (text.find_first_of(".e") == std::string::npos) text += ".0";
            reference.Word(text);
            return;
        }
        case 4:
        // Two of the kinds lead here, so texts are drawn twice as often as null or a bool.
        case 5: {
            const std::string text = RandomText(random);
            writer.WriteValue(std::string_view(text));
            reference.Text(text);
            return;
        }
        case 6:
        case 7: {
            writer.WriteStartObject();
            reference.Open('{');
            // From 0 to 5 members, so empty objects come up as well. Names are not kept distinct,
            // and a repeated one is written again by both writers.
            const std::uint32_t members = random.Below(6);
            for (std::uint32_t i = 0; i < members; ++i) {
                const std::string name = RandomText(random);
                writer.WritePropertyName(name);
                reference.Name(name);
                WriteRandomValue(random, writer, reference, depth + 1);
            }
            writer.WriteEndObject();
            reference.Close('}');
            return;
        }
        // Kind 8 is the one left over: an array of 0 to 7 items.
        default: {
            writer.WriteStartArray();
            reference.Open('[');
            const std::uint32_t items = random.Below(8);
            for (std::uint32_t i = 0; i < items; ++i) WriteRandomValue(random, writer, reference, depth + 1);
            writer.WriteEndArray();
            reference.Close(']');
            return;
        }
    }
}

TEST(JsonWriterTest, RandomDocumentsMatchTheCharacterByCharacterRules)
{
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // Puts the seed into a failure message, which is what is needed to rebuild that document.
        SCOPED_TRACE(seed);
        Lcg random(seed);
        // Even seeds write indented text and odd ones compact text, so both layouts get 150
        // documents.
        const bool indented = seed % 2 == 0;
        JsonWriter writer(indented ? Formatting::Indented : Formatting::None);
        ReferenceWriter reference(indented);
        // The outer array gives the values below a container, so separators and line breaks are
        // exercised between them.
        writer.WriteStartArray();
        reference.Open('[');
        const std::uint32_t values = 1 + random.Below(12);
        for (std::uint32_t i = 0; i < values; ++i) {
            WriteRandomValue(random, writer, reference, 1);
            // The text read part way, then written on.
            if (random.Below(4) == 0) {
                // Reading the text must leave the writer able to go on: a later comma or indent
                // would be wrong if Text() disturbed its state.
                ASSERT_EQ(writer.Text(), reference.Out());
            }
        }
        writer.WriteEndArray();
        reference.Close(']');
        ASSERT_EQ(writer.TakeText(), reference.Out());
    }
}

// Writers share a thread's spare buffer: one made while another writes, or after a long text, must
// still answer exactly its own text.
TEST(JsonWriterTest, WritersAliveTogetherOrOneAfterAnotherKeepTheirOwnTexts)
{
    // This writer is left in the middle of its array while a second one is created, writes and
    // goes away.
    JsonWriter outer(Formatting::None);
    outer.WriteStartArray();
    outer.WriteValue(1);
    {
        JsonWriter inner(Formatting::None);
        inner.WriteValue("inner");
        EXPECT_EQ(inner.Text(), "\"inner\"");
        // Written while the inner writer is still alive, so a buffer used by both would show up as
        // mixed text.
        outer.WriteValue(2);
    }
    outer.WriteEndArray();
    EXPECT_EQ(outer.TakeText(), "[1,2]");
    // TakeText hands the text over and leaves the writer empty.
    EXPECT_EQ(outer.Text(), "");

    // Ten items of this length make about three million characters, far more than the short texts
    // before.
    const std::string longText(300000, 'a');
    {
        JsonWriter first(Formatting::Indented);
        std::string expected = "[";
        first.WriteStartArray();
        for (int i = 0; i < 10; ++i) {
            first.WriteValue(std::string_view(longText));
            // The comma belongs to the items after the first, and the two spaces are the indent of
            // one open array.
            expected += (i > 0 ? ",\n  \"" : "\n  \"") + longText + "\"";
        }
        first.WriteEndArray();
        EXPECT_EQ(first.Text(), expected + "\n]");
    }
    // The long writer is gone by now, and nothing of its text may appear in this one.
    JsonWriter after(Formatting::None);
    after.WriteValue(true);
    EXPECT_EQ(after.TakeText(), "true");
}

}  // namespace
