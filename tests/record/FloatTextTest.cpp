/*
 * Compares FloatText::WriteJson with a reference built on std::to_chars, over large sets of floats
 * and doubles. Families builds groups of values from bit patterns, powers and decimal fractions,
 * Mismatches writes each finite one both ways, and the two tests expect no difference in any
 * group. The generators have fixed seeds, so a failing value comes up again on the next run.
 */
#include "record/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The rule the JSON form keeps: the library's shortest round-trip text, ".0" after a whole value.
template <class T>
std::string ReferenceJson(T value)
{
    char buffer[64];
    // std::to_chars writes no terminating NUL, so the length has to come from the end pointer it
    // returns.
    std::string text(buffer,
                     static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
    // A text with neither point nor exponent is a whole value: 5 becomes 5.0, while 1e+20 stays as
    // it is. Infinity and NaN must not get here, since they would gain the suffix too.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

template <class T>
std::string Json(T value)
{
    // The buffer has exactly the size the writer promises to stay within, and WriteJson answers
    // the end of what it wrote.
    char buffer[FloatText::kMaxJsonBytes];
    return std::string(buffer, static_cast<std::size_t>(FloatText::WriteJson(buffer, value) - buffer));
}

template <class T, class Bits>
T FromBits(Bits bits)
{
    T value;
    // Copying the bytes reads the pattern as a float without breaking the aliasing rules. T and
    // Bits must have the same size.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Answers how many of the values were written differently, reporting the first few.
template <class T>
int Mismatches(const std::vector<T>& values)
{
    int wrong = 0;
    for (const T value : values) {
        // Random bits also produce infinities and NaN, for which the reference rule has no answer.
        if (!std::isfinite(value)) continue;
        const std::string expected = ReferenceJson(value);
        const std::string text = Json(value);
        if (text == expected) continue;
        // Five reports at most are printed, but the count goes on, so the returned total stays
        // right.
        if (++wrong <= 5) ADD_FAILURE() << "wrote " << text << " for " << expected;
    }
    return wrong;
}

// Values of the shapes that test the method's edges, for a type with the given fraction bits.
template <class T, class Bits>
std::vector<std::pair<const char*, std::vector<T>>> Families(std::mt19937_64& random, int fractionBits, int count)
{
    constexpr int kWidth = sizeof(Bits) * 8;
    // One bit is the sign, so a float has 32 - 1 - 23 = 8 exponent bits and a double has 64 - 1 -
    // 52 = 11.
    const int exponentBits = kWidth - 1 - fractionBits;
    const Bits fractionMask = (Bits{1} << fractionBits) - 1;
    // Puts the exponent above the fraction and leaves the sign bit clear. The mask keeps a random
    // fraction from spilling into the exponent.
    const auto pattern = [&](Bits exponent, Bits fraction) {
        return FromBits<T>(static_cast<Bits>((exponent << fractionBits) | (fraction & fractionMask)));
    };
    // The code below fills these groups by index, so their order must match it.
    std::vector<std::pair<const char*, std::vector<T>>> families = {{"any bits", {}},
                                                                    {"few fraction bits (ties)", {}},
                                                                    {"powers of two and their neighbours", {}},
                                                                    {"powers of ten", {}},
                                                                    {"whole numbers", {}},
                                                                    {"decimal texts of up to 9 digits", {}},
                                                                    {"subnormals and ends", {}}};
    for (int i = 0; i < count; ++i) {
        const auto bits = static_cast<Bits>(random());
        families[0].second.push_back(FromBits<T>(bits));
        // Low fraction bits clear: exact halves between two shortest candidates come up.
        families[1].second.push_back(
            FromBits<T>(static_cast<Bits>(bits & ~((Bits{1} << (random() % fractionBits)) - 1))));
    }
    // Exponent 0 means subnormal and the highest one means infinity or NaN, so the loop covers the
    // normal range, 1 to 254 for a float.
    for (Bits exponent = 1; exponent < (Bits{1} << exponentBits) - 1; ++exponent) {
        // Fraction 0 is the power of two itself, where the gap to the value below is half the gap
        // above. The full mask is the last value before the next power.
        for (const Bits fraction : {Bits{0}, Bits{1}, Bits{2}, fractionMask - 1, fractionMask})
            families[2].second.push_back(pattern(exponent, fraction));
    }
    // Starting 8 below the smallest normal power takes in subnormal results: for a float the
    // exponents run from -45 to 38.
    for (int e = std::numeric_limits<T>::min_exponent10 - 8; e <= std::numeric_limits<T>::max_exponent10; ++e) {
        const T power = static_cast<T>(std::pow(10.0L, e));
        families[3].second.push_back(power);
        families[3].second.push_back(std::nextafter(power, T{0}));
        families[3].second.push_back(std::nextafter(power, std::numeric_limits<T>::infinity()));
    }
    // A shift of s leaves s + 1 random bits, so the whole numbers grow from one bit to the full
    // width of the type.
    for (int shift = 0; shift < kWidth; ++shift) {
        for (int i = 0; i < 20; ++i)
            families[4].second.push_back(static_cast<T>(static_cast<double>(random() >> (63 - shift))));
        const T edge = std::ldexp(T{1}, fractionBits + 1);  // where whole numbers stop being exact
        // From the edge upwards neighbouring values are 2 apart, hence the doubled step; below it,
        // steps of 1 are still exact. For a float the edge is 2^24.
        families[4].second.push_back(edge + static_cast<T>(shift * 2));
        families[4].second.push_back(edge - static_cast<T>(shift));
    }
    for (int i = 0; i < count; ++i) {
        // Up to nine digits are divided by a power of ten from 0 to 17, which gives values that
        // have a short decimal text.
        const double digits = static_cast<double>(random() % 1000000000);
        families[5].second.push_back(static_cast<T>(digits / std::pow(10.0, static_cast<int>(random() % 18))));
    }
    // With exponent 0 these are the 63 smallest subnormals; the next loop adds random ones.
    for (Bits fraction = 1; fraction < 64; ++fraction) families[6].second.push_back(pattern(0, fraction));
    for (int i = 0; i < 200; ++i) families[6].second.push_back(pattern(0, static_cast<Bits>(random())));
    for (const T value : {T{0}, -T{0}, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                          std::numeric_limits<T>::lowest(), std::numeric_limits<T>::denorm_min()})
        families[6].second.push_back(value);
    return families;
}

TEST(FloatTextTest, FloatsAreWrittenAsTheShortestRoundTripRuleSays)
{
    std::mt19937_64 random(7);
    // The fraction bits passed here must fit the type: 23 for a float, and 52 for the double in
    // the next test.
    for (const auto& [name, values] : Families<float, std::uint32_t>(random, 23, 100000)) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Mismatches(values), 0);
    }
}

TEST(FloatTextTest, DoublesAreWrittenAsTheShortestRoundTripRuleSays)
{
    std::mt19937_64 random(11);
    for (const auto& [name, values] : Families<double, std::uint64_t>(random, 52, 100000)) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Mismatches(values), 0);
    }
}

}  // namespace
