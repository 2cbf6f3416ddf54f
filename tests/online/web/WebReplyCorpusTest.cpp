/*
 * Runs the stored seeds of the web reply fuzz target as ordinary tests. Each file's bytes go to
 * webfuzz::RunOne, which works on the static config table and server list, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../../fuzz/WebReplyTarget.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace {

using zr::cfg::ConfigServer;

// The web reply fuzz target's seeds, each run once as the fuzzer runs it.
class WebReplyCorpusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::InstallAsDebugerSink();
        ConfigServer::ClearForTest();
        zr::zone::ServerListManager::ResetForTest();
    }
    void TearDown() override
    {
        zr::zone::ServerListManager::ResetForTest();
        ConfigServer::ClearForTest();
        URLTool::dp1.clear();
        URLTool::dp2.clear();
    }
    static std::string Read(const std::filesystem::path& file)
    {
        // Binary mode keeps the bytes as stored, without line-end conversion.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Run(const std::string& seed)
    {
        webfuzz::RunOne(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    }

    // Built from the source folder, so the working directory does not matter.
    const std::filesystem::path corpus = std::filesystem::path(VELDORAN_SOURCE_DIR) / "fuzz" / "corpus-web";
};

TEST_F(WebReplyCorpusTest, EverySeedRunsCleanly)
{
    LogCapture quiet;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Names the seed in a failure message, since the directory order is unspecified.
        SCOPED_TRACE(entry.path().filename().string());
        Run(Read(entry.path()));
        ++seeds;
    }
    // An empty folder would otherwise pass without running anything.
    EXPECT_GE(seeds, 8);
}

TEST_F(WebReplyCorpusTest, TheOpensslMadeListDeciphersIntoTheZoneTable)
{
    LogCapture quiet;
    Run(Read(corpus / "list-ok"));
    EXPECT_TRUE(zr::zone::ServerListManager::Instance().isServerListOk);
    EXPECT_EQ(ConfigServer::getServerName("18001"), "First");
    EXPECT_EQ(ConfigServer::getServerName("18002"), "Merged");
    EXPECT_NEAR(ConfigServer::getServerTimer(), 1700000000000.0, 60000.0);
    // A reply that is not JSON leaves the table.
    Run(Read(corpus / "not-json"));
    // This works because RunOne keeps the table between calls: the name still comes from the first
    // run.
    EXPECT_EQ(ConfigServer::getServerName("18001"), "First");
}

}  // namespace
