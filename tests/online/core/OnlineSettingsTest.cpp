/*
 * Runs OnlineSettings::Load against a temporary folder and a made-up environment, then checks the
 * values, the file on disk and the error text. Load only returns a Result; Apply copies it into
 * static members of URLTool, Encryption and the army window. Tests that apply settings therefore
 * end with Apply({}), which puts the unset state back for whatever runs next in the process.
 */
#include "online/core/OnlineSettings.h"
#include "ui/SelectCohorts/UISelectCohorts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "online/core/Encryption.h"
#include "online/core/URLTool.h"
#include "support/TempFolder.h"

namespace {

using Env = std::map<std::string, std::string, std::less<>>;

OnlineSettings::Environment EnvOf(const Env& env)
{
    // The map is captured by copy, so the returned lookup stays valid after a temporary Env passed
    // by the caller is gone.
    return [env](std::string_view name) -> std::optional<std::string> {
        const auto found = env.find(name);
        // A name set to "" gives an empty string, not nullopt. Load can thus refuse an empty
        // variable instead of treating it as unset.
        return found == env.end() ? std::nullopt : std::optional(found->second);
    };
}

// Builds a settings file with a valid line of k characters for each key text except the skipped
// one, then appends the given line. Skipping a name lets that line supply it without a duplicate;
// an empty name skips nothing.
std::string AllKeysBut(std::string_view skipped, std::string_view line)
{
    std::string text;
    for (const OnlineSettings::KeyText& key : OnlineSettings::kKeyTexts) {
        if (key.name != skipped) text += std::string(key.name) + "=" + std::string(key.length, 'k') + "\n";
    }
    return text + std::string(line) + "\n";
}

TEST(OnlineSettingsTest, FirstStartGeneratesKeyTextsIntoAnOwnerOnlyFileThatTheNextStartReads)
{
    TempFolder data;
    const OnlineSettings::Result first = OnlineSettings::Load(data.path() / "new", EnvOf({}));
    ASSERT_TRUE(first.ok()) << first.error;
    for (const OnlineSettings::KeyText& key : OnlineSettings::kKeyTexts) {
        EXPECT_TRUE(OnlineSettings::IsKeyText(first.values.at(std::string(key.name)), key.length)) << key.name;
    }
    EXPECT_NE(first.values.at("s1"), first.values.at("s2"));
    EXPECT_EQ(first.values.at("p1"), first.values.at("s1"));
    // A setting that is not a key text is not generated: it stays empty and the load still
    // succeeds.
    EXPECT_EQ(first.values.at("client_id"), "");

    struct stat info {};
    ASSERT_EQ(::stat((data.path() / "new" / OnlineSettings::kFileName).c_str(), &info), 0);
    // The mask drops the file type bits of st_mode, leaving read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Equal values prove that the file was read, since newly drawn texts would differ.
    const OnlineSettings::Result second = OnlineSettings::Load(data.path() / "new", EnvOf({}));
    EXPECT_EQ(second.values, first.values);

    // Another start elsewhere draws other texts.
    EXPECT_NE(OnlineSettings::Load(data.path() / "other", EnvOf({})).values.at("s1"), first.values.at("s1"));
}

TEST(OnlineSettingsTest, TheEnvironmentOverridesTheFileAndIsNotWrittenToIt)
{
    TempFolder data;
    // The file lacks s1, so the environment is its only source and the text must not be saved.
    // Plain http is accepted here for a loopback host, while the refusal table below has it
    // rejected for another host.
    data.Write(OnlineSettings::kFileName, AllKeysBut("s1", "web_root=http://127.0.0.1:1/"));
    const std::string fromEnv = "EnvKeyText-0123!";
    const OnlineSettings::Result settings =
        OnlineSettings::Load(data.path(), EnvOf({{"VELDORAN_S1", fromEnv}, {"VELDORAN_CLIENT_TOKEN", "token-text"}}));
    ASSERT_TRUE(settings.ok()) << settings.error;
    EXPECT_EQ(settings.values.at("s1"), fromEnv);
    EXPECT_EQ(settings.values.at("web_root"), "http://127.0.0.1:1/");
    EXPECT_EQ(settings.values.at("client_token"), "token-text");
    EXPECT_EQ(TempFolder::Read(data.path() / OnlineSettings::kFileName).find(fromEnv), std::string::npos);

    OnlineSettings::Apply(settings);
    EXPECT_EQ(URLTool::s1, fromEnv);
    EXPECT_EQ(URLTool::s2, std::string(16, 'k'));
    EXPECT_EQ(URLTool::client_token, "token-text");
    // The AES key has its own length of 8, unlike the 16 of s1 and s2.
    EXPECT_EQ(Encryption::Default_AES_Key, std::string(8, 'k'));
    OnlineSettings::Apply({});
    EXPECT_EQ(URLTool::s1, "");
}

// The privacy policy's address is a setting for the army window's button; unset, the game's own.
TEST(OnlineSettingsTest, ThePrivacyAddressIsASettingForTheArmyWindow)
{
    TempFolder data;
    data.Write(OnlineSettings::kFileName, AllKeysBut("", "privacy_url=https://policy.example/veldoran"));
    const OnlineSettings::Result settings = OnlineSettings::Load(data.path(), EnvOf({}));
    ASSERT_TRUE(settings.ok()) << settings.error;
    OnlineSettings::Apply(settings);
    EXPECT_EQ(UISelectCohorts::PrivacyUrl(), "https://policy.example/veldoran");
    OnlineSettings::Apply({});
    EXPECT_EQ(UISelectCohorts::PrivacyUrl(), UISelectCohorts::PRIVACY_POLICY_URL);
}

TEST(OnlineSettingsTest, BadKeyTextsAndLinesAreRefusedWithoutShowingTheirValue)
{
    struct Case {
        const char* what;
        std::string fileLine;  // replaces s2 in the file, when set
        Env env;
        std::string error;
    };
    // Fifteen characters, one short of the 16 that s2 needs; adding XY makes 17.
    const std::string secretish = "Secret-Value-15";
    const std::vector<Case> cases = {
        {"empty in the file", "s2=", {}, "The setting s2 is empty"},
        {"empty in the environment", "", {{"VELDORAN_S2", ""}}, "The setting s2 is empty"},
        {"too short", "s2=" + secretish, {}, "s2 must be 16 printable ASCII"},
        {"too long", "s2=" + secretish + "XY", {}, "s2 must be 16 printable ASCII"},
        {"not ASCII", "s2=Secret-Value-1\xC3\xA9", {}, "s2 must be 16 printable ASCII"},
        {"a control character", "", {{"VELDORAN_S2", "Secret-Value-15\t"}}, "s2 must be 16 printable ASCII"},
        {"the short AES key", "", {{"VELDORAN_AES_KEY", "seven77"}}, "aes_key must be 8 printable ASCII"},
        {"a reply cap that is not a number", "", {{"VELDORAN_WEB_REPLY_CAP", "1MB"}}, "web_reply_cap must be a number"},
        {"a reply cap past 64 MiB", "web_reply_cap=67108865", {}, "web_reply_cap must be a number"},
        {"a plain http web root", "", {{"VELDORAN_WEB_ROOT", "http://api.example.com/"}}, "web_root must be an https"},
        {"a plain http privacy address", "", {{"VELDORAN_PRIVACY_URL", "http://example.com/p"}}, "privacy_url must be"},
        {"a privacy address that is no address", "privacy_url=privacy.html", {}, "privacy_url must be an https"},
        {"a web root without its slash", "", {{"VELDORAN_WEB_ROOT", "https://api.example.com"}}, "web_root must be"},
        {"an unknown name", "s2=" + std::string(16, 'k') + "\npassword=" + secretish, {}, "line 10: not a known"},
    };
    for (const Case& c : cases) {
        TempFolder data;
        // Cases that only set the environment get a valid s2 line, so the variable is the only
        // thing wrong.
        data.Write(OnlineSettings::kFileName,
                   AllKeysBut("s2", c.fileLine.empty() ? "s2=" + std::string(16, 'k') : c.fileLine));
        const OnlineSettings::Result settings = OnlineSettings::Load(data.path(), EnvOf(c.env));
        EXPECT_FALSE(settings.ok()) << c.what;
        // A refused load returns no values at all, so a caller cannot apply half a set.
        EXPECT_TRUE(settings.values.empty()) << c.what;
        EXPECT_NE(settings.error.find(c.error), std::string::npos) << c.what << ": " << settings.error;
        // Searches for the shared start of the secret values, which also catches an error that
        // quotes only part of one.
        EXPECT_EQ(settings.error.find("Secret-Value"), std::string::npos) << c.what;
    }
}

}  // namespace
