/*
 * Checks how a slash-separated resource name becomes a file below the assets folder, and what the
 * loaders make of that file. The fixture builds a tree on disk for each test, with links that stay
 * inside it and links that leave it, and points the assets folder there. Three failures are kept
 * apart: a missing resource answers nothing and logs nothing, a name that leads outside is refused
 * with a warning, and broken JSON warns but still loads as text. Find gives its outcome as data
 * instead of logging it.
 */
#include "engine/core/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/resources/Paths.h"
#include "support/BrokenJson.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::Paths;
using engine::Resources;

// An assets folder of its own, with a sibling outside it that symlinks try to reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The keys are deliberately not in alphabetical order, so that file order and sorted order
        // can be told apart.
        mFolder.Write("assets/DB/Lan/lan_cn.json", R"({"zeta": 1, "alpha": 2})");
        mFolder.Write("assets/Config/notes.txt", "hello");
        // The length is needed because the first byte is NUL: built from the literal alone, the
        // string would be empty.
        mFolder.Write("assets/Data/blob.bytes", std::string("\x00\xFF\x10", 3));
        mFolder.Write("assets/Exact/readme.md", "exact");
        mFolder.Write("assets/Both/x", "plain");
        mFolder.Write("assets/Both/x.json", "{}");
        mFolder.Write("assets/Folder/name.json", "[1]");
        // A folder with the exact name "name" beside name.json: the lookup has to pass over it and
        // go on to the extensions.
        std::filesystem::create_directories(mFolder.path() / "assets/Folder/name");
        mFolder.Write("assets/Order/a.json", "{}");
        mFolder.Write("assets/Order/a.txt", "txt");
        mFolder.Write("assets/Order/b.txt", "txt");
        mFolder.Write("assets/Order/b.bytes", "bytes");
        mFolder.Write("assets/Bad/broken.json", "{ \"open\": ");
        mFolder.Write("assets/Bom.txt", "\xEF\xBB\xBFtext");
        mFolder.Write("outside/secret.json", R"({"secret": true})");
        // This path begins with the same characters as the assets folder, so a containment check
        // on plain string prefixes would wrongly take it for a file inside.
        mFolder.Write("assets-old/old.json", "{}");
        const std::filesystem::path assets = mFolder.path() / "assets";
        std::filesystem::create_directories(assets / "Link");
        std::filesystem::create_symlink(mFolder.path() / "outside/secret.json", assets / "Link/out.json");
        // A relative target counts from the folder of the link: from assets/Link, two steps up
        // reach the temporary folder and then assets-old/old.json.
        std::filesystem::create_symlink("../../assets-old/old.json", assets / "Link/sibling.json");
        std::filesystem::create_directory_symlink(mFolder.path() / "outside", assets / "LinkDir");
        std::filesystem::create_symlink("DB/Lan/lan_cn.json", assets / "Alias.json");
        Paths::SetAssetsFolder(assets);
    }
    void TearDown() override { Paths::RestoreSettings(mSaved); }

    // Canonical paths have their links resolved, so "Alias" is expected as DB/Lan/lan_cn.json and
    // not as the link itself. The call throws if the file does not exist, so a wrong table entry
    // fails loudly.
    std::filesystem::path Asset(const char* relative) const
    {
        return std::filesystem::canonical(mFolder.path() / "assets" / relative);
    }

    // Taken at construction, before SetUp replaces the assets folder.
    Paths::Settings mSaved = Paths::CurrentSettings();
    TempFolder mFolder;
};

TEST_F(ResourcesTest, ResolvesTheExactFileFirstThenJsonTxtBytes)
{
    struct Case {
        const char* name;
        const char* path;
        const char* file;
    };
    // The exact name is tried first, then .json, .txt and .bytes. Order/a has a.json and a.txt and
    // gives a.json; Order/b has b.txt and b.bytes and gives b.txt; Both/x exists as it stands, so
    // x.json is not considered.
    const Case cases[] = {
        {"json without extension", "DB/Lan/lan_cn", "DB/Lan/lan_cn.json"},
        {"txt without extension", "Config/notes", "Config/notes.txt"},
        {"bytes without extension", "Data/blob", "Data/blob.bytes"},
        {"name with its extension", "Config/notes.txt", "Config/notes.txt"},
        {"other extensions only by exact name", "Exact/readme.md", "Exact/readme.md"},
        {"an exact file beats an extension", "Both/x", "Both/x"},
        {"a folder is not a file", "Folder/name", "Folder/name.json"},
        {"json beats txt", "Order/a", "Order/a.json"},
        {"txt beats bytes", "Order/b", "Order/b.txt"},
        {"a symlink inside the root", "Alias", "DB/Lan/lan_cn.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Resources::Resolve(c.path), Asset(c.file));
        EXPECT_TRUE(Resources::Exists(c.path));
    }
}

TEST_F(ResourcesTest, MissingResourcesAnswerNoneWithoutALogLine)
{
    LogCapture log;
    // "Exact/readme" exists only as .md, which is not a tried extension. "Config/notes.json" is
    // not cut back to "Config/notes", because extensions are added and not swapped. "Folder" is a
    // directory.
    for (const char* path : {"DB/Nothing", "Exact/readme", "Config/notes.json", "Folder"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::Resolve(path));
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_FALSE(Resources::LoadBytes(path));
        EXPECT_FALSE(Resources::LoadJson(path));
    }
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(ResourcesTest, NamesThatCouldEscapeTheRootAreRefusedWithAWarning)
{
    struct Case {
        const char* name;
        // A std::string, unlike the tables above, because the NUL case would end early as a C
        // string. Its length 18 is 13 characters of name, the NUL, and 4 of ".txt".
        std::string path;
    };
    // Names are judged by their segments and not by where they end up: "DB/../DB/Lan/lan_cn" would
    // land on a real file inside and is still refused. The three link cases have harmless names
    // and are refused for their targets.
    const Case cases[] = {
        {"empty", ""},
        {"parent segment", "../outside/secret"},
        {"parent segment that comes back", "DB/../DB/Lan/lan_cn"},
        {"current segment", "./DB/Lan/lan_cn"},
        {"absolute", "/etc/passwd"},
        {"backslashes", "DB\\Lan\\lan_cn"},
        {"empty segment", "DB//Lan/lan_cn"},
        {"trailing slash", "DB/Lan/lan_cn/"},
        {"NUL inside", std::string("DB/Lan/lan_cn\0.txt", 18)},
        {"drive", "C:/Windows/win"},
        {"drive-relative", "c:notes"},
        {"symlinked file outside", "Link/out"},
        {"symlink to a sibling folder with the same prefix", "Link/sibling"},
        {"symlinked folder outside", "LinkDir/secret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(Resources::Resolve(c.path));
        EXPECT_FALSE(Resources::LoadText(c.path));
        EXPECT_FALSE(Resources::LoadJson(c.path));
        // One warning per call: Resolve, LoadText and LoadJson each report the refusal once.
        EXPECT_EQ(log.Count(LogLevel::Warning), 3) << log.Dump();
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "refused")) << log.Dump();
    }
}

// Find says why a name gives no file, without a log line, so loaders can report it at the file.
TEST_F(ResourcesTest, FindSaysWhyThereIsNoFile)
{
    using Outcome = Resources::Lookup::Outcome;
    // A folder that bears the full file name, extension included, so that "Shadow/table" meets it
    // when .json is tried.
    std::filesystem::create_directories(mFolder.path() / "assets/Shadow/table.json");
    // The target is not created; a symlink may be made without one.
    std::filesystem::create_symlink(mFolder.path() / "assets/Nowhere.json", mFolder.path() / "assets/Dangling.json");
    struct Case {
        const char* name;
        const char* path;
        Outcome outcome;
        const char* problem;
    };
    // The problem text continues a sentence that starts with the name, and is empty for FOUND and
    // MISSING. "Folder" has nothing but a directory and is NOT_A_FILE, whereas "Folder/name" is
    // FOUND because name.json makes up for the directory beside it.
    const Case cases[] = {
        {"a file", "DB/Lan/lan_cn", Outcome::FOUND, ""},
        {"nothing there", "DB/Nothing", Outcome::MISSING, ""},
        {"a folder under the name only", "Folder", Outcome::NOT_A_FILE, "is not a file"},
        {"a folder in place of the file", "Shadow/table", Outcome::NOT_A_FILE, "is not a file"},
        {"a folder beside the file", "Folder/name", Outcome::FOUND, ""},
        {"a link to nothing", "Dangling", Outcome::NOT_A_FILE, "is a link to nothing"},
        {"a link out of the folder", "Link/out", Outcome::REFUSED, "is refused: it leads outside the assets folder"},
        {"a name that climbs", "../outside/secret", Outcome::REFUSED, "is refused: the name has a \"..\" segment"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Resources::Lookup lookup = Resources::Find(c.path);
        EXPECT_EQ(lookup.outcome, c.outcome);
        EXPECT_EQ(lookup.problem, c.problem);
        // Invariant for callers: the file path is filled exactly when the outcome is FOUND.
        EXPECT_EQ(lookup.file.empty(), c.outcome != Outcome::FOUND);
    }
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST_F(ResourcesTest, LoadsTextBytesAndJsonInFileOrder)
{
    EXPECT_EQ(Resources::LoadText("Config/notes"), "hello");
    EXPECT_EQ(Resources::LoadText("Bom"), "text");  // the byte order mark is not text
    EXPECT_EQ(Resources::LoadBytes("Data/blob"), (std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));

    const std::optional<nlohmann::ordered_json> json = Resources::LoadJson("DB/Lan/lan_cn");
    ASSERT_TRUE(json);
    ASSERT_EQ(json->size(), 2u);
    // ordered_json keeps the order of the file. A sorting JSON type would start with "alpha".
    EXPECT_EQ(json->begin().key(), "zeta");
    EXPECT_EQ((*json)["alpha"], 2);
}

TEST_F(ResourcesTest, JsonParseErrorIsAWarningWithThePathAndTheParsersMessage)
{
    LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("Bad/broken"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "Bad/broken")) << log.Dump();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "parse error")) << log.Dump();

    EXPECT_TRUE(Resources::LoadText("Bad/broken"));  // still readable as text
}

TEST_F(ResourcesTest, BrokenJsonIsAWarningWithThePathAndThePlace)
{
    for (const BrokenJson& broken : BrokenJsonTexts()) {
        SCOPED_TRACE(broken.name);
        // The same file is overwritten in each pass, so LoadJson must read it again; a remembered
        // result would carry the previous reason.
        mFolder.Write("assets/Bad/broken.json", broken.text);
        LogCapture log;
        EXPECT_FALSE(Resources::LoadJson("Bad/broken"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
        // The warning quotes the name as the caller asked for it, without the .json that the
        // lookup added.
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "\"Bad/broken\"")) << log.Dump();
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, broken.reason)) << log.Dump();
    }
}

TEST_F(ResourcesTest, FollowsTheAssetsFolderWhenItChanges)
{
    TempFolder other;
    other.Write("DB/Lan/lan_cn.json", "[]");
    Paths::SetAssetsFolder(other.path());
    EXPECT_EQ(Resources::LoadText("DB/Lan/lan_cn"), "[]");
    // The new folder lacks this file, so finding it would mean a fallback to the old folder or a
    // stale answer.
    EXPECT_FALSE(Resources::Exists("Config/notes"));
}

}  // namespace
