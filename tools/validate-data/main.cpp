// validate-data [--complete] <assets folder>: checks the battle data files and the presentation's
// files; see BattleDataValidator and PresentationAssetCheck.
#include <iostream>
#include <string_view>
#include <vector>

#include "battle/WarSystem/BattleDataValidator.h"
#include "engine/core/Log.h"
#include "opponent/AI/OpponentAI.h"
#include "ui/PresentationAssetCheck.h"

int main(int argc, char** argv)
{
    // The readers' own log lines would repeat the report; the report is the output.
    engine::Log::SetStderr(false);
    // The opponent scripts' trees are checked by the opponent's own builder.
    OpponentAI::InstallScriptCheck();
    // The templates, icons and art by the presentation's own rules.
    PresentationAssetCheck::Install();
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return BattleDataValidator::RunCommandLine(args, std::cout, std::cerr);
}
