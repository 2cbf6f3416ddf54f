/*
 * Buffers received bytes and hands out each complete frame's id and body in stream order. OnData
 * appends the chunk, walks whole frames from the front and trims them once at the end, so mStream
 * carries only the unfinished tail between calls. A bad head ends the walk and empties the buffer.
 */
#include "online/net/TcpFrameReader.h"

#include "base/Format.h"

// Needs at least four bytes. Widening comes before the shift, since a byte promoted to int would
// reach the sign bit at << 24. Bytes 2C 01 00 00 give 44 + 256 = 300.
std::uint32_t TcpFrameReader::GetUInt32(std::span<const std::uint8_t> bytes)
{
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}

bool TcpFrameReader::OnData(std::span<const std::uint8_t> chunk, const Deliver& deliver, std::string& error)
{
    mStream.insert(mStream.end(), chunk.begin(), chunk.end());
    std::size_t position = 0;
    bool sane = true;
    while (mStream.size() - position >= RECEIVE_HEAD_LEN) {
        const std::span<const std::uint8_t> head(mStream.data() + position, RECEIVE_HEAD_LEN);
        // Read as signed, so 0xFFFFFFFF is -1 and refused, never a 4 GiB wait.
        const std::int64_t length = static_cast<std::int32_t>(GetUInt32(head));
        if (length < static_cast<std::int64_t>(RECEIVE_HEAD_LEN) ||
            static_cast<std::uint64_t>(length) > mMaxFrameLength) {
            error = Format("Bad frame length {0} (from {1} to {2})", length,
                           static_cast<std::int64_t>(RECEIVE_HEAD_LEN), static_cast<std::int64_t>(mMaxFrameLength));
            sane = false;
            break;
        }
        // With 20 bytes held and a length of 12, the body takes 4 and the next round starts at 12
        // with 8 left, just enough for a head.
        if (mStream.size() - position < static_cast<std::size_t>(length)) break;
        const MessageHead messageHead{length, length - static_cast<std::int64_t>(RECEIVE_HEAD_LEN),
                                      static_cast<std::int32_t>(GetUInt32(head.subspan(4)))};
        const auto bodyStart = mStream.begin() + static_cast<std::ptrdiff_t>(position + RECEIVE_HEAD_LEN);
        std::vector<std::uint8_t> body(bodyStart, bodyStart + static_cast<std::ptrdiff_t>(messageHead.MsgLen));
        position += static_cast<std::size_t>(length);
        deliver(messageHead.Protocal, std::move(body));
    }
    if (!sane) {
        // Frames ahead of the bad head have already been delivered.
        mStream.clear();
        return false;
    }
    mStream.erase(mStream.begin(), mStream.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}
