#pragma once

#include <optional>
#include <string>
#include <string_view>

// The server's own AES-128-CBC (PKCS#7) over OpenSSL's EVP and a strict Base64 of its own: the
// standard alphabet, "=" padding only at the end, no white space; anything else is refused.
namespace gameserver {

// Key and IV are 16-byte texts; none on any failure (bad lengths, bad padding, truncated data).
std::optional<std::string> AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

// Random bytes as lower-case hex, from OpenSSL's generator (tokens, session ids).
std::string RandomHex(std::size_t bytes);

}  // namespace gameserver
