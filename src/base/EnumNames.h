#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Data files and saved texts name enumeration members by their exact names. Every enumeration
// read from or written to text specialises EnumNameTable with its members in declaration order:
//
//     template <> struct EnumNameTable<WarType> {
//         static constexpr std::array<EnumNameEntry<WarType>, 3> entries{{{WarType::NORMAL, "NORMAL"}, ...}};
//     };
//
// Matching is exact and case-sensitive; an unknown name answers none, an unknown value "".
template <class E>
struct EnumNameEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumNameTable;

template <class E>
constexpr std::string_view EnumName(E value)
{
    for (const auto& entry : EnumNameTable<E>::entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

template <class E>
constexpr std::optional<E> ParseEnumName(std::string_view name)
{
    for (const auto& entry : EnumNameTable<E>::entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

template <class E>
constexpr bool IsEnumMember(E value)
{
    return !EnumName(value).empty();
}

template <class E>
constexpr std::size_t EnumMemberCount()
{
    return EnumNameTable<E>::entries.size();
}

// "NORMAL, ASSAULT, DEFENCE_WAVES": the accepted names, for error messages.
template <class E>
std::string EnumNameList()
{
    std::string out;
    for (const auto& entry : EnumNameTable<E>::entries) {
        if (!out.empty()) out += ", ";
        out += entry.name;
    }
    return out;
}
