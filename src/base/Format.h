#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// Composite formatting in the style of .NET's String.Format, culture-invariant:
//
//     Format("{0} has {1:00} men, {2:F1}% morale", name, 7, 93.25)  ->  "Ann has 07 men, 93.3% morale"
//
// A placeholder is "{index[,alignment][:format]}"; "{{" and "}}" write single braces. A positive
// alignment pads on the left, a negative one on the right (widths count characters, not bytes).
//
// Number formats (FormatNumber, and the part after ':' in a placeholder) are the standard ones
// C/c, D/d, E/e, F/f, G/g, N/n, P/p, R/r, X/x with an optional precision ("F2", "D3", "X4"), and
// custom patterns made of '0', '#', '.', ',', '%', "‰", "E+0", quoted literals, '\' escapes and up
// to three ';' sections ("0.00", "#,##0", "#.##;(#.##);zero").
//
// Rounding: F, N, P, E and G with a precision work on the exact binary value and round half away
// from zero, so 2.675 (really 2.67499999...) gives "2.67" under "F2" and 0.125 gives "0.13". Custom
// patterns first round a double to 15 significant digits (a float to 7), as .NET does. A negative
// fraction that rounds to zero keeps its sign under the standard formats ("-0.00") and loses it
// under custom patterns ("0.00").
//
// Default text of floating values: the shortest digits that read back as the same value, in
// exponent form ("1E+15", "1E-05") when the exponent is below -4 or at least 15 (7 for float) and
// at least the digit count.
//
// Faults never throw and are never logged (the logger itself formats through here):
// - a placeholder that is not closed, names an index past the arguments or has a bad index or
//   alignment is written out literally, braces included; a lone '}' is kept as it is;
// - a number format that does not apply to the value (D or X on a fraction, an unknown letter,
//   a precision above 99) gives the value's default text; formats on strings, bools, chars and
//   null are ignored.

// One argument of a format: null, bool, a signed or unsigned integer, float, double, string or char.
// Objects with a `std::string ToString() const` member are captured as their text. Only plain
// `char` is a character; signed and unsigned char are small integers. A null `const char*` is null.
class FormatArg {
public:
    enum class Kind { Null, Bool, Int, UInt, Float, Double, String, Char };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}

    template <class T>
    requires std::same_as<T, bool> FormatArg(T value) : mValue(value) {}

    template <class T>
    requires std::same_as<T, char> FormatArg(T value) : mValue(CharBox{value}) {}

    // Integers keep their width so hexadecimal shows negatives in two's complement of their own size.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
             !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>) FormatArg(T value)
        : mBytes(static_cast<std::uint8_t>(sizeof(T)))
    {
        if constexpr (std::is_signed_v<T>)
            mValue = static_cast<std::int64_t>(value);
        else
            mValue = static_cast<std::uint64_t>(value);
    }

    template <class T>
    requires std::same_as<T, float> FormatArg(T value) : mValue(value) {}

    template <class T>
    requires(std::same_as<T, double> || std::same_as<T, long double>) FormatArg(T value)
        : mValue(static_cast<double>(value))
    {
    }

    FormatArg(const char* text)
    {
        if (text != nullptr) mValue = std::string(text);
    }
    FormatArg(std::string_view text) : mValue(std::string(text)) {}
    FormatArg(const std::string& text) : mValue(text) {}
    FormatArg(std::string&& text) : mValue(std::move(text)) {}

    template <class T>
    requires requires(const T& object)
    {
        {
            object.ToString()
            } -> std::convertible_to<std::string>;
    } &&(!std::is_convertible_v<const T&, std::string_view>)FormatArg(const T& object)
        : mValue(std::string(object.ToString()))
    {
    }

    Kind GetKind() const { return static_cast<Kind>(mValue.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsNumber() const;

    // Valid only for the matching kind; other kinds give a zero or empty value.
    bool AsBool() const;
    std::int64_t AsInt() const;
    std::uint64_t AsUInt() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    char AsChar() const;

    // Size in bytes of the integer the argument was made from (8 for other kinds).
    std::size_t IntegerBytes() const { return mBytes; }

private:
    struct CharBox {
        char value;
    };

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string, CharBox> mValue;
    std::uint8_t mBytes = 8;
};

// The default text of a value: "True"/"False", "" for null, integers in decimal, floating values in
// their shortest round-trip form ("0.1", "1E+15", "1E-05", "NaN", "Infinity", "-Infinity").
std::string ToString(const FormatArg& value);

// The text of a number under a number format ("F2", "X4", "#,##0"); an empty format gives the
// default text, and so does a non-number.
std::string FormatNumber(const FormatArg& number, std::string_view numberFormat);

// Fills the placeholders of format with args; see the rules at the top of this file.
std::string Format(std::string_view format, std::span<const FormatArg> args);

template <class... A>
requires(std::is_constructible_v<FormatArg, const A&>&&...) std::string
    Format(std::string_view format, const A&... args)
{
    if constexpr (sizeof...(A) == 0) {
        return Format(format, std::span<const FormatArg>());
    } else {
        const FormatArg boxed[] = {FormatArg(args)...};
        return Format(format, std::span<const FormatArg>(boxed));
    }
}
