/*
 * Builds rich-text markup, fills numbered placeholders and pads, trims and converts text held as
 * UTF-8. The colour methods stack: formatHtml calls substituteWithLineAndColor, which splits the
 * text into pieces and, when a colour is given, passes the non-empty ones to substituteWithColor,
 * which wraps them through FormatColor. Separators and pad characters arrive as UTF-16 units,
 * which UnitText turns into UTF-8 before they are joined to text. No state is kept between calls.
 */
#include "runtime/zr/utils/StringUtil.h"

#include <algorithm>

#include "base/Format.h"
#include "record/DataBase.h"
#include "record/MathUtil.h"
#include "record/RecordAllocator.h"
#include "record/RegexUtil.h"
#include "record/SArray.h"
#include "record/runtime/DicToolText.h"
#include "runtime/maths/Math.h"
#include "runtime/zr/utils/Tools.h"

namespace zr::utils {

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // An empty from is found at every position without consuming anything, so the loop would not
    // end.
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// ASCII white space only. Bytes of multi-byte UTF-8 characters are 0x80 or above and cannot match,
// so trimming never cuts a character; the no-break spaces written by formatSpace stay.
bool IsSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string StringUtil::UnitText(char16_t unit)
{
    char32_t c = unit;
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string StringUtil::numberToPercent(double num, std::int32_t decimal1, bool /*abandonZero*/, bool round)
{
    using runtime::maths::Math;
    if (round) return DicTool::toFixed(num * 100.0, decimal1) + "%";
    // With num 0.1234 and decimal1 1 the scale is 1000, a is 123 and the text is "12.3%". Trailing
    // zeros do not appear here: 0.5 gives 500 / 10 and so "50%", where the round branch gives
    // "50.0%".
    const float scale = Math::pow(10.0f, static_cast<float>(decimal1) + 2.0f);
    const std::int32_t a = MathUtil::parseInt(AnyValue(static_cast<double>(scale) * num));
    const float shown = static_cast<float>(a) / Math::pow(10.0f, static_cast<float>(decimal1));
    return Tools::ValueText(AnyValue(shown)) + "%";
}

std::string StringUtil::FormatColor(std::string_view color, std::string_view txt)
{
    return Format("<color={0}>{1}</color>", std::string(color), std::string(txt));
}

std::string StringUtil::substituteWithColor(const std::string& str, std::string_view color,
                                            std::string_view defaultColor)
{
    const std::string before = "</color><color=" + std::string(color) + ">";
    const std::string after = "</color><color=" + std::string(defaultColor) + ">";
    // A bracketed word loses its brackets, closes the running default colour, takes color and
    // reopens the default, so the tags lie side by side instead of nested. The outer pair from
    // FormatColor supplies the first opening and the last closing tag. A bracket followed by white
    // space does not match and stays as text.
    const std::string body = RegexUtil::replace(str, RegexUtil::Get("\\[(\\S.*?)\\]"),
                                                [&](const std::string& word) { return before + word + after; });
    return FormatColor(defaultColor, body);
}

std::string StringUtil::htmlFontColor(const std::string& str, std::string_view color, const NullableText& defaultColor)
{
    return substituteWithColor(str, color, defaultColor && !defaultColor->empty() ? *defaultColor : std::string(color));
}

std::string StringUtil::formatLink(std::string_view link, std::string_view txt, std::string_view color)
{
    if (color.empty()) return Format("<u><link={0}>{1}</link></u>", std::string(link), std::string(txt));
    return Format("<color={2}><u><link={0}>{1}</link></u></color>", std::string(link), std::string(txt),
                  std::string(color));
}

std::string StringUtil::substituteWithLineAndColor(const std::string& str, std::string_view color,
                                                   std::string_view defaultColor, char16_t splitStr,
                                                   std::string_view hangStr)
{
    const std::string split = UnitText(splitStr);
    std::string text = str;
    // In a run of two or more line breaks the last one becomes the separator. With ';' as
    // splitStr, a, two breaks and b turn into the pieces "a" plus a break and "b"; the join below
    // puts the second break back, so the blank line survives. Single breaks are left inside their
    // piece.
    if (const auto runs = RegexUtil::matchToArr(str, RegexUtil::Get("(\\n+)\\n"))) {
        for (const auto& run : *runs) {
            const std::string& whole = run.arr[0];
            text = ReplaceAll(std::move(text), whole, whole.substr(0, whole.size() - 1) + split);
        }
    }
    const std::vector<std::string> pieces = DicTool::split(text, splitStr);
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // An empty piece gets neither hangStr nor tags, but its line break is still written, so
        // two separators in a row give an empty line.
        if (!pieces[i].empty()) {
            std::string piece = hangStr.empty() ? pieces[i] : std::string(hangStr) + pieces[i];
            if (!color.empty()) piece = substituteWithColor(piece, color, defaultColor);
            out += piece;
        }
        if (i + 1 < pieces.size()) out += "\n";
    }
    return out;
}

std::string StringUtil::formatHtml(const std::string& str, std::string_view color, char16_t semicolon,
                                   std::string_view hangStr)
{
    return substituteWithLineAndColor(str, color, color, semicolon, hangStr);
}

std::string StringUtil::substitute(const std::string& str, const DataRef& arguments)
{
    auto values = MakeRecord<SArray>();
    if (MathUtil::IsArray(arguments)) {
        for (std::int32_t i = 0; i < arguments->Count(); ++i) values->AddIml(arguments->Item(i));
    } else if (arguments) {
        values->AddIml(arguments);
    }
    DataRef list = values;
    // A first value that is itself an array replaces the whole list, so arguments wrapped in one
    // more array work the same: "{1}-{0}" gives "b-a" for ["a","b"] and for [["a","b"]].
    if (values->Count() > 0 && MathUtil::IsArray(values->Item(0))) list = values->Item(0);
    return RegexUtil::replace(str, RegexUtil::Get("\\{(\\d+)\\}"), [&](const std::string& digits) {
        const std::int32_t index = MathUtil::parseInt(NullableText(digits));
        return list->GetString(index).value_or(std::string());
    });
}

std::string StringUtil::getHtmlImgStr(std::string_view imgPath, float width, float height)
{
    std::string out = "<img src=" + std::string(imgPath);
    if (width != 0.0f || height != 0.0f) {
        std::string style;
        if (width != 0.0f) style += "width:" + Tools::ValueText(AnyValue(width)) + "px;";
        if (height != 0.0f) style += "height:" + Tools::ValueText(AnyValue(height)) + "px;";
        // Drops the last semicolon. style cannot be empty here, because at least one of the sizes
        // is not 0; 64 by 32 gives width:64px;height:32px.
        style.pop_back();
        out += " style=" + style;
    }
    return out + "/>";
}

std::string StringUtil::getSpace(bool /*isHtml*/, std::int32_t num)
{
    // A negative count would turn into a huge unsigned length, so it is raised to 0.
    return std::string(std::max(num, 0), ' ');
}
std::string StringUtil::getEnter(bool /*isHtml*/, std::int32_t num)
{
    return std::string(std::max(num, 0), '\n');
}

std::string StringUtil::padding(const std::string& str, std::int32_t targetLength, char16_t padString, bool padEnd)
{
    const std::int32_t length = MathUtil::len(str);
    // Text already long enough is returned whole, never cut. "7" padded to 3 with '0' in front
    // gives "007".
    if (length >= targetLength) return str;
    std::string fill;
    const std::string unit = UnitText(padString);
    for (std::int32_t i = length; i < targetLength; ++i) fill += unit;
    return padEnd ? str + fill : fill + str;
}

std::string StringUtil::fillSpace(const std::string& str, std::int32_t num, bool isFront, char16_t char1)
{
    return padding(str, num, char1, !isFront);
}

std::string StringUtil::trimStart(std::string_view str)
{
    std::size_t start = 0;
    while (start < str.size() && IsSpace(static_cast<unsigned char>(str[start]))) ++start;
    return std::string(str.substr(start));
}

std::string StringUtil::trimEnd(std::string_view str)
{
    std::size_t end = str.size();
    while (end > 0 && IsSpace(static_cast<unsigned char>(str[end - 1]))) --end;
    return std::string(str.substr(0, end));
}

std::string StringUtil::trim(std::string_view str)
{
    return trimStart(trimEnd(str));
}

std::string StringUtil::replaceSpace(const std::string& str)
{
    return ReplaceAll(str, "/ /gm", " ");
}
std::string StringUtil::replaceEnter(const std::string& str)
{
    return ReplaceAll(str, "/\n/gm", "\n");
}

std::string StringUtil::numToPercentStr(float num)
{
    if (num < 1.0f) return Tools::ValueText(AnyValue(runtime::maths::Math::round(num * 100.0f))) + "%";
    return Tools::ValueText(AnyValue(num));
}

std::string StringUtil::numToPercentStr(const DataRef& num)
{
    return numToPercentStr(num ? MathUtil::parseFloat(num->Value()) : 0.0f);
}

float StringUtil::numToWholeStr(float num, float num1)
{
    // The result is at least num1, otherwise the largest multiple of num1 not above num: with num1
    // 5, 3 gives 5 and 17 gives 15. num1 is a divisor and has to be above 0.
    if (num < num1) return num1;
    return runtime::maths::Math::floor(num / num1) * num1;
}

std::uint8_t StringUtil::GetByte(std::string_view str, std::int32_t index)
{
    // ASCII encoding of the UTF-16 text: one byte per unit, "?" outside ASCII.
    std::int32_t unit = 0;
    for (std::size_t i = 0; i < str.size();) {
        const auto c = static_cast<unsigned char>(str[i]);
        const std::size_t size = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A four-byte UTF-8 character is a surrogate pair in UTF-16, so it covers two positions
        // and gives '?' for both.
        const std::int32_t units = size == 4 ? 2 : 1;
        if (index >= unit && index < unit + units) return c < 0x80 ? c : static_cast<std::uint8_t>('?');
        unit += units;
        i += size;
    }
    return 0;
}

std::string StringUtil::fromCharCode(std::int32_t code)
{
    if (code < 0 || code > 255) return std::string();
    return code < 128 ? std::string(1, static_cast<char>(code)) : std::string("?");
}

// A space or tab becomes four no-break spaces (U+00A0, two bytes in UTF-8); null and empty text
// come back as they were.
NullableText StringUtil::formatSpace(const NullableText& des)
{
    if (!des || des->empty()) return des;
    std::string out;
    for (const char c : *des)
        out += (c == ' ' || c == '\t') ? std::string("\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0") : std::string(1, c);
    return out;
}

std::string StringUtil::SYMBOL_SEMICOLON()
{
    return Tools::getMsgById(std::string("rslt_connect0"));
}
std::string StringUtil::SYMBOL_COMMA()
{
    return Tools::getMsgById(std::string("rslt_connect1"));
}
std::string StringUtil::SYMBOL_FULL()
{
    return Tools::getMsgById(std::string("rslt_connect2"));
}
std::string StringUtil::SYMBOL_COLON()
{
    return Tools::getMsgById(std::string("rslt_connect3"));
}

}  // namespace zr::utils
