#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "record/RecordValueText.h"

// Block ciphers of the online layer, over OpenSSL's EVP interface; a cipher context is made, keyed
// and freed per call. Nothing here writes to the log, and no error message carries a key, an IV or
// the data.
//
// - Encrypt / Decrypt: AES in CBC mode with PKCS#7 padding; the key is the UTF-8 bytes of p1 (16,
//   24 or 32 bytes: AES-128, -192, -256), the IV the UTF-8 bytes of p2 (16 bytes). A wrong length,
//   bad padding or truncated data throws CipherError.
// - DesEncrypt / DesDecrypt: DES-CBC, PKCS#7, key = the first 8 characters of the key text, IV =
//   DesIV. DES lives only in OpenSSL 3's legacy provider; without it they fail with "unsupported".
// - AES_Encrypt / AES_Decrypt: AES over the 32-character key form of a text key (AES-256 for ASCII
//   keys), IV = Keys, Base64 text out and in.
// - Encrypt1 / Decrypt1: RSA with PKCS#1 v1.5 padding over the UTF-16LE bytes of a text, keys in
//   the XML key form (<RSAKeyValue><Modulus>, <Exponent>, and for a private key <P>, <Q>, <DP>,
//   <DQ>, <InverseQ>, <D>, each Base64 big-endian); none on any failure.
class Encryption {
public:
    Encryption() = delete;

    // Settings, filled at start-up from the settings file; empty until then, and then the
    // operations that use them fail.
    static inline std::string Default_AES_Key;
    static inline std::string Keys;
    static inline std::string DesIV;

    static RecordBytes Encrypt(std::span<const std::uint8_t> array, std::string_view p1, std::string_view p2);
    static RecordBytes Decrypt(std::span<const std::uint8_t> encryptedData, std::string_view p1, std::string_view p2);

    // Failures give an empty text (Encrypt) or none (Decrypt); why, when given, gets the reason,
    // "unsupported" when this OpenSSL has no DES.
    static std::string DesEncrypt(std::string_view strText, std::string_view strEncrKey, std::string* why = nullptr);
    static std::optional<std::string> DesDecrypt(std::string_view strText, std::string_view sDecrKey,
                                                 std::string* why = nullptr);

    // Throws CipherError on failure.
    static std::string AES_Encrypt(std::string_view encryptString);
    static std::string AES_Encrypt(std::string_view encryptString, std::string_view encryptKey);
    // An empty text on failure.
    static std::string AES_Decrypt(std::string_view decryptString);
    static std::string AES_Decrypt(std::string_view decryptString, std::string_view decryptKey);

    // The first length bytes (from startIndex) of the text, never ending inside a character, with
    // tailString when the text was cut. Texts with wide characters are cut by UTF-16 units instead.
    static std::string GetSubString(std::string_view sourceString, std::int32_t length, std::string_view tailString);
    static std::string GetSubString(std::string_view sourceString, std::int32_t startIndex, std::int32_t length,
                                    std::string_view tailString);

    // RC4 over 16-bit code units; its own inverse. An empty key gives the text back unchanged.
    static std::u16string EncryptRC4wq(std::u16string_view str, std::u16string_view ckey);
    static std::u16string DecryptRC4wq(std::u16string_view str, std::u16string_view ckey)
    {
        return EncryptRC4wq(str, ckey);
    }

    static std::optional<std::string> Encrypt1(std::string_view plaintext, std::string_view publicKey);
    static std::optional<std::string> Decrypt1(std::string_view ciphertext, std::string_view privateKey);

    struct RsaKeyFiles {
        std::filesystem::path privateKey;
        std::filesystem::path publicKey;
    };
    // Makes a 2048-bit key pair and writes its two XML forms, readable by the owner only, into the
    // data folder as "RSA解密_PrivateKey_<yyyyMMddHHmmss>.xml" and "RSA加密_PublicKey_<...>.xml"
    // (local time). path is not used. Throws CipherError when a key or a file cannot be made.
    static RsaKeyFiles getRSAKey(std::string_view path);

    // The 32-character key form of AES_Encrypt's key text.
    static std::string AesKeyForm(std::string_view key);
};
