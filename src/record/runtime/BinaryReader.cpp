/*
 * Reads single bytes, blocks and length-prefixed strings from its own copy of the input, moving
 * one position forward; a failed read gives none.
 */
#include "record/runtime/BinaryReader.h"

#include "base/Debuger.h"

namespace DicTool {

void BinaryReader::PastEnd()
{
    // Moving to the end makes every later read of at least one byte fail too.
    mPosition = mBytes.size();
    Debuger::LogError("Unable to read beyond the end of the stream.");
}

std::optional<std::uint8_t> BinaryReader::ReadByte()
{
    if (mPosition >= mBytes.size()) {
        PastEnd();
        return std::nullopt;
    }
    return mBytes[mPosition++];
}

std::optional<std::vector<std::uint8_t>> BinaryReader::ReadBytes(std::size_t count)
{
    // Comparing with what remains, not adding count to the position, keeps a huge count from
    // overflowing.
    if (count > Remaining()) {
        PastEnd();
        return std::nullopt;
    }
    const auto first = mBytes.begin() + static_cast<std::ptrdiff_t>(mPosition);
    std::vector<std::uint8_t> bytes(first, first + static_cast<std::ptrdiff_t>(count));
    mPosition += count;
    return bytes;
}

std::optional<std::string> BinaryReader::ReadString()
{
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups at most, shifts 0 to 28. A sixth is refused without jumping to the end.
        if (shift > 28) {
            Debuger::LogError("Too many bytes in what should have been a 7-bit encoded integer.");
            return std::nullopt;
        }
        const auto part = ReadByte();
        if (!part) return std::nullopt;
        // Bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
        length |= static_cast<std::uint64_t>(*part & 0x7Fu) << shift;
        if ((*part & 0x80u) == 0) break;
    }
    const auto bytes = ReadBytes(static_cast<std::size_t>(length));
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace DicTool
