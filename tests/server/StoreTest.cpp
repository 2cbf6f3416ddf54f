/*
 * Exercises the store's persistence, its exclusive hold on a data folder and its refusal rules.
 * The fixture names a folder after the running test, builds a config with small caps, and removes
 * the folder afterwards. Two tests open a database on disk through the fixture's config, while the
 * third uses an in-memory store because it has nothing to reopen. Checks cover both the returned
 * Change and the values left behind, since a refusal must leave the data as it was.
 */
#include <gtest/gtest.h>

#include "server/lib/Store.h"
#include "server/support/ServerFixture.h"

namespace {

using gameserver::Store;

class ServerStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = servertest::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        config_ = servertest::TestConfig();
        // Small caps put the limits within reach of a few calls: a third key exceeds two, and the
        // nine bytes of "nine-char" exceed eight.
        config_.max_property_keys = 2;
        config_.max_key_bytes = 8;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::unique_ptr<Store> Open()
    {
        std::string error;
        std::unique_ptr<Store> store = Store::Open(folder_, config_, error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    std::filesystem::path folder_;
    gameserver::ServerConfig config_;
};

TEST_F(ServerStore, KeepsEverythingAcrossAReopen)
{
    // The ids outlive the inner block, whose end destroys the first store. The reopen below
    // depends on that, because a folder admits one store at a time.
    std::string playerId, sessionId;
    {
        std::unique_ptr<Store> store = Open();
        EXPECT_EQ(store->SchemaVersion(), 3);
        const auto account = store->IssueAccount("a");
        ASSERT_TRUE(account);
        const auto login = store->RecordZoneLogin(account->open_id, 1000);
        const auto character = store->CreateCharacter(account->open_id, "Hero");
        ASSERT_TRUE(login && character);
        playerId = character->player_id;
        sessionId = login->session_id;
        EXPECT_EQ(store->SaveProperty(playerId, "k", "v"), Store::Change::Done);
        EXPECT_EQ(store->SaveLevel(playerId, 3, "[1,1,0]"), Store::Change::Done);
        std::int64_t coin = 0;
        EXPECT_EQ(store->SpendCoin(playerId, 300, coin), Store::Change::Done);
    }
    std::unique_ptr<Store> store = Open();
    EXPECT_EQ(store->SchemaVersion(), 3);
    const auto profile = store->LoadProfile(playerId);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->properties.at("k"), "v");
    EXPECT_EQ(profile->levels.at(3), "[1,1,0]");
    // Entry 1 of the wallet is the coin balance, so the 300 spent before the reopen must still be
    // missing from it.
    EXPECT_EQ(profile->wallet[1], config_.start_coin - 300);
}

TEST_F(ServerStore, ASecondServerOnTheDatabaseIsRefused)
{
    std::unique_ptr<Store> first = Open();
    std::string error;
    EXPECT_FALSE(Store::Open(folder_, config_, error));
    EXPECT_NE(error.find("in use by another server"), std::string::npos) << error;
    // Destroying the holder frees the folder, so the same call that was refused above now
    // succeeds.
    first.reset();
    EXPECT_TRUE(Store::Open(folder_, config_, error));
}

TEST_F(ServerStore, CapsAndTheWalletRefuseWithoutChanging)
{
    std::unique_ptr<Store> store = Store::OpenInMemory(config_);
    const auto account = store->IssueAccount("");
    const auto character = store->CreateCharacter(account->open_id, "Hero");
    const std::string& p = character->player_id;
    EXPECT_EQ(store->SaveProperty(p, "a", "1"), Store::Change::Done);
    EXPECT_EQ(store->SaveProperty(p, "b", "2"), Store::Change::Done);
    EXPECT_EQ(store->SaveProperty(p, "c", "3"), Store::Change::Refused) << "third key past the cap of two";
    EXPECT_EQ(store->SaveProperty(p, "a", "again"), Store::Change::Done) << "an existing key may change";
    EXPECT_EQ(store->SaveProperty(p, "nine-char", "x"), Store::Change::Refused);
    EXPECT_EQ(store->SaveProperty(p, "", "x"), Store::Change::Refused);
    EXPECT_EQ(store->SaveLevel(p, 0, "[]"), Store::Change::Refused);

    std::int64_t coin = 0;
    // Asking for 50 more than the balance is refused, and coin still comes back holding the
    // unchanged balance.
    EXPECT_EQ(store->SpendCoin(p, config_.start_coin + 50, coin), Store::Change::Refused);
    EXPECT_EQ(coin, config_.start_coin);
    // A negative amount counts as Done but credits nothing, so spending less than zero cannot earn
    // coin.
    EXPECT_EQ(store->SpendCoin(p, -500, coin), Store::Change::Done);
    EXPECT_EQ(coin, config_.start_coin) << "a cast changes no gold";
    EXPECT_EQ(store->LoadProfile(p)->properties.at("a"), "again");
    EXPECT_FALSE(store->VerifyToken(account->open_id, ""));
    EXPECT_FALSE(store->VerifyToken(account->open_id, "not-the-token"));
    EXPECT_TRUE(store->VerifyToken(account->open_id, account->access_token));
}

}  // namespace
