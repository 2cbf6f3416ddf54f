#pragma once

#include <string>
#include <string_view>

// Texts from outside (the server) shown on a label: a zero-width space after every "[" and "<"
// turns what would read as a colour or style tag into plain text and changes nothing visible.
inline std::string EscapeMarkup(std::string_view text)
{
    static constexpr std::string_view ZERO_WIDTH_SPACE = "\u200B";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        escaped += c;
        if (c == '[' || c == '<') escaped += ZERO_WIDTH_SPACE;
    }
    return escaped;
}
