/*
 * Drives the game server with 200 client threads released together and reports throughput and
 * latency. A barrier holds the clients back until the main thread arrives; each then runs its
 * requests alone and adds its timings to the shared vectors under a mutex when it has finished.
 * The main thread joins them all before it reads those vectors. Only the error count and the
 * number of finished logins are checked, the timings are printed and recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

#include "server/support/Driver.h"
#include "server/support/ServerFixture.h"

namespace {

using gameserver::Json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

class ServerLoad : public servertest::ServerFixture {};

// 200 clients at once, each the whole road: account and zone login over the web, channel login,
// create, "login", 20 saves and a level pass. Bounded in count; the figures are reported, not judged.
TEST_F(ServerLoad, TwoHundredClientsWithoutAnError)
{
    StartServer();
    constexpr int kClients = 200;
    constexpr int kSaves = 20;
    std::atomic<int> errors{0};
    std::mutex mutex;
    std::vector<double> loginMs, saveMs;
    // One place more than there are clients: the main thread takes it, so no client starts before
    // all threads exist.
    std::barrier start(kClients + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Returns void, so "return fail(...)" counts the error and ends the client's thread.
            const auto fail = [&](const char* step = "") {
                if (++errors <= 3) std::printf("load: a client failed at %s\n", step);
            };
            const auto began = Clock::now();
            std::optional<servertest::Account> account = servertest::NewAccount(http_, "load" + std::to_string(i));
            if (!account) return fail("account");
            servertest::RawClient client;
            if (!servertest::EnterGame(client, tcp_, *account)) return fail("enter");
            const auto login = servertest::Request(client, "login", servertest::LoginParams(*account), 30s);
            if (!login || login->code != "0") return fail("login");
            const double loginTook = Ms(Clock::now() - began);
            std::vector<double> saves;
            for (int s = 0; s < kSaves; ++s) {
                const auto t = Clock::now();
                const auto saved = servertest::Request(client, "minigame_yurb_property",
                                                       Json{{"key", "k" + std::to_string(s)}, {"value", "v"}}, 30s);
                if (!saved || saved->code != "0") return fail("save");
                saves.push_back(Ms(Clock::now() - t));
            }
            const auto pass = servertest::Request(client, "minigame_yurb_pass_level",
                                                  Json{{"curBattle", 1}, {"star", Json::array({1, 1, 1})}}, 30s);
            if (!pass || pass->code != "0") return fail("level pass");
            // Reached only by a client without an error, so a failed one leaves no samples. The
            // lock is taken once per client, after its own timed requests.
            std::lock_guard lock(mutex);
            loginMs.push_back(loginTook);
            saveMs.insert(saveMs.end(), saves.begin(), saves.end());
        });
    }
    const auto began = Clock::now();
    start.arrive_and_wait();
    for (std::thread& thread : threads) thread.join();
    // Both rates divide by the whole run: 4000 saves in 4 s count as 1000 saves/s, logins included
    // in the time.
    const double seconds = Ms(Clock::now() - began) / 1000.0;

    EXPECT_EQ(errors.load(), 0);
    EXPECT_EQ(loginMs.size(), static_cast<std::size_t>(kClients));
    std::printf(
        "load: %d clients in %.2f s: %.0f logins/s, %.0f saves/s; login p50 %.1f ms p99 %.1f ms; save p50 %.2f ms "
        "p99 %.2f ms\n",
        kClients, seconds, static_cast<double>(loginMs.size()) / seconds, static_cast<double>(saveMs.size()) / seconds,
        Percentile(loginMs, 0.5), Percentile(loginMs, 0.99), Percentile(saveMs, 0.5), Percentile(saveMs, 0.99));
    RecordProperty("logins_per_s", static_cast<int>(static_cast<double>(loginMs.size()) / seconds));
    RecordProperty("saves_per_s", static_cast<int>(static_cast<double>(saveMs.size()) / seconds));
}

}  // namespace
