#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One match of a regular expression. Positions count UTF-16 units, as script texts do; the byte
// offsets into the UTF-8 text are kept for the code that edits it.
struct RegexMatch {
    std::int32_t Index = 0;   // UTF-16 units before the match
    std::int32_t Length = 0;  // UTF-16 units of the match
    std::size_t byteOffset = 0;
    std::size_t byteLength = 0;
    // Group 0 is the whole match; a group that took no part is "".
    std::vector<std::string> groups;

    const std::string& Value() const { return groups.front(); }
};
