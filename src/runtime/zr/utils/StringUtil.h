#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "record/DataRef.h"

namespace zr::utils {

// Rich-text markup of the online layer (colour, link, image and sprite tags, filling, percent
// texts). Lengths and positions count UTF-16 units; a character argument is one UTF-16 unit.
class StringUtil {
public:
    StringUtil() = delete;

    // The percent text of the fraction num: with round, exactly decimal1 decimals; without, num
    // scaled by 10^(decimal1 + 2), rounded to the nearest integer (halves to even) and shown in its
    // shortest form. abandonZero has no effect.
    static std::string numberToPercent(double num, std::int32_t decimal1 = 0, bool abandonZero = false,
                                       bool round = false);

    static std::string FormatColor(std::string_view color, std::string_view txt);
    static std::string substituteWithColor(const std::string& str, std::string_view color,
                                           std::string_view defaultColor);
    static std::string htmlFontColor(const std::string& str, std::string_view color, const NullableText& defaultColor);
    static bool isHtmlFont(std::string_view str) { return str.find("<color") != std::string_view::npos; }
    static std::string formatLink(std::string_view link, std::string_view txt, std::string_view color = {});
    static std::string substituteWithLineAndColor(const std::string& str, std::string_view color,
                                                  std::string_view defaultColor, char16_t splitStr,
                                                  std::string_view hangStr);
    static std::string formatHtml(const std::string& str, std::string_view color, char16_t semicolon,
                                  std::string_view hangStr);
    static std::string substitute(const std::string& str, const DataRef& arguments);
    static std::string getHtmlImgStr(std::string_view imgPath, float width = 0.0f, float height = 0.0f);
    static std::string getSpace(bool isHtml, std::int32_t num);
    static std::string getEnter(bool isHtml, std::int32_t num);
    static std::string padding(const std::string& str, std::int32_t targetLength, char16_t padString, bool padEnd);
    static std::string fillSpace(const std::string& str, std::int32_t num, bool isFront, char16_t char1 = u' ');
    static std::string trim(std::string_view str);
    static std::string trimStart(std::string_view str);
    static std::string trimEnd(std::string_view str);
    static std::string replaceSpace(const std::string& str);
    static std::string replaceEnter(const std::string& str);
    static std::string numToPercentStr(float num);
    static std::string numToPercentStr(const DataRef& num);
    static float numToWholeStr(float num, float num1);
    static std::uint8_t GetByte(std::string_view str, std::int32_t index);
    static std::uint8_t charCodeAt(std::string_view str, std::int32_t index) { return GetByte(str, index); }
    static std::string fromCharCode(std::int32_t code);
    static NullableText formatSpace(const NullableText& des);
    static std::string SYMBOL_SEMICOLON();
    static std::string SYMBOL_COMMA();
    static std::string SYMBOL_FULL();
    static std::string SYMBOL_COLON();

    // The UTF-8 text of one UTF-16 unit (a lone surrogate gives U+FFFD).
    static std::string UnitText(char16_t unit);
};

}  // namespace zr::utils
