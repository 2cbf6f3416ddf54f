/*
 * Expands numbered placeholders in a text with the values of boxed arguments. Format copies plain
 * text in runs, hands each opening brace that is not doubled to ParsePlaceholder, and pads the
 * converted argument to the requested width. A faulty placeholder is not an error: it stays in the
 * output as written. The FormatArg accessors above it read the stored value by its exact type.
 */
#include "base/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

// ---- FormatArg ----------------------------------------------------------------------------------

bool FormatArg::IsNumber() const
{
    // A bool or a character is not a number here.
    const Kind kind = GetKind();
    return kind == Kind::Int || kind == Kind::UInt || kind == Kind::Float || kind == Kind::Double;
}

bool FormatArg::AsBool() const
{
    const bool* value = std::get_if<bool>(&mValue);
    return value != nullptr && *value;
}

std::int64_t FormatArg::AsInt() const
{
    // No conversion takes place: an argument holding an unsigned or floating value gives 0, so
    // check the kind first.
    const std::int64_t* value = std::get_if<std::int64_t>(&mValue);
    return value != nullptr ? *value : 0;
}

std::uint64_t FormatArg::AsUInt() const
{
    const std::uint64_t* value = std::get_if<std::uint64_t>(&mValue);
    return value != nullptr ? *value : 0;
}

float FormatArg::AsFloat() const
{
    const float* value = std::get_if<float>(&mValue);
    return value != nullptr ? *value : 0.0f;
}

double FormatArg::AsDouble() const
{
    const double* value = std::get_if<double>(&mValue);
    return value != nullptr ? *value : 0.0;
}

const std::string& FormatArg::AsString() const
{
    // Static, so the returned reference stays valid when the argument holds no string.
    static const std::string empty;
    const std::string* value = std::get_if<std::string>(&mValue);
    return value != nullptr ? *value : empty;
}

char FormatArg::AsChar() const
{
    const CharBox* value = std::get_if<CharBox>(&mValue);
    return value != nullptr ? value->value : '\0';
}

namespace {

// ---- Composite format parsing -------------------------------------------------------------------

constexpr long kMaxIndex = 1000000;
// Checking these limits after each digit keeps the running value below ten million, which fits
// even a 32-bit long.
constexpr long kMaxWidth = 1000000;

std::size_t CharacterCount(std::string_view text)
{
    // Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): "é" has two bytes
    // but counts once, so padding is not short for non-ASCII text.
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One placeholder, parsed from just after its '{'. Nothing when it is malformed.
struct Placeholder {
    std::size_t index = 0;
    // Negative aligns left, positive aligns right, 0 means no padding.
    long width = 0;
    // A view into the format text, valid only as long as that text.
    std::string_view numberFormat;
    std::size_t end = 0;  // just after the closing '}'
};

// Reads index, optional width and optional number format in that order. For "{0,-8:F2}" with at =
// 1 it gives index 0, width -8, number format "F2" and end 9.
std::optional<Placeholder> ParsePlaceholder(std::string_view format, std::size_t at)
{
    Placeholder item;
    std::size_t i = at;
    const auto skipSpaces = [&]() {
        while (i < format.size() && format[i] == ' ') ++i;
    };
    // Spaces are accepted after the index but not before it, so "{ 0}" is malformed.
    if (i >= format.size() || !IsDigit(format[i])) return std::nullopt;
    long index = 0;
    while (i < format.size() && IsDigit(format[i])) {
        index = index * 10 + (format[i++] - '0');
        if (index >= kMaxIndex) return std::nullopt;
    }
    item.index = static_cast<std::size_t>(index);
    skipSpaces();
    if (i < format.size() && format[i] == ',') {
        ++i;
        skipSpaces();
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        if (i >= format.size() || !IsDigit(format[i])) return std::nullopt;
        long width = 0;
        while (i < format.size() && IsDigit(format[i])) {
            width = width * 10 + (format[i++] - '0');
            if (width >= kMaxWidth) return std::nullopt;
        }
        item.width = left ? -width : width;
        skipSpaces();
    }
    if (i < format.size() && format[i] == ':') {
        const std::size_t start = ++i;
        while (i < format.size() && format[i] != '}') {
            // An opening brace here suggests the closing one was forgotten, so the placeholder is
            // rejected.
            if (format[i] == '{') return std::nullopt;
            ++i;
        }
        item.numberFormat = format.substr(start, i - start);
    }
    if (i >= format.size() || format[i] != '}') return std::nullopt;
    item.end = i + 1;
    return item;
}

}  // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            out += '}';
            // A doubled closing brace gives one, and a single one is kept as it is.
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            // The current character is no brace, so the run holds at least one character and the
            // loop advances.
            const std::size_t stop = format.find_first_of("{}", i);
            const std::size_t end = stop == std::string_view::npos ? format.size() : stop;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::optional<Placeholder> item = ParsePlaceholder(format, i + 1);
        // With one argument, "{3}" stays "{3}". In "{a{0}}" the literal part runs to the first
        // closing brace, so the inner placeholder is not filled either.
        if (!item || item->index >= args.size()) {
            // Kept literally up to its closing brace (or the end) so the fault shows in the text.
            const std::size_t close = format.find('}', i + 1);
            const std::size_t end = close == std::string_view::npos ? format.size() : close + 1;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        const FormatArg& arg = args[item->index];
        // "{0:}" has an empty number format and is treated like "{0}".
        const std::string text = item->numberFormat.empty() ? ToString(arg) : FormatNumber(arg, item->numberFormat);
        const std::size_t width = static_cast<std::size_t>(item->width < 0 ? -item->width : item->width);
        const std::size_t count = CharacterCount(text);
        // A text longer than the width is never cut. Two characters in "{0,5}" get three spaces in
        // front, in "{0,-5}" three behind.
        const std::size_t padding = count < width ? width - count : 0;
        if (item->width > 0) out.append(padding, ' ');
        // Goes straight to the output, so braces inside an argument are not expanded again.
        out += text;
        if (item->width < 0) out.append(padding, ' ');
        i = item->end;
    }
    return out;
}
