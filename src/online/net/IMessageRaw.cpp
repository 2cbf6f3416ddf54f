/*
 * Turns messages into bytes and back for the binary protocol. ToByteArrayRaw and MergeFromRaw wrap
 * a ByteBuffer around the virtual encode and decode, which call the static write and read helpers
 * field by field. The fields carry no tags, so each reader must consume exactly the bytes its
 * writer produced, or every later field is read from the wrong position.
 */
#include "online/net/IMessageRaw.h"

#include <bit>
#include <limits>

#include "base/Format.h"
#include "record/runtime/Utf16Text.h"

namespace GameCore::Message {

std::vector<std::uint8_t> IMessageRaw::ToByteArrayRaw() const
{
    ByteBuffer buf;
    encode(buf);
    // A member of a local is not moved implicitly on return, so without std::move the bytes would
    // be copied.
    return std::move(buf.out);
}

void IMessageRaw::MergeFromRaw(std::span<const std::uint8_t> input)
{
    ByteBuffer buf(input);
    decode(buf);
}

void IMessageRaw::writeInt(ByteBuffer& buf, std::int32_t value)
{
    // Negative values travel as two's complement: -2 goes out as FF FF FF FE.
    buf.PutBigEndian(static_cast<std::uint32_t>(value), 4);
}

void IMessageRaw::writeShort(ByteBuffer& buf, std::int16_t value)
{
    buf.PutBigEndian(static_cast<std::uint16_t>(value), 2);
}

void IMessageRaw::writeByte(ByteBuffer& buf, std::uint8_t value)
{
    buf.out.push_back(value);
}

void IMessageRaw::writeSbyte(ByteBuffer& buf, std::int8_t value)
{
    buf.out.push_back(static_cast<std::uint8_t>(value));
}

void IMessageRaw::writeLong(ByteBuffer& buf, std::int64_t value)
{
    buf.PutBigEndian(static_cast<std::uint64_t>(value), 8);
}

void IMessageRaw::writeDouble(ByteBuffer& buf, double value)
{
    // Sends the bit pattern of the double, not a converted number, so readDouble restores the same
    // bits.
    buf.PutBigEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void IMessageRaw::writeString(ByteBuffer& buf, const MessageString& value)
{
    if (!value) {
        writeInt(buf, 0);
        return;
    }
    writeInt(buf, static_cast<std::int32_t>(value->size()));
    buf.out.insert(buf.out.end(), value->begin(), value->end());
}

void IMessageRaw::writeStringList(ByteBuffer& buf, const MessageStringList& value)
{
    writeShort(buf, static_cast<std::int16_t>(value.size()));
    for (const std::string& entry : value) writeString(buf, entry);
}

std::int32_t IMessageRaw::readInt(ByteBuffer& buf)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(buf.TakeBigEndian(4)));
}

std::int16_t IMessageRaw::readShort(ByteBuffer& buf)
{
    // Narrowing to 16 bits before the signed cast restores the sign: FF FE is taken as 65534 and
    // becomes -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(buf.TakeBigEndian(2)));
}

std::uint8_t IMessageRaw::readByte(ByteBuffer& buf)
{
    return buf.Take(1)[0];
}

std::int8_t IMessageRaw::readSbyte(ByteBuffer& buf)
{
    return static_cast<std::int8_t>(buf.Take(1)[0]);
}

std::int64_t IMessageRaw::readLong(ByteBuffer& buf)
{
    return static_cast<std::int64_t>(buf.TakeBigEndian(8));
}

double IMessageRaw::readDouble(ByteBuffer& buf)
{
    return std::bit_cast<double>(buf.TakeBigEndian(8));
}

MessageString IMessageRaw::readString(ByteBuffer& buf)
{
    const std::int32_t count = readInt(buf);
    // Checked before Take so that the error can name the count. The position it reports lies after
    // the four count bytes.
    if (count < 0 || static_cast<std::size_t>(count) > buf.remaining()) {
        throw MessageDecodeError(Format("string of {0} bytes at {1}, {2} left", count,
                                        static_cast<std::int64_t>(buf.pos),
                                        static_cast<std::int64_t>(buf.remaining())));
    }
    const std::span<const std::uint8_t> bytes = buf.Take(static_cast<std::size_t>(count));
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The round trip through UTF-16 replaces each invalid sequence with U+FFFD.
    return DicTool::Utf16Text::ToUtf8(DicTool::Utf16Text::FromUtf8(raw));
}

MessageStringList IMessageRaw::readStringList(ByteBuffer& buf)
{
    const std::int16_t count = readShort(buf);
    MessageStringList list;
    for (std::int16_t i = 0; i < count; ++i) list.push_back(readString(buf).value_or(""));
    return list;
}

}  // namespace GameCore::Message
