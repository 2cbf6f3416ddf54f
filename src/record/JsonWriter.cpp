#include "record/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "record/FloatText.h"

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Bytes that end a run of plain text: control characters, '"', '\\' and the lead bytes of the
// sequences for U+0085 (C2) and U+2028 / U+2029 (E2).
constexpr bool NeedsCheck(unsigned char c)
{
    return c < 0x20 || c == '"' || c == '\\' || c == 0xC2 || c == 0xE2;
}

struct CheckTable {
    bool flags[256];
    constexpr CheckTable() : flags()
    {
        for (int c = 0; c < 256; ++c) flags[c] = NeedsCheck(static_cast<unsigned char>(c));
    }
};
constexpr CheckTable kCheck;

template <class T>
void AppendInteger(std::string& out, T value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

}  // namespace

JsonWriter::JsonWriter(Formatting formatting) : mIndented(formatting == Formatting::Indented) {}

void JsonWriter::NewLine()
{
    mOut.push_back('\n');
    mOut.append(std::min(mLevels.size(), kMaxIndentLevels) * 2, ' ');
}

void JsonWriter::BeforeValue()
{
    if (mAfterName) {
        mAfterName = false;
        return;
    }
    if (mLevels.empty()) return;
    Level& level = mLevels.back();
    if (level.hasItems) mOut.push_back(',');
    level.hasItems = true;
    if (mIndented) NewLine();
}

void JsonWriter::Open(char open, char close)
{
    BeforeValue();
    mOut.push_back(open);
    mLevels.push_back(Level{close, false});
}

void JsonWriter::Close()
{
    if (mLevels.empty()) return;
    const Level level = mLevels.back();
    mLevels.pop_back();
    if (level.hasItems && mIndented) NewLine();
    mOut.push_back(level.close);
}

void JsonWriter::WriteStartObject()
{
    Open('{', '}');
}
void JsonWriter::WriteEndObject()
{
    Close();
}
void JsonWriter::WriteStartArray()
{
    Open('[', ']');
}
void JsonWriter::WriteEndArray()
{
    Close();
}

void JsonWriter::WriteStartConstructor(std::string_view name)
{
    BeforeValue();
    mOut += "new ";
    mOut += name;
    mOut.push_back('(');
    mLevels.push_back(Level{')', false});
}

void JsonWriter::WriteEndConstructor()
{
    Close();
}

void JsonWriter::WritePropertyName(std::string_view name)
{
    BeforeValue();
    WriteQuoted(name);
    mOut.push_back(':');
    if (mIndented) mOut.push_back(' ');
    mAfterName = true;
}

void JsonWriter::WriteNull()
{
    BeforeValue();
    mOut += "null";
}

void JsonWriter::WriteUndefined()
{
    BeforeValue();
    mOut += "undefined";
}

void JsonWriter::WriteValue(bool value)
{
    BeforeValue();
    mOut += value ? "true" : "false";
}

void JsonWriter::WriteValue(std::int32_t value)
{
    BeforeValue();
    AppendInteger(mOut, value);
}

void JsonWriter::WriteValue(std::int64_t value)
{
    BeforeValue();
    AppendInteger(mOut, value);
}

void JsonWriter::WriteValue(float value)
{
    if (!std::isfinite(value)) {
        WriteValue(static_cast<double>(value));
        return;
    }
    BeforeValue();
    FloatText::AppendJson(mOut, value);
}

void JsonWriter::WriteValue(double value)
{
    if (std::isnan(value)) {
        WriteValue(std::string_view("NaN"));
        return;
    }
    if (std::isinf(value)) {
        WriteValue(std::string_view(value > 0 ? "Infinity" : "-Infinity"));
        return;
    }
    BeforeValue();
    FloatText::AppendJson(mOut, value);
}

void JsonWriter::WriteValue(std::string_view text)
{
    BeforeValue();
    WriteQuoted(text);
}

void JsonWriter::WriteComment(std::string_view text)
{
    BeforeValue();
    mOut += "/*";
    mOut += text;
    mOut += "*/";
}

void JsonWriter::WriteRaw(std::string_view json)
{
    mOut += json;
}

void JsonWriter::WriteQuoted(std::string_view text)
{
    mOut.push_back('"');
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Eight plain bytes at a time: no control character, quote, backslash or non-ASCII byte.
        while (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            constexpr std::uint64_t kOnes = 0x0101010101010101ull;
            constexpr std::uint64_t kHighs = 0x8080808080808080ull;
            const std::uint64_t quote = word ^ (kOnes * '"');
            const std::uint64_t slash = word ^ (kOnes * '\\');
            const std::uint64_t special = ((word - kOnes * 0x20) | (quote - kOnes) | (slash - kOnes) | word) & kHighs;
            if (special != 0) break;
            i += 8;
        }
        if (i >= size) break;
        const unsigned char c = data[i];
        if (!kCheck.flags[c]) continue;
        const char* escape = nullptr;
        std::size_t consumed = 1;
        char unicode[7] = {'\\', 'u', '0', '0', '0', '0', '\0'};
        switch (c) {
            case '"':
                escape = "\\\"";
                break;
            case '\\':
                escape = "\\\\";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\r':
                escape = "\\r";
                break;
            case '\t':
                escape = "\\t";
                break;
            case '\b':
                escape = "\\b";
                break;
            case '\f':
                escape = "\\f";
                break;
            case 0xC2:
                if (i + 1 < size && data[i + 1] == 0x85) {
                    unicode[4] = '8';
                    unicode[5] = '5';
                    escape = unicode;
                    consumed = 2;
                }
                break;
            case 0xE2:
                if (i + 2 < size && data[i + 1] == 0x80 && (data[i + 2] == 0xA8 || data[i + 2] == 0xA9)) {
                    unicode[2] = '2';
                    unicode[3] = '0';
                    unicode[4] = '2';
                    unicode[5] = data[i + 2] == 0xA8 ? '8' : '9';
                    escape = unicode;
                    consumed = 3;
                }
                break;
            default:
                if (c < 0x20) {
                    unicode[4] = kHex[c >> 4];
                    unicode[5] = kHex[c & 0xF];
                    escape = unicode;
                }
                break;
        }
        if (escape == nullptr) continue;
        mOut.append(text.data() + runStart, i - runStart);
        mOut += escape;
        i += consumed - 1;
        runStart = i + 1;
    }
    mOut.append(text.data() + runStart, size - runStart);
    mOut.push_back('"');
}
