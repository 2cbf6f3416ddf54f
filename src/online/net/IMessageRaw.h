#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/RepeatedField.h"
#include "online/net/ByteBuffer.h"

namespace GameCore::Message {

using MessageString = std::optional<std::string>;
using MessageStringList = GameCore::ProtoCollections::RepeatedField<std::string>;

// Base of every message of the game server's binary protocol: its fields in declaration order,
// big-endian, no tags (see Messages.def). A string is an int byte count and its UTF-8 bytes; none
// is written as count 0 and reads back as the empty string; invalid UTF-8 reads as U+FFFD. A
// string list is a short count and its strings; a count of 0 or less reads as empty. A negative
// or too large string count, or a body shorter than the fields, throws MessageDecodeError. Bytes
// after the last field are ignored.
class IMessageRaw {
public:
    virtual ~IMessageRaw() = default;

    virtual std::int32_t id() const = 0;
    // The class's simple name ("C2S_Common").
    virtual std::string_view name() const = 0;
    virtual void encode(ByteBuffer& buf) const = 0;
    virtual void decode(ByteBuffer& buf) = 0;

    std::vector<std::uint8_t> ToByteArrayRaw() const;
    void MergeFromRaw(std::span<const std::uint8_t> input);

    static void writeInt(ByteBuffer& buf, std::int32_t value);
    static void writeShort(ByteBuffer& buf, std::int16_t value);
    static void writeByte(ByteBuffer& buf, std::uint8_t value);
    static void writeSbyte(ByteBuffer& buf, std::int8_t value);
    static void writeLong(ByteBuffer& buf, std::int64_t value);
    static void writeDouble(ByteBuffer& buf, double value);
    static void writeString(ByteBuffer& buf, const MessageString& value);
    static void writeStringList(ByteBuffer& buf, const MessageStringList& value);

    static std::int32_t readInt(ByteBuffer& buf);
    static std::int16_t readShort(ByteBuffer& buf);
    static std::uint8_t readByte(ByteBuffer& buf);
    static std::int8_t readSbyte(ByteBuffer& buf);
    static std::int64_t readLong(ByteBuffer& buf);
    static double readDouble(ByteBuffer& buf);
    static MessageString readString(ByteBuffer& buf);
    static MessageStringList readStringList(ByteBuffer& buf);
};

}  // namespace GameCore::Message
