#pragma once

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
    const std::string& Text() const { return mOut; }
    std::string TakeText() { return std::move(mOut); }
    void Reserve(std::size_t bytes) { mOut.reserve(bytes); }

private:
    struct Level {
        char close;
        bool hasItems;
    };

    void BeforeValue();
    void Open(char open, char close);
    void Close();
    void NewLine();
    void WriteQuoted(std::string_view text);

    std::string mOut;
    std::vector<Level> mLevels;
    bool mIndented;
    bool mAfterName = false;
};
