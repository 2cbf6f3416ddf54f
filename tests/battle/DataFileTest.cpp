/*
 * Runs the data file loader over a temporary assets folder that holds one entry for each outcome:
 * good, broken, a folder, and links that lead nowhere or outside. Three answers are judged
 * together for each load: the missing flag, the returned JSON and the report. A missing file sets
 * the flag and reports nothing, while an entry that is present but unusable leaves the flag false
 * and adds one problem.
 */
#include "battle/WarSystem/DataFile.h"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "support/TempFolder.h"

namespace {

TEST(DataFileTest, MissingBrokenAndGoodFiles)
{
    TempFolder folder;
    folder.Write("DB/Good.json", "{\"rows\": 3}");
    folder.Write("DB/Broken.json", "{\"rows\": ");
    TempFolder outside;
    outside.Write("Secret.json", "{}");
    std::filesystem::create_directories(folder.path() / "DB/Folder.json");
    // The target exists, so this link can only be refused for where it leads, not for being
    // broken.
    std::filesystem::create_symlink(outside.path() / "Secret.json", folder.path() / "DB/Out.json");
    std::filesystem::create_symlink(folder.path() / "DB/Nowhere.json", folder.path() / "DB/Dangling.json");
    const ScopedBattleTestAssets assets(folder.path());

    struct Case {
        const char* name;
        const char* path;
        bool missing;
        // The whole problem line, or null for none.
        const char* problem;
    };
    const Case cases[] = {
        {"a good file", "DB/Good", false, nullptr},
        {"a missing file is no problem of the file", "DB/Absent", true, nullptr},
        {"a broken file names the parser's reason", "DB/Broken", false,
         "DB/Broken: is not valid JSON: [json.exception"},
        {"a folder under the name is not an absence", "DB/Folder", false, "DB/Folder: is not a file"},
        {"a link to nothing", "DB/Dangling", false, "DB/Dangling: is a link to nothing"},
        {"a link out of the assets folder", "DB/Out", false, "DB/Out: is refused: it leads outside the assets folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataReport report;
        // Starts as the opposite of the expected value, so a load that never writes the flag fails
        // the case.
        bool missing = !c.missing;
        const std::optional<DataFile::Json> json = DataFile::Load(c.path, report, &missing);
        EXPECT_EQ(missing, c.missing);
        EXPECT_EQ(json.has_value(), c.problem == nullptr && !c.missing);
        EXPECT_EQ(report.Count(), c.problem != nullptr ? 1 : 0) << report.ToString();
        if (c.problem != nullptr) {
            EXPECT_TRUE(report.Contains(c.problem)) << report.ToString();
        }
    }

    DataReport report;
    const auto good = DataFile::Load("DB/Good", report);
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->at("rows"), 3);
}

}  // namespace
