/*
 * Checks the ciphers and text helpers of Encryption, and the strict Base64 decoder under them,
 * against results made with other tools. Fixed cipher texts show that the formats agree with
 * openssl, and round trips cover what has no fixed output. Failures are reported in different
 * ways: byte-wise AES throws CipherError, while DES, RSA and the text form of decryption return an
 * empty string or nullopt. Several keys and IVs are static members, so a test that sets them
 * clears them again before it ends.
 */
#include "online/core/Encryption.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/resources/Paths.h"
#include "online/core/Base64Tool.h"
#include "online/core/CipherError.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

// Fixtures made with the openssl command line, for example
//   printf 'fifteen bytes..' | openssl enc -aes-128-cbc -K "$K" -iv "$IV" | xxd -p
// with K=$(printf 'k3y-T3xt-0f-16ch' | xxd -p) and IV=$(printf 'iv-text-16-chars' | xxd -p);
// DES with "-des-cbc -provider legacy", the AES_Encrypt key as printf '%-32s' 'a#b$c123'
// (-aes-256-cbc), Base64 through the base64 program.
constexpr std::string_view kKey = "k3y-T3xt-0f-16ch";
// AES works in blocks of 16 bytes and CBC needs an IV of exactly that size; the failure cases cut
// this one to 8.
constexpr std::string_view kIv = "iv-text-16-chars";

// Takes two digits at a time, so "a8b3" becomes the bytes 168 and 179; an odd last digit would be
// dropped.
std::vector<std::uint8_t> Hex(std::string_view hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

struct AesCase {
    const char* name;
    std::string_view plain;
    std::string_view cipherHex;
};

TEST(EncryptionTest, AesMatchesOpensslBothWays)
{
    // The lengths sit around the block size because padding always adds at least one byte: 0 and
    // 15 bytes fill one block of 16, while 16 bytes need a second block that is all padding, 32 in
    // total.
    const AesCase cases[] = {
        {"empty", "", "f2e667d08275880a3f88354b96acad8a"},
        {"fifteen bytes give one block", "fifteen bytes..", "a8b398f2a90eed420fa2de281239c0eb"},
        {"sixteen bytes give two blocks", "sixteen bytes...",
         "b61da567941cce56620fbda0497625d7d5c63e46d55e74e5525b216d0936fce2"},
        {"an address", "127.0.0.1", "ce7056427b64622077cd41ea4b3f9c2c"},
    };
    for (const AesCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Encryption::Encrypt(Bytes(c.plain), kKey, kIv), Hex(c.cipherHex));
        EXPECT_EQ(Encryption::Decrypt(Hex(c.cipherHex), kKey, kIv), Bytes(c.plain));
    }
}

TEST(EncryptionTest, AesFailuresReachTheCallerWithoutTheKey)
{
    const std::vector<std::uint8_t> good = Hex("ce7056427b64622077cd41ea4b3f9c2c");
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        std::string_view key;
        std::string_view iv;
    };
    // Each case changes one thing about a call that otherwise works. Sizes that do not fit must be
    // refused, not padded or cut, which differs from the text-key functions further down.
    const Case cases[] = {
        {"another key: bad padding", good, "another-key-16ch", kIv},
        {"truncated data", std::vector<std::uint8_t>(good.begin(), good.begin() + 10), kKey, kIv},
        {"key of 15 bytes", good, kKey.substr(1), kIv},
        {"IV of 8 bytes", good, kKey, kIv.substr(0, 8)},
        {"empty key", good, "", kIv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Encryption::Decrypt(c.data, c.key, c.iv);
            // Reached only when Decrypt returned normally, which counts as a failure.
            ADD_FAILURE() << "no error";
        } catch (const CipherError& error) {
            EXPECT_EQ(std::string(error.what()).find(kKey), std::string::npos);
        }
    }
    // Encryption is as strict: a missing IV is an error, not replaced by a default.
    EXPECT_THROW(Encryption::Encrypt(Bytes("x"), kKey, ""), CipherError);
}

TEST(EncryptionTest, DesMatchesOpensslLegacyProvider)
{
    // Static and read by both DES calls; eight characters make up one DES block.
    Encryption::DesIV = "01234567";
    std::string why;
    // The key is cut to its first 8 characters.
    EXPECT_EQ(Encryption::DesEncrypt("hello des", "des-key8xx", &why), "ezmxTpYLLjhyeaWVBQ6/Eg==") << why;
    EXPECT_EQ(Encryption::DesDecrypt("ezmxTpYLLjhyeaWVBQ6/Eg==", "des-key8"), "hello des");
    // Decryption reports failure as nullopt, which keeps it apart from a text that is truly empty;
    // encryption can use "" because padding makes a real result non-empty.
    EXPECT_EQ(Encryption::DesDecrypt("not base64!", "des-key8", &why), std::nullopt);
    EXPECT_EQ(Encryption::DesEncrypt("x", "short", &why), "");
    // "unsupported" is kept for a missing provider, so a key that is too short must give another
    // reason.
    EXPECT_NE(why, "unsupported");
    Encryption::DesIV.clear();
    // Without an IV nothing is encrypted. The reason pointer may be left out.
    EXPECT_EQ(Encryption::DesEncrypt("x", "des-key8"), "");
}

TEST(EncryptionTest, DesWithoutTheLegacyProviderIsUnsupported)
{
    TempFolder empty;
    ScopedEnvironment environment;
    // OpenSSL looks for provider modules in this folder; it is empty, so the legacy provider that
    // DES needs cannot be found.
    environment.Set("OPENSSL_MODULES", empty.path().string());
    Encryption::DesIV = "01234567";
    std::string why;
    EXPECT_EQ(Encryption::DesEncrypt("hello des", "des-key8", &why), "");
    EXPECT_EQ(why, "unsupported");
    // Emptied so that the next check sees a reason set by DesDecrypt and not the one left from
    // above.
    why.clear();
    EXPECT_EQ(Encryption::DesDecrypt("ezmxTpYLLjhyeaWVBQ6/Eg==", "des-key8", &why), std::nullopt);
    EXPECT_EQ(why, "unsupported");
    Encryption::DesIV.clear();
    // AES comes from the default provider and is untouched.
    EXPECT_EQ(Encryption::Encrypt(Bytes("127.0.0.1"), kKey, kIv), Hex("ce7056427b64622077cd41ea4b3f9c2c"));
}

TEST(EncryptionTest, TextKeyAesPadsTheKeyToThirtyTwoBlanks)
{
    // Keys supplies the IV for the text-key functions, and Default_AES_Key is used when a call
    // passes no key.
    Encryption::Keys = std::string(kIv);
    Encryption::Default_AES_Key = "a#b$c123";
    // Eight characters plus 24 blanks make the 32 bytes of an AES-256 key.
    EXPECT_EQ(Encryption::AesKeyForm("a#b$c123"), "a#b$c123" + std::string(24, ' '));
    EXPECT_EQ(Encryption::AES_Encrypt("tu wen"), "PZp2dW/Uh0phW/UwyIhVHg==");
    EXPECT_EQ(Encryption::AES_Decrypt("PZp2dW/Uh0phW/UwyIhVHg=="), "tu wen");
    // A wrong key and bad Base64 both end in an empty string here, where the byte-wise Decrypt
    // throws.
    EXPECT_EQ(Encryption::AES_Decrypt("PZp2dW/Uh0phW/UwyIhVHg==", "another"), "");
    EXPECT_EQ(Encryption::AES_Decrypt("not base64"), "");
    // Longer keys are cut to 32 characters, so two keys that differ only after that act as one.
    EXPECT_EQ(Encryption::AesKeyForm(std::string(40, 'k')), std::string(32, 'k'));
    Encryption::Keys.clear();
    Encryption::Default_AES_Key.clear();
    // Encryption still throws when nothing is configured, unlike decryption above; both members
    // must be empty for this check.
    EXPECT_THROW(Encryption::AES_Encrypt("x"), CipherError);
}

TEST(EncryptionTest, SubStringNeverEndsInsideACharacter)
{
    struct Case {
        const char* name;
        std::string_view text;
        int start;
        int length;
        std::string_view expected;
    };
    // The length counts bytes unless the text is wide, and a cut that would split a character
    // moves on to its end: "a" plus a three-byte character with length 2 keeps four bytes. Wide
    // text counts 2 as two characters, six bytes here, and gets no suffix. Nor does an empty
    // result.
    const Case cases[] = {
        {"cut", "abcdef", 0, 4, "abcd..."},
        {"not cut", "ab", 0, 4, "ab"},
        {"length 0", "abcdef", 0, 0, ""},
        {"start past the end", "abc", 3, 2, ""},
        {"from a start", "abcdef", 2, 2, "cd..."},
        // "é" is two bytes: a cut after its first byte takes the second.
        {"two-byte character", "a\xC3\xA9xyz", 0, 2, "a\xC3\xA9..."},
        // U+9FA5 lies outside the wide ranges, so it is cut by bytes, still whole.
        {"three-byte character", "a\xE9\xBE\xA5z", 0, 2, "a\xE9\xBE\xA5..."},
        {"wide text by units", "\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80", 0, 2, "\xE4\xB8\x80\xE4\xB8\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Encryption::GetSubString(c.text, c.start, c.length, "..."), c.expected);
    }
}

TEST(EncryptionTest, Rc4IsItsOwnInverseAndKeepsUpperBytes)
{
    const std::u16string text = u"Hello \u4E16\u754C!";
    const std::u16string once = Encryption::EncryptRC4wq(text, u"key");
    // Guards the round trip below, which would also pass if neither call changed anything.
    ASSERT_NE(once, text);
    // Only the low byte of each unit is mixed with the key stream: 0x4E16 may change its 0x16 but
    // keeps the 0x4E. Applying the same stream again restores the text.
    for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(once[i] & 0xFF00, text[i] & 0xFF00);
    EXPECT_EQ(Encryption::DecryptRC4wq(once, u"key"), text);
}

// A 1024-bit test key from "openssl genrsa 1024", its parts read from "openssl rsa -text" into the
// XML key form; the cipher text from "openssl pkeyutl -encrypt -pkeyopt rsa_padding_mode:pkcs1" of
// the UTF-16LE bytes of "hi" (printf 'h\0i\0').
constexpr std::string_view kTestPrivateKey =
    "<RSAKeyValue><Modulus>vrEN8LgZsF1s944qrZS+r6f+f+msIp35Wt98pNeKTvmTwGAhm12BWpCs0ySOch8lhKDh0deBDpfjYi"
    "J5WjSopkqPLPfeV/hTwTTCJw8pNMioR23J4CgreH95VuVXlAzAdNBxyFeUBVDb/ms4iEqvOaUk0L83Zpgw4Hf3Xk3U5Pc=</Modu"
    "lus><Exponent>AQAB</Exponent><P>6CWb/s/gvAh/08NOAZ3/xnduvmhbwkfU4O3jN5RhXMvYSEo1U4XbBn6CjdAmweIeuRdO"
    "c9g71w3nH7tCUMm9Jw==</P><Q>0kkBYRy7SyOtOalfUFay/UbVGiMMiYc31grM8Kzqb5o3eXCaBLpGuBOwXeTYBguZdZWluNAdh"
    "SDPzX2kpSobsQ==</Q><DP>IDzgzeD2V4Ziofi0Q3s6gsghI+YAIBmzkUzXyeccIjPYpClSAHhNMzisTp9CUphhJdj7txCnNrUij"
    "ICHtApf7w==</DP><DQ>qnZv3c8yrJiBJcr87t05P0OaIBPlZ97rDmG2/CrP6CQ1cAYtdEOkbDfZsmN+Enh4r+7dZlGefHq6uTNu"
    "skzOIQ==</DQ><InverseQ>oLy42IEUsEzsEBSjU1fU6EaNNbS3lA4gFu+3RVZ4oKtVl488LoHImCg1NvlnDkRVPtwDW91OWfkJ7"
    "ZA6hnDYZQ==</InverseQ><D>Xd3BwvCclJgof2NX1sIVa1oCiOx5c0DX8cd5D5uZ1W49MMEhSd0pQ29b40Nnav2x9itLfYPbX1e"
    "c8j2OBr1NFlRr8sMUlzMKDH+gL6DXK/lHSCQ6771lMRktWuZRBZfH517q6n6kyKzF7ooCMbpPjm7GaakrCZS0a8aEIzL68IE=</D"
    "></RSAKeyValue>";
// The modulus and exponent of the key above without its private parts, so it can seal but not
// open.
constexpr std::string_view kTestPublicKey =
    "<RSAKeyValue><Modulus>vrEN8LgZsF1s944qrZS+r6f+f+msIp35Wt98pNeKTvmTwGAhm12BWpCs0ySOch8lhKDh0deBDpfjYi"
    "J5WjSopkqPLPfeV/hTwTTCJw8pNMioR23J4CgreH95VuVXlAzAdNBxyFeUBVDb/ms4iEqvOaUk0L83Zpgw4Hf3Xk3U5Pc=</Modu"
    "lus><Exponent>AQAB</Exponent></RSAKeyValue>";
constexpr std::string_view kHiFromOpenssl =
    "vFvgX3ZCeTEu0dvekCgd1+3q7P/UTZhM8VwBI3dmgkjLSkfVZuk/pgMoTZUEYXoVfHJDTDbIs/LGLkBpBzBmiYvNZmBa7rbGYaF1"
    "dmGXQ8H2VZOhXKJYXhOwscMGBwNiSSXd6QmrAId0U0HvSLhK0zENL3Xgd3MDUXOGM+qqGAI=";

TEST(EncryptionTest, RsaReadsXmlKeysAndUtf16Text)
{
    // Opens text sealed by openssl, which shows that both sides agree on padding and on UTF-16LE.
    EXPECT_EQ(Encryption::Decrypt1(kHiFromOpenssl, kTestPrivateKey), "hi");
    const std::string text = "caf\xC3\xA9 \xE4\xB8\x96";
    // This padding contains random bytes, so the sealed text differs from run to run and only the
    // round trip can be compared. The six characters become 12 bytes, well within one 128-byte
    // block.
    const std::optional<std::string> sealed = Encryption::Encrypt1(text, kTestPublicKey);
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(Encryption::Decrypt1(*sealed, kTestPrivateKey), text);

    EXPECT_EQ(Encryption::Decrypt1(kHiFromOpenssl, kTestPublicKey), std::nullopt);
    // Covers a key whose XML is readable but whose modulus is not Base64; the next line has no XML
    // at all.
    EXPECT_EQ(Encryption::Encrypt1("x", "<RSAKeyValue><Modulus>!!</Modulus></RSAKeyValue>"), std::nullopt);
    EXPECT_EQ(Encryption::Encrypt1("x", "not a key"), std::nullopt);
    EXPECT_EQ(Encryption::Decrypt1("not base64", kTestPrivateKey), std::nullopt);
}

TEST(EncryptionTest, NewKeyPairsGoOwnerOnlyIntoTheDataFolder)
{
    const engine::Paths::Settings saved = engine::Paths::CurrentSettings();
    TempFolder data;
    // The test does not create this subfolder itself.
    engine::Paths::SetDataFolder(data.path() / "veldoran");
    const Encryption::RsaKeyFiles files = Encryption::getRSAKey("ignored");
    // Restored before the first check, so a failing ASSERT cannot leave later tests with this
    // folder.
    engine::Paths::RestoreSettings(saved);

    for (const std::filesystem::path& file : {files.privateKey, files.publicKey}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(file.parent_path(), data.path() / "veldoran");
        // Compares all permission bits, so any right for group or others fails the test, not just
        // a missing one for the owner.
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // rfind with position 0 tests for a prefix; the rest of the name is left open.
    EXPECT_EQ(files.privateKey.filename().string().rfind("RSA\xE8\xA7\xA3\xE5\xAF\x86_PrivateKey_", 0), 0U);
    EXPECT_EQ(files.publicKey.filename().string().rfind("RSA\xE5\x8A\xA0\xE5\xAF\x86_PublicKey_", 0), 0U);
    const std::string publicKey = TempFolder::Read(files.publicKey);
    // <D> holds the private exponent, which must not end up in the public file.
    EXPECT_EQ(publicKey.find("<D>"), std::string::npos);
    const std::optional<std::string> sealed = Encryption::Encrypt1("round trip", publicKey);
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(Encryption::Decrypt1(*sealed, TempFolder::Read(files.privateKey)), "round trip");
}

TEST(Base64ToolTest, DecodesStrictly)
{
    EXPECT_EQ(Base64Tool::encode("a"), "YQ==");
    // Padding is padding, never data.
    EXPECT_EQ(Base64Tool::decodeEx("YQ==").size(), 1U);
    // Bytes from openssl with the same key and IV as above, so decoder and cipher are checked
    // together.
    const std::vector<std::uint8_t> zone = Base64Tool::decodeEx("KZkDAP97na/10Pki2ORHcA==");
    EXPECT_EQ(Encryption::Decrypt(zone, kKey, kIv), Bytes("zone table"));
    // In order: a length that is no multiple of four, too much padding, data after padding, a
    // character outside the alphabet, missing padding, padding alone, and padding followed by a
    // character.
    for (std::string_view bad : {"YQ=", "Y===", "YQ==YQ==", "Y!==", "YQ", "====", "YQ=a"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Base64Tool::decodeEx(bad), CipherError);
    }
    const std::string text = "\xE4\xB8\x96 world";
    EXPECT_EQ(Base64Tool::decodeStr(Base64Tool::encodeStr(text)), text);
    // The sum of the bytes: 97 + 98 + 99 = 294.
    EXPECT_EQ(Base64Tool::Code("abc"), 294);
    // Bytes count as unsigned; a signed char would make this -1.
    EXPECT_EQ(Base64Tool::Code("\xFF"), 255);
}

}  // namespace
