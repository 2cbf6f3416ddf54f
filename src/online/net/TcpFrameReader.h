#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Cuts the byte stream from the server into frames: an 8-byte little-endian head (total length,
// head included, then the message id) and the body. A frame may span any number of chunks and a
// chunk may end any number of frames; an incomplete tail waits for the next chunk.
//
// A head whose length is below 8 or above the cap can never be followed by a sane frame: OnData
// then answers false with the reason, and the connection is to be dropped.
class TcpFrameReader {
public:
    static constexpr std::size_t RECEIVE_HEAD_LEN = 8;
    static constexpr std::size_t kDefaultMaxFrameLength = 16 * 1024 * 1024;

    struct MessageHead {
        std::int64_t BuffLen = 0;
        std::int64_t MsgLen = 0;
        std::int32_t Protocal = 0;
    };
    using Deliver = std::function<void(std::int32_t protocal, std::vector<std::uint8_t> body)>;

    explicit TcpFrameReader(std::size_t maxFrameLength = kDefaultMaxFrameLength) : mMaxFrameLength(maxFrameLength) {}

    bool OnData(std::span<const std::uint8_t> chunk, const Deliver& deliver, std::string& error);
    // Forgets a waiting tail, for a new socket.
    void Clear() { mStream.clear(); }
    std::size_t pending() const { return mStream.size(); }
    void SetMaxFrameLength(std::size_t length) { mMaxFrameLength = length; }

    // The unsigned little-endian 32-bit value at bytes[0..3].
    static std::uint32_t GetUInt32(std::span<const std::uint8_t> bytes);

private:
    std::vector<std::uint8_t> mStream;
    std::size_t mMaxFrameLength;
};
