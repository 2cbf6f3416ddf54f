#pragma once

#include <cstdint>
#include <string_view>

#include "record/DataRef.h"

class JsonReader;
class JsonWriter;

// A scalar read from JSON text, kept in 16 bytes until someone asks for its node, so a parsed
// document costs no node per number, text or flag. Its kinds are the reader's: an integer is an
// int below 2147483647 and a long otherwise, a fraction a float unless a finite number past the
// float range keeps its double. A text is held in one pooled block of its exact length.
class CompactValue {
public:
    // Node: a place for a value its container keeps as a node (a container, a comment); the
    // payload is the container's own index of it.
    enum class Kind : std::uint8_t { Null, Undefined, Bool, Int, Long, Float, Double, String, Node };

    CompactValue() noexcept = default;
    explicit CompactValue(bool value) noexcept : mKind(Kind::Bool) { mPayload.flag = value; }
    explicit CompactValue(std::int32_t value) noexcept : mKind(Kind::Int) { mPayload.int32 = value; }
    explicit CompactValue(std::int64_t value) noexcept : mKind(Kind::Long) { mPayload.int64 = value; }
    explicit CompactValue(float value) noexcept : mKind(Kind::Float) { mPayload.real32 = value; }
    explicit CompactValue(double value) noexcept : mKind(Kind::Double) { mPayload.real64 = value; }
    explicit CompactValue(std::string_view text);
    static CompactValue Undefined() noexcept
    {
        CompactValue value;
        value.mKind = Kind::Undefined;
        return value;
    }
    static CompactValue NodeAt(std::uint32_t index) noexcept
    {
        CompactValue value;
        value.mKind = Kind::Node;
        value.mLength = index;
        return value;
    }
    // A Node place that carries a block its container owns (a nested array or object kept without
    // a node of its own); copies of the place share the block, and only the container frees it.
    // The place's index tells the block's shape.
    enum class Shape : std::uint32_t { Array, Object };
    static CompactValue NodeBlock(Shape shape, void* block) noexcept
    {
        CompactValue value = NodeAt(static_cast<std::uint32_t>(shape));
        value.mPayload.block = block;
        return value;
    }

    // The reader's current scalar token as the reader keeps it; false for any other token (a
    // comment, a name, a container), which stays a node.
    static bool FromToken(const JsonReader& reader, CompactValue& out);

    CompactValue(const CompactValue& other);
    CompactValue& operator=(const CompactValue& other);
    CompactValue(CompactValue&& other) noexcept;
    CompactValue& operator=(CompactValue&& other) noexcept;
    ~CompactValue() { ReleaseText(); }

    Kind kind() const noexcept { return mKind; }
    bool IsNull() const noexcept { return mKind == Kind::Null; }
    bool AsBool() const noexcept { return mPayload.flag; }
    std::int32_t AsInt() const noexcept { return mPayload.int32; }
    std::int64_t AsLong() const noexcept { return mPayload.int64; }
    float AsFloat() const noexcept { return mPayload.real32; }
    double AsDouble() const noexcept { return mPayload.real64; }
    bool IsNode() const noexcept { return mKind == Kind::Node; }
    std::uint32_t NodeIndex() const noexcept { return mLength; }
    // The block of a NodeBlock place; none for any other value.
    void* Block() const noexcept { return mKind == Kind::Node ? mPayload.block : nullptr; }
    // The block of a NodeBlock place of that shape; none for any other value.
    void* Block(Shape shape) const noexcept { return mLength == static_cast<std::uint32_t>(shape) ? Block() : nullptr; }
    std::string_view AsText() const noexcept
    {
        return mLength != 0 ? std::string_view(mPayload.text, mLength) : std::string_view("", 0);
    }

    // The node the reader would have made for this value (no line information); a Node place
    // has none of its own and gives the JSON null.
    DataRef MakeNode() const;
    // Writes the same text its node writes (a Node place writes nothing: its container writes it).
    void WriteTo(JsonWriter& writer) const;

private:
    void ReleaseText() noexcept;
    void CopyTextFrom(const CompactValue& other);

    union Payload {
        bool flag;
        std::int32_t int32;
        std::int64_t int64;
        float real32;
        double real64;
        char* text;
        void* block;
    } mPayload{.int64 = 0};
    std::uint32_t mLength = 0;  // a text's bytes
    Kind mKind = Kind::Null;
};

static_assert(sizeof(CompactValue) == 16);
