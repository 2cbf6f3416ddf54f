#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The named-property family as data: every member's kind and key in declaration order, and the
// set of names the record classes declare (for hasOwnProperty).
class RecordMemberNames {
public:
    enum class Kind : std::uint8_t { Record, Int, Float, String, Bool, Double, Long };
    struct Entry {
        Kind kind;
        std::string_view key;
    };

    RecordMemberNames() = delete;

    static std::span<const Entry> Family();
    // A public field or property of the record classes: the family, and Caller's and DataBase's
    // own (rotation, zOrder, Type, Parent, ...). Case-sensitive.
    static bool IsDeclared(std::string_view name);
};
