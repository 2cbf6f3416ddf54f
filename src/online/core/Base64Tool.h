#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "record/RecordValueText.h"

// Base64 (standard alphabet, "=" padding) of texts and bytes. Decoding is strict: a text that is
// not Base64 throws CipherError, so a "==" tail is padding, never data. The default text encoding
// is UTF-8, so the default-encoding and the UTF-8 forms agree.
class Base64Tool {
public:
    Base64Tool() = delete;

    static std::string encode(std::string_view text);
    static std::string decode(std::string_view base64);
    static RecordBytes decodeEx(std::string_view base64);
    static std::string encodeBytes(std::span<const std::uint8_t> bytes);

    static std::string encodeStr(std::string_view text) { return encode(text); }
    static std::string encodeStr2(std::string_view text) { return encode(text); }
    static std::string decodeStr(std::string_view base64) { return decode(base64); }

    // The 32-bit sum of the text's bytes, each taken as 0 to 255.
    static std::int32_t Code(std::string_view text);
};
