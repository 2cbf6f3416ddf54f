#include "record/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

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

// The length of the leading run of text that needs no escape, found eight bytes at a time
// while they are plain ASCII; a byte that needs a look ends it.
std::size_t PlainPrefix(const unsigned char* data, std::size_t size)
{
    std::size_t i = 0;
    for (;;) {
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
        const std::size_t stop = i + 8 < size ? i + 8 : size;
        for (; i < stop; ++i) {
            if (kCheck.flags[data[i]]) return i;
        }
        if (i == size) return size;
    }
}

}  // namespace

namespace {

// The buffer a thread's last writer left; one past kKeptBytes goes back to the system.
constexpr std::size_t kKeptBytes = std::size_t{8} << 20;
thread_local struct SpareBuffer {
    char* data = nullptr;
    std::size_t capacity = 0;
    ~SpareBuffer()
    {
        std::free(data);
        data = nullptr;
    }
} tSpare;

}  // namespace

JsonWriter::JsonWriter(Formatting formatting) : mIndented(formatting == Formatting::Indented)
{
    // Taken here rather than on the first write, so a writer made inside another's work (nested
    // prints) takes its own.
    if (tSpare.data != nullptr) {
        mBuffer = Buffer{tSpare.data, tSpare.capacity};
        tSpare = {};
    }
}

JsonWriter::~JsonWriter()
{
    if (mBuffer.data == nullptr) return;
    if (tSpare.data == nullptr && mBuffer.capacity <= kKeptBytes) {
        tSpare.data = mBuffer.data;
        tSpare.capacity = mBuffer.capacity;
        return;
    }
    std::free(mBuffer.data);
}

void JsonWriter::Grow(std::size_t bytes)
{
    // Doubling keeps the cost of growing linear in the text.
    Resize(std::max({mBuffer.capacity * 2, mLength + bytes, std::size_t{4096}}));
}

void JsonWriter::Resize(std::size_t capacity)
{
    void* grown = std::realloc(mBuffer.data, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    mBuffer = Buffer{static_cast<char*>(grown), capacity};
}

void JsonWriter::Append(std::string_view text)
{
    char* at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    Commit(at + text.size());
}

char* JsonWriter::LineBreak(char* at) const
{
    *at++ = '\n';
    const std::size_t indent = IndentBytes();
    std::memset(at, ' ', indent);
    return at + indent;
}

char* JsonWriter::Separate(char* at)
{
    if (mAfterName) {
        mAfterName = false;
        return at;
    }
    if (mLevels.empty()) return at;
    Level& level = mLevels.back();
    if (level.hasItems) *at++ = ',';
    level.hasItems = true;
    if (mIndented) at = LineBreak(at);
    return at;
}

void JsonWriter::WriteWord(std::string_view word)
{
    char* at = Separate(Room(SeparatorBytes() + word.size()));
    std::memcpy(at, word.data(), word.size());
    Commit(at + word.size());
}

template <class T>
void JsonWriter::WriteInteger(T value)
{
    constexpr std::size_t kDigits = 24;
    char* at = Separate(Room(SeparatorBytes() + kDigits));
    Commit(std::to_chars(at, at + kDigits, value).ptr);
}

void JsonWriter::Open(char open, char close)
{
    char* at = Separate(Room(SeparatorBytes() + 1));
    *at++ = open;
    Commit(at);
    mLevels.push_back(Level{close, false});
}

void JsonWriter::Close()
{
    if (mLevels.empty()) return;
    const Level level = mLevels.back();
    mLevels.pop_back();
    char* at = Room(SeparatorBytes() + 1);
    if (level.hasItems && mIndented) at = LineBreak(at);
    *at++ = level.close;
    Commit(at);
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
    Commit(Separate(Room(SeparatorBytes())));
    Append("new ");
    Append(name);
    Append("(");
    mLevels.push_back(Level{')', false});
}

void JsonWriter::WriteEndConstructor()
{
    Close();
}

void JsonWriter::WritePropertyName(std::string_view name)
{
    char* at = SeparateQuoted(name, 2);
    *at++ = ':';
    if (mIndented) *at++ = ' ';
    Commit(at);
    mAfterName = true;
}

void JsonWriter::WriteNull()
{
    WriteWord("null");
}

void JsonWriter::WriteUndefined()
{
    WriteWord("undefined");
}

void JsonWriter::WriteValue(bool value)
{
    WriteWord(value ? "true" : "false");
}

void JsonWriter::WriteValue(std::int32_t value)
{
    WriteInteger(value);
}

void JsonWriter::WriteValue(std::int64_t value)
{
    WriteInteger(value);
}

void JsonWriter::WriteValue(float value)
{
    if (!std::isfinite(value)) {
        WriteValue(static_cast<double>(value));
        return;
    }
    char* at = Separate(Room(SeparatorBytes() + FloatText::kMaxJsonBytes));
    Commit(FloatText::WriteJson(at, value));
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
    char* at = Separate(Room(SeparatorBytes() + FloatText::kMaxJsonBytes));
    Commit(FloatText::WriteJson(at, value));
}

void JsonWriter::WriteValue(std::string_view text)
{
    Commit(SeparateQuoted(text, 0));
}

void JsonWriter::WriteComment(std::string_view text)
{
    Commit(Separate(Room(SeparatorBytes())));
    Append("/*");
    Append(text);
    Append("*/");
}

void JsonWriter::WriteRaw(std::string_view json)
{
    Append(json);
}

char* JsonWriter::SeparateQuoted(std::string_view text, std::size_t after)
{
    const std::size_t plain = PlainPrefix(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char* at = Separate(Room(SeparatorBytes() + plain + 2 + after));
    *at++ = '"';
    std::memcpy(at, text.data(), plain);
    at += plain;
    if (plain < text.size()) {
        Commit(at);
        AppendEscaped(text, plain);
        at = Room(1 + after);
    }
    *at++ = '"';
    return at;
}

void JsonWriter::AppendEscaped(std::string_view text, std::size_t from)
{
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t runStart = from;
    for (std::size_t i = from; i < size; ++i) {
        const std::size_t plain = PlainPrefix(data + i, size - i);
        i += plain;
        if (i >= size) break;
        const unsigned char c = data[i];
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
        Append(std::string_view(text.data() + runStart, i - runStart));
        Append(escape);
        i += consumed - 1;
        runStart = i + 1;
    }
    Append(std::string_view(text.data() + runStart, size - runStart));
}
