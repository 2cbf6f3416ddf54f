/*
 * Measures UTF-8 text in UTF-16 units and orders texts with one shared ICU collator. Compare asks
 * Collate first and uses byte order to settle ties; Collate itself falls back to byte order when
 * ICU cannot be used.
 */
#include "record/TextCompare.h"

#include <unicode/ucol.h>

#include <climits>

namespace {

// One collator for the run; ucol_strcollUTF8 on a shared collator is thread-safe.
const UCollator* RootCollator()
{
    static UCollator* const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = ucol_open("", &status);
        // This runs once, so a failed open leaves the collator null and every later comparison in
        // byte order.
        return U_FAILURE(status) ? nullptr : opened;
    }();
    return collator;
}

std::int32_t ByteOrder(std::string_view a, std::string_view b)
{
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

namespace TextCompare {

std::int32_t Utf16Length(std::string_view text)
{
    std::int32_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++units;  // a lead or single byte
        // For "a" followed by an emoji, the "a" adds 1, the emoji's lead byte 2 and its three
        // continuation bytes 0, giving 3.
        if (c >= 0xF0) ++units;           // a four-byte sequence is a surrogate pair
    }
    return units;
}

std::int32_t Collate(std::string_view a, std::string_view b)
{
    const UCollator* collator = RootCollator();
    // ICU takes lengths as int32_t, so a longer text must not reach the casts below.
    if (collator == nullptr || a.size() > INT32_MAX || b.size() > INT32_MAX) return ByteOrder(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                     static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return ByteOrder(a, b);
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

std::int32_t Compare(std::string_view a, std::string_view b)
{
    const std::int32_t order = Collate(a, b);
    return order != 0 ? order : ByteOrder(a, b);
}

}  // namespace TextCompare
