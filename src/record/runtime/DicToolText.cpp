/*
 * Splits, cuts, searches and formats text, and reads little-endian numbers from a byte stream.
 * Text comes in and goes out as UTF-8, but positions and lengths count UTF-16 units, so
 * position-based functions convert with Utf16Text, work on units and convert any resulting text
 * back. Splitting at a separator runs through SplitUnits, ranges through Cut and forward searches
 * through Find, after the public functions have dealt with null text. The stream getters advance
 * the reader they are given, so the order of calls must follow the layout of the data.
 */
#include "record/runtime/DicToolText.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/Debuger.h"
#include "base/Format.h"
#include "record/PropertyBase.h"
#include "record/SArray.h"
#include "record/runtime/BinaryReader.h"
#include "record/runtime/Utf16Text.h"

namespace DicTool {
namespace {

using U16 = std::u16string;

// Gives one piece more than there are separators, empty pieces included: "a,,b," gives "a", "",
// "b" and "".
std::vector<std::string> SplitUnits(const U16& text, char16_t sign)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text closes the last piece just as a separator does, which is why the
        // loop runs up to and including size().
        if (i == text.size() || text[i] == sign) {
            pieces.push_back(Utf16Text::ToUtf8(std::u16string_view(text).substr(from, i - from)));
            from = i + 1;
        }
    }
    return pieces;
}

// Clamps [start, start + length) to the text; logs when anything had to be clamped.
std::string Cut(const U16& text, std::int64_t start, std::int64_t length, const char* member)
{
    const auto size = static_cast<std::int64_t>(text.size());
    // start is clamped first, because the room left for length depends on it. With 5 units, start
    // 3 and length 10 give from 3 and count 2, and the change is logged under the name in member.
    const std::int64_t from = std::clamp<std::int64_t>(start, 0, size);
    const std::int64_t count = std::clamp<std::int64_t>(length, 0, size - from);
    if (from != start || count != length) {
        Debuger::LogErrorFormat("{0} out of range start:{1} length:{2} size:{3}", member, start, length, size);
    }
    return Utf16Text::ToUtf8(
        std::u16string_view(text).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count)));
}

// Turns npos into -1. By the rules of std::u16string::find, an empty sign matches at start itself
// when start is within the text.
std::int32_t Find(const U16& text, const U16& sign, std::size_t start)
{
    const auto found = text.find(sign, start);
    return found == U16::npos ? -1 : static_cast<std::int32_t>(found);
}

}  // namespace

std::vector<std::string> split(const NullableText& arr, char16_t sign)
{
    // Empty text gives no pieces at all, whereas SplitUnits would return one empty piece.
    if (!arr || arr->empty()) return {};
    return SplitUnits(Utf16Text::FromUtf8(*arr), sign);
}

std::vector<std::string> split(const NullableText& arr, const NullableText& sign)
{
    if (!arr || arr->empty()) return {};
    const U16 text = Utf16Text::FromUtf8(*arr);
    // Without a separator the text falls apart into single UTF-16 units, one piece each.
    if (!sign || sign->empty()) {
        std::vector<std::string> units;
        for (char16_t unit : text) units.push_back(Utf16Text::ToUtf8(std::u16string_view(&unit, 1)));
        return units;
    }
    const U16 separator = Utf16Text::FromUtf8(*sign);
    // A longer separator is logged but the split still happens, at its first unit only: "a=>b"
    // split by "=>" gives "a" and ">b".
    if (separator.size() > 1) Debuger::LogErrorFormat("Invalid sign:{0}", *sign);
    return SplitUnits(text, separator[0]);
}

std::shared_ptr<SArray> splitToArray(const NullableText& arr, char16_t sign)
{
    auto array = SArray::CreateEmpty();
    // Unlike split, this logs null or empty text; the caller still gets the newly created array.
    if (!arr || arr->empty()) {
        Debuger::LogError("str is null");
        return array;
    }
    for (auto& piece : split(arr, sign)) array->AddIml(NullableText(std::move(piece)));
    return array;
}

std::vector<std::string> splitToList(const NullableText& arr, char16_t sign)
{
    return split(arr, sign);
}

NullableText substr(const NullableText& arr, std::int32_t startIndex, std::int32_t length)
{
    if (!arr || arr->empty()) return arr;
    const U16 text = Utf16Text::FromUtf8(*arr);
    // A start past the end is an empty rest, not a fault; a negative start or length is clamped.
    const std::int64_t left = std::max<std::int64_t>(static_cast<std::int64_t>(text.size()) - startIndex, 0);
    if (startIndex > static_cast<std::int64_t>(text.size()) || startIndex < 0 || length < 0) {
        return Cut(text, startIndex, length, "substr");
    }
    // The length is cut to what is left before Cut sees it, so running past the end is not logged:
    // start 3 and length 10 on 5 units give the last 2. A start equal to the size gives the empty
    // text, also without a log.
    return Cut(text, startIndex, std::min<std::int64_t>(length, left), "substr");
}

NullableText substr(const NullableText& arr, std::int32_t startIndex)
{
    if (!arr || arr->empty()) return arr;
    const U16 text = Utf16Text::FromUtf8(*arr);
    // The length is computed in 64 bits, so even the lowest negative startIndex cannot overflow
    // it; Cut then clamps and logs.
    return Cut(text, startIndex, static_cast<std::int64_t>(text.size()) - startIndex, "substr");
}

// endIndex is exclusive: 1 and 3 give units 1 and 2. An end before the start makes the length
// negative, which Cut logs and turns into the empty text.
NullableText substring(const NullableText& arr, std::int32_t startIndex, std::int32_t endIndex)
{
    if (!arr || arr->empty()) {
        Debuger::LogError("error str");
        return arr;
    }
    const U16 text = Utf16Text::FromUtf8(*arr);
    return Cut(text, startIndex, static_cast<std::int64_t>(endIndex) - startIndex, "substring");
}

// Returns null or empty text as it is, without the log of the two-index overload.
NullableText substring(const NullableText& arr, std::int32_t startIndex)
{
    if (!arr || arr->empty()) return arr;
    const U16 text = Utf16Text::FromUtf8(*arr);
    return Cut(text, startIndex, static_cast<std::int64_t>(text.size()) - startIndex, "substring");
}

NullableText slice(const NullableText& arr, std::int32_t startIndex, std::int32_t endIndex)
{
    // An end of 0 stands for the end of the text. Other ends go on unchanged, so a negative one is
    // not counted from the back.
    if (endIndex == 0) return substring(arr, startIndex);
    return substring(arr, startIndex, endIndex);
}

std::string charAt(const NullableText& t, std::int32_t index)
{
    if (!t || t->empty()) {
        Debuger::LogError("t is invalid");
        return {};
    }
    const U16 text = Utf16Text::FromUtf8(*t);
    // A position outside the text is silently empty; only null or empty text is logged.
    if (index < 0 || static_cast<std::size_t>(index) >= text.size()) return {};
    return Utf16Text::ToUtf8(std::u16string_view(text).substr(static_cast<std::size_t>(index), 1));
}

NullableText replace(const NullableText& arr, const NullableText& sign, const NullableText& replacement)
{
    // An empty sign has to be refused before the loop: it would match at the same place each time,
    // from would not advance and the loop would not end.
    if (!sign || sign->empty()) {
        Debuger::LogErrorFormat("Invalid sign:{0}", sign ? *sign : std::string("null"));
        return arr;
    }
    if (!arr) return arr;
    // A null replacement acts as the empty text, so the matches are simply removed.
    const std::string with = replacement.value_or(std::string());
    std::string out;
    std::size_t from = 0;
    // Whole UTF-8 sequences match whole sequences, so byte search equals unit search here.
    for (std::size_t at = arr->find(*sign); at != std::string::npos; at = arr->find(*sign, from)) {
        out.append(*arr, from, at - from);
        out += with;
        // The search goes on in the source behind the match, so inserted text is not searched
        // again and matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba".
        from = at + sign->size();
    }
    out.append(*arr, from, std::string::npos);
    return out;
}

// The result counts UTF-16 units and not bytes: in "é,b" the comma is at 1, although é takes two
// bytes in UTF-8.
std::int32_t indexOf(const NullableText& arr, const NullableText& sign)
{
    if (!arr || !sign) return -1;
    return Find(Utf16Text::FromUtf8(*arr), Utf16Text::FromUtf8(*sign), 0);
}

std::int32_t indexOf(const NullableText& arr, char16_t sign)
{
    if (!arr) return -1;
    return Find(Utf16Text::FromUtf8(*arr), U16(1, sign), 0);
}

std::int32_t indexOf(const NullableText& arr, const NullableText& sign, std::int32_t start)
{
    if (!arr || !sign) return -1;
    const U16 text = Utf16Text::FromUtf8(*arr);
    // A start equal to the size is already outside and gives -1. A match is reported from the
    // beginning of the text, not from start.
    if (start < 0 || static_cast<std::size_t>(start) >= text.size()) return -1;
    return Find(text, Utf16Text::FromUtf8(*sign), static_cast<std::size_t>(start));
}

std::int32_t lastIndexOf(const NullableText& arr, const NullableText& sign)
{
    if (!arr || !sign) return -1;
    const auto found = Utf16Text::FromUtf8(*arr).rfind(Utf16Text::FromUtf8(*sign));
    return found == U16::npos ? -1 : static_cast<std::int32_t>(found);
}

// Builds the format text from count, so a count of 2 passes "F2" to FormatNumber.
std::string toFixed(float t, std::int32_t count)
{
    return FormatNumber(t, "F" + std::to_string(count));
}
std::string toFixed(double t, std::int32_t count)
{
    return FormatNumber(t, "F" + std::to_string(count));
}
std::string toFullString(float t)
{
    return FormatNumber(t, "0.##########");
}
// The second parameter is unnamed and has no effect, here and in the other toString overloads.
std::string toString(std::int32_t arr, std::int32_t)
{
    return std::to_string(arr);
}
std::string toString(std::int64_t arr, std::int32_t)
{
    return std::to_string(arr);
}
std::string toString(double arr, std::int32_t)
{
    return Format("{0}", arr);
}
std::string toString(const PropertyBase* arr, std::int32_t)
{
    return arr != nullptr ? arr->ToString() : std::string();
}
// Null stays null here, while the PropertyBase overload turns a null pointer into the empty text.
NullableText toString(const NullableText& arr, std::int32_t)
{
    return arr;
}

namespace {
// Puts the value together with the lowest byte first, whatever the byte order of the machine: the
// bytes 34 12 (hex) give 0x1234. If ReadBytes delivers nothing the result is T{}, which looks the
// same as a stored zero.
template <class T>
T ReadLittle(BinaryReader& reader)
{
    const auto bytes = reader.ReadBytes(sizeof(T));
    if (!bytes) return T{};
    std::uint64_t raw = 0;
    // Each byte is widened before the shift, so a high byte of 0x80 or more does not run into the
    // sign bit of an int.
    for (std::size_t i = 0; i < sizeof(T); ++i) raw |= static_cast<std::uint64_t>((*bytes)[i]) << (8 * i);
    // A float takes over the bit pattern itself; a cast of raw would convert the number instead.
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(static_cast<std::uint32_t>(raw));
    else
        return static_cast<T>(raw);
}
}  // namespace

// Gives 0 when the reader has no byte to deliver, so a caller cannot tell that from a stored 0.
std::uint8_t getByte(BinaryReader& arr)
{
    return arr.ReadByte().value_or(0);
}
// Returns the unsigned byte, 0 to 255: FF (hex) gives 255.
std::uint8_t getInt8(BinaryReader& arr)
{
    return getByte(arr);
}
// Returns the same byte as a signed number: FF (hex) gives -1.
std::int8_t getUint8(BinaryReader& arr)
{
    return static_cast<std::int8_t>(getByte(arr));
}
// The sign comes from the top bit of the last byte read: FF FF (hex) gives -1 here and 65535 from
// getUint16.
std::int16_t getInt16(BinaryReader& arr)
{
    return ReadLittle<std::int16_t>(arr);
}
std::uint16_t getUint16(BinaryReader& arr)
{
    return ReadLittle<std::uint16_t>(arr);
}
std::int32_t getInt32(BinaryReader& arr)
{
    return ReadLittle<std::int32_t>(arr);
}
std::uint32_t getUint32(BinaryReader& arr)
{
    return ReadLittle<std::uint32_t>(arr);
}
float getFloat32(BinaryReader& arr)
{
    return ReadLittle<float>(arr);
}
// A string that ReadString does not deliver becomes the empty text, so it looks like a stored
// empty one.
std::string getUTFString(BinaryReader& arr)
{
    return arr.ReadString().value_or(std::string());
}
std::string readUTFString(BinaryReader& arr)
{
    return getUTFString(arr);
}

}  // namespace DicTool
