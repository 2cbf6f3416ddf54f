/*
 * Checks that OnlineLog::Redact masks secrets in two ways: by the name in front of a value, and by
 * the secret's own text wherever it stands. The second way relies on OnlineSettings::Apply, which
 * hands over secret texts shared by the whole process, so they have to be cleared after a test.
 * The last step lets the network registry write a line of its own, to show that masking also
 * happens without a direct Redact call.
 */
#include "online/core/OnlineLog.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "online/core/OnlineSettings.h"
#include "online/net/Messages.h"
#include "online/net/Network.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

class OnlineLogTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so leftover secret texts cannot mask lines of a
    // later test.
    ~OnlineLogTest() override { OnlineLog::SetSecretTexts({}); }
};

TEST_F(OnlineLogTest, MasksTheValuesOfSecretNamesInEveryWrittenForm)
{
    struct Case {
        std::string line;
        std::string redacted;
    };
    // Strings keep their quotes around ***, while objects, arrays, numbers and null become a bare
    // ***. The ] inside a string of channelInfo must not end the array, nor the \" the pwd string.
    const std::vector<Case> cases = {
        {R"({"uid":"7","sessionId":"abc","user_code":"u-1"})", R"({"uid":"7","sessionId":"***","user_code":"***"})"},
        {R"({"pwd" : "a \"quoted\" one", "zone":"18001"})", R"({"pwd" : "***", "zone":"18001"})"},
        {R"(login {"accesstokenJson":{"kid":"k","mac_key":"m"},"name":"n"})",
         R"(login {"accesstokenJson":***,"name":"n"})"},
        {R"({"channelInfo":[{"a":"]"},2],"tel":13800000000})", R"({"channelInfo":***,"tel":***})"},
        {"url ?access_token=tok3n&zp=800", "url ?access_token=***&zp=800"},
        {"receipt: r-123, next", "receipt: ***, next"},
        // Whole names only: these are other members.
        {R"({"telephone":"1","pwd_hint":"h","my_token":"t"})", R"({"telephone":"1","pwd_hint":"h","my_token":"t"})"},
        {"the token is spent", "the token is spent"},
        {R"({"password":"","token":null})", R"({"password":"***","token":***})"},
    };
    for (const Case& c : cases) EXPECT_EQ(OnlineLog::Redact(c.line), c.redacted) << c.line;
}

TEST_F(OnlineLogTest, MasksTheSettingsSecretTextsWhereverTheyStand)
{
    TempFolder data;
    // Sixteen characters, as s1 needs, with a quote and a backslash so that the raw and the
    // JSON-escaped form differ.
    const std::string key = "Key\"Text\\0123456";
    OnlineSettings::Result settings =
        OnlineSettings::Load(data.path(), [&](std::string_view name) -> std::optional<std::string> {
            if (name == "VELDORAN_S1") return key;
            if (name == "VELDORAN_CLIENT_TOKEN") return std::string("client-token-xyz");
            return std::nullopt;
        });
    ASSERT_TRUE(settings.ok()) << settings.error;
    OnlineSettings::Apply(settings);

    EXPECT_EQ(OnlineLog::Redact("a " + key + " b"), "a *** b");
    EXPECT_EQ(OnlineLog::Redact(R"({"k":"Key\"Text\\0123456"})"), R"({"k":"***"})");
    EXPECT_EQ(OnlineLog::Redact("client-token-xyzclient-token-xyz"), "******");
    const std::string s2 = settings.values.at("s2");
    EXPECT_EQ(OnlineLog::Redact("iv=" + s2), "iv=***");

    // The layer's own lines pass the writer: here the registry's, with a key in the socket key.
    engine::Log::InstallAsDebugerSink();
    LogCapture log;
    // No server is registered under this key, which makes the registry log the key, s2 included.
    Network::Instance().SendMessage(s2 + ".1", "C2S_Common", GameCore::Message::C2S_Common{}, false);
    Network::DestroyInstance();
    EXPECT_TRUE(log.Contains("failed to find sever:***.1")) << log.Dump();
    EXPECT_FALSE(log.Contains(s2));
    OnlineSettings::Apply({});
}

}  // namespace
