#include "record/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

template <class T>
std::string Plain(T value, int significantDigits)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";

    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

    // text: [-]d[.ddd]e(+|-)xx
    std::size_t at = 0;
    const bool negative = text[at] == '-';
    if (negative) ++at;
    std::string digits;
    while (at < text.size() && text[at] != 'e') {
        if (text[at] != '.') digits.push_back(text[at]);
        ++at;
    }
    const int exponent = std::atoi(std::string(text.substr(at + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (negative) out.push_back('-');
    if (exponent >= 0) {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits);
            out.push_back('.');
            out.append(digits, integerDigits, std::string::npos);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

template <class T>
char* Json(char* out, T value)
{
    // Room for ".0" after the longest shortest form.
    const auto result = std::to_chars(out, out + FloatText::kMaxJsonBytes - 2, value);
    char* end = result.ptr;
    // A whole value has neither a point nor an exponent.
    for (const char* at = out; at != end; ++at) {
        if (*at == '.' || *at == 'e' || *at == 'n') return end;
    }
    *end++ = '.';
    *end++ = '0';
    return end;
}

}  // namespace

namespace FloatText {

std::string PlainDecimal(float value)
{
    return Plain(value, 7);
}
std::string PlainDecimal(double value)
{
    return Plain(value, 15);
}
char* WriteJson(char* out, float value)
{
    return Json(out, value);
}
char* WriteJson(char* out, double value)
{
    return Json(out, value);
}

}  // namespace FloatText
