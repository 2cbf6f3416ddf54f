/*
 * Checks the server's AES and Base64 functions against known answers and against input they have
 * to refuse. The AES cases come from a text file whose binary fields are Base64, so the decoder is
 * used there before the cipher is. Refusals are read as an empty optional.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/lib/Ciphers.h"

namespace {

// getline yields no empty part after a final separator, so one is added by hand: "a|b|" gives "a",
// "b" and "". An empty line gives no parts.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '|')) parts.push_back(part);
    if (!line.empty() && line.back() == '|') parts.emplace_back();
    return parts;
}

// Made by fixtures/make-aes-fixtures.sh with the openssl command line.
TEST(ServerCiphers, AgreeWithOpensslCommandLineFixtures)
{
    std::ifstream in(std::string(VELDORAN_SOURCE_DIR) + "/tests/server/fixtures/aes-cases.txt");
    ASSERT_TRUE(in);
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Split(line);
        ASSERT_EQ(f.size(), 5u) << line;
        SCOPED_TRACE(f[0]);
        // The fields are a case name, key, IV, plain text and cipher text, the last two in Base64.
        const std::optional<std::string> plain = gameserver::Base64Decode(f[3]);
        const std::optional<std::string> cipher = gameserver::Base64Decode(f[4]);
        ASSERT_TRUE(plain && cipher);
        EXPECT_EQ(gameserver::AesEncrypt(*plain, f[1], f[2]), cipher);
        EXPECT_EQ(gameserver::AesDecrypt(*cipher, f[1], f[2]), plain);
        EXPECT_EQ(gameserver::Base64Encode(*cipher), f[4]);
        // Padding adds 1 to 16 bytes, so a text of whole blocks grows by a full one: 15 bytes give
        // 16, and 16 give 32.
        EXPECT_EQ(cipher->size(), (plain->size() / 16 + 1) * 16);
        ++cases;
    }
    // Without the count, a file with no lines would pass.
    EXPECT_EQ(cases, 5);
}

TEST(ServerCiphers, DecryptRefusesWhatItCannotUndo)
{
    const std::string key = "fixture-key-0001", iv = "fixture-iv--0002";
    // Nine bytes of text make one 16-byte block, so the 15 bytes kept below are not a whole block.
    const std::string cipher = *gameserver::AesEncrypt("127.0.0.1", key, iv);
    EXPECT_FALSE(gameserver::AesDecrypt(cipher.substr(0, 15), key, iv)) << "truncated";
    EXPECT_FALSE(gameserver::AesDecrypt(cipher, key, "short-iv"));
    EXPECT_FALSE(gameserver::AesEncrypt("x", "fifteen-bytes..", iv));
    // A wrong key almost always fails the padding; when it does not, the text is not the plain one.
    const std::optional<std::string> wrong = gameserver::AesDecrypt(cipher, "another-key-0003", iv);
    EXPECT_TRUE(!wrong || *wrong != "127.0.0.1");
}

TEST(ServerBase64, DecodesStrictly)
{
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // Empty text is valid and yields an empty string, not nullopt. The last case uses '-', which
    // belongs to the URL-safe alphabet and not to the standard one.
    const Case cases[] = {
        {"", std::string()},     {"YQ==", std::string("a")}, {"YWI=", std::string("ab")}, {"YWJj", std::string("abc")},
        {"YQ=", std::nullopt},   {"Y===", std::nullopt},     {"YR==", std::nullopt},  // bits after the last byte set
        {" YQ==", std::nullopt}, {"YQ==\n", std::nullopt},   {"YQ==YQ==", std::nullopt},  // padding inside
        {"YW-j", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gameserver::Base64Decode(c.text), c.bytes);
    }
    // All 256 byte values, zero included, go through. As 256 is 85 * 3 + 1, the encoded text also
    // ends in padding.
    const std::string all = [] {
        std::string s;
        for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
        return s;
    }();
    EXPECT_EQ(gameserver::Base64Decode(gameserver::Base64Encode(all)), all);
}

}  // namespace
