// The local game server over loopback: one save's round trip (a COMMIT with synchronous=FULL and
// the reply after it), and the longer load run of the load test (N clients, each the whole road and
// many saves), reporting logins/s and saves/s.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <barrier>
#include <thread>

#include "server/lib/GameServer.h"
#include "server/support/Driver.h"

namespace {

using gameserver::Json;

// Owns a server and its data folder for one scope. The folder name depends on the process id
// alone, so two processes do not collide, but two instances alive in one process would share a
// folder and the second would delete the first one's data.
struct Running {
    std::filesystem::path folder;
    std::unique_ptr<gameserver::GameServer> server;
    Running()
    {
        folder = std::filesystem::temp_directory_path() / ("veldoran-server-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        gameserver::ServerConfig config;
        config.s1 = "bench-key-s1-001";
        config.s2 = "bench-key-s2-002";
        config.dp1 = "bench-key-dp1-03";
        config.dp2 = "bench-key-dp2-04";
        config.max_property_keys = 1'000'000;
        std::string error;
        server = gameserver::GameServer::Start(folder, config, 0, 0, error);
    }
    ~Running()
    {
        // The server must go before its folder. Left to member destruction it would outlive this
        // body, and the files would be removed while it was still running.
        server.reset();
        std::filesystem::remove_all(folder);
    }
};

void BM_SaveRoundTrip(benchmark::State& state)
{
    // Server start, account creation and entering the game happen before the loop, so the timing
    // covers the save requests alone. The client is declared after the server and is therefore
    // destroyed first.
    Running running;
    auto account = servertest::NewAccount(running.server->httpPort());
    servertest::RawClient client;
    if (!account || !servertest::EnterGame(client, running.server->tcpPort(), *account)) {
        state.SkipWithError("no game");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // Keys cycle through k0 to k63: save 64 writes k0 again, so the account's set of keys
        // stops growing however many iterations the library chooses.
        const auto reply = servertest::Request(client, "minigame_yurb_property",
                                               Json{{"key", "k" + std::to_string(n++ % 64)}, {"value", "v"}});
        if (!reply || reply->code != "0") state.SkipWithError("save refused");
    }
}
BENCHMARK(BM_SaveRoundTrip)->Unit(benchmark::kMillisecond);

void BM_LoadRun(benchmark::State& state)
{
    const int clients = static_cast<int>(state.range(0));
    const int saves = static_cast<int>(state.range(1));
    // Totals over the iterations, touched by the main thread alone; the client threads report
    // through the atomics below.
    std::int64_t logins = 0, saved = 0, errors = 0;
    for (auto _ : state) {
        // Each iteration gets a fresh server and an empty folder. Starting and stopping it is part
        // of the timed iteration, so it also weighs on the rates.
        Running running;
        std::atomic<int> ok{0}, failed{0};
        // Holds the clients back until the last thread exists, so they all begin creating accounts
        // together and not staggered by thread creation.
        std::barrier start(clients);
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i) {
            // The lambda captures by reference, which holds because the threads are joined before
            // the server, the barrier and the atomics leave scope. Each client ends by raising
            // exactly one of ok and failed.
            threads.emplace_back([&] {
                start.arrive_and_wait();
                auto account = servertest::NewAccount(running.server->httpPort());
                servertest::RawClient client;
                if (!account || !servertest::EnterGame(client, running.server->tcpPort(), *account) ||
                    !servertest::Request(client, "login", servertest::LoginParams(*account))) {
                    ++failed;
                    return;
                }
                // A client writes a different key with each save, k0 to k99 for 100 saves, where
                // the round trip benchmark reuses 64. The first refused or missing reply ends the
                // client.
                for (int s = 0; s < saves; ++s) {
                    const auto reply = servertest::Request(client, "minigame_yurb_property",
                                                           Json{{"key", "k" + std::to_string(s)}, {"value", "v"}});
                    if (!reply || reply->code != "0") {
                        ++failed;
                        return;
                    }
                }
                ++ok;
            });
        }
        for (std::thread& thread : threads) thread.join();
        logins += ok + failed;
        // Counts the saves of clients that finished their whole run: 198 successes at 100 saves
        // give 19800, and the partial work of the other two is left out. Widening first keeps the
        // product out of int range limits.
        saved += static_cast<std::int64_t>(ok) * saves;
        errors += failed;
    }
    // A rate counter is divided by elapsed time. UseRealTime in the registration makes that wall
    // time, which matters because the main thread spends the run waiting in join and uses little
    // CPU.
    state.counters["logins/s"] = benchmark::Counter(static_cast<double>(logins), benchmark::Counter::kIsRate);
    state.counters["saves/s"] = benchmark::Counter(static_cast<double>(saved), benchmark::Counter::kIsRate);
    state.counters["errors"] = static_cast<double>(errors);
}
// 200 clients with 100 saves each, up to 20000 saves. The fixed single iteration keeps the library
// from repeating so long a run to settle its timing.
BENCHMARK(BM_LoadRun)->Args({200, 100})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
