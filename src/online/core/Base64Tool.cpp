/*
 * Wraps the record layer's Base64 conversion: both encoders end in encodeBytes and both decoders
 * in decodeEx, the one place where a refused text becomes a CipherError.
 */
#include "online/core/Base64Tool.h"

#include "online/core/CipherError.h"

std::string Base64Tool::encode(std::string_view text)
{
    return encodeBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Base64Tool::encodeBytes(std::span<const std::uint8_t> bytes)
{
    return RecordValueText::ToBase64(bytes);
}

std::string Base64Tool::decode(std::string_view base64)
{
    const RecordBytes bytes = decodeEx(base64);
    return std::string(bytes.begin(), bytes.end());
}

RecordBytes Base64Tool::decodeEx(std::string_view base64)
{
    std::string error;
    std::optional<RecordBytes> bytes = RecordValueText::FromBase64(base64, error);
    if (!bytes) throw CipherError(error);
    return std::move(*bytes);
}

std::int32_t Base64Tool::Code(std::string_view text)
{
    // Unsigned arithmetic lets the sum of a very long text wrap modulo 2^32; "AB" gives 65 + 66 =
    // 131.
    std::uint32_t sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    return static_cast<std::int32_t>(sum);
}
