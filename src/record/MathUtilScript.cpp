/*
 * Joins, splits and cuts texts and copies or compares lists. Texts are stored as UTF-8, but len
 * and sub count in UTF-16 units, so sub turns its positions into byte offsets through ByteOffset.
 * A null list is logged and answered with an empty one.
 */
#include <string>

#include "base/Debuger.h"
#include "record/MathUtil.h"
#include "record/TextCompare.h"

namespace {

// The byte offset of a UTF-16 position: a position inside a surrogate pair moves to its end.
std::size_t ByteOffset(std::string_view text, std::int32_t units)
{
    // Walks whole characters. With "a", a four-byte character and "b", positions 2 and 3 both give
    // byte 5, since the four-byte one counts as two units.
    std::size_t at = 0;
    std::int32_t counted = 0;
    while (at < text.size() && counted < units) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0xC0 ? 1 : (lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4));
        counted += lead >= 0xF0 ? 2 : 1;
        // The cap keeps a cut-off last character from pushing the offset past the text, where
        // substr would throw.
        at = std::min(text.size(), at + length);
    }
    return at;
}

}  // namespace

std::string MathUtil::join(const std::vector<std::string>& arr, std::string_view sign)
{
    std::string result;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (i > 0) result.append(sign);
        result.append(arr[i]);
    }
    return result;
}

std::int32_t MathUtil::len(const NullableText& sr)
{
    // Null gives 0, and a two-byte character counts as 1.
    return sr ? TextCompare::Utf16Length(*sr) : 0;
}

std::string MathUtil::sub(const NullableText& sr, std::int32_t startIndex, std::int32_t endIndex)
{
    if (!sr || sr->empty()) return std::string();
    const std::int32_t length = TextCompare::Utf16Length(*sr);
    const std::int32_t start = std::min(std::max(startIndex, 0), length);
    // The end is exclusive and never before start. For length 5, -1 and 9 become 0 and 5, while 3
    // and 1 become 3 and 3, an empty result; both are logged.
    const std::int32_t end = std::min(std::max(endIndex, start), length);
    if (start != startIndex || end != endIndex) {
        Debuger::LogErrorFormat("Invalid sub:{0},{1} len:{2}", startIndex, endIndex, length);
    }
    const std::size_t first = ByteOffset(*sr, start);
    const std::size_t last = ByteOffset(*sr, end);
    // With end at or after start, last is not below first, so the unsigned subtraction cannot
    // wrap.
    return sr->substr(first, last - first);
}

std::uint8_t MathUtil::byte_lua(std::string_view /*src*/, std::int32_t /*index*/)
{
    Debuger::LogError("error byte_lua");
    return 0;
}

std::uint8_t MathUtil::ascii(std::string_view /*src*/)
{
    Debuger::LogError("111");
    return 0;
}

std::string MathUtil::tostring(const AnyValue& obj)
{
    if (obj.IsNone()) {
        Debuger::LogError("null target");
        return std::string();
    }
    return obj.ToString();
}

std::string MathUtil::FormatFloat(float value)
{
    std::string text = DefaultText(value);
    // A text without a point, such as 3, becomes 3.0.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

// Each separator cuts, so "a,,b" split at a comma gives "a", "" and "b". An empty src gives one
// empty part.
std::vector<std::string> MathUtil::Split(std::string_view src, const std::vector<char>& separator)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (std::find(separator.begin(), separator.end(), src[i]) != separator.end()) {
            parts.emplace_back(src.substr(at, i - at));
            at = i + 1;
        }
    }
    parts.emplace_back(src.substr(at));
    return parts;
}

std::vector<AnyValue> MathUtil::unpack(const std::vector<std::string>* list)
{
    if (list == nullptr) {
        Debuger::LogError("null value");
        return {};
    }
    std::vector<AnyValue> items;
    items.reserve(list->size());
    for (const std::string& text : *list) items.emplace_back(text);
    return items;
}

std::vector<AnyValue> MathUtil::unpack(const std::vector<AnyValue>* list)
{
    if (list == nullptr) {
        Debuger::LogError("null value");
        return {};
    }
    return *list;
}

// Order matters: equal items in different places make the lists differ.
bool MathUtil::table_equal(const std::vector<AnyValue>& a, const std::vector<AnyValue>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i])) return false;
    }
    return true;
}
