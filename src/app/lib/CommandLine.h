#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/lib/DevBattle.h"

// The options of the `veldoran` program.
struct CommandLine {
    bool help = false;
    bool headless = false;
    int frames = -1;  // -1: run until quit
    std::optional<std::string> language;
    std::optional<std::string> assetsFolder;
    std::optional<std::string> dataFolder;
    std::optional<std::string> logFile;
    // The engine's demo scene instead of the game.
    bool demo = false;
    // Writes the last frame as PNG here before exiting (needs --demo).
    std::optional<std::string> screenshot;
    // Another game server's web root; none starts the local server.
    std::optional<std::string> server;
    // --dev-battle N and its companions: one campaign battle with a local profile.
    std::optional<DevBattleOptions> devBattle;
    // --dev-input on the game's own start: the loader, the login and the battles as a player meets
    // them, with the script's screenshots and the engine random's seed.
    struct Road {
        std::string input;
        std::optional<std::string> screenshotDir;
        std::optional<std::uint32_t> seed;
    };
    std::optional<Road> road;

    // Parses argv[1..]. On a bad command line answers nothing and sets error to a one-line message
    // and *exitCode to the program's answer: 1 for a bad developer option, else 2.
    static std::optional<CommandLine> Parse(const std::vector<std::string_view>& args, std::string& error,
                                            int* exitCode = nullptr);

    static std::string Usage();
};
