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

// The member a name that is not one most likely means, for error messages: the only member whose
// name differs from it in the last word alone ("MAGIC_FIRE_EFFECT_OLD" or "MAGIC_FIRE_EFFECT" ->
// "MAGIC_FIRE_EFFECT_EMITTER"), which is how a renamed member's old spelling reads. None when no
// member or several do.
template <class E>
std::optional<std::string_view> EnumNameLike(std::string_view name)
{
    const auto stem = [](std::string_view text) {
        const std::size_t cut = text.rfind('_');
        return cut == std::string_view::npos ? std::string_view() : text.substr(0, cut);
    };
    if (name.empty()) return std::nullopt;
    std::optional<std::string_view> found;
    for (const auto& entry : EnumNameTable<E>::entries) {
        const std::string_view memberStem = stem(entry.name);
        if (memberStem.empty() || entry.name == name) continue;
        if (memberStem != stem(name) && memberStem != name) continue;
        if (found) return std::nullopt;
        found = entry.name;
    }
    return found;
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
