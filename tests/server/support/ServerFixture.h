#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/lib/GameServer.h"

// A game server in this process over a fresh data folder, with fixed key texts and the test's own
// deadlines and caps.
namespace servertest {

gameserver::ServerConfig TestConfig();
std::filesystem::path FreshFolder(const std::string& name);

class ServerFixture : public ::testing::Test {
protected:
    void StartServer(const gameserver::ServerConfig& config = TestConfig());
    void RestartServer();
    void TearDown() override;

    std::filesystem::path folder_;
    gameserver::ServerConfig config_;
    std::unique_ptr<gameserver::GameServer> server_;
    std::uint16_t tcp_ = 0;
    std::uint16_t http_ = 0;
};

}  // namespace servertest
