#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

// Strict readers of stored numbers: the whole text must be the number (an optional minus, digits,
// for a float a fraction); none for anything else, the empty text included, or out of range.
namespace DecimalText {

template <class T>
std::optional<T> Parse(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
    return value;
}

inline std::optional<int> ParseInt(std::string_view text)
{
    return Parse<int>(text);
}

inline std::optional<float> ParseFloat(std::string_view text)
{
    return Parse<float>(text);
}

}  // namespace DecimalText
