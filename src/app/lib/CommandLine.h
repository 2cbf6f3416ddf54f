#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // Parses argv[1..]. On a bad command line answers nothing and sets error to a one-line message.
    static std::optional<CommandLine> Parse(const std::vector<std::string_view>& args, std::string& error);

    static std::string Usage();
};
