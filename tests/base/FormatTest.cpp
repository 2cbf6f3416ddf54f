#include "base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Named {
    std::string ToString() const { return "Named(" + name + ")"; }
    std::string name;
};

struct NumberCase {
    const char* name;
    FormatArg value;
    const char* format;
    const char* expected;
};

void RunNumberCases(const std::vector<NumberCase>& cases)
{
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected);
    }
}

TEST(FormatArgTest, ConstructorsPickTheIntendedKind)
{
    EXPECT_EQ(FormatArg("text").GetKind(), FormatArg::Kind::String);
    EXPECT_EQ(FormatArg(std::string("text")).GetKind(), FormatArg::Kind::String);
    EXPECT_EQ(FormatArg(static_cast<const char*>(nullptr)).GetKind(), FormatArg::Kind::Null);
    EXPECT_EQ(FormatArg(nullptr).GetKind(), FormatArg::Kind::Null);
    EXPECT_EQ(FormatArg(true).GetKind(), FormatArg::Kind::Bool);
    EXPECT_EQ(FormatArg(65).GetKind(), FormatArg::Kind::Int);
    EXPECT_EQ(FormatArg('A').GetKind(), FormatArg::Kind::Char);
    EXPECT_EQ(FormatArg(65u).GetKind(), FormatArg::Kind::UInt);
    EXPECT_EQ(FormatArg(1.0f).GetKind(), FormatArg::Kind::Float);
    EXPECT_EQ(FormatArg(1.0).GetKind(), FormatArg::Kind::Double);
    EXPECT_EQ(FormatArg(Named{"x"}).GetKind(), FormatArg::Kind::String);
    // A pointer that is not text must not quietly become a bool.
    static_assert(!std::is_constructible_v<FormatArg, const int*>);
}

TEST(FormatToStringTest, WritesTheDefaultTextOfEachKind)
{
    struct Case {
        const char* name;
        FormatArg value;
        const char* expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"true", true, "True"},
        {"false", false, "False"},
        {"null", nullptr, ""},
        {"char", 'x', "x"},
        {"object", Named{"a"}, "Named(a)"},
        {"negative int", -7, "-7"},
        {"largest uint64", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"smallest int64", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"short fraction", 0.1, "0.1"},
        {"third", 1.0 / 3.0, "0.3333333333333333"},
        {"whole double", 100.0, "100"},
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "-0"},
        {"1e14 stays fixed", 1e14, "100000000000000"},
        {"1e15 switches to exponent", 1e15, "1E+15"},
        {"long mantissa stays fixed", 1234567890123456.0, "1234567890123456"},
        {"1.5e20", 1.5e20, "1.5E+20"},
        {"17 digits with exponent", 123456789012345680000.0, "1.2345678901234568E+20"},
        {"0.0001 stays fixed", 0.0001, "0.0001"},
        {"1e-5 switches to exponent", 0.00001, "1E-05"},
        {"negative small", -0.000012, "-1.2E-05"},
        {"largest double", std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "5E-324"},
        {"NaN", std::nan(""), "NaN"},
        {"Infinity", inf, "Infinity"},
        {"-Infinity", -inf, "-Infinity"},
        {"float shortest", 0.1f, "0.1"},
        {"float seven digits", 1234567.0f, "1234567"},
        {"float 1e7 switches", 1e7f, "1E+07"},
        {"largest float", std::numeric_limits<float>::max(), "3.4028235E+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToString(c.value), c.expected);
    }
}

TEST(FormatTest, FillsPlaceholdersWithAlignmentAndEscapes)
{
    struct Case {
        const char* name;
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"in order", "{0} has {1} men", {"Ann", 5}, "Ann has 5 men"},
        {"out of order and repeated", "{1}{0}{1}", {"a", "b"}, "bab"},
        {"number format", "{0:00}|{1:F1}", {7, 93.25}, "07|93.3"},
        {"right aligned", "[{0,5}]", {42}, "[   42]"},
        {"left aligned", "[{0,-5}]", {42}, "[42   ]"},
        {"aligned and formatted", "[{0,-5:D3}]", {7}, "[007  ]"},
        {"spaces around alignment", "[{0 , 4}]", {1}, "[   1]"},
        {"text wider than alignment", "[{0,2}]", {"abcd"}, "[abcd]"},
        {"alignment counts characters", "[{0,3}]", {"语"}, "[  语]"},
        {"escaped braces", "{{0}} {{{0}}}", {5}, "{0} {5}"},
        {"escaped closing braces", "a}}b", {}, "a}b"},
        {"null writes nothing", "[{0}]", {nullptr}, "[]"},
        {"null is still aligned", "[{0,3}]", {nullptr}, "[   ]"},
        {"format ignored on text", "{0:F2}", {"abc"}, "abc"},
        {"bool", "{0}", {false}, "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.format, std::span<const FormatArg>(c.args)), c.expected);
    }
}

TEST(FormatTest, KeepsFaultyPlaceholdersLiterally)
{
    struct Case {
        const char* name;
        const char* format;
        const char* expected;
    };
    // Two arguments, "a" and "b", for every row.
    const std::vector<Case> cases = {
        {"unclosed at end", "x {0", "x {0"},
        {"unclosed before text", "x {0 y", "x {0 y"},
        {"index past the arguments", "{0} {5} {1}", "a {5} b"},
        {"not an index", "{x}", "{x}"},
        {"empty", "{}", "{}"},
        {"negative index", "{-1}", "{-1}"},
        {"space before index", "{ 0}", "{ 0}"},
        {"missing alignment", "{0,}", "{0,}"},
        {"bad alignment", "{0,abc}", "{0,abc}"},
        {"huge alignment", "{0,99999999}", "{0,99999999}"},
        {"huge index", "{99999999999999999999}", "{99999999999999999999}"},
        {"brace inside number format", "{0:{}", "{0:{}"},
        {"lone closing brace", "a } b", "a } b"},
        {"lone opening brace at end", "a {", "a {"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.format, "a", "b"), c.expected);
    }
    EXPECT_EQ(Format("{0}"), "{0}");
}

TEST(FormatNumberTest, FixedRoundsTheExactValueHalfAwayFromZero)
{
    RunNumberCases({
        {"lower case f", 3.14159, "f2", "3.14"},
        {"midpoint up", 2.25, "F1", "2.3"},
        {"2.675 is below the midpoint", 2.675, "F2", "2.67"},
        {"1.005 is below the midpoint", 1.005, "F2", "1.00"},
        {"exact midpoint 0.125", 0.125, "F2", "0.13"},
        {"negative midpoint away from zero", -1.5, "F0", "-2"},
        {"0.5 to one", 0.5, "F0", "1"},
        {"default two decimals", 1234.5678, "F", "1234.57"},
        {"integer gets decimals", 5, "F2", "5.00"},
        {"tiny negative keeps its sign", -0.001, "F2", "-0.00"},
        {"carry into a new digit", 9.996, "F2", "10.00"},
        {"large value", 1e20, "F0", "100000000000000000000"},
        {"float exact value", 0.1f, "F9", "0.100000001"},
    });
}

TEST(FormatNumberTest, StandardIntegerAndGroupFormats)
{
    RunNumberCases({
        {"D pads", 7, "D3", "007"},
        {"D pads after the sign", -7, "D3", "-007"},
        {"D never truncates", 1234, "D3", "1234"},
        {"D smallest int64", std::numeric_limits<std::int64_t>::min(), "D", "-9223372036854775808"},
        {"D on a fraction gives the default text", 2.5, "D3", "2.5"},
        {"N0 groups", 1234567, "N0", "1,234,567"},
        {"N default decimals", 1234.5, "N", "1,234.50"},
        {"N negative", -1234567.891, "N2", "-1,234,567.89"},
        {"N rounding adds a group", 999.5, "N0", "1,000"},
        {"N small", 12, "N0", "12"},
        {"X pads", 255, "X4", "00FF"},
        {"x lower case", 255, "x", "ff"},
        {"X negative int", -1, "X", "FFFFFFFF"},
        {"X negative int64", std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
        {"X negative short", std::int16_t{-2}, "X", "FFFE"},
        {"X byte", std::uint8_t{200}, "X", "C8"},
        {"X on a double gives the default text", 2.0, "X", "2"},
    });
}

TEST(FormatNumberTest, StandardExponentGeneralAndPercentFormats)
{
    RunNumberCases({
        {"E with three exponent digits", 1234.5, "E2", "1.23E+003"},
        {"e lower case negative exponent", 0.000123456, "e3", "1.235e-004"},
        {"E default precision on zero", 0.0, "E", "0.000000E+000"},
        {"E on an integer", 12345, "E2", "1.23E+004"},
        {"E rounding carries", 9.99, "E1", "1.0E+001"},
        {"E negative", -1.5, "E1", "-1.5E+000"},
        {"G default", 1.5, "G", "1.5"},
        {"G default switches like ToString", 1e15, "G", "1E+15"},
        {"G precision switches", 12345.0, "G3", "1.23E+04"},
        {"G precision fits", 123.456, "G3", "123"},
        {"G small", 0.000012345, "G2", "1.2E-05"},
        {"G small fixed", 0.0001, "G5", "0.0001"},
        {"g lower case", 12345, "g3", "1.23e+04"},
        {"R round trip", 0.1, "R", "0.1"},
        {"P one decimal", 0.5, "P1", "50.0 %"},
        {"P default decimals", 0.12345, "P", "12.35 %"},
        {"P groups", 12.3456, "P0", "1,235 %"},
        {"P negative", -0.25, "P0", "-25 %"},
        {"P on an integer", 1, "P0", "100 %"},
    });
}

TEST(FormatNumberTest, CustomPatterns)
{
    RunNumberCases({
        {"two decimals", 3.14159, "0.00", "3.14"},
        {"custom rounds 15 digits first", 2.675, "0.00", "2.68"},
        {"midpoint", 0.125, "0.00", "0.13"},
        {"padded integer", 5, "00", "05"},
        {"wider than the pattern", 1234, "00", "1234"},
        {"negative padded", -5, "00", "-05"},
        {"padded fraction", 12, "000.00", "012.00"},
        {"grouping", 1234567, "#,##0", "1,234,567"},
        {"grouping of zero", 0, "#,##0", "0"},
        {"grouping with decimals", 1234.5, "#,##0.00", "1,234.50"},
        {"optional digits", 1.5, "#.##", "1.5"},
        {"optional digits drop the zero", 0.5, "#.##", ".5"},
        {"optional digits of zero are empty", 0, "#.##", ""},
        {"optional digits round", 1.23456, "0.###", "1.235"},
        {"scaling commas", 1234567, "#,,", "1"},
        {"percent", 0.256, "0%", "26%"},
        {"negative section", -1234.5, "0.0;(0.0)", "(1234.5)"},
        {"zero section", 0, "0;-0;zero", "zero"},
        {"rounds into the zero section", -0.001, "0.0;(0.0);zero", "zero"},
        {"rounded to zero has no sign", -0.001, "0.00", "0.00"},
        {"quoted literal", 5, "'#'0", "#5"},
        {"escaped literal", 5, "\\#0", "#5"},
        {"exponent", 12345, "0.0E+00", "1.2E+04"},
        {"exponent without sign", 1500, "0E0", "2E3"},
        {"large integer", 1e20, "0", "100000000000000000000"},
        {"text on a string is ignored", "abc", "0.00", "abc"},
        {"null is empty", nullptr, "0.00", ""},
    });
}

TEST(FormatNumberTest, UnusableFormatsGiveTheDefaultText)
{
    RunNumberCases({
        {"unknown letter", 2.5, "Q2", "2.5"},
        {"precision too large", 2.5, "F100", "2.5"},
        {"empty format", 2.5, "", "2.5"},
        {"NaN ignores the format", std::nan(""), "F2", "NaN"},
        {"Infinity ignores the format", std::numeric_limits<double>::infinity(), "0.00", "Infinity"},
    });
}

}  // namespace
