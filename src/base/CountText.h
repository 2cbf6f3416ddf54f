#pragma once

#include <string>
#include <string_view>

// "1 error", "3 errors": a count with its noun, for messages. Only nouns that take an "s".
inline std::string CountText(long long count, std::string_view noun)
{
    std::string text = std::to_string(count) + " " + std::string(noun);
    if (count != 1) text += "s";
    return text;
}
