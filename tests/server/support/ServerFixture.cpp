/*
 * Runs a game server inside the test process over a temporary folder of its own. StartServer
 * empties the folder and keeps the config, RestartServer starts a server over both, and TearDown
 * destroys the server before it deletes the files. StartServer has to come first, because a
 * restart reuses the stored folder and config.
 */
#include "server/support/ServerFixture.h"

#include <unistd.h>

namespace servertest {

gameserver::ServerConfig TestConfig()
{
    gameserver::ServerConfig config;
    config.s1 = "s1-key-text-0001";
    config.s2 = "s2-iv--text-0002";
    config.dp1 = "dp1-key-text-003";
    config.dp2 = "dp2-iv--text-004";
    // The game's own pay tables, as the program reads them by default.
    config.tables_folder = std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets" / "Config";
    return config;
}

std::filesystem::path FreshFolder(const std::string& name)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("veldoran-server-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void ServerFixture::StartServer(const gameserver::ServerConfig& config)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = FreshFolder(std::string(info->test_suite_name()) + "-" + info->name());
    config_ = config;
    RestartServer();
}

void ServerFixture::RestartServer()
{
    // The old server is stopped and destroyed before the next one starts, so the two never share
    // the folder. The files stay, so the new server finds what the old one left.
    if (server_) server_->Stop();
    server_.reset();
    std::string error;
    server_ = gameserver::GameServer::Start(folder_, config_, 0, 0, error);
    ASSERT_TRUE(server_) << error;
    tcp_ = server_->tcpPort();
    http_ = server_->httpPort();
}

void ServerFixture::TearDown()
{
    server_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

}  // namespace servertest
