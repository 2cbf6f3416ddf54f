/*
 * Checks how the data and assets folders are chosen from setters, environment variables and
 * defaults. The settings are static and would leak from one test into the next, so the fixture
 * saves them when it is built and restores them after each test. Folders that really get created
 * lie inside a temporary folder, while the other cases only compare paths and need nothing on
 * disk.
 */
#include "engine/core/resources/Paths.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

using engine::Paths;

class PathsTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so Paths no longer refers to the temporary folder
    // when that member goes away.
    void TearDown() override { Paths::RestoreSettings(mSaved); }

    // Initialised when the fixture is built, before the test body can change a setting.
    Paths::Settings mSaved = Paths::CurrentSettings();
    ScopedEnvironment mEnvironment;
    TempFolder mFolder;
};

TEST_F(PathsTest, DefaultDataFolderFollowsTheXdgRule)
{
    struct Case {
        const char* name;
        const char* xdg;  // null: unset
        const char* expected;
    };
    // The variable counts only when it holds an absolute path; otherwise the folder is derived
    // from HOME.
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", "/xdg/data", "/xdg/data/veldoran"},
        {"relative XDG_DATA_HOME is ignored", "relative/data", "/home/tester/.local/share/veldoran"},
        {"empty XDG_DATA_HOME is ignored", "", "/home/tester/.local/share/veldoran"},
        {"unset XDG_DATA_HOME", nullptr, "/home/tester/.local/share/veldoran"},
    };
    mEnvironment.Set("HOME", "/home/tester");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unset and empty are different states of a variable, so null takes its own branch.
        if (c.xdg != nullptr) {
            mEnvironment.Set("XDG_DATA_HOME", c.xdg);
        } else {
            mEnvironment.Unset("XDG_DATA_HOME");
        }
        EXPECT_EQ(Paths::DefaultDataFolder(), std::filesystem::path(c.expected));
    }
}

TEST_F(PathsTest, DataFolderIsCreatedOnFirstUse)
{
    mEnvironment.Set("XDG_DATA_HOME", mFolder.path().string());
    EXPECT_EQ(Paths::DataFolder(), mFolder.path() / "veldoran");
    EXPECT_TRUE(std::filesystem::is_directory(mFolder.path() / "veldoran"));

    // Two levels are missing here, so the parents have to be created as well. A chosen folder is
    // used as it stands, with no subfolder added to it.
    const std::filesystem::path chosen = mFolder.path() / "chosen" / "deeper";
    Paths::SetDataFolder(chosen);
    EXPECT_EQ(Paths::DataFolder(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    Paths::SetDataFolder({});  // back to the environment's choice
    EXPECT_EQ(Paths::DataFolder(), mFolder.path() / "veldoran");
}

TEST_F(PathsTest, DataFolderThatCannotBeCreatedIsReportedOnce)
{
    // A regular file cannot have children, so creating a folder below it must fail, whatever
    // rights the user has.
    const std::filesystem::path blocker = mFolder.Write("blocker", "a file, not a folder");
    Paths::SetDataFolder(blocker / "data");
    LogCapture log;
    EXPECT_EQ(Paths::DataFolder(), blocker / "data");
    // The path is returned in spite of the failure, and the second call must not log the error
    // again.
    EXPECT_EQ(Paths::DataFolder(), blocker / "data");
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "cannot create the data folder"));
}

TEST_F(PathsTest, AssetsFolderPrefersTheSetterThenTheEnvironmentThenTheDefault)
{
    struct Case {
        const char* name;
        const char* set;          // "": not set
        const char* environment;  // null: unset
        const char* fallback;     // "": not given
        const char* expected;     // null: "assets" in the working folder
    };
    // Each row removes the strongest source of the row before it. An empty variable does not stop
    // the search, so the default still gets its turn.
    const Case cases[] = {
        {"setter beats everything", "/set", "/env", "/default", "/set"},
        {"environment beats the default", "", "/env", "/default", "/env"},
        {"empty environment counts as unset", "", "", "/default", "/default"},
        {"default when nothing else", "", nullptr, "/default", "/default"},
        {"working folder as a last resort", "", nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every round, even to an empty path, which clears the value left by the previous
        // case.
        Paths::SetAssetsFolder(c.set);
        Paths::SetDefaultAssetsFolder(c.fallback);
        if (c.environment != nullptr) {
            mEnvironment.Set("VELDORAN_ASSETS", c.environment);
        } else {
            mEnvironment.Unset("VELDORAN_ASSETS");
        }
        const std::filesystem::path expected =
            c.expected != nullptr ? std::filesystem::path(c.expected) : std::filesystem::current_path() / "assets";
        EXPECT_EQ(Paths::AssetsFolder(), expected);
    }
}

TEST_F(PathsTest, EngineDataFolderHoldsTheAssetsFolder)
{
    struct Case {
        const char* assets;
        const char* expected;
    };
    // The path is tidied before its parent is taken. Otherwise "/game/assets/" would give
    // "/game/assets", and "/game/./assets" would give "/game/.". A bare "assets" has no parent
    // part, so the answer is the working folder, written as ".".
    const Case cases[] = {
        {"/game/assets", "/game"},
        {"/game/assets/", "/game"},
        {"/game/./assets", "/game"},
        {"assets", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assets);
        Paths::SetAssetsFolder(c.assets);
        EXPECT_EQ(Paths::EngineDataFolder(), std::filesystem::path(c.expected));
    }
}

}  // namespace
