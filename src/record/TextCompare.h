#pragma once

#include <cstdint>
#include <string_view>

// Text measures and order for record texts (UTF-8 inside, 16-bit units outside).
namespace TextCompare {

// Length in UTF-16 units: a character outside the basic plane counts 2.
std::int32_t Utf16Length(std::string_view text);

// The display order of texts: ICU collation of the root locale (letters without case first, then
// lower case before upper case), the same on every device; texts the collator sees as equal fall
// back to byte order, so only identical texts give 0. -1, 0 or 1.
std::int32_t Compare(std::string_view a, std::string_view b);

// The collation alone: 0 also for texts the collator sees as equal but that differ in bytes.
std::int32_t Collate(std::string_view a, std::string_view b);

}  // namespace TextCompare
