/*
 * Turns a FormatArg into text, either in its default form or by a number format. FormatNumber
 * reads the argument into a NumberValue, then ParseStandard decides between a letter with a
 * precision, laid out by StandardText, and a pattern, laid out by CustomText. Both turn the value
 * into a string of decimal digits with a scale and round that string, so no floating-point
 * arithmetic disturbs the result. Infinities and NaN have no digits and must be answered before
 * that step. The functions share no state, and a format that doesn't suit the value falls back to
 * the default text.
 */
#include "base/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

// Number texts: the default text of a value and the .NET-style standard and custom number formats.

namespace {

// ---- Decimal digit strings ----------------------------------------------------------------------

// A number as significant decimal digits: value = 0.d1d2d3... * 10^scale. Zero has no digits.
struct Digits {
    // "12345" with scale 3 is 123.45, and "5" with scale -2 is 0.005. Trailing zeros are stripped,
    // so 1200 is "12" with scale 4, and an empty string is the test for zero throughout. A
    // floating zero may still have negative set.
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// Custom patterns first round a floating value to this many significant digits; the general digits
// below set how long a number may get before its default text turns scientific.
constexpr int kDoubleCustomPrecision = 15;
constexpr int kFloatCustomPrecision = 7;
constexpr int kDoubleGeneralDigits = 15;
constexpr int kFloatGeneralDigits = 7;
constexpr int kMaxPrecision = 99;
// A double's exact decimal expansion never has more significant digits than this.
constexpr int kMaxExactDigits = 770;

// The scale counts from the front, so dropping zeros at the back leaves the value unchanged. When
// no digit is left the scale goes back to 0, the one form of zero that the layouts expect.
void StripTrailingZeros(Digits& number)
{
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.digits.empty()) number.scale = 0;
}

// Parses "d.ddde+XX" (as printf and to_chars write it) into digits and scale.
void ReadScientific(std::string_view text, Digits& number)
{
    // "1.25e+02" gives the digits "125" and exponent 2. The scale is one more than the exponent,
    // because the point is moved in front of the first digit: 0.125 * 10^3. Digits are appended,
    // so number must come in empty.
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    for (char c : mantissa)
        if (c >= '0' && c <= '9') number.digits += c;
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exponentText = text.substr(e + 1);
        // from_chars accepts a leading minus but not a plus.
        if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    }
    number.scale = exponent + 1;
    StripTrailingZeros(number);
}

// At least `wanted` exact (truncated, not rounded) significant digits of a finite double.
Digits ExactDigits(double value, int wanted)
{
    Digits number;
    number.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // Negative zero leaves here without digits but with its sign, which the floating layouts still
    // show.
    if (magnitude == 0.0) return number;

    // printf rounds at its last digit; a few guard digits keep that rounding away from the digits
    // we read unless they are a run of 9s or 0s, and then the full expansion settles it.
    const int guard = 20;
    // For 17 wanted digits this is 37, so printf writes 38 digits, and after the guard is cut 18
    // remain.
    int precision = std::clamp(wanted, 1, kMaxExactDigits) + guard;
    std::vector<char> buffer;
    for (;;) {
        if (precision > kMaxExactDigits) precision = kMaxExactDigits;
        buffer.assign(static_cast<std::size_t>(precision) + 32, '\0');
        const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, magnitude);
        if (length <= 0) return number;
        const std::string_view text(buffer.data(), static_cast<std::size_t>(length));
        // At this length the whole expansion fits, nothing was rounded, and there are no guard
        // digits to cut.
        if (precision >= kMaxExactDigits) {
            ReadScientific(text, number);
            return number;
        }
        const std::size_t e = text.find('e');
        // The guard digits are the last 20 before the exponent. A run of zeros may come from a
        // carry that has already changed the digits in front of it, so those can't be taken as
        // truncated.
        const std::string_view tail = text.substr(e - guard, guard);
        const bool ambiguous = tail.find_first_not_of('9') == std::string_view::npos ||
                               tail.find_first_not_of('0') == std::string_view::npos;
        if (!ambiguous) {
            ReadScientific(text, number);
            // Drop the guard digits: printf rounded them.
            const std::size_t keep = static_cast<std::size_t>(precision + 1 - guard);
            if (number.digits.size() > keep) number.digits.resize(keep);
            StripTrailingZeros(number);
            return number;
        }
        // The second pass takes the branch for the full expansion, so the loop runs at most twice.
        precision = kMaxExactDigits;
    }
}

// The shortest digits that read back as the same value.
template <class T>
Digits ShortestDigits(T value)
{
    Digits number;
    number.negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    if (magnitude == 0) return number;
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
    ReadScientific(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())), number);
    return number;
}

// 1200 becomes "1200" with scale 4 and is then stripped to "12"; the scale must be set before the
// zeros go. Integer zero returns early and has no sign.
Digits IntegerDigits(std::uint64_t magnitude, bool negative)
{
    Digits number;
    if (magnitude == 0) return number;
    number.negative = negative;
    number.digits = std::to_string(magnitude);
    number.scale = static_cast<int>(number.digits.size());
    StripTrailingZeros(number);
    return number;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit that follows.
void RoundDigits(Digits& number, int keep)
{
    // A negative keep means the value is below a tenth of the last kept place and rounds to zero:
    // 0.04 has scale -1, so with no decimals keep is -1. A keep of 0 is different, as 0.6 must
    // still round up to 1.
    if (keep < 0 || number.digits.empty()) {
        number.digits.clear();
        number.scale = 0;
        return;
    }
    const auto size = static_cast<int>(number.digits.size());
    // Nothing to cut; the layouts pad missing digits with zeros.
    if (keep >= size) return;
    const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Nines turn to zeros until a digit can take the carry. 9.96 to one decimal keeps "99",
        // both become 0, a 1 goes in front and the scale grows from 1 to 2, giving 10. With keep 0
        // the loop is skipped and the inserted 1 is the whole result.
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
            number.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[static_cast<std::size_t>(i)];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.scale;
        }
    }
    StripTrailingZeros(number);
}

// ---- Values -------------------------------------------------------------------------------------

enum class NumberType { Signed, Unsigned, Float, Double };

// type tells which of the three value fields holds the number; the others stay zero. bytes is the
// width of the source integer and matters only for hexadecimal text.
struct NumberValue {
    NumberType type = NumberType::Signed;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double floating = 0.0;
    std::size_t bytes = 8;

    bool IsInteger() const { return type == NumberType::Signed || type == NumberType::Unsigned; }
    // For Unsigned the floating field is still 0.0, so the answer is false.
    bool IsNegative() const { return type == NumberType::Signed ? signedValue < 0 : std::signbit(floating); }

    std::uint64_t Magnitude() const
    {
        if (type == NumberType::Unsigned) return unsignedValue;
        // Negated in unsigned arithmetic: the smallest int64 has no positive counterpart.
        return signedValue < 0 ? 0 - static_cast<std::uint64_t>(signedValue) : static_cast<std::uint64_t>(signedValue);
    }

    // Integers ignore wanted and give all their digits.
    Digits Exact(int wanted) const
    {
        if (IsInteger()) return IntegerDigits(Magnitude(), IsNegative());
        return ExactDigits(floating, wanted);
    }

    Digits Shortest() const
    {
        if (IsInteger()) return IntegerDigits(Magnitude(), IsNegative());
        // The search must run on the float itself: 0.1f gives "1", while the same value seen as a
        // double needs many more digits.
        if (type == NumberType::Float) return ShortestDigits(static_cast<float>(floating));
        return ShortestDigits(floating);
    }

    // Decimal exponent of the leading digit, roughly, to size exact conversions.
    int ApproxScale() const
    {
        // Integers need no estimate, since Exact ignores it for them. For 123.4 the logarithm
        // rounds down to 2 and the answer is 4, one more than the true scale; the spare digit
        // covers an inexact log10. Small values give a negative answer, which ExactDigits raises
        // to at least one digit.
        if (IsInteger() || floating == 0.0) return 20;
        return static_cast<int>(std::floor(std::log10(std::fabs(floating)))) + 2;
    }
};

// Kinds other than the four numeric ones give nothing, and FormatNumber then falls back to
// ToString. A float keeps its own type although it is stored as a double, because the digit limits
// and the shortest text depend on it.
std::optional<NumberValue> ReadNumber(const FormatArg& arg)
{
    NumberValue number;
    number.bytes = arg.IntegerBytes();
    switch (arg.GetKind()) {
        case FormatArg::Kind::Int:
            number.type = NumberType::Signed;
            number.signedValue = arg.AsInt();
            return number;
        case FormatArg::Kind::UInt:
            number.type = NumberType::Unsigned;
            number.unsignedValue = arg.AsUInt();
            return number;
        case FormatArg::Kind::Float:
            number.type = NumberType::Float;
            number.floating = arg.AsFloat();
            return number;
        case FormatArg::Kind::Double:
            number.type = NumberType::Double;
            number.floating = arg.AsDouble();
            return number;
        default:
            return std::nullopt;
    }
}

// ---- Standard layouts ---------------------------------------------------------------------------

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool positiveSign)
{
    // minDigits pads with zeros: exponent 5 with 3 digits and a positive sign gives "E+005". A
    // minus is written regardless of positiveSign.
    out += letter;
    if (exponent < 0)
        out += '-';
    else if (positiveSign)
        out += '+';
    std::string digits = std::to_string(exponent < 0 ? -static_cast<long long>(exponent) : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// The integer and fraction of a rounded number, with "," between groups of three when asked.
void AppendFixed(std::string& out, const Digits& number, int decimals, bool groups)
{
    // Writes no sign; callers put it in front because their rules differ. The number must already
    // be rounded, as digits beyond decimals are simply left out.
    const std::string& d = number.digits;
    const int count = static_cast<int>(d.size());
    if (number.scale > 0) {
        const int integerDigits = number.scale;
        // Places past the stored digits are zeros, so "12" with scale 4 writes 1200. A comma
        // follows when the digits still to come are a multiple of three: 1,234,567.
        for (int i = 0; i < integerDigits; ++i) {
            out += i < count ? d[static_cast<std::size_t>(i)] : '0';
            const int left = integerDigits - i - 1;
            if (groups && left > 0 && left % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals <= 0) return;
    out += '.';
    for (int i = 0; i < decimals; ++i) {
        // A negative index is a zero between the point and the first digit: "5" with scale -2 and
        // three decimals reads -2, -1, 0 and writes 005.
        const int index = number.scale + i;  // position in the digit string
        out += (index >= 0 && index < count) ? d[static_cast<std::size_t>(index)] : '0';
    }
}

// The 'G' layout: plain digits, or scientific when the exponent leaves the window.
std::string General(const Digits& number, int maxDigits, char exponentLetter)
{
    std::string out;
    if (number.negative) out += '-';
    const std::string& d = number.digits;
    int digitPosition = number.scale;
    bool scientific = false;
    // 0.00012 has scale -3 and stays plain, while 0.000012 has scale -4 and becomes 1.2E-05.
    // Scientific text is laid out as if the scale were 1, and the real scale goes into the
    // exponent.
    if (!d.empty() && (digitPosition > maxDigits || digitPosition < -3)) {
        digitPosition = 1;
        scientific = true;
    }
    std::size_t next = 0;
    if (digitPosition > 0) {
        for (int i = 0; i < digitPosition; ++i) out += next < d.size() ? d[next++] : '0';
    } else {
        out += '0';
    }
    // The point appears only when digits are left for the fraction, so 5 stays "5". The loop
    // writes the zeros that a negative scale puts before them.
    if (next < d.size() || digitPosition < 0) {
        out += '.';
        for (int i = digitPosition; i < 0; ++i) out += '0';
        out.append(d, next, std::string::npos);
    }
    if (scientific) AppendExponent(out, number.scale - 1, exponentLetter, 2, true);
    return out;
}

std::string DefaultText(const NumberValue& value)
{
    if (value.IsInteger()) {
        const std::string magnitude = std::to_string(value.Magnitude());
        return value.IsNegative() ? "-" + magnitude : magnitude;
    }
    if (std::isnan(value.floating)) return "NaN";
    if (std::isinf(value.floating)) return value.floating < 0 ? "-Infinity" : "Infinity";
    const Digits number = value.Shortest();
    const int window = value.type == NumberType::Float ? kFloatGeneralDigits : kDoubleGeneralDigits;
    // The window grows to the number of shortest digits, so a whole number with 17 significant
    // digits is written in full, while 1e16, with a single digit and scale 17, becomes 1E+16.
    return General(number, std::max(window, static_cast<int>(number.digits.size())), 'E');
}

// Negative values show their two's complement bits, cut to the width of the source: -1 from a
// 4-byte integer gives FFFFFFFF, not sixteen digits.
std::string HexText(const NumberValue& value, int precision, bool upper)
{
    std::uint64_t bits =
        value.type == NumberType::Unsigned ? value.unsignedValue : static_cast<std::uint64_t>(value.signedValue);
    // Shifting a 64-bit value by 64 is undefined, so 8-byte values skip the mask.
    if (value.bytes < 8) bits &= (std::uint64_t{1} << (value.bytes * 8)) - 1;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    // Digits come out lowest first, so the padding is appended and the whole string reversed at
    // the end. The body runs once even for zero, which gives "0".
    do {
        digits += alphabet[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    while (static_cast<int>(digits.size()) < precision) digits += '0';
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// A standard format "Lnn": letter and precision (-1 when absent). Nothing when the text is custom.
struct StandardFormat {
    char letter;
    int precision;
};

// "N2" is a standard format; "0.00" and "F2x" are left to the custom patterns. An unknown letter
// still passes here and is turned down by StandardText. tooPrecise lets the caller tell "F100"
// from a custom pattern, as both return nothing.
std::optional<StandardFormat> ParseStandard(std::string_view format, bool& tooPrecise)
{
    tooPrecise = false;
    if (format.empty()) return std::nullopt;
    const char letter = format.front();
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    const std::string_view rest = format.substr(1);
    if (rest.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int precision = -1;
    if (!rest.empty()) {
        precision = 0;
        for (char c : rest) {
            precision = precision * 10 + (c - '0');
            // Tested after each digit, so a long run of digits can't overflow the int.
            if (precision > kMaxPrecision) {
                tooPrecise = true;
                return std::nullopt;
            }
        }
    }
    return StandardFormat{letter, precision};
}

// Nothing when the format does not apply to the value.
std::optional<std::string> StandardText(const NumberValue& value, StandardFormat format)
{
    // Clearing this bit makes an ASCII letter upper case; it relies on ParseStandard having let
    // only letters through.
    const char upper = static_cast<char>(format.letter & ~0x20);
    const bool lower = format.letter != upper;
    int precision = format.precision;
    // Asks for the digits before the point, the decimals and one more to round on.
    const auto exactFixed = [&](int decimals) { return value.Exact(value.ApproxScale() + decimals + 1); };
    std::string out;
    switch (upper) {
        case 'D': {
            if (!value.IsInteger()) return std::nullopt;
            std::string digits = std::to_string(value.Magnitude());
            // The precision counts digits without the sign: -5 with D3 gives -005.
            if (static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            return value.IsNegative() ? "-" + digits : digits;
        }
        case 'X':
            if (!value.IsInteger()) return std::nullopt;
            return HexText(value, precision, !lower);
        case 'F':
        case 'N': {
            if (precision < 0) precision = 2;
            Digits number = exactFixed(precision);
            // Digits are kept from the front, so the count is the integer digits plus the
            // decimals: 1234.567 with two decimals keeps 6 and gives 1234.57. The digits are those
            // of the stored binary value, so 2.675, held as slightly less, gives 2.67.
            RoundDigits(number, number.scale + precision);
            // A floating value keeps its minus even when it rounds to zero: -0.001 with F2 gives
            // -0.00.
            if (number.negative && (!number.digits.empty() || !value.IsInteger())) out += '-';
            AppendFixed(out, number, precision, upper == 'N');
            return out;
        }
        case 'P': {
            if (precision < 0) precision = 2;
            Digits number = exactFixed(precision + 2);
            // Moving the scale multiplies by 100 exactly. It has to come before the rounding,
            // which counts decimals of the percentage: 0.1234 with P1 gives 12.3 %. Zero keeps
            // scale 0, or AppendFixed would write two integer zeros.
            if (!number.digits.empty()) number.scale += 2;
            RoundDigits(number, number.scale + precision);
            if (number.negative && (!number.digits.empty() || !value.IsInteger())) out += '-';
            AppendFixed(out, number, precision, true);
            out += " %";
            return out;
        }
        case 'C': {
            if (precision < 0) precision = 2;
            Digits number = exactFixed(precision);
            RoundDigits(number, number.scale + precision);
            // Negative amounts go in parentheses instead of taking a minus, and one that rounds to
            // zero loses them.
            const bool negative = number.negative && !number.digits.empty();
            out += negative ? "(\xC2\xA4" : "\xC2\xA4";
            AppendFixed(out, number, precision, true);
            if (negative) out += ')';
            return out;
        }
        case 'E': {
            if (precision < 0) precision = 6;
            // One digit before the point, the decimals and one to round on. 1234.5 with E2 keeps
            // "123" and gives 1.23E+003.
            Digits number = value.Exact(precision + 2);
            RoundDigits(number, precision + 1);
            if (number.negative && (!number.digits.empty() || !value.IsInteger())) out += '-';
            const std::string& d = number.digits;
            out += d.empty() ? '0' : d[0];
            if (precision > 0) {
                out += '.';
                for (int i = 1; i <= precision; ++i)
                    out += i < static_cast<int>(d.size()) ? d[static_cast<std::size_t>(i)] : '0';
            }
            AppendExponent(out, d.empty() ? 0 : number.scale - 1, lower ? 'e' : 'E', 3, true);
            return out;
        }
        case 'G': {
            // G0 counts as G without a precision and gives the shortest text that reads back as
            // the same value.
            if (precision <= 0) {
                if (!lower || value.IsInteger()) return DefaultText(value);
                std::string text = DefaultText(value);
                std::replace(text.begin(), text.end(), 'E', 'e');
                return text;
            }
            Digits number = value.Exact(precision + 2);
            // The precision is also the window for plain notation: 1234 with G3 keeps "123", but
            // its scale of 4 exceeds 3, so the text is 1.23E+03.
            RoundDigits(number, precision);
            if (value.IsInteger() && number.digits.empty()) number.negative = false;
            return General(number, precision, lower ? 'e' : 'E');
        }
        case 'R':
            return DefaultText(value);
        default:
            return std::nullopt;
    }
}

// ---- Custom patterns ----------------------------------------------------------------------------

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Just past the quote that closes the one at `at` (or the end of the text).
std::size_t SkipQuoted(std::string_view format, std::size_t at)
{
    // A backslash has no special meaning inside quotes, and an unclosed quote runs to the end of
    // the text.
    const char quote = format[at];
    std::size_t i = at + 1;
    while (i < format.size() && format[i] != quote) ++i;
    return i < format.size() ? i + 1 : i;
}

// Semicolons that are quoted or escaped don't split. The result has at least one section, possibly
// empty, and its views point into format, so they last only as long as that text.
std::vector<std::string_view> SplitSections(std::string_view format)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            i = SkipQuoted(format, i);
        } else if (c == '\\') {
            // Skips the escaped character too; min keeps the index inside the text when the
            // backslash is last.
            i = std::min(format.size(), i + 2);
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// What the placeholders of one section ask for.
struct PatternShape {
    // Positions count placeholders, not characters. "#,##0.00" has digitCount 6, decimalPos 4,
    // firstZero 3 and lastZero 6. The starting value of firstZero means that the section has no
    // '0'.
    int digitCount = 0;  // '0' and '#' before the exponent
    int decimalPos = -1;
    int firstZero = 0x7FFFFFFF;
    int lastZero = 0;
    bool scientific = false;
    bool groups = false;
    int scaleAdjust = 0;
};

// An exponent part "E0", "E+00", "e-0" starting at `at`; its length, or 0 when it is literal text.
std::size_t ExponentLength(std::string_view section, std::size_t at)
{
    // At least one '0' must follow the letter and its optional sign, so the E in "East" stays
    // text. "E+00" has length 4.
    std::size_t i = at + 1;
    if (i < section.size() && (section[i] == '+' || section[i] == '-')) ++i;
    if (i >= section.size() || section[i] != '0') return 0;
    while (i < section.size() && section[i] == '0') ++i;
    return i - at;
}

// Gathers the whole shape before any output, since rounding and the first digit written depend on
// placeholders further right. Quoted and escaped characters are skipped so that they don't count
// as placeholders.
PatternShape ScanSection(std::string_view section)
{
    PatternShape shape;
    int thousandPos = -1;
    int thousandCount = 0;
    std::size_t i = 0;
    while (i < section.size()) {
        const char c = section[i];
        switch (c) {
            case '#':
                ++shape.digitCount;
                break;
            case '0':
                if (shape.firstZero == 0x7FFFFFFF) shape.firstZero = shape.digitCount;
                ++shape.digitCount;
                shape.lastZero = shape.digitCount;
                break;
            case '.':
                if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect. Several
                // at the same position are counted together; one at a later position proves that
                // the earlier ones stood between digits, which turns grouping on.
                if (shape.digitCount > 0 && shape.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == shape.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        shape.groups = true;
                    }
                    thousandPos = shape.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                shape.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                i = SkipQuoted(section, i);
                continue;
            case '\\':
                i = std::min(section.size(), i + 2);
                continue;
            case 'E':
            case 'e':
                if (const std::size_t length = ExponentLength(section, i); length > 0) {
                    shape.scientific = true;
                    i += length;
                    continue;
                }
                break;
            default:
                if (section.substr(i).starts_with(kPerMille)) {
                    shape.scaleAdjust += 3;
                    i += kPerMille.size();
                    continue;
                }
                break;
        }
        ++i;
    }
    // Without a point the section ends where the point would stand.
    if (shape.decimalPos < 0) shape.decimalPos = shape.digitCount;
    if (thousandPos >= 0) {
        // Commas right before the point (or the end) divide by a thousand each.
        if (thousandPos == shape.decimalPos)
            shape.scaleAdjust -= thousandCount * 3;
        else
            shape.groups = true;
    }
    return shape;
}

std::string CustomText(const NumberValue& value, std::string_view format)
{
    const std::vector<std::string_view> sections = SplitSections(format);
    // A missing or empty section falls back to the first.
    const auto pick = [&](std::size_t wanted) -> std::size_t {
        return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0;
    };

    Digits number;
    if (value.IsInteger()) {
        number = value.Exact(0);
    } else {
        // Rounding to these digits first removes the binary remainder: 2.675 becomes exactly that
        // and "0.00" then gives 2.68, where F2 gives 2.67.
        const int significant = value.type == NumberType::Float ? kFloatCustomPrecision : kDoubleCustomPrecision;
        number = value.Exact(significant + 1);
        RoundDigits(number, significant);
    }
    const bool negative = number.negative && !number.digits.empty();
    // The third section is for zero, the second for negative values, the first for the rest.
    std::size_t section = pick(number.digits.empty() ? 2 : negative ? 1 : 0);

    PatternShape shape;
    for (;;) {
        shape = ScanSection(sections[section]);
        if (number.digits.empty()) break;
        // Works on a copy, because the scale shift belongs to this section only.
        Digits rounded = number;
        rounded.scale += shape.scaleAdjust;
        // In scientific patterns each placeholder is a significant digit. Otherwise the integer
        // digits plus the placeholders after the point are kept: 12.345 under "0.0" has scale 2
        // and keeps 3.
        const int keep = shape.scientific ? shape.digitCount : rounded.scale + shape.digitCount - shape.decimalPos;
        RoundDigits(rounded, keep);
        if (rounded.digits.empty()) {
            // A value that rounds to zero moves to the zero section: 0.001 under "0.00;;nil"
            // prints nil. number is then empty, so the next pass only scans the new section and
            // stops.
            const std::size_t zeroSection = pick(2);
            if (zeroSection != section) {
                section = zeroSection;
                number = rounded;
                continue;
            }
        }
        number = rounded;
        break;
    }

    const std::string& d = number.digits;
    // Both limits are now counted from the point: 1 is the units place, 0 the first decimal, -1
    // the second. "#,##0.00" gives firstZero 1 and lastZero -2, and digitPos runs down on the same
    // count.
    const int firstZero = shape.firstZero < shape.decimalPos ? shape.decimalPos - shape.firstZero : 0;
    const int lastZero = shape.lastZero > shape.decimalPos ? shape.decimalPos - shape.lastZero : 0;
    int digitPos = shape.scientific ? shape.decimalPos : std::max(number.scale, shape.decimalPos);
    // Above zero, the number has more integer digits than the pattern has places; below zero, that
    // many placeholders pass before the first digit. 5 under "000" starts at -2, and 0.05 under
    // "0.00" does too.
    int adjust = shape.scientific ? 0 : number.scale - shape.decimalPos;
    std::size_t next = 0;
    bool decimalWritten = false;
    bool scientific = shape.scientific;

    std::string out;
    // Only the first section gets a sign of its own; the others spell theirs out.
    if (negative && section == 0 && !d.empty()) out += '-';

    const auto groupAfter = [&]() {
        // Must run after a digit is written and before digitPos drops: at position 4 three integer
        // digits are still to come, so the comma fits there.
        if (shape.groups && digitPos > 1 && (digitPos - 1) % 3 == 0) out += ',';
    };

    const std::string_view text = sections[section];
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i++];
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // More integer digits than placeholders: write them all at the first placeholder.
            while (adjust > 0) {
                out += next < d.size() ? d[next++] : '0';
                groupAfter();
                --digitPos;
                --adjust;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char digit = '\0';
                // Places ahead of the first digit show a zero only from the first '0' on, so 5
                // under "000" gives 005 but under "###" gives 5.
                if (adjust < 0) {
                    ++adjust;
                    if (digitPos <= firstZero) digit = '0';
                } else if (next < d.size()) {
                    digit = d[next++];
                } else if (digitPos > lastZero) {
                    digit = '0';
                }
                if (digit != '\0') {
                    out += digit;
                    groupAfter();
                }
                // Moves on even when nothing was written, or later placeholders would take the
                // wrong place.
                --digitPos;
                break;
            }
            case '.':
                // Only the first point counts, and it is left out when no decimal follows: 5 under
                // "0.##" gives 5.
                if (digitPos != 0 || decimalWritten) break;
                if (lastZero < 0 || (shape.decimalPos < shape.digitCount && next < d.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            // ScanSection has already turned commas into grouping or scaling, so they aren't
            // copied.
            case ',':
                break;
            case '\'':
            case '"': {
                const std::size_t close = text.find(c, i);
                const std::size_t stop = close == std::string_view::npos ? text.size() : close;
                out.append(text.substr(i, stop - i));
                i = close == std::string_view::npos ? text.size() : close + 1;
                break;
            }
            case '\\':
                if (i < text.size()) out += text[i++];
                break;
            case 'E':
            case 'e':
                // Only the first exponent part is filled in; clearing scientific makes later ones
                // plain text.
                if (scientific) {
                    if (const std::size_t length = ExponentLength(text, i - 1); length > 0) {
                        std::size_t at = i;
                        bool positiveSign = false;
                        if (text[at] == '+' || text[at] == '-') positiveSign = text[at++] == '+';
                        const int zeros = std::min(10, static_cast<int>(i - 1 + length - at));
                        // The exponent makes up for the integer places of the pattern: 1234.5
                        // under "0.00E+00" has scale 4 and one such place, so it prints 1.23E+03.
                        AppendExponent(out, d.empty() ? 0 : number.scale - shape.decimalPos, c, zeros, positiveSign);
                        i = i - 1 + length;
                        scientific = false;
                        break;
                    }
                }
                out += c;
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

}  // namespace

// ---- Public -------------------------------------------------------------------------------------

std::string ToString(const FormatArg& value)
{
    switch (value.GetKind()) {
        case FormatArg::Kind::Null:
            return {};
        case FormatArg::Kind::Bool:
            return value.AsBool() ? "True" : "False";
        case FormatArg::Kind::String:
            return value.AsString();
        case FormatArg::Kind::Char:
            return std::string(1, value.AsChar());
        default:
            break;
    }
    // A kind that is neither handled above nor numeric gives an empty text.
    const std::optional<NumberValue> number = ReadNumber(value);
    return number ? DefaultText(*number) : std::string();
}

std::string FormatNumber(const FormatArg& number, std::string_view numberFormat)
{
    const std::optional<NumberValue> value = ReadNumber(number);
    if (!value || numberFormat.empty()) return ToString(number);
    // Must come before any layout, because the digit conversion supposes a finite value.
    if (!value->IsInteger() && !std::isfinite(value->floating)) return DefaultText(*value);

    bool tooPrecise = false;
    if (const std::optional<StandardFormat> standard = ParseStandard(numberFormat, tooPrecise)) {
        std::optional<std::string> text = StandardText(*value, *standard);
        // An unknown letter, or D and X on a floating value, ends in the default text instead of
        // an error.
        return text ? std::move(*text) : DefaultText(*value);
    }
    // Without this check "F100" would be read as a custom pattern and its letter copied to the
    // output.
    if (tooPrecise) return DefaultText(*value);
    return CustomText(*value, numberFormat);
}
