/*
 * Runs the server as a child process, stops it with signals and starts it again on the same data
 * folder to see what survived. The tests hold the server to its replies: a save that was answered
 * must be found after the restart, and a paid order must be credited once even if its reply was
 * never read. The last test looks at the exit codes and error texts of the program itself.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "server/support/ChildServer.h"
#include "server/support/Driver.h"
#include "server/support/ServerFixture.h"

namespace {

using gameserver::Json;
using namespace std::chrono_literals;

using servertest::ChildServer;

TEST(ServerDurability, EveryAcknowledgedSaveSurvivesAKillAtARandomMoment)
{
    const std::filesystem::path folder = servertest::FreshFolder("durability");
    // Each save below uses a new key, so the limit is raised far enough that it doesn't end the
    // run before the kill does.
    std::ofstream(folder / "server-settings.txt") << "max_property_keys=100000\n";
    // The seed goes into the failure trace so that the same delays can be drawn again. Where the
    // kill lands among the saves still depends on timing.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    std::optional<servertest::Account> account;
    // Holds the saves whose reply arrived. One cut off before its reply is left out, because it
    // may or may not have been stored and either is allowed.
    std::map<std::string, std::string> acknowledged;
    // Counts on across the rounds, so no key is used twice and a later save can't hide the loss of
    // an earlier one.
    int next = 0;
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildServer server(folder);
        ASSERT_TRUE(server.running());
        // The account is made in the first round and reused, so it has to survive the kills as
        // well.
        if (!account) account = servertest::NewAccount(server.http);
        ASSERT_TRUE(account);
        servertest::RawClient client;
        ASSERT_TRUE(servertest::EnterGame(client, server.tcp, *account));

        // What the earlier rounds had acknowledged is all there.
        const auto login = servertest::Request(client, "login", servertest::LoginParams(*account));
        ASSERT_TRUE(login);
        ASSERT_EQ(login->code, "0");
        const Json& stored = login->record["minigame_records"]["yurb"]["property"];
        for (const auto& [key, value] : acknowledged) {
            // The key must be confirmed before the lookup below, since stored is const and
            // indexing it can't add a missing entry.
            ASSERT_TRUE(stored.contains(key)) << key << " was acknowledged and is gone";
            EXPECT_EQ(stored[key], value);
        }

        // The last round stops with SIGTERM, the others with SIGKILL, at a random moment of the saves.
        const bool last = round == kRounds - 1;
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 300)(random));
        int status = 0;
        // The signal comes from a second thread so that it can strike while this one is in the
        // middle of a save.
        std::thread killer([&] {
            std::this_thread::sleep_for(delay);
            status = server.Signal(last ? SIGTERM : SIGKILL);
        });
        // The kill falls within 300 ms, so the ten seconds matter only if the server fails to go
        // down.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < until) {
            const std::string key = "n" + std::to_string(next++);
            const auto saved =
                servertest::Request(client, "minigame_yurb_property", Json{{"key", key}, {"value", key}}, 5s);
            // No reply normally means the signal has struck, and this is the expected way out of
            // the loop. The key is not recorded.
            if (!saved) break;
            ASSERT_EQ(saved->code, "0");
            acknowledged[key] = key;
        }
        // The killer thread writes status, so it may be read only after the join.
        killer.join();
        if (last) {
            // WIFEXITED tells a normal exit from death by the signal itself, which would mean that
            // SIGTERM was not handled.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a clean stop on SIGTERM";
        }
    }
    // The final check after the clean stop.
    ChildServer server(folder);
    ASSERT_TRUE(server.running());
    servertest::RawClient client;
    ASSERT_TRUE(servertest::EnterGame(client, server.tcp, *account));
    const auto login = servertest::Request(client, "login", servertest::LoginParams(*account));
    ASSERT_TRUE(login);
    const Json& stored = login->record["minigame_records"]["yurb"]["property"];
    for (const auto& [key, value] : acknowledged) EXPECT_TRUE(stored.contains(key)) << key;
    // If each kill came before the first reply, the loops over the saved keys would check nothing
    // and still pass.
    EXPECT_GT(acknowledged.size(), 0u);
    std::filesystem::remove_all(folder);
}

// A kill -9 around a credit's commit: whether it fell before or after, the re-sent verification
// after the restart answers 0 and the wallet holds exactly one credit (the shipped tables' 6-yuan pack).
TEST(ServerDurability, AVerificationCutOffByAKillCreditsExactlyOnce)
{
    const std::filesystem::path folder = servertest::FreshFolder("pay-kill");
    std::optional<servertest::Account> account;
    std::int64_t credits = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildServer server(folder);
        ASSERT_TRUE(server.running());
        if (!account) account = servertest::NewAccount(server.http);
        ASSERT_TRUE(account);
        const std::optional<std::string> order = servertest::BuyInStore(server.http, *account, "veldoran.voucher.6");
        ASSERT_TRUE(order);
        {
            // The block ends the first client's life before the server is started again.
            servertest::RawClient client;
            ASSERT_TRUE(servertest::EnterGame(client, server.tcp, *account));
            gameserver::CommonRequest request;
            request.Pid = "2";
            request.Method = "req_taptap_purchase";
            request.Params = Json{{"order_id", *order}}.dump();
            ASSERT_TRUE(client.Send(gameserver::kC2S_Common, gameserver::EncodeCommon(request)));
            // Killed without reading the reply, a little later each round.
            std::this_thread::sleep_for(std::chrono::milliseconds(round * 3));
            server.Signal(SIGKILL);
        }
        // Counts paid orders, not replies: each round buys one, so the wallet must grow by one
        // pack whichever side of the commit the kill fell on.
        ++credits;
        ChildServer again(folder);
        ASSERT_TRUE(again.running());
        servertest::RawClient client;
        ASSERT_TRUE(servertest::EnterGame(client, again.tcp, *account));
        // Sends the same order id again. Status 0 is due both when the credit was already stored
        // and when it is made only now.
        const auto resent = servertest::Request(client, "req_taptap_purchase", Json{{"order_id", *order}});
        ASSERT_TRUE(resent);
        EXPECT_EQ(resent->record["status"], 0);
        const auto login = servertest::Request(client, "login", servertest::LoginParams(*account));
        ASSERT_TRUE(login);
        // In the second round credits is 2 and the wallet must hold 120. A lost credit would show
        // as 60, a doubled one as 180.
        EXPECT_EQ(login->record["voucher"], credits * 60) << "one credit per paid order, however it was cut off";
        EXPECT_EQ(login->record["records"]["pay_voucher"]["veldoran.voucher.6"], credits);
        again.Signal(SIGTERM);
    }
    std::filesystem::remove_all(folder);
}

// The program's own refusals: a second server on a database in use, and options it does not know.
TEST(ServerProgram, RefusesClearly)
{
    const std::filesystem::path folder = servertest::FreshFolder("program");
    ChildServer first(folder);
    ASSERT_TRUE(first.running());
    const std::string errors = (folder / "errors.txt").string();
    // Runs the binary through the shell and waits for it to end. The error file is overwritten by
    // each run, so the text belongs to that run alone.
    const auto run = [&](const std::string& arguments) {
        const int status =
            std::system((std::string(VELDORAN_SERVER_BINARY) + " " + arguments + " >/dev/null 2>" + errors).c_str());
        std::ifstream in(errors);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return std::make_pair(WEXITSTATUS(status), text);
    };
    const auto [inUse, inUseText] = run("--data " + folder.string());
    EXPECT_EQ(inUse, 1);
    EXPECT_NE(inUseText.find("in use by another server"), std::string::npos) << inUseText;
    // 70000 is above the highest port, 65535. The folder is still in use here, so exit code 2
    // instead of 1 shows that options are checked before the database is opened.
    const auto [badPort, badPortText] = run("--data " + folder.string() + " --tcp-port 70000");
    EXPECT_EQ(badPort, 2);
    EXPECT_NE(badPortText.find("--tcp-port"), std::string::npos) << badPortText;
    EXPECT_EQ(run("--nothing").first, 2);
    EXPECT_EQ(run("--help").first, 0);
    // The refused runs shared the first server's folder and must not have disturbed it.
    EXPECT_EQ(first.Signal(SIGTERM), 0) << "the first still stops cleanly";
    std::filesystem::remove_all(folder);
}

}  // namespace
