// veldoran-server: the local game server on its own.
//   veldoran-server --data DIR [--tcp-port N] [--http-port N] [--settings FILE] [--tables DIR]
// Prints "tcp_port=N" and "http_port=N" once it listens; SIGTERM or SIGINT stops it cleanly.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "server/lib/GameServer.h"
#include "server/lib/ServerLog.h"

namespace {

void Usage()
{
    std::cerr << "usage: veldoran-server --data DIR [--tcp-port N] [--http-port N] [--settings FILE] [--tables DIR]\n"
                 "  DIR holds the database (db/) and server-settings.txt; FILE is the online settings\n"
                 "  (default DIR/online-settings.txt); --tables is the game's Config folder whose pay tables\n"
                 "  the server sells by (default the source tree's assets/Config). Loopback only; the game port has no "
                 "transport security.\n";
}

// Writes port only on success, so a refused text leaves the earlier value.
bool Port(std::string_view text, std::uint16_t& port)
{
    // strtol needs a terminating zero, which a string_view does not promise.
    const std::string digits(text);
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "80x" leaves end on the x. Empty text
    // would pass that test with the value 0 and needs its own. A number too large for long comes
    // back as the largest long and fails the range.
    if (digits.empty() || *end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::filesystem::path data;
    std::filesystem::path settings;
    std::filesystem::path tables = VELDORAN_DEFAULT_TABLES;
    std::uint16_t tcpPort = 0;
    std::uint16_t httpPort = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // An option that lacks its value matches no branch below and ends in the usage text with
        // exit code 2.
        const bool hasValue = i + 1 < argc;
        if (option == "--help") {
            Usage();
            return 0;
        } else if (option == "--data" && hasValue) {
            data = argv[++i];
        } else if (option == "--tables" && hasValue) {
            tables = argv[++i];
        } else if (option == "--settings" && hasValue) {
            settings = argv[++i];
        } else if ((option == "--tcp-port" || option == "--http-port") && hasValue) {
            // The conditional yields the variable itself, so Port writes straight into the chosen
            // one.
            if (!Port(argv[++i], option == "--tcp-port" ? tcpPort : httpPort)) {
                std::cerr << "veldoran-server: " << option << " takes a port from 0 to 65535\n";
                return 2;
            }
        } else {
            Usage();
            return 2;
        }
    }
    if (data.empty()) {
        Usage();
        return 2;
    }
    // Done after the loop so that --data and --settings may come in either order.
    if (settings.empty()) settings = data / gameserver::kOnlineSettingsFile;

    // The signals are waited for on this thread, so no handler runs inside the server's work.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Must precede Start: threads inherit the mask of the thread that creates them. An unblocked
    // signal would end the process by its default action, without reaching Stop. From here on an
    // early signal stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::string error;
    std::optional<gameserver::ServerConfig> config = gameserver::LoadServerConfig(data, settings, error);
    if (!config) {
        std::cerr << "veldoran-server: " << error << '\n';
        return 1;
    }
    // Set before Start, which is handed the configuration.
    config->tables_folder = tables;
    std::unique_ptr<gameserver::GameServer> server =
        gameserver::GameServer::Start(data, *config, tcpPort, httpPort, error);
    if (!server) {
        std::cerr << "veldoran-server: " << error << '\n';
        return 1;
    }
    // Printed only after a successful start. The flush matters because the next step blocks: a
    // program reading the ports through a pipe would otherwise wait for them.
    std::cout << "tcp_port=" << server->tcpPort() << "\nhttp_port=" << server->httpPort() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    gameserver::ServerLog::Line(received == SIGTERM ? "SIGTERM: stopping" : "SIGINT: stopping");
    server->Stop();
    return 0;
}
