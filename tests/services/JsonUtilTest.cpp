/*
 * Checks reading and writing of JSON, text and bytes, along with the folders those files come
 * from. The fixture points the engine's data and assets folders at temporary ones, so override
 * files and packaged files can be laid out separately, and a third folder serves the helpers that
 * take full paths. Loaders report failure with an empty result, and the tests also check which log
 * level goes with it, since some failures are silent by design.
 */
#include "services/JsonUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object/TypeName.h"
#include "engine/core/resources/Paths.h"
#include "support/BrokenJson.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Profile {
    std::string name;
    int level = 0;

    // The macro writes the conversion both ways and requires each listed member on reading. That
    // is why text without a level fails instead of leaving level at 0.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Profile, name, level)
    bool operator==(const Profile&) const = default;
};

// Points the engine's folders at fresh temporary folders for one test.
class JsonUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Paths::SetDataFolder(data.path());
        engine::Paths::SetAssetsFolder(assets.path());
        JsonUtil::ResetForTest();
    }
    void TearDown() override
    {
        engine::Paths::RestoreSettings(saved);
        JsonUtil::ResetForTest();
    }

    // Folders are not counted, so a helper that only created an empty folder would still give 0.
    int FilesUnder(const fs::path& folder) const
    {
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) ++count;
        return count;
    }

    // Read during construction, before SetUp replaces the folders, so TearDown restores what was
    // set before the test.
    engine::Paths::Settings saved = engine::Paths::CurrentSettings();
    TempFolder data;
    TempFolder assets;
    TempFolder files;
};

TEST_F(JsonUtilTest, FoldersAreBuiltFromTheEngineFolders)
{
    const std::string dataText = data.path().generic_string();
    EXPECT_EQ(JsonUtil::PersistentDataPath(), dataText + "/GameData/");
    // dataPath and DataPath differ only in the case of one letter but name different places: the
    // first lies inside the data folder and ends with a slash, the second is the parent of the
    // assets folder and has no slash at the end.
    EXPECT_EQ(JsonUtil::dataPath(), dataText + "/Data/");
    EXPECT_EQ(JsonUtil::StreamingAssetsPath(), assets.path().generic_string() + "/AssetBundles/");
    EXPECT_EQ(JsonUtil::DataPath(), assets.path().parent_path().generic_string());
    EXPECT_EQ(JsonUtil::GetPersistentPath("a/b.txt"), dataText + "/a/b.txt");
    EXPECT_EQ(JsonUtil::SteamingAssetsPath("a/b.txt"), assets.path().generic_string() + "/a/b.txt");
    EXPECT_EQ(JsonUtil::GetStreamingAssetsFullPath("bundle"), "");
}

TEST_F(JsonUtilTest, StreamingUrlIsAFileUrlOfTheAbsolutePath)
{
    const std::string url = JsonUtil::ConvertToStreamingURL("DB/My Map.json");
    // The space in the file name has to be written as %20 in a URL.
    EXPECT_EQ(url, "file://" + assets.path().generic_string() + "/DB/My%20Map.json");
    // The absolute path brings its own leading slash, so the two slashes of the prefix become
    // three. Adding another would give the four that the next check rules out.
    EXPECT_EQ(url.rfind("file:///", 0), 0u);
    EXPECT_EQ(url.find("file:////"), std::string::npos);
}

TEST_F(JsonUtilTest, LoadTextFilePrefersTheOverrideFileThenThePackagedResource)
{
    struct Case {
        const char* label;
        std::optional<std::string> overrideFile;
        std::optional<std::string> packaged;
        std::string expected;
        int warnings;
    };
    // An empty override file and a missing one are different things: the first is a valid empty
    // text that hides the packaged one, the second falls through to it. The optional fields keep
    // the two apart.
    const Case cases[] = {
        {"override file wins", "override", "packaged", "override", 0},
        {"empty override file is the empty text", "", "packaged", "", 0},
        {"packaged resource", std::nullopt, "packaged", "packaged", 0},
        {"neither", std::nullopt, std::nullopt, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code ignored;
        // Both places are cleared first, because an override left from an earlier row would win
        // over the packaged file of this one.
        fs::remove_all(data.path() / "GameData", ignored);
        fs::remove_all(assets.path() / "Cache", ignored);
        if (c.overrideFile) data.Write("GameData/Cache/notice.txt", *c.overrideFile);
        if (c.packaged) assets.Write("Cache/notice.txt", *c.packaged);

        LogCapture log;
        EXPECT_EQ(JsonUtil::LoadTextFile("Cache/notice", ".txt"), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << log.Dump();
        if (c.warnings > 0) {
            EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "Failed to load text asset: Cache/notice"));
        }
    }
}

TEST_F(JsonUtilTest, LoadBytesPrefersTheOverrideFileAndLogsWhenNothingIsFound)
{
    assets.Write("Cache/blob.bytes", std::string("\x01\x02", 2));
    EXPECT_EQ(JsonUtil::LoadBytes("Cache/blob", ".bytes"), (std::vector<std::uint8_t>{1, 2}));

    // The length is given because the data begins with a zero byte, where a plain C string would
    // end. The packaged file is still there, so getting these bytes shows that the override wins.
    data.Write("GameData/Cache/blob.bytes", std::string("\x00\x07\xff", 3));
    EXPECT_EQ(JsonUtil::LoadBytes("Cache/blob", ".bytes"), (std::vector<std::uint8_t>{0, 7, 255}));

    LogCapture log;
    // A missing text costs a warning and gives an empty string, but missing bytes are an error and
    // give no value at all.
    EXPECT_EQ(JsonUtil::LoadBytes("Cache/none", ".bytes"), std::nullopt);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Failed to load text asset bytes: Cache/none")) << log.Dump();
}

TEST_F(JsonUtilTest, ToJsonOfNullIsTheEmptyText)
{
    EXPECT_EQ(JsonUtil::ToJson(std::optional<Profile>()), "");
    EXPECT_EQ(JsonUtil::ToJson(std::shared_ptr<Profile>()), "");
    EXPECT_EQ(JsonUtil::ToJson(static_cast<const Profile*>(nullptr)), "");
    EXPECT_EQ(JsonUtil::ToJson(nlohmann::json()), "");
    EXPECT_EQ(JsonUtil::ToJson(nullptr), "");
}

TEST_F(JsonUtilTest, ToJsonIndentsOnlyWhenATypeNameModeIsGiven)
{
    const Profile profile{"Ann", 3};
    // The default JSON type sorts its keys, so level comes before name although the struct
    // declares them the other way round.
    const std::string compact = R"({"level":3,"name":"Ann"})";
    EXPECT_EQ(JsonUtil::ToJson(profile), compact);
    // Asking for indentation is not enough: with the type name mode None the text stays compact.
    // Only the call below, with Indented and a mode other than None, gets line breaks.
    EXPECT_EQ(JsonUtil::ToJson(profile, JsonUtil::Formatting::Indented, JsonUtil::TypeNameHandling::None), compact);
    EXPECT_EQ(JsonUtil::ToJson(profile, JsonUtil::Formatting::None, JsonUtil::TypeNameHandling::All), compact);
    EXPECT_EQ(JsonUtil::ToJson(profile, JsonUtil::Formatting::Indented, JsonUtil::TypeNameHandling::Objects),
              "{\n  \"level\": 3,\n  \"name\": \"Ann\"\n}");
    EXPECT_EQ(JsonUtil::ToJson(std::make_shared<Profile>(profile)), compact);
}

TEST_F(JsonUtilTest, ToJsonKeepsMemberOrderOfOrderedJsonAndNeverThrowsOnBadText)
{
    nlohmann::ordered_json ordered;
    ordered["z"] = 1;
    ordered["a"] = 2;
    // An ordered object keeps z before a, the order in which they were added.
    EXPECT_EQ(JsonUtil::ToJson(ordered), R"({"z":1,"a":2})");
    // A lone 0xFF byte is not valid UTF-8. It is written as the replacement character, the bytes
    // EF BF BD, instead of making the call throw.
    EXPECT_EQ(JsonUtil::ToJson(std::string("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\"");
}

TEST_F(JsonUtilTest, ToObjectReadsValuesAndLogsTextThatDoesNotFit)
{
    struct Case {
        const char* label;
        std::string text;
        std::optional<Profile> expected;
        bool logged;
    };
    // Only the empty text gives no value without a log line. The text null is valid JSON but holds
    // no profile, so it is logged just like broken text or a member of the wrong type. The $type
    // member is ignored as an unknown key.
    const Case cases[] = {
        {"empty text is none without a log", "", std::nullopt, false},
        {"valid", R"({"name":"Ann","level":3})", Profile{"Ann", 3}, false},
        {"type names in the text are not honoured", R"({"$type":"Evil, Evil","name":"Bo","level":1})", Profile{"Bo", 1},
         false},
        {"not JSON", "{name: Ann", std::nullopt, true},
        {"trailing garbage", R"({"name":"Ann","level":3} x)", std::nullopt, true},
        {"null", "null", std::nullopt, true},
        {"wrong member type", R"({"name":"Ann","level":"high"})", std::nullopt, true},
        {"missing member", R"({"name":"Ann"})", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        EXPECT_EQ(JsonUtil::ToObject<Profile>(c.text), c.expected);
        EXPECT_EQ(log.Count(), c.logged ? 1 : 0) << log.Dump();
        if (c.logged) {
            EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "failed to json obj:" + engine::TypeName(typeid(Profile))));
        }
    }
}

TEST_F(JsonUtilTest, ToObjectOfJsonAndStandardTypes)
{
    EXPECT_EQ(JsonUtil::ToObject<nlohmann::json>(R"({"a":[1,2]})"), nlohmann::json::parse(R"({"a":[1,2]})"));
    EXPECT_EQ(JsonUtil::ToObject<std::vector<int>>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
    using Counts = std::map<std::string, int>;
    EXPECT_EQ(JsonUtil::ToObject<Counts>(R"({"b":2})"), (Counts{{"b", 2}}));

    LogCapture log;
    // Even when the target is plain JSON, the text null counts as a failure and not as a null
    // value.
    EXPECT_EQ(JsonUtil::ToObject<nlohmann::json>("null"), std::nullopt);
    EXPECT_EQ(JsonUtil::ToObject<int>("\"seven\""), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(JsonUtilTest, LoadExReadsAFileAndLogsMissingOrBadFilesWithThePath)
{
    const std::string good = files.Write("good.json", R"({"name":"Ann","level":3})").string();
    const std::string bad = files.Write("bad.json", "{oops").string();
    const std::string missing = (files.path() / "missing.json").string();

    LogCapture log;
    EXPECT_EQ(JsonUtil::LoadEx<Profile>(good), (Profile{"Ann", 3}));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "Finish Json deserialize object " + good + ", elapsed: "));

    EXPECT_EQ(JsonUtil::LoadEx<Profile>(missing), std::nullopt);
    // A file that cannot be read is a warning, while a file that is read but does not parse is an
    // error. Both messages name the path, so the file can be found from the log.
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "Failed to read:" + missing));

    EXPECT_EQ(JsonUtil::LoadEx<Profile>(bad), std::nullopt);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "failed to json obj:"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, bad)) << log.Dump();
}

TEST_F(JsonUtilTest, BrokenFilesAreLoggedWithThePathAndThePlace)
{
    // Each round writes over the same file, so the path stays the same and only the text and the
    // expected reason change.
    for (const BrokenJson& broken : BrokenJsonTexts()) {
        SCOPED_TRACE(broken.name);
        const std::string path = files.Write("broken.json", broken.text).string();
        LogCapture log;
        EXPECT_EQ(JsonUtil::LoadEx<nlohmann::ordered_json>(path), std::nullopt);
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, path)) << log.Dump();
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, broken.reason)) << log.Dump();
    }
}

TEST_F(JsonUtilTest, LoadJsonObjectFullPathReadsTheFileOnlyWithoutGivenText)
{
    const std::string path = files.Write("p.json", R"({"name":"File","level":1})").string();

    EXPECT_EQ(JsonUtil::LoadJsonObjectFullPath<Profile>(path), (Profile{"File", 1}));
    // The file holds level 1 and the given text level 2, so the result shows which of them was
    // read.
    EXPECT_EQ(JsonUtil::LoadJsonObjectFullPath<Profile>(path, R"({"name":"Text","level":2})"), (Profile{"Text", 2}));

    LogCapture log;
    EXPECT_EQ(JsonUtil::LoadJsonObjectFullPath<Profile>((files.path() / "none.json").string()), std::nullopt);
    // A missing file is silent here, unlike in LoadEx, which logs a warning.
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(JsonUtilTest, CacheStoreSavesStoreNothing)
{
    assets.Write("Cache/notice.txt", "packaged");

    // These four calls accept their data and write nothing. A stored override would lie in the
    // data folder and win over the packaged text, so the test checks both the file count and what
    // a later load returns.
    JsonUtil::SaveTextFile("Cache/notice", "saved", ".txt");
    JsonUtil::SaveBytes("Cache/blob", std::vector<std::uint8_t>{1, 2}, ".bytes");
    JsonUtil::SaveCache("Cache/notice", "saved");
    JsonUtil::Save("Cache/notice", Profile{"Ann", 3});

    EXPECT_EQ(FilesUnder(data.path()), 0);
    EXPECT_EQ(JsonUtil::LoadTextFile("Cache/notice", ".txt"), "packaged");
}

TEST_F(JsonUtilTest, FileSavesWriteAndCreateTheirFolders)
{
    const Profile profile{"Ann", 3};
    const fs::path base = files.path() / "deep/er";
    LogCapture log;

    // SaveEx adds the extension to the path it is given, while the two calls below take the
    // complete file name. The folders deep and er do not exist yet and are created by this first
    // save.
    ASSERT_TRUE(JsonUtil::SaveEx((base / "ex").string(), profile, ".json"));
    EXPECT_EQ(TempFolder::Read(base / "ex.json"), R"({"level":3,"name":"Ann"})");
    EXPECT_EQ(JsonUtil::LoadEx<Profile>((base / "ex.json").string()), profile);

    // Indented together with None gives compact text here too. SaveIndentedJsonObject is the call
    // that indents without being given a mode.
    ASSERT_TRUE(JsonUtil::SaveJsonObjectFullPath((base / "full.json").string(), profile, JsonUtil::Formatting::Indented,
                                                 JsonUtil::TypeNameHandling::None));
    EXPECT_EQ(TempFolder::Read(base / "full.json"), R"({"level":3,"name":"Ann"})");

    ASSERT_TRUE(JsonUtil::SaveIndentedJsonObject((base / "indented.json").string(), profile));
    EXPECT_EQ(TempFolder::Read(base / "indented.json"), "{\n  \"level\": 3,\n  \"name\": \"Ann\"\n}");

    // A regular file with this name means that no folder can be created there, so the save has to
    // fail.
    files.Write("blocker", "a file where a folder should be");
    EXPECT_FALSE(JsonUtil::SaveEx((files.path() / "blocker/x").string(), profile, ".json"));
    // The one error belongs to the blocked save, so the successful saves logged none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(JsonUtilTest, CopyFileCopiesReplacesAndLogsFailures)
{
    const fs::path source = files.Write("src.txt", "content");
    const fs::path dest = files.path() / "new/folder/dest.txt";

    LogCapture log;
    EXPECT_FALSE(JsonUtil::CopyFile((files.path() / "missing.txt").string(), dest.string()));
    // The source is checked before the target folders are made, so a failed copy leaves no empty
    // folders behind.
    EXPECT_FALSE(fs::exists(dest.parent_path()));

    EXPECT_TRUE(JsonUtil::CopyFile(source.string(), dest.string()));
    EXPECT_EQ(TempFolder::Read(dest), "content");
    files.Write("src.txt", "changed");
    EXPECT_TRUE(JsonUtil::CopyFile(source.string(), dest.string()));
    EXPECT_EQ(TempFolder::Read(dest), "changed");
    // This also covers the missing source above: that failure shows only in the return value.
    EXPECT_EQ(log.Count(), 0);

    // A folder already stands where the file should go. The source exists this time, so the copy
    // itself fails, and that is logged.
    fs::create_directories(files.path() / "a/dir");
    EXPECT_FALSE(JsonUtil::CopyFile(source.string(), (files.path() / "a/dir").string()));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "Failed to copy file from " + source.string() + " to "))
        << log.Dump();
}

TEST_F(JsonUtilTest, LoadJsonIsTheFileTextOrEmpty)
{
    EXPECT_EQ(JsonUtil::LoadJson(files.Write("a.json", "[1]").string()), "[1]");
    // A missing file and an empty one both give the empty text, so a caller cannot tell them apart
    // by the result.
    EXPECT_EQ(JsonUtil::LoadJson((files.path() / "none.json").string()), "");
}

}  // namespace
