// battle-run <assets folder> ...: one campaign battle headless; see BattleRunCommandLine.
#include <iostream>
#include <string_view>
#include <vector>

#include "battle/Headless/BattleRunCommandLine.h"
#include "engine/core/Log.h"
#include "opponent/AI/OpponentAI.h"

int main(int argc, char** argv)
{
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    // The log goes to stderr only with --log; its error lines always do (see BattleRunCommandLine).
    engine::Log::SetStderr(false);
    return BattleRunCommandLine::Run(args, std::cout, std::cerr, OpponentAI::ForHeadlessBattle());
}
