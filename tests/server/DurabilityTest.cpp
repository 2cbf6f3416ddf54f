#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "server/support/Driver.h"
#include "server/support/ServerFixture.h"

namespace {

using gameserver::Json;
using namespace std::chrono_literals;

// veldoran-server as a child process over a data folder; its ports are read from what it prints.
class ChildServer {
public:
    explicit ChildServer(const std::filesystem::path& folder)
    {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            const std::string data = folder.string();
            ::execl(VELDORAN_SERVER_BINARY, VELDORAN_SERVER_BINARY, "--data", data.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        std::string text;
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (text.find("http_port=") == std::string::npos || text.back() != '\n') {
            pollfd p{out[0], POLLIN, 0};
            if (std::chrono::steady_clock::now() > until || ::poll(&p, 1, 200) < 0) break;
            char buffer[256];
            if (p.revents == 0) continue;
            const ssize_t n = ::read(out[0], buffer, sizeof(buffer));
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        const auto port = [&](const char* name) {
            const std::size_t at = text.find(name);
            return at == std::string::npos ? 0
                                           : static_cast<std::uint16_t>(std::stoi(text.substr(at + std::strlen(name))));
        };
        tcp = port("tcp_port=");
        http = port("http_port=");
    }
    ~ChildServer() { Signal(SIGKILL); }

    bool running() const { return pid_ > 0 && tcp != 0 && http != 0; }
    // Sends the signal and waits; the exit status as waitpid gives it.
    int Signal(int signal)
    {
        if (pid_ <= 0) return -1;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    pid_t pid() const { return pid_; }

    std::uint16_t tcp = 0;
    std::uint16_t http = 0;

private:
    pid_t pid_ = -1;
};

TEST(ServerDurability, EveryAcknowledgedSaveSurvivesAKillAtARandomMoment)
{
    const std::filesystem::path folder = servertest::FreshFolder("durability");
    std::ofstream(folder / "server-settings.txt") << "max_property_keys=100000\n";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    std::optional<servertest::Account> account;
    std::map<std::string, std::string> acknowledged;
    int next = 0;
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildServer server(folder);
        ASSERT_TRUE(server.running());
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
            ASSERT_TRUE(stored.contains(key)) << key << " was acknowledged and is gone";
            EXPECT_EQ(stored[key], value);
        }

        // The last round stops with SIGTERM, the others with SIGKILL, at a random moment of the saves.
        const bool last = round == kRounds - 1;
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 300)(random));
        int status = 0;
        std::thread killer([&] {
            std::this_thread::sleep_for(delay);
            status = server.Signal(last ? SIGTERM : SIGKILL);
        });
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < until) {
            const std::string key = "n" + std::to_string(next++);
            const auto saved =
                servertest::Request(client, "minigame_yurb_property", Json{{"key", key}, {"value", key}}, 5s);
            if (!saved) break;
            ASSERT_EQ(saved->code, "0");
            acknowledged[key] = key;
        }
        killer.join();
        if (last) {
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
    EXPECT_GT(acknowledged.size(), 0u);
    std::filesystem::remove_all(folder);
}

// The program's own refusals: a second server on a database in use, and options it does not know.
TEST(ServerProgram, RefusesClearly)
{
    const std::filesystem::path folder = servertest::FreshFolder("program");
    ChildServer first(folder);
    ASSERT_TRUE(first.running());
    const std::string errors = (folder / "errors.txt").string();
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
    const auto [badPort, badPortText] = run("--data " + folder.string() + " --tcp-port 70000");
    EXPECT_EQ(badPort, 2);
    EXPECT_NE(badPortText.find("--tcp-port"), std::string::npos) << badPortText;
    EXPECT_EQ(run("--nothing").first, 2);
    EXPECT_EQ(run("--help").first, 0);
    EXPECT_EQ(first.Signal(SIGTERM), 0) << "the first still stops cleanly";
    std::filesystem::remove_all(folder);
}

}  // namespace
