#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// The codec's cursor: reading walks bytes from pos, writing appends to out. A read past the end
// throws MessageDecodeError, so a short body fails its decode instead of reading outside it.
class MessageDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::size_t remaining() const { return bytes.size() - pos; }
    // The next count bytes, moving past them.
    std::span<const std::uint8_t> Take(std::size_t count);
    // Big-endian, most significant byte first.
    std::uint64_t TakeBigEndian(std::size_t count);
    void PutBigEndian(std::uint64_t value, std::size_t count);

    std::size_t pos = 0;
    std::span<const std::uint8_t> bytes;
    std::vector<std::uint8_t> out;
};
