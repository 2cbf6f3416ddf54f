/*
 * Exercises the preferences store through its static calls and through the file it saves. The
 * fixture points the data folder at a new temporary folder and reloads, so that values left by one
 * test cannot reach the next. Most tests then set values, save, and reload to see what the file
 * alone gives back. Failure tests plant a bad file, bad value or unusable folder, and read the
 * captured log together with the store. Store and ExpectOnly turn one variant into the matching
 * setter call and into checks on all three getters.
 */
#include "engine/core/resources/Preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/resources/Paths.h"
#include "support/BrokenJson.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::Paths;
using engine::Preferences;

// Each test gets an empty data folder of its own.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder must be switched before Reload, which reads from whatever data folder is set
        // at that moment. In the reverse order the store would load the file of the previous
        // folder.
        Paths::SetDataFolder(mFolder.path());
        Preferences::Reload();
    }
    void TearDown() override
    {
        Paths::RestoreSettings(mSaved);
        // Leave an empty store rather than reading the real data folder.
        Preferences::DeleteAll();
    }

    std::filesystem::path File() const { return mFolder.path() / "preferences.json"; }

    // Initialised while the fixture is constructed, so before SetUp changes the data folder.
    // Captured any later, it would restore the temporary folder.
    Paths::Settings mSaved = Paths::CurrentSettings();
    TempFolder mFolder;
};

using Stored = std::variant<std::string, int, float>;

// A variant holds one alternative, so one get_if answers a pointer and the other two null: a
// single setter runs per call.
void Store(const std::string& key, const Stored& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) Preferences::SetString(key, *text);
    if (const auto* number = std::get_if<int>(&value)) Preferences::SetInt(key, *number);
    if (const auto* number = std::get_if<float>(&value)) Preferences::SetFloat(key, *number);
}

// Every getter: the stored type answers the value, the others their defaults.
void ExpectOnly(const std::string& key, const Stored& value)
{
    const auto* text = std::get_if<std::string>(&value);
    const auto* integer = std::get_if<int>(&value);
    const auto* real = std::get_if<float>(&value);
    EXPECT_TRUE(Preferences::HasKey(key));
    // The fallbacks differ from every value the tests store, which exposes a getter that converts
    // between types. For a stored int 0, GetInt must give 0, while GetFloat must give 7.5 and not
    // 0.0, and GetString "default".
    EXPECT_EQ(Preferences::GetString(key, "default"), text ? *text : "default");
    EXPECT_EQ(Preferences::GetInt(key, 77), integer ? *integer : 77);
    // Compared without tolerance: a float that loses its last digits on the way through JSON text
    // fails here.
    EXPECT_EQ(Preferences::GetFloat(key, 7.5f), real ? *real : 7.5f);
}

TEST_F(PreferencesTest, ValuesKeepTheirTypeAcrossSaveAndReload)
{
    struct Case {
        const char* key;
        Stored value;
    };
    // Edges where type or value is easily lost: 2.0f must not come back as an int, an empty string
    // must still count as a present key, and the quote and newline need escaping in JSON.
    const Case cases[] = {
        {"text", std::string("hello")},
        {"empty text", std::string()},
        {"unicode", std::string("\xE4\xB8\xAD\xE6\x96\x87")},
        {"quote and newline", std::string("a\"b\nc")},
        {"zero", 0},
        {"negative", -5},
        {"largest int", INT_MAX},
        {"smallest int", INT_MIN},
        {"tenth", 0.1f},
        {"whole float", 2.0f},
        {"tiny float", -1.5e-7f},
        {"largest float", std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) Store(c.key, c.value);
    ASSERT_TRUE(Preferences::Save());
    // Drops the values in memory, so the checks below see what was read from the file.
    Preferences::Reload();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ExpectOnly(c.key, c.value);
    }
    // A successful save must not leave its temporary name behind.
    EXPECT_FALSE(std::filesystem::exists(mFolder.path() / "preferences.json.tmp"));
}

TEST_F(PreferencesTest, FileIsAJsonObjectOfTypedValues)
{
    Preferences::SetString("name", "Ada");
    Preferences::SetInt("level", 3);
    Preferences::SetFloat("volume", 0.5f);
    ASSERT_TRUE(Preferences::Save());

    const nlohmann::json file = nlohmann::json::parse(TempFolder::Read(File()));
    // Comparing parsed values rather than text leaves key order and spacing free.
    EXPECT_EQ(file, nlohmann::json::parse(R"({"level": 3, "name": "Ada", "volume": 0.5})"));
    // The JSON library compares numbers across types, so 3 equals 3.0 in the check above. These
    // two lines pin the number type in the file.
    EXPECT_TRUE(file["level"].is_number_integer());
    EXPECT_TRUE(file["volume"].is_number_float());
}

TEST_F(PreferencesTest, KeysCanBeReplacedDeletedAndCleared)
{
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_EQ(Preferences::GetString("k", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("k"), 0);
    EXPECT_EQ(Preferences::GetFloat("k"), 0.0f);

    Preferences::SetInt("k", 1);
    Preferences::SetString("k", "now text");  // the last set decides the type
    ExpectOnly("k", std::string("now text"));

    Preferences::SetInt("other", 2);
    Preferences::DeleteKey("k");
    // Deleting an absent key must be harmless; "other" has to survive both deletions.
    Preferences::DeleteKey("never there");
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_TRUE(Preferences::HasKey("other"));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("other"));
}

TEST_F(PreferencesTest, ReloadForgetsUnsavedChanges)
{
    Preferences::SetInt("kept", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("kept", 2);
    Preferences::SetInt("lost", 3);
    // Memory holds kept=2 and lost=3 here, the file kept=1. Reload has to replace the store, not
    // merge into it, or "lost" would remain.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    EXPECT_FALSE(Preferences::HasKey("lost"));
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // A truncated object, two valid JSON texts whose top level is not an object, and an empty file
    // all count as corrupt.
    const char* cases[] = {"{ \"open\": ", "[1, 2]", "42", ""};
    for (const char* content : cases) {
        SCOPED_TRACE(content);
        mFolder.Write("preferences.json", content);
        LogCapture log;
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("open"));
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "corrupt")) << log.Dump();
        EXPECT_FALSE(std::filesystem::exists(File()));
        // The content is kept under the .bad name. All four passes share one folder, so each move
        // must also replace the .bad file of the pass before.
        EXPECT_EQ(TempFolder::Read(mFolder.path() / "preferences.json.bad"), content);

        // After the move the store must still be usable and able to create the file anew.
        Preferences::SetInt("fresh", 1);
        ASSERT_TRUE(Preferences::Save());
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("fresh"), 1);
        Preferences::DeleteAll();
    }
}

TEST_F(PreferencesTest, ACorruptFileIsReportedWithThePlace)
{
    for (const BrokenJson& broken : BrokenJsonTexts()) {
        SCOPED_TRACE(broken.name);
        mFolder.Write("preferences.json", broken.text);
        LogCapture log;
        Preferences::Reload();
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "preferences.json\" is corrupt")) << log.Dump();
        // The warning must carry the reason that belongs to this text, not just say that the file
        // is corrupt.
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, broken.reason)) << log.Dump();
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
}

TEST_F(PreferencesTest, UnsupportedValuesInTheFileAreSkippedWithAWarning)
{
    // 5000000000 is above INT_MAX (2147483647), so "huge" is skipped rather than truncated. The
    // bool, list and null have no matching type in the store.
    mFolder.Write("preferences.json",
                  R"({"int": 4, "flag": true, "list": [1], "huge": 5000000000, "nothing": null, "text": "t"})");
    LogCapture log;
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("int"), 4);
    EXPECT_EQ(Preferences::GetString("text"), "t");
    for (const char* key : {"flag", "list", "huge", "nothing"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Preferences::HasKey(key));
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, std::string("\"") + key + "\"")) << log.Dump();
    }
    EXPECT_TRUE(std::filesystem::exists(File()));  // not corrupt, so not moved aside
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefused)
{
    LogCapture log;
    // JSON has no number for NaN or infinity, so the refusal comes at the set call and not at
    // Save. Two refused calls give two warnings.
    Preferences::SetFloat("nan", std::nanf(""));
    Preferences::SetFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(Preferences::HasKey("nan"));
    EXPECT_FALSE(Preferences::HasKey("inf"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.Dump();
}

TEST_F(PreferencesTest, SaveIntoAFolderThatCannotExistFailsWithAnError)
{
    // A regular file stands where a parent folder would be needed, so creating "blocker/data"
    // fails whatever the user's permissions are.
    const std::filesystem::path blocker = mFolder.Write("blocker", "a file");
    Paths::SetDataFolder(blocker / "data");
    Preferences::SetInt("k", 1);
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Preferences: cannot write")) << log.Dump();
    EXPECT_EQ(Preferences::GetInt("k"), 1);  // the values stay in memory
}

}  // namespace
