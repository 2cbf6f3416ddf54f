#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The decimal digits of an unsigned number, written two at a time from a table: the number
// texts of the JSON writer and of FloatText.
namespace DecimalDigits {

inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of a value below 100 at at.
inline void PairAt(char* at, std::uint32_t value)
{
    std::memcpy(at, kPairs + value * 2, 2);
}

// The digits of value, right-aligned to end; answers where they start. Eight digits at a time
// in two halves that do not wait on each other.
inline char* Before(char* end, std::uint64_t value)
{
    while (value >= 100000000) {
        const auto eight = static_cast<std::uint32_t>(value % 100000000);
        value /= 100000000;
        const std::uint32_t high = eight / 10000;
        const std::uint32_t low = eight % 10000;
        end -= 8;
        PairAt(end, high / 100);
        PairAt(end + 2, high % 100);
        PairAt(end + 4, low / 100);
        PairAt(end + 6, low % 100);
    }
    auto rest = static_cast<std::uint32_t>(value);
    while (rest >= 100) {
        end -= 2;
        PairAt(end, rest % 100);
        rest /= 100;
    }
    if (rest >= 10) {
        end -= 2;
        PairAt(end, rest);
    } else {
        *--end = static_cast<char>('0' + rest);
    }
    return end;
}

// 10^0 .. 10^19.
struct PowersOfTen {
    std::uint64_t value[20] = {};
    constexpr PowersOfTen()
    {
        value[0] = 1;
        for (int i = 1; i < 20; ++i) value[i] = value[i - 1] * 10;
    }
};
inline constexpr PowersOfTen kPowersOfTen;

// How many digits value has (1 for zero).
inline int Count(std::uint64_t value)
{
    if (value < 10) return 1;
    // bit width * log10(2): the count or one below it.
    const int low = (std::bit_width(value) * 1233) >> 12;
    return low + (value >= kPowersOfTen.value[low] ? 1 : 0);
}

// Writes value's digits at at; answers the end.
inline char* Write(char* at, std::uint64_t value)
{
    char* const end = at + Count(value);
    Before(end, value);
    return end;
}

}  // namespace DecimalDigits
