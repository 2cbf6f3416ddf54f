/*
 * Feeds enciphered zone lists to ServerListManager and reads the outcome back through
 * ConfigServer, the install hook and the log. A usable list is a JSON object keyed by zone id,
 * encrypted and then Base64-encoded. The manager, the zone table and the URLTool keys are
 * process-wide, so the fixture sets them up before a test and resets them afterwards.
 */
#include "online/zone/ServerListManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/Base64Tool.h"
#include "online/core/Encryption.h"
#include "online/core/URLTool.h"
#include "support/LogCapture.h"

using zr::cfg::ConfigServer;
using zr::zone::ServerListManager;

namespace {

constexpr const char* kKey = "Key-of-the-list!";
constexpr const char* kIv = "IV-of-the-list!!";

// Builds what the manager has to undo: encryption first, then Base64 over the raw cipher bytes.
// The defaults equal dp1 and dp2 as the fixture sets them, so a test passes its own key only to
// miss that pair or to use the fallback pair.
std::string Enciphered(const std::string& plain, const std::string& key = kKey, const std::string& iv = kIv)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(plain.data());
    return Base64Tool::encodeBytes(Encryption::Encrypt(std::span(bytes, plain.size()), key, iv));
}

class ServerListTest : public ::testing::Test {
protected:
    ServerListTest()
    {
        engine::Log::InstallAsDebugerSink();
        ConfigServer::ClearForTest();
        ServerListManager::ResetForTest();
        URLTool::dp1 = kKey;
        URLTool::dp2 = kIv;
        URLTool::p1 = "fallback-key-16!";
        URLTool::p2 = "fallback-iv-16!!";
        // The hook captures this fixture, so it may not be called once the fixture is gone.
        manager().onListInstalled = [this] { ++installs; };
    }
    ~ServerListTest() override
    {
        ServerListManager::ResetForTest();
        ConfigServer::ClearForTest();
        URLTool::dp1.clear();
        URLTool::dp2.clear();
        URLTool::p1.clear();
        URLTool::p2.clear();
    }
    static ServerListManager& manager() { return ServerListManager::Instance(); }

    int installs = 0;
};

TEST_F(ServerListTest, ABadListKeepsTheEarlierOne)
{
    ASSERT_TRUE(manager().OnServerListText(Enciphered(R"({"18001":["First",["a",1],0]})")));
    EXPECT_TRUE(manager().isServerListOk);
    EXPECT_EQ(ConfigServer::getServerName("18001"), "First");

    std::string flipped = Enciphered(R"({"18001":["Second",["a",1],0],"18002":["Third",["b",2],0]})");
    // Writing 'A', or 'B' where an 'A' stood, guarantees a changed character that is still in the
    // Base64 alphabet, so this row fails after decoding, unlike NotBase64.
    flipped[4] = flipped[4] == 'A' ? 'B' : 'A';
    std::string truncated = Enciphered(R"({"18001":["Second",["a",1],0]})");
    truncated.resize(truncated.size() - 8);
    const std::pair<const char*, std::string> rows[] = {
        {"FlippedByte", flipped},
        {"Truncated", truncated},
        {"NotBase64", "@@not base64@@"},
        {"WrongKey", Enciphered(R"({"18001":["Second"]})", "another-key-16!!")},
        {"AnArray", Enciphered(R"([["Second"]])")},
        {"AScalar", Enciphered("7")},
        {"Empty", ""},
    };
    LogCapture log;
    for (const auto& [name, text] : rows) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(manager().OnServerListText(text));
        EXPECT_EQ(ConfigServer::getServerName("18001"), "First");
    }
    // One install for the good list and none for the seven bad ones.
    EXPECT_EQ(installs, 1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "error:")) << log.Dump();
}

TEST_F(ServerListTest, WithoutTheListKeysTheFallbackKeysDecipher)
{
    // Clearing dp1 alone switches both key and IV to p1 and p2, although dp2 is still set.
    URLTool::dp1.clear();
    ASSERT_TRUE(
        manager().OnServerListText(Enciphered(R"({"18001":["First"]})", "fallback-key-16!", "fallback-iv-16!!")));
    EXPECT_EQ(ConfigServer::getServerName("18001"), "First");
    // A later list replaces the table whole and starts the platform login again.
    ASSERT_TRUE(
        manager().OnServerListText(Enciphered(R"({"18002":["Next"]})", "fallback-key-16!", "fallback-iv-16!!")));
    EXPECT_EQ(ConfigServer::getServerName("18001"), "18001 zone ban");
    EXPECT_EQ(installs, 2);
}

}  // namespace
