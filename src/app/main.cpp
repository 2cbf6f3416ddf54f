/*
 * Turns the command line into options and hands them to RunGame, whose result becomes the exit
 * code; a refused line or a help request ends before that.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/lib/CommandLine.h"
#include "app/lib/GameApp.h"

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    int exitCode = 2;
    const auto options = CommandLine::Parse(args, error, &exitCode);
    if (!options) {
        std::cerr << "veldoran: " << error << "\nTry 'veldoran --help'.\n";
        return exitCode;
    }
    if (options->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    return RunGame(*options);
}
