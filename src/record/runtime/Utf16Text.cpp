/*
 * Converts text between UTF-8 and UTF-16 without ever rejecting input: whatever is malformed on
 * either side becomes U+FFFD and the conversion goes on. Only well-formed text therefore survives
 * a round trip unchanged.
 */
#include "record/runtime/Utf16Text.h"

#include <cstdint>

namespace DicTool {

std::u16string Utf16Text::FromUtf8(std::string_view text)
{
    std::u16string out;
    // Enough for the whole result, as no input byte yields more than one unit: four bytes give at
    // most a surrogate pair.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t code = 0xFFFD;
        std::size_t need = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1Fu;
            need = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0Fu;
            need = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07u;
            need = 3;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // The last continuation byte, at i + need, must lie inside the text; a sequence cut off at
        // the end is invalid and none of the missing bytes is read.
        bool valid = i + need < text.size();
        for (std::size_t k = 1; valid && k <= need; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (next & 0x3Fu);
        }
        // Rejects a character written with more bytes than it needs: C0 80 decodes to 0, which is
        // below 0x80 and belongs in a single byte.
        const bool overlong =
            (need == 1 && code < 0x80) || (need == 2 && code < 0x800) || (need == 3 && code < 0x10000);
        if (!valid || overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            // Skips only the lead byte so that the following ones are examined afresh: E2 41 gives
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        i += need + 1;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits, 0x3D, give D83D and its lower ten,
            // 0x200, give DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string Utf16Text::ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t code = text[i];
        // A high half counts only with a low half right after it, and the extra ++i consumes that
        // second unit. A half on its own falls to the next branch.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // U+20AC splits into 2, 0x02 and 0x2C, giving the bytes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

}  // namespace DicTool
