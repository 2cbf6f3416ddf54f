/*
 * Converts RSA keys between XML text and OpenSSL's form, runs encryption and decryption with them,
 * and makes new key pairs. The table kParts drives both directions: FromXml reads the listed parts
 * and ToXml writes them. Encrypt1 takes a text through UTF-16LE bytes and RSA to Base64, and
 * Decrypt1 goes the same way back. The helpers report failure by throwing CipherError, which
 * Encrypt1 and Decrypt1 turn into an empty optional while getRSAKey lets it through.
 */
#include <fcntl.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/resources/Paths.h"
#include "online/core/Base64Tool.h"
#include "online/core/CipherError.h"
#include "online/core/Encryption.h"
#include "online/core/OwnerOnlyFile.h"
#include "record/runtime/Utf16Text.h"

namespace {

// These deleters tie each OpenSSL handle to a unique_ptr, so the throws in the helpers below leak
// nothing.
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct BnFree {
    void operator()(BIGNUM* bn) const { BN_free(bn); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using Bn = std::unique_ptr<BIGNUM, BnFree>;

struct XmlPart {
    const char* tag;
    const char* param;
    // Bytes of the written form: 0 the modulus's, 1 its half, -1 as few as the value needs.
    int width;
};
// Modulus and Exponent must stay first, because a public key is the first kPublicParts entries.
// For a 2048-bit key, Modulus and D are written as 256 bytes, the parts of half width as 128, and
// an exponent of 65537 as 3.
constexpr std::array<XmlPart, 8> kParts = {{{"Modulus", OSSL_PKEY_PARAM_RSA_N, 0},
                                            {"Exponent", OSSL_PKEY_PARAM_RSA_E, -1},
                                            {"P", OSSL_PKEY_PARAM_RSA_FACTOR1, 1},
                                            {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2, 1},
                                            {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1, 1},
                                            {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2, 1},
                                            {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1, 1},
                                            {"D", OSSL_PKEY_PARAM_RSA_D, 0}}};
constexpr std::size_t kPublicParts = 2;

std::optional<std::string> Tag(std::string_view xml, std::string_view tag)
{
    // The brackets belong to the search text, so a short tag does not match a longer one: "<P>" is
    // not found in "<DP>". What lies between the tags is returned as it stands, without trimming.
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const std::size_t start = xml.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = xml.find(close, start + open.size());
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(xml.substr(start + open.size(), end - start - open.size()));
}

// The key of an XML key text; with needPrivate every private part must be there.
Pkey FromXml(std::string_view xml, bool needPrivate)
{
    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> build(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    if (!build) throw CipherError("The key could not be read.");
    // The builder keeps only pointers to the pushed numbers until OSSL_PARAM_BLD_to_param copies
    // them, so this vector has to hold them all until that call is done.
    std::vector<Bn> numbers;
    const std::size_t count = needPrivate ? kParts.size() : kPublicParts;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::string> text = Tag(xml, kParts[i].tag);
        if (!text) throw CipherError("The key lacks a part.");
        const RecordBytes bytes = Base64Tool::decodeEx(*text);
        numbers.emplace_back(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
        if (!numbers.back() || OSSL_PARAM_BLD_push_BN(build.get(), kParts[i].param, numbers.back().get()) != 1) {
            throw CipherError("The key could not be read.");
        }
    }
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(build.get()),
                                                                   OSSL_PARAM_free);
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    // The order of the tests matters: params and ctx must exist before the init call, and init
    // must succeed before fromdata, which allocates the key that the returned Pkey then owns.
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &key, needPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
        throw CipherError("The key could not be read.");
    }
    return Pkey(key);
}

std::string ToXml(EVP_PKEY* key, bool withPrivate)
{
    const int modulusBytes = EVP_PKEY_get_size(key);
    std::string xml = "<RSAKeyValue>";
    const std::size_t count = withPrivate ? kParts.size() : kPublicParts;
    for (std::size_t i = 0; i < count; ++i) {
        // Starting from null makes OpenSSL allocate the number, and number takes ownership of it.
        BIGNUM* raw = nullptr;
        if (EVP_PKEY_get_bn_param(key, kParts[i].param, &raw) != 1) throw CipherError("The key could not be written.");
        const Bn number(raw);
        const int width = kParts[i].width == 0   ? modulusBytes
                          : kParts[i].width == 1 ? modulusBytes / 2
                                                 : BN_num_bytes(number.get());
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
        // Pads with zero bytes on the left, so a DP that needs only 127 bytes is still written as
        // 128. A number too large for the width gives -1, which the comparison catches.
        if (BN_bn2binpad(number.get(), bytes.data(), width) != width)
            throw CipherError("The key could not be written.");
        xml += std::string("<") + kParts[i].tag + ">" + Base64Tool::encodeBytes(bytes) + "</" + kParts[i].tag + ">";
    }
    return xml + "</RSAKeyValue>";
}

std::vector<std::uint8_t> Utf16LeBytes(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    // Low byte first, whatever the machine's own byte order: "A" (0x0041) becomes 41 00 and 0x4E2D
    // becomes 2D 4E.
    for (char16_t unit : DicTool::Utf16Text::FromUtf8(text)) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string FromUtf16Le(const std::vector<std::uint8_t>& bytes)
{
    std::u16string units;
    // Testing i + 1 keeps the pair inside the buffer; of 3 bytes the first two make one unit and
    // the odd last one is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return DicTool::Utf16Text::ToUtf8(units);
}

// One RSA operation with PKCS#1 v1.5 padding.
std::vector<std::uint8_t> RunRsa(EVP_PKEY* key, bool encrypt, const std::vector<std::uint8_t>& input)
{
    PkeyCtx ctx(EVP_PKEY_CTX_new(key, nullptr));
    if (!ctx || (encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get())) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
        throw CipherError("The cipher could not be set up.");
    }
    const auto run = encrypt ? EVP_PKEY_encrypt : EVP_PKEY_decrypt;
    std::size_t size = 0;
    // The first call has no output buffer and only asks for the largest size the result can have.
    // The second call writes the data and sets size to the real length, which is usually shorter
    // when decrypting, hence the resize at the end.
    if (run(ctx.get(), nullptr, &size, input.data(), input.size()) != 1)
        throw CipherError("The data could not be ciphered.");
    std::vector<std::uint8_t> out(size);
    if (run(ctx.get(), out.data(), &size, input.data(), input.size()) != 1) {
        throw CipherError("The data could not be ciphered.");
    }
    out.resize(size);
    return out;
}

void WriteOwnerOnly(const std::filesystem::path& file, const std::string& text)
{
    if (!WriteOwnerOnlyFile(file, text)) throw CipherError("The key file could not be written: " + file.string());
}

}  // namespace

std::optional<std::string> Encryption::Encrypt1(std::string_view plaintext, std::string_view publicKey)
{
    try {
        const Pkey key = FromXml(publicKey, false);
        // The padding takes at least 11 bytes, so a 2048-bit key holds at most 256 - 11 = 245
        // bytes, or 122 UTF-16 units. A longer text makes RunRsa throw, and the caller gets none.
        return Base64Tool::encodeBytes(RunRsa(key.get(), true, Utf16LeBytes(plaintext)));
    } catch (const CipherError&) {
        return std::nullopt;
    }
}

std::optional<std::string> Encryption::Decrypt1(std::string_view ciphertext, std::string_view privateKey)
{
    try {
        const Pkey key = FromXml(privateKey, true);
        return FromUtf16Le(RunRsa(key.get(), false, Base64Tool::decodeEx(ciphertext)));
    } catch (const CipherError&) {
        return std::nullopt;
    }
}

Encryption::RsaKeyFiles Encryption::getRSAKey(std::string_view /*path*/)
{
    Pkey key(EVP_RSA_gen(2048));
    if (!key) throw CipherError("The key pair could not be made.");
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp has 14 digits and a closing zero, so it needs 15 of the 16 characters.
    std::array<char, 16> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d%H%M%S", &local);

    const std::filesystem::path folder = engine::Paths::DataFolder();
    std::error_code ignored;
    // The error_code form keeps a failure here from throwing a filesystem_error, so callers have
    // only CipherError to expect from the file steps; WriteOwnerOnly reports a write that fails.
    std::filesystem::create_directories(folder, ignored);
    RsaKeyFiles files{folder / (std::string("RSA解密_PrivateKey_") + stamp.data() + ".xml"),
                      folder / (std::string("RSA加密_PublicKey_") + stamp.data() + ".xml")};
    // The private file comes first; if writing the public one then throws, the private file stays
    // on disk.
    WriteOwnerOnly(files.privateKey, ToXml(key.get(), true));
    WriteOwnerOnly(files.publicKey, ToXml(key.get(), false));
    return files;
}
