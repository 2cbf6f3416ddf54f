/*
 * Tests how the server loads its settings from two files and the environment, and what its log
 * lets through. The configuration tests write real files into a folder of their own, load them and
 * compare both the result and the text left on disk. The log test plays a client through login
 * against a running server and then searches the captured lines for secret values.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/lib/ServerConfig.h"
#include "server/lib/ServerLog.h"
#include "server/support/Driver.h"
#include "server/support/ServerFixture.h"

namespace {

using gameserver::Json;

// Returns the whole text, or an empty string if the file can't be opened.
std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServerConfigFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder takes the running test's name, so the tests of this fixture work in different
        // folders.
        folder_ = servertest::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        settings_ = folder_ / gameserver::kOnlineSettingsFile;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::optional<gameserver::ServerConfig> Load(std::string& error)
    {
        return gameserver::LoadServerConfig(folder_, settings_, error);
    }
    std::filesystem::path folder_, settings_;
};

TEST_F(ServerConfigFiles, MissingKeyTextsAreMadeOnceAndTheGamesLinesKept)
{
    // The file sets p1 but none of s1, s2, dp1 and dp2, so the first load has to make them and
    // write them beside the lines already there.
    std::ofstream(settings_) << "# the game's\nweb_root=http://127.0.0.1:1/\np1=abcdefghijklmnop\n";
    std::string error;
    const auto first = Load(error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->s1.size(), 16u);
    EXPECT_NE(first->s1, first->dp1);
    struct stat info {};
    ASSERT_EQ(::stat(settings_.c_str(), &info), 0);
    // The mask leaves the permission bits, and 0600 means read and write for the owner alone,
    // since the file now holds key texts.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner-only";
    const std::string text = Read(settings_);
    EXPECT_NE(text.find("web_root=http://127.0.0.1:1/\n"), std::string::npos);
    EXPECT_NE(text.find("p1=abcdefghijklmnop\n"), std::string::npos);
    // A second load must read the stored keys back. New ones would lock out whatever was encrypted
    // with the old.
    const auto second = Load(error);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->s1, first->s1);
    EXPECT_EQ(second->dp2, first->dp2);
    EXPECT_EQ(Read(settings_), text) << "nothing written when nothing was missing";
}

TEST_F(ServerConfigFiles, BadSettingsAreRefusedNamingTheSettingNotTheValue)
{
    // online is written to the online settings file, own to the server's own file, and named is
    // the text the error must contain.
    struct Case {
        const char* name;
        const char* online;
        const char* own;
        const char* named;
    };
    const Case cases[] = {
        {"key text too short", "s1=short-secret\n", "", "s1"},
        {"key text empty", "dp2=\n", "", "dp2"},
        {"unknown server setting", "", "frame_deadline=5\n", "line 1"},
        {"out of range", "", "# c\nframe_cap=1\n", "line 2"},
        {"not a number", "", "idle_deadline_ms=10s\n", "idle_deadline_ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are rewritten for each case, even when the text is empty, so a bad line from
        // one case can't cause the refusal in the next.
        std::ofstream(settings_, std::ios::trunc) << c.online;
        std::ofstream(folder_ / gameserver::kServerSettingsFile, std::ios::trunc) << c.own;
        std::string error;
        EXPECT_FALSE(Load(error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find("short-secret"), std::string::npos) << error;
    }
    // An empty file loads although "dp2=" was refused above: a missing key is generated, while one
    // present but empty is an error.
    std::ofstream(settings_, std::ios::trunc) << "";
    std::ofstream(folder_ / gameserver::kServerSettingsFile, std::ios::trunc) << "idle_deadline_ms=1500\n";
    std::string error;
    const auto config = Load(error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->idle_deadline_ms, 1500);
}

TEST_F(ServerConfigFiles, TheEnvironmentOverridesAKeyText)
{
    ::setenv("VELDORAN_S2", "from-environment", 1);
    std::string error;
    // The variable is removed straight after the load, before an assertion can leave the test and
    // pass it on to later ones.
    const auto config = Load(error);
    ::unsetenv("VELDORAN_S2");
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->s2, "from-environment");
    EXPECT_EQ(Read(settings_).find("s2="), std::string::npos) << "an overridden key is not generated";
}

class ServerLogCapture : public servertest::ServerFixture {};

// A whole road through the server leaves no key text, token, session id or user code in its log.
TEST_F(ServerLogCapture, ARunLogsNoSecretValue)
{
    gameserver::ServerLog::Capture(true);
    StartServer();
    servertest::Account account = *servertest::NewAccount(http_);
    servertest::RawClient client;
    ASSERT_TRUE(servertest::EnterGame(client, tcp_, account));
    ASSERT_TRUE(servertest::Request(client, "login", servertest::LoginParams(account)));
    // Puts two real keys into a line on purpose, to show that the log masks values whatever text
    // surrounds them.
    gameserver::ServerLog::Line("keys " + config_.s1 + " and " + config_.dp2);
    server_->Stop();
    const std::vector<std::string> lines = gameserver::ServerLog::Captured();
    gameserver::ServerLog::Capture(false);
    ASSERT_GE(lines.size(), 2u);
    // This has to be the first captured line, so nothing may be logged between the start of
    // capture and the end of the login. The second line that the size check asks for must come
    // after it.
    EXPECT_EQ(lines.front(), "keys *** and ***");
    const std::string token = Json::parse(account.tokenJson)["access_token"];
    for (const std::string& line : lines) {
        for (const std::string& secret :
             {config_.s1, config_.s2, config_.dp1, config_.dp2, token, account.sessionId, account.userCode}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace
