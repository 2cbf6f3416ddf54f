/*
 * Wraps one AES routine for both directions and converts between raw bytes and Base64 or hex text.
 * AesEncrypt and AesDecrypt differ only in the flag they hand to Aes, so key checks and failure
 * handling are the same for both. The Base64 pair works in groups of three bytes and four
 * characters through one 24-bit value, and both directions share kAlphabet. Nothing is kept
 * between calls, and bad input comes back as an empty optional; only a failing random generator
 * throws.
 */
#include "server/lib/Ciphers.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace gameserver {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::optional<std::string> Aes(std::string_view in, std::string_view key, std::string_view iv, bool encrypt)
{
    // EVP reads 16 bytes from each pointer without knowing the real length, so shorter texts must
    // be stopped here.
    if (key.size() != 16 || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of plain text become 32
    // of cipher text.
    std::string out(in.size() + 16, '\0');
    int written = 0;
    int tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1) {
        return std::nullopt;
    }
    // The last block is written behind what the update produced. When decrypting, this is also
    // where wrong padding or a cut-off block shows up.
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

int Sextet(char c)
{
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::optional<std::string> AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv)
{
    return Aes(plain, key, iv, true);
}

std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv)
{
    return Aes(cipher, key, iv, false);
}

std::string Base64Encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // A short last group is filled with zero bits and "=". The single byte 0x41 gives v =
        // 0x410000 and n = 1, so two characters are taken from the alphabet and the text is
        // "QQ==".
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t v = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            v = v << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            out.push_back(j <= n ? kAlphabet[(v >> (18 - 6 * j)) & 0x3F] : '=');
        }
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::size_t padding = 0;
        // Padding counts only in the last group; an "=" elsewhere reaches Sextet, which finds no
        // such character, and the text is refused.
        if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
        std::uint32_t v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            int s = 0;
            if (j < 4 - padding) {
                s = Sextet(text[i + j]);
                if (s < 0) return std::nullopt;
            }
            v = v << 6 | static_cast<std::uint32_t>(s);
        }
        // The bits a padded group leaves over must be zero, so each text has one meaning.
        if ((padding == 1 && (v & 0xFF) != 0) || (padding == 2 && (v & 0xFFFF) != 0)) return std::nullopt;
        // "QQ==" gives v = 0x410000 and one byte, 0x41, while "QR==" leaves 0x1000 in the low 16
        // bits and has been refused above.
        for (std::size_t j = 0; j < 3 - padding; ++j) out.push_back(static_cast<char>((v >> (16 - 8 * j)) & 0xFF));
    }
    return out;
}

std::string RandomHex(std::size_t bytes)
{
    std::string raw(bytes, '\0');
    // A failure throws instead of returning the zero-filled buffer, which would look like a valid
    // token. The result has two digits per byte, so 16 bytes give 32 characters.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : raw) {
        hex.push_back(kHex[c >> 4]);
        hex.push_back(kHex[c & 0xF]);
    }
    return hex;
}

}  // namespace gameserver
