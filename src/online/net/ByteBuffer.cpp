/*
 * Reads and writes big-endian integers over bytes, with Take as the one bounds check for reading.
 */
#include "online/net/ByteBuffer.h"

#include "base/Format.h"

std::span<const std::uint8_t> ByteBuffer::Take(std::size_t count)
{
    // Comparing with remaining() avoids an overflow in pos + count; a throw leaves pos unmoved.
    if (count > remaining()) {
        throw MessageDecodeError(Format("needs {0} bytes at {1}, the body has {2}", static_cast<std::int64_t>(count),
                                        static_cast<std::int64_t>(pos), static_cast<std::int64_t>(bytes.size())));
    }
    const std::span<const std::uint8_t> taken = bytes.subspan(pos, count);
    pos += count;
    return taken;
}

std::uint64_t ByteBuffer::TakeBigEndian(std::size_t count)
{
    std::uint64_t value = 0;
    for (std::uint8_t byte : Take(count)) value = (value << 8) | byte;
    return value;
}

void ByteBuffer::PutBigEndian(std::uint64_t value, std::size_t count)
{
    // 258 in 2 bytes: shift 8 writes 1, then shift 0 writes 2.
    for (std::size_t i = count; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
