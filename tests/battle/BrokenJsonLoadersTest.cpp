// Every way a battle reads JSON from outside refuses broken text with the file and the place.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/Headless/BattleRunCommandLine.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/Players/PlayerManager.h"
#include "support/BrokenJson.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// battle-run with one file option; what it printed on stderr, or "" when it did not stop with 1.
std::string BattleRunRefusal(const char* option, const std::string& file)
{
    // Three steps up from tests/battle/data is the source folder. The real assets are used, so the
    // file given with the option is the one broken input.
    const std::string assets = (BattleTestDataFolder().parent_path().parent_path().parent_path() / "assets").string();
    // One tick keeps the run short should the file be accepted. Such a run also ends with exit 1
    // for want of a result, so it is the text on err that shows a refusal.
    const std::vector<std::string> args = {assets, option, file, "--max-ticks", "1"};
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    return BattleRunCommandLine::Run(views, out, err) == 1 ? err.str() : std::string();
}

TEST(BrokenJsonLoadersTest, EachLoaderNamesTheFileAndThePlace)
{
    struct Loader {
        const char* name;
        // Where the text is written, below the assets folder.
        const char* file;
        // The problem text the loader gave, "" when it took the text.
        std::function<std::string(const std::string& path)> load;
    };
    // The data file and the opponent script are loaded by resource name and ignore the path; they
    // reach the written text because the assets folder is pointed at the temporary one. The others
    // open the path itself.
    const std::vector<Loader> loaders = {
        {"a data file", "DB/TroopDatas/SWORDSMAN.json",
         [](const std::string&) {
             DataReport report;
             return DataFile::Load("DB/TroopDatas/SWORDSMAN", report) ? std::string() : report.ToString();
         }},
        {"a command file", "commands.json",
         [](const std::string& path) {
             DataReport report;
             return HeadlessCommandFile::Load(path, report) ? std::string() : report.ToString();
         }},
        {"an opponent script", "DB/AI/Deep Map.json",
         [](const std::string&) {
             // This loader reports to the log and not to a DataReport, so the capture must exist
             // before the load starts.
             LogCapture log;
             auto context = std::make_shared<WarContext>();
             // The map name selects the script, so it has to match the file name in this entry.
             context->mapName = "Deep Map";
             PlayerManager players;
             players.SetWarContext(context);
             return players.TryToGetAIDatas() ? std::string() : log.Dump();
         }},
        {"battle-run's command file", "commands.json",
         [](const std::string& path) { return BattleRunRefusal("--commands", path); }},
        {"battle-run's random table", "table.json",
         [](const std::string& path) { return BattleRunRefusal("--random-table", path); }},
    };
    for (const BrokenJson& broken : BrokenJsonTexts()) {
        for (const Loader& loader : loaders) {
            SCOPED_TRACE(std::string(broken.name) + " in " + loader.name);
            TempFolder folder;
            const std::string path = folder.Write(loader.file, broken.text).string();
            // Declared after the folder and so destroyed before it: the old paths are back before
            // the temporary files are deleted.
            const ScopedBattleTestAssets assets(folder.path());
            const std::string problem = loader.load(path);
            // Cuts the extension, since a loader may name the resource without it: "DB/AI/Deep
            // Map.json" becomes "DB/AI/Deep Map", which is found in either form.
            const std::string file = std::string(loader.file).substr(0, std::string(loader.file).rfind('.'));
            EXPECT_NE(problem.find(file), std::string::npos) << problem;
            EXPECT_NE(problem.find(broken.reason), std::string::npos) << problem;
        }
    }
}

}  // namespace
