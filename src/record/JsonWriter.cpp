#include "record/JsonWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "record/DecimalDigits.h"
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

// Whether a word of text has a byte that needs a look: a control character, '"', '\\' or a byte
// past ASCII (some of those start U+0085, U+2028 or U+2029). It may flag a plain word (a borrow
// runs on past a small byte), never the other way round.
template <class Word>
constexpr bool Flagged(Word word)
{
    constexpr Word kOnes = static_cast<Word>(0x0101010101010101ull);
    constexpr Word kHighs = static_cast<Word>(0x8080808080808080ull);
    const Word quote = word ^ static_cast<Word>(kOnes * '"');
    const Word slash = word ^ static_cast<Word>(kOnes * '\\');
    return (((word - static_cast<Word>(kOnes * 0x20)) | (quote - kOnes) | (slash - kOnes) | word) & kHighs) != 0;
}

template <class Word>
Word Load(const unsigned char* at)
{
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The length of the leading run of text that needs no escape, read a word at a time; a text
// shorter than a word is read as two overlapping halves, never past its end.
std::size_t PlainPrefix(const unsigned char* data, std::size_t size)
{
    std::size_t i = 0;
    if (size >= 8) {
        for (;;) {
            while (i + 8 <= size && !Flagged(Load<std::uint64_t>(data + i))) i += 8;
            // The tail as the last eight bytes, some of them seen already.
            if (i + 8 > size && (i == size || !Flagged(Load<std::uint64_t>(data + size - 8)))) return size;
            const std::size_t stop = i + 8 < size ? i + 8 : size;
            for (; i < stop; ++i) {
                if (kCheck.flags[data[i]]) return i;
            }
            if (i == size) return size;
        }
    }
    if (size >= 4 && !Flagged(Load<std::uint32_t>(data)) && !Flagged(Load<std::uint32_t>(data + size - 4))) return size;
    for (; i < size; ++i) {
        if (kCheck.flags[data[i]]) return i;
    }
    return size;
}

// Copies size bytes; a short run by two overlapping moves rather than a call.
inline void CopyBytes(char* to, const char* from, std::size_t size)
{
    if (size >= 16) {
        std::memcpy(to, from, size);
    } else if (size >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size > 0) {
        to[0] = from[0];
        to[size / 2] = from[size / 2];
        to[size - 1] = from[size - 1];
    }
}

// A line break and the deepest indentation; a line takes its first 1 + 2 * level bytes.
struct BreakRun {
    char text[1 + 2 * JsonWriter::kMaxIndentLevels];
    constexpr BreakRun() : text()
    {
        text[0] = '\n';
        for (std::size_t i = 1; i < sizeof text; ++i) text[i] = ' ';
    }
};
constexpr BreakRun kBreak;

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
    // Room for kBreakBlock is kept past every separator, so a usual line is one fixed move.
    const std::size_t bytes = 1 + IndentBytes();
    if (bytes <= kBreakBlock)
        std::memcpy(at, kBreak.text, kBreakBlock);
    else
        std::memcpy(at, kBreak.text, bytes);
    return at + bytes;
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
    // The magnitude in unsigned arithmetic: the lowest value has none of its own sign's type.
    auto magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
        *at++ = '-';
        magnitude = 0 - magnitude;
    }
    Commit(DecimalDigits::Write(at, magnitude));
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
    CopyBytes(at, text.data(), plain);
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
