/*
 * Runs symmetric ciphers over byte spans and gives them text forms. The AES and DES entry points
 * all go through RunCipher, which checks the key and IV lengths, lets OpenSSL pad, and throws
 * CipherError when a step fails. The callers differ in how they shape the key text, whether Base64
 * surrounds the data, and whether the error is passed on or turned into an empty result. The RC4
 * routine and the substring cutting do not use OpenSSL; the cutting also shapes the AES key text.
 */
#include "online/core/Encryption.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <utility>

#include "online/core/Base64Tool.h"
#include "online/core/CipherError.h"
#include "record/runtime/Utf16Text.h"

namespace {

constexpr std::string_view kUnsupported = "unsupported";

std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

RecordBytes RunCipher(const EVP_CIPHER* cipher, bool encrypt, std::span<const std::uint8_t> key,
                      std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data)
{
    // OpenSSL takes the key and IV as bare pointers and reads as many bytes as the cipher needs,
    // so both lengths have to be checked before the set-up call.
    if (static_cast<int>(key.size()) != EVP_CIPHER_get_key_length(cipher)) {
        throw CipherError("Specified key is not a valid size for this algorithm.");
    }
    if (static_cast<int>(iv.size()) != EVP_CIPHER_get_iv_length(cipher)) {
        throw CipherError("Specified initialization vector (IV) does not match the block size for this algorithm.");
    }
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
        throw CipherError("The cipher could not be set up.");
    }
    const int block = EVP_CIPHER_get_block_size(cipher);
    // Padding adds at most one block: with 16-byte blocks, 15 bytes in give 16 out and 16 bytes
    // give 32. One spare block therefore covers the update and the final step together.
    RecordBytes out(data.size() + static_cast<std::size_t>(block));
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1) {
        throw CipherError("The data could not be ciphered.");
    }
    int last = 0;
    // The final step writes behind the bytes of the update. When decrypting it also checks the
    // padding, and it fails too if the data is not a whole number of blocks.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        throw CipherError(encrypt ? "The data could not be ciphered." : "Padding is invalid and cannot be removed.");
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// The key length alone picks the AES variant. The returned cipher belongs to OpenSSL and is not
// freed by the caller.
const EVP_CIPHER* AesFor(std::size_t keyBytes)
{
    switch (keyBytes) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw CipherError("Specified key is not a valid size for this algorithm.");
    }
}

// DES is fetched from a library context of its own holding the legacy provider, so loading it
// never changes which providers the rest of the program sees. Made per call: DES has no caller
// on the game's road.
class LegacyDes {
public:
    // Each step runs only if the one before it worked, so a null cipher() is the single sign that
    // DES is not available.
    LegacyDes() : mContext(OSSL_LIB_CTX_new())
    {
        if (mContext == nullptr) return;
        mProvider = OSSL_PROVIDER_load(mContext, "legacy");
        if (mProvider != nullptr) mCipher = EVP_CIPHER_fetch(mContext, "DES-CBC", nullptr);
    }
    ~LegacyDes()
    {
        // Released in the reverse order of creation, because the cipher comes from the provider
        // and the provider lives in the context. The two free calls accept null, so a
        // half-finished set-up is cleaned up as well.
        EVP_CIPHER_free(mCipher);
        if (mProvider != nullptr) OSSL_PROVIDER_unload(mProvider);
        OSSL_LIB_CTX_free(mContext);
    }
    // The three raw handles have one owner; a copy would free them a second time.
    LegacyDes(const LegacyDes&) = delete;
    LegacyDes& operator=(const LegacyDes&) = delete;

    const EVP_CIPHER* cipher() const { return mCipher; }

private:
    OSSL_LIB_CTX* mContext = nullptr;
    OSSL_PROVIDER* mProvider = nullptr;
    EVP_CIPHER* mCipher = nullptr;
};

// Counts UTF-16 units, not bytes, and returns a shorter text whole. DES needs exactly 8 key bytes,
// so "abc" or 8 two-byte characters (16 bytes) are refused later by the length check in RunCipher.
std::string FirstUnits(std::string_view text, std::size_t count)
{
    const std::u16string units = DicTool::Utf16Text::FromUtf8(text);
    return DicTool::Utf16Text::ToUtf8(std::u16string_view(units).substr(0, count));
}

void Tell(std::string* why, std::string_view text)
{
    if (why != nullptr) *why = text;
}

bool HasWideCharacter(std::u16string_view units)
{
    for (char16_t u : units) {
        if ((u >= 0x0800 && u <= 0x4E00) || (u >= 0xAC00 && u <= 0xD7A3)) return true;
    }
    return false;
}

// UTF-8 continuation bytes have the bit form 10xxxxxx, that is 0x80 to 0xBF.
bool IsContinuation(std::uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

RecordBytes Encryption::Encrypt(std::span<const std::uint8_t> array, std::string_view p1, std::string_view p2)
{
    return RunCipher(AesFor(p1.size()), true, Bytes(p1), Bytes(p2), array);
}

RecordBytes Encryption::Decrypt(std::span<const std::uint8_t> encryptedData, std::string_view p1, std::string_view p2)
{
    return RunCipher(AesFor(p1.size()), false, Bytes(p1), Bytes(p2), encryptedData);
}

std::string Encryption::DesEncrypt(std::string_view strText, std::string_view strEncrKey, std::string* why)
{
    const LegacyDes des;
    if (des.cipher() == nullptr) {
        Tell(why, kUnsupported);
        return {};
    }
    try {
        const std::string key = FirstUnits(strEncrKey, 8);
        return Base64Tool::encodeBytes(RunCipher(des.cipher(), true, Bytes(key), Bytes(DesIV), Bytes(strText)));
    } catch (const CipherError& error) {
        Tell(why, error.what());
        return {};
    }
}

std::optional<std::string> Encryption::DesDecrypt(std::string_view strText, std::string_view sDecrKey, std::string* why)
{
    const LegacyDes des;
    if (des.cipher() == nullptr) {
        Tell(why, kUnsupported);
        return std::nullopt;
    }
    // The Base64 text is decoded before RunCipher starts, so a malformed text is reported ahead of
    // a wrong key length.
    try {
        const std::string key = FirstUnits(sDecrKey, 8);
        const RecordBytes plain =
            RunCipher(des.cipher(), false, Bytes(key), Bytes(DesIV), Base64Tool::decodeEx(strText));
        return std::string(plain.begin(), plain.end());
    } catch (const CipherError& error) {
        Tell(why, error.what());
        return std::nullopt;
    }
}

std::string Encryption::AesKeyForm(std::string_view key)
{
    // Cuts first, then pads with spaces: a 5-character ASCII key gets 27 spaces and a 40-character
    // one loses its last 8. The result has 32 UTF-16 units, which are 32 bytes only for ASCII
    // text.
    std::u16string units = DicTool::Utf16Text::FromUtf8(GetSubString(key, 32, ""));
    units.resize(32, u' ');
    return DicTool::Utf16Text::ToUtf8(units);
}

std::string Encryption::AES_Encrypt(std::string_view encryptString)
{
    return AES_Encrypt(encryptString, Default_AES_Key);
}

std::string Encryption::AES_Encrypt(std::string_view encryptString, std::string_view encryptKey)
{
    const std::string key = AesKeyForm(encryptKey);
    return Base64Tool::encodeBytes(RunCipher(AesFor(key.size()), true, Bytes(key), Bytes(Keys), Bytes(encryptString)));
}

std::string Encryption::AES_Decrypt(std::string_view decryptString)
{
    return AES_Decrypt(decryptString, Default_AES_Key);
}

std::string Encryption::AES_Decrypt(std::string_view decryptString, std::string_view decryptKey)
{
    try {
        const std::string key = AesKeyForm(decryptKey);
        const RecordBytes plain =
            RunCipher(AesFor(key.size()), false, Bytes(key), Bytes(Keys), Base64Tool::decodeEx(decryptString));
        return std::string(plain.begin(), plain.end());
    } catch (const CipherError&) {
        // An encrypted empty text also decrypts to an empty result, so callers cannot tell the two
        // cases apart by the return value.
        return {};
    }
}

std::string Encryption::GetSubString(std::string_view sourceString, std::int32_t length, std::string_view tailString)
{
    return GetSubString(sourceString, 0, length, tailString);
}

std::string Encryption::GetSubString(std::string_view sourceString, std::int32_t startIndex, std::int32_t length,
                                     std::string_view tailString)
{
    const std::u16string units = DicTool::Utf16Text::FromUtf8(sourceString);
    if (HasWideCharacter(units)) {
        // In this branch startIndex and length count UTF-16 units, substr clamps the length to the
        // end of the text, and tailString is not appended.
        if (startIndex < 0 || static_cast<std::size_t>(startIndex) >= units.size() || length <= 0) return {};
        return DicTool::Utf16Text::ToUtf8(
            std::u16string_view(units).substr(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length)));
    }
    if (length <= 0 || startIndex < 0) return {};
    const std::size_t start = static_cast<std::size_t>(startIndex);
    if (start >= sourceString.size()) return {};
    const std::size_t wanted = start + static_cast<std::size_t>(length);
    // For "héllo" with length 2 the end falls between the two bytes of "é", so the loop below
    // moves it from 2 to 3 and the result is "hé" plus the tail.
    std::size_t end = std::min(wanted, sourceString.size());
    // A cut inside a UTF-8 character takes the rest of that character.
    while (end < sourceString.size() && IsContinuation(static_cast<std::uint8_t>(sourceString[end]))) ++end;
    // Tested after the end has moved: "aé" with length 2 is completed to all 3 bytes, counts as
    // uncut and gets no tail.
    const bool cut = end < sourceString.size();
    std::string result(sourceString.substr(start, end - start));
    if (cut) result += tailString;
    return result;
}

std::u16string Encryption::EncryptRC4wq(std::u16string_view str, std::u16string_view ckey)
{
    // Also keeps the modulo by ckey.size() below from dividing by zero.
    if (ckey.empty()) return std::u16string(str);
    std::array<std::uint8_t, 256> s{};
    std::iota(s.begin(), s.end(), std::uint8_t{0});
    std::size_t j = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The sum is taken modulo 256, so only the low byte of a key unit counts: 0x0141 acts like
        // 0x41.
        j = (j + s[i] + ckey[i % ckey.size()]) % 256;
        std::swap(s[i], s[j]);
    }
    std::u16string out;
    out.reserve(str.size());
    std::size_t a = 0;
    std::size_t b = 0;
    for (char16_t unit : str) {
        a = (a + 1) % 256;
        b = (b + s[a]) % 256;
        std::swap(s[a], s[b]);
        // The keystream value is one byte, so the XOR changes the low byte of the unit and keeps
        // the high one: 0x4E2D with 0x5A gives 0x4E77. The output has as many units as the input.
        out.push_back(static_cast<char16_t>(unit ^ s[(s[a] + s[b]) % 256]));
    }
    return out;
}
