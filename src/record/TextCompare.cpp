#include "record/TextCompare.h"

#include <algorithm>

namespace {

unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

namespace TextCompare {

std::int32_t Utf16Length(std::string_view text)
{
    std::int32_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++units;  // a lead or single byte
        if (c >= 0xF0) ++units;           // a four-byte sequence is a surrogate pair
    }
    return units;
}

std::int32_t Compare(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
        const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < common; ++i) {
        const bool upperA = IsUpper(static_cast<unsigned char>(a[i]));
        const bool upperB = IsUpper(static_cast<unsigned char>(b[i]));
        if (upperA != upperB) return upperA ? 1 : -1;
    }
    return 0;
}

}  // namespace TextCompare
