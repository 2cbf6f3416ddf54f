#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace DicTool {

// A forward reader over a byte stream, little-endian. A read past the end logs
// "Unable to read beyond the end of the stream." once per read, consumes the rest and gives none.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : mBytes(bytes.begin(), bytes.end()) {}

    std::optional<std::uint8_t> ReadByte();
    // The next count bytes, or none when fewer remain.
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::size_t count);
    // A 7-bit grouped length (lowest group first) followed by that many UTF-8 bytes.
    std::optional<std::string> ReadString();

    std::size_t Position() const { return mPosition; }
    std::size_t Remaining() const { return mBytes.size() - mPosition; }

private:
    void PastEnd();

    std::vector<std::uint8_t> mBytes;
    std::size_t mPosition = 0;
};

}  // namespace DicTool
