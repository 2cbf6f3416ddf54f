#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record/JsonSettings.h"

// A streaming JSON text writer into a string, compact or indented (two spaces per level, one
// member or element per line, a space after the colon, "{}" and "[]" for empty containers).
// Indentation stops growing at kMaxIndentLevels: deeper lines keep that level's indentation, so
// the text of a record built by code stays linear in its size however deep the record goes (the
// reader takes no more levels than that anyway).
// Texts are written in double quotes with control characters, '"', '\\', U+0085, U+2028 and
// U+2029 escaped; other characters stay as they are. Floats are written in their shortest
// round-trip form with ".0" added to a whole value; a non-finite number is written as the quoted
// "NaN", "Infinity" or "-Infinity".
class JsonWriter {
public:
    static constexpr std::size_t kMaxIndentLevels = 64;

    explicit JsonWriter(Formatting formatting = Formatting::Indented);

    void WriteStartObject();
    void WriteEndObject();
    void WriteStartArray();
    void WriteEndArray();
    void WriteStartConstructor(std::string_view name);
    void WriteEndConstructor();
    void WritePropertyName(std::string_view name);

    void WriteNull();
    void WriteUndefined();
    void WriteValue(bool value);
    void WriteValue(std::int32_t value);
    void WriteValue(std::int64_t value);
    void WriteValue(float value);
    void WriteValue(double value);
    void WriteValue(std::string_view text);
    void WriteValue(const char* text) { WriteValue(std::string_view(text)); }
    void WriteComment(std::string_view text);
    void WriteRaw(std::string_view json);

    // Open containers.
    std::int32_t Depth() const { return static_cast<std::int32_t>(mLevels.size()); }
    const std::string& Text() const
    {
        mText.assign(mBuffer.data, mLength);
        return mText;
    }
    // The text, leaving the writer's empty.
    std::string TakeText()
    {
        std::string text(mBuffer.data, mLength);
        mLength = 0;
        return text;
    }
    void Reserve(std::size_t bytes)
    {
        if (mBuffer.capacity < bytes) Resize(bytes);
    }

    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    ~JsonWriter();

private:
    struct Level {
        char close;
        bool hasItems;
    };

    // Raw storage, neither zeroed on growth nor copied when the system can move it in place; a
    // thread keeps its last buffer for the next writer, so a print writes into warm memory and
    // its text is copied out once.
    struct Buffer {
        char* data = nullptr;
        std::size_t capacity = 0;
    };

    // The text is written through a cursor: the buffer is kept longer than the text (mLength),
    // so a run of characters (separator, quotes, name, colon) costs one room check, not one per
    // character.
    char* Room(std::size_t bytes)
    {
        if (mBuffer.capacity - mLength < bytes) Grow(bytes);
        return mBuffer.data + mLength;
    }
    void Commit(const char* end) { mLength = static_cast<std::size_t>(end - mBuffer.data); }
    void Grow(std::size_t bytes);
    void Resize(std::size_t capacity);
    void Append(std::string_view text);
    // Room enough for what Separate writes; in indented text with kBreakBlock to spare, for
    // LineBreak's fixed move.
    static constexpr std::size_t kBreakBlock = 32;
    std::size_t SeparatorBytes() const { return mIndented ? 1 + kBreakBlock + IndentBytes() : 1; }
    std::size_t IndentBytes() const { return std::min(mLevels.size(), kMaxIndentLevels) * 2; }
    // Writes what comes before a value or a name at at: nothing after a name, a comma after an
    // earlier item, and in indented text a line break with the indentation. Answers the end.
    char* Separate(char* at);
    char* LineBreak(char* at) const;
    // Separates, then writes the literal.
    void WriteWord(std::string_view word);
    template <class T>
    void WriteInteger(T value);
    void Open(char open, char close);
    void Close();
    // Separates, then writes the text in quotes; answers the cursor with room for after more
    // bytes, for the caller to commit.
    char* SeparateQuoted(std::string_view text, std::size_t after);
    // The text from position from on, escaped as it needs, without quotes.
    void AppendEscaped(std::string_view text, std::size_t from);

    Buffer mBuffer;
    std::size_t mLength = 0;
    mutable std::string mText;  // what Text() answered last
    std::vector<Level> mLevels;
    bool mIndented;
    bool mAfterName = false;
};
