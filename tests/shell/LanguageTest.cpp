/*
 * Checks that on-screen texts resolve through the language tables: window labels via
 * engine::Localization and battle messages via ILocalization must give the same translations. The
 * fixture points the engine at the real assets and installs LangUtil, while the table tests read
 * the JSON files directly and compare them with the keys TextCatalogue collects. Language, lookup
 * and asset folder are process-wide state, so each test that changes them has to leave them as
 * found. A key doubles as its English text, which is why fallbacks here expect the key itself.
 */
#include "shell/LangUtil.h"
#include "shell/TextCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "battle/GameUtils/GameTexts.h"
#include "battle/Presentation/ILocalization.h"
#include "engine/core/Device.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/ui/Localization.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;

const std::filesystem::path kAssets = std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets";

// Parses without exceptions: a missing file reads as empty text, and that, like malformed JSON,
// gives a discarded value for which is_object() is false. Callers must check the type before
// searching it.
Json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

class LanguageTest : public EngineFixture {
protected:
    // The settings are saved after the base set-up and before the assets folder changes, so
    // TearDown can put back what the base fixture established. The reset before Install keeps
    // tables and once-only log records of an earlier test from affecting this one.
    void SetUp() override
    {
        EngineFixture::SetUp();
        saved = engine::Paths::CurrentSettings();
        engine::Paths::SetAssetsFolder(kAssets);
        LangUtil::ResetForTest();
        LangUtil::Install();
    }
    // Undoes SetUp in reverse: the lookup is removed and its state cleared before the saved paths
    // return, and the base fixture goes last.
    void TearDown() override
    {
        LangUtil::Uninstall();
        LangUtil::ResetForTest();
        engine::Localization::ResetForTest();
        engine::Paths::RestoreSettings(saved);
        EngineFixture::TearDown();
    }

    engine::Paths::Settings saved;
};

TEST_F(LanguageTest, AWindowLabelAndABattleMessageReadTheSameTableInEachLanguage)
{
    const struct {
        const char* language;
        const char* label;
        const char* message;
    } cases[] = {
        {"English", "Quit", "Unoccupied field !"},
        {"ChineseSimplified", "退出", "未占领的区域！"},
        {"ChineseTraditional", "退出", "未佔領的區域！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Localization::SetLanguage(c.language);
        EXPECT_EQ(engine::Localization::Get(GameTexts::BTN_QUIT), c.label);
        EXPECT_EQ(ILocalization::Current().Get(GameTexts::WAR_MSG_UNOCCUPIED_FIELD), c.message);
    }
}

TEST_F(LanguageTest, EnglishReadsNoTableAndAnyOtherNameReadsTheSimplifiedOne)
{
    // A null path means that English needs no file. Other names fall back to the simplified table,
    // even "english", because case matters.
    EXPECT_EQ(LangUtil::TablePathFor("English"), nullptr);
    EXPECT_STREQ(LangUtil::TablePathFor("French"), LangUtil::LAN_CN_PATH);
    EXPECT_STREQ(LangUtil::TablePathFor("english"), LangUtil::LAN_CN_PATH) << "the comparison is exact";
    EXPECT_EQ(LangUtil::Get("Rate", "English"), "Rate");
    EXPECT_EQ(LangUtil::Get("Rate", "French"), "评分");
}

TEST_F(LanguageTest, AMissingKeyShowsTheKeyLoggedOncePerKeyAndLanguage)
{
    LogCapture log;
    // Four lookups in total, but the repeat of each key and language pair must stay silent, which
    // leaves two warnings.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(LangUtil::Get("No such text", "ChineseSimplified"), "No such text");
        EXPECT_EQ(LangUtil::Get("No such text", "ChineseTraditional"), "No such text");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.Dump();
}

TEST_F(LanguageTest, AMissingOrBrokenTableIsLoggedOnceAndEveryKeyShowsAsItIs)
{
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"missing", nullptr}, {"not JSON", "{\"Rate\":"}, {"not an object", "[\"Rate\"]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::filesystem::create_directories(folder.path() / "DB/Lan");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the lookup reads it. A null text leaves the folder without a table.
        if (c.text != nullptr) std::ofstream(folder.path() / "DB/Lan/lan_cn.json") << c.text;
        engine::Paths::SetAssetsFolder(folder.path());
        // Errors are logged once, so every case needs a reset to start with no memory of the
        // previous table.
        LangUtil::ResetForTest();
        LogCapture log;
        EXPECT_EQ(LangUtil::Get("Rate", "ChineseSimplified"), "Rate");
        EXPECT_EQ(LangUtil::Get("Later", "ChineseSimplified"), "Later");
        // Two different keys are asked, yet a failed load counts as one error and raises no
        // missing-key warnings on top.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Dump();
    }
}

TEST(LocalizationLoaderTest, TheSystemLanguageChoosesTheDisplayLanguage)
{
    // Region or script picks between the two Chinese tables, and bare "zh" means simplified. "zha"
    // shows that starting with "zh" is not enough: the language part has to match whole.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"ja_JP.UTF-8", "English"},
        {"en_GB", "English"},
        {"", "English"},
        {"C", "English"},
        {"zha", "English"},
    };
    for (const auto& c : cases) EXPECT_STREQ(LocalizationLoader::LanguageForLocale(c.locale), c.language) << c.locale;
}

// --lang stands for the system language: the environment decides only without it.
TEST(LocalizationLoaderTest, TheLanguageOptionOverridesTheSystemLanguage)
{
    // LC_ALL is set because it outranks LANG and the other LC_ variables. The empty option in the
    // last case must therefore yield simplified Chinese from here.
    ScopedEnvironment environment;
    environment.Set("LC_ALL", "zh_CN.UTF-8");
    const struct {
        const char* option;
        const char* language;
    } cases[] = {
        {"zh-TW", "ChineseTraditional"},
        {"en", "English"},
        {"", "ChineseSimplified"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        engine::Device::SetLanguageOverride(c.option);
        LocalizationLoader::ResetLanguageBySystem();
        EXPECT_EQ(engine::Localization::language(), c.language);
    }
    // The override outlives the test object, so it is cleared for whatever test runs next.
    engine::Device::SetLanguageOverride("");
}

// --- the key check ---

// The placeholders ({0}, {1:00}) and colour codes ([ff0000], [-]) of a text, in order.
std::vector<std::string> Marks(const std::string& text)
{
    // Colour codes need exactly six hex digits. For "[ff0000]{0}[-]" the sorted result is "[-]",
    // "[ff0000]", "{0}". Sorting lets a translation move its marks to suit its word order, while a
    // lost, added or doubled mark still makes the lists differ.
    static const std::regex mark(R"(\{\d+(:[^}]*)?\}|\[[0-9A-Fa-f]{6}\]|\[-\])");
    std::vector<std::string> marks;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
        marks.push_back(it->str());
    std::sort(marks.begin(), marks.end());
    return marks;
}

TEST(LanguageTablesTest, BothTablesTranslateEveryKeyKeepingItsPlaceholdersAndColours)
{
    const auto keys = TextCatalogue::Collect(kAssets);
    // An empty or nearly empty catalogue would let the loops below pass without checking anything.
    ASSERT_GT(keys.size(), 100u);
    std::set<std::string> unused;
    for (const char* table : {"DB/Lan/lan_cn.json", "DB/Lan/lan_tw.json"}) {
        SCOPED_TRACE(table);
        const Json doc = ReadJson(kAssets / table);
        ASSERT_TRUE(doc.is_object());
        for (const auto& [key, where] : keys) {
            const auto found = doc.find(key);
            // The end test must come first, as the other two dereference the iterator. An empty
            // translation counts as missing, and the continue keeps the mark comparison away from
            // an invalid entry.
            if (found == doc.end() || !found->is_string() || found->get<std::string>().empty()) {
                ADD_FAILURE() << "no translation of \"" << key << "\" (" << where << ")";
                continue;
            }
            EXPECT_EQ(Marks(found->get<std::string>()), Marks(key)) << "\"" << key << "\" -> " << *found;
        }
        // The reverse direction is only reported: a table entry outside the catalogue is printed
        // and does not fail the test.
        for (const auto& [key, value] : doc.items())
            if (!keys.contains(key)) unused.insert(std::string(table) + ": " + key);
    }
    for (const std::string& line : unused) std::cout << "unused key " << line << "\n";
}

// English needs no table: a data or template text is its English wording, never a code-like key
// that English would show as it is ("TROOP_PAVISER_NAME", "WB_ARMS").
TEST(LanguageTablesTest, TextsAreTheirEnglishWording)
{
    // Matches upper-case words or digits joined by at least one underscore. regex_match needs the
    // whole key to fit, so "WB_ARMS" is caught while "OK" or a sentence containing such a word
    // passes.
    static const std::regex codeLike(R"([A-Z0-9]+(_[A-Z0-9]+)+)");
    for (const auto& [key, where] : TextCatalogue::Collect(kAssets))
        EXPECT_FALSE(std::regex_match(key, codeLike)) << where << " shows \"" << key << "\"";
}

}  // namespace

// The checked lookup translates as LangUtil does and notes each key outside the catalogue once,
// whichever road asked (a window label, a battle message, a key put together at run time).
TEST_F(LanguageTest, TheCheckedLookupNotesKeysOutsideTheCatalogue)
{
    CheckedTextLookup::Install(TextCatalogue::Collect(kAssets));
    engine::Localization::SetLanguage("ChineseSimplified");
    EXPECT_EQ(engine::Localization::Get(GameTexts::BTN_QUIT), "退出");
    EXPECT_EQ(ILocalization::Current().Get(GameTexts::WAR_MSG_UNOCCUPIED_FIELD), "未占领的区域！");
    // An empty key gives an empty text and must not appear among the unknown keys below.
    EXPECT_EQ(engine::Localization::Get(""), "");
    // Joined at run time, so the full key does not stand in the source as one literal.
    const std::string built = std::string("TROOP_") + "ARCHER" + "_NAME";
    {
        LogCapture log;
        EXPECT_EQ(engine::Localization::Get(built), built);
        EXPECT_EQ(ILocalization::Current().Get(built), built);
        EXPECT_EQ(engine::Localization::Get("CHOOSE NOTHING"), "CHOOSE NOTHING");
    }
    // Three lookups leave two entries: the built key came by both roads but is noted once, and
    // entries keep the order of first appearance.
    EXPECT_EQ(CheckedTextLookup::Unknown(), (std::vector<std::string>{built, "CHOOSE NOTHING"}));
    EXPECT_EQ(CheckedTextLookup::UnknownList(), "\"TROOP_ARCHER_NAME\", \"CHOOSE NOTHING\"");
    CheckedTextLookup::Uninstall();
    // The language is still simplified Chinese here, so getting the key back shows that the
    // translating lookup is gone.
    EXPECT_EQ(engine::Localization::Get(GameTexts::BTN_QUIT), GameTexts::BTN_QUIT) << "the plain lookup is back";
}
