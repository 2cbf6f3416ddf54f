/*
 * Checks how the current language is chosen, stored and applied to labels. Each test runs against
 * a temporary data folder, so the stored preference starts out absent, and against a lookup that
 * answers English keys with themselves and other languages from a small table. Localization and
 * the preferences are shared by the whole process, so the fixture resets them before and after
 * each test and puts the old paths back.
 */
#include "engine/core/ui/Localization.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/resources/Preferences.h"
#include "engine/core/ui/UILabel.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::Localization;
using engine::UILabel;

class LocalizationTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The folder has to change before the preferences are reloaded, or the values of the real
        // folder would be read. The reset then drops the language held so far.
        engine::Paths::SetDataFolder(mFolder.path());
        engine::Preferences::Reload();
        Localization::ResetForTest();
        InstallLookup();
    }
    // Apart from SetUp because a test that resets Localization halfway has to install the
    // languages and the lookup again.
    void InstallLookup()
    {
        Localization::SetKnownLanguages({"English", "ChineseSimplified"});
        // The game's rule: English texts are their own keys, other languages come from a table.
        Localization::SetLookup([this](std::string_view key, std::string_view language) -> std::string {
            ++lookups;
            if (language == "English") return std::string(key);
            const auto it = chinese.find(std::string(key));
            return it == chinese.end() ? std::string() : it->second;
        });
    }
    void TearDown() override
    {
        Localization::ResetForTest();
        EngineFixture::TearDown();
        // The old paths come back before the reload, so that the preferences are not read from the
        // temporary folder again.
        engine::Paths::RestoreSettings(mSaved);
        engine::Preferences::Reload();
    }

    static UILabel* Label(const std::string& name, const std::string& key)
    {
        auto* label = GameObject::Create(name)->AddComponent<UILabel>();
        if (!key.empty()) label->SetKey(key);
        return label;
    }

    // Taken when the fixture is constructed, which is before SetUp changes the data folder.
    engine::Paths::Settings mSaved = engine::Paths::CurrentSettings();
    TempFolder mFolder;
    std::map<std::string, std::string> chinese{{"OK", "确定"}, {"Quit", "退出"}};
    int lookups = 0;
};

TEST_F(LocalizationTest, LanguageComesFromThePreferencesOrTheFirstKnownOne)
{
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(engine::Preferences::GetString("Language"), "English") << "the default is stored on first use";

    // The reset makes the next call of language() read the preference again, so the value stored
    // below counts instead of the "English" already in use.
    Localization::ResetForTest();
    InstallLookup();
    engine::Preferences::SetString("Language", "ChineseSimplified");
    EXPECT_EQ(Localization::language(), "ChineseSimplified");
    EXPECT_EQ(Localization::Get("OK"), "确定");
    EXPECT_EQ(Localization::Get("Missing"), "") << "the game's lookup decides, also for missing keys";
}

TEST_F(LocalizationTest, GetWithoutALookupAnswersTheKey)
{
    Localization::SetLookup(nullptr);
    EXPECT_EQ(Localization::Get("Next wave"), "Next wave");
}

TEST_F(LocalizationTest, LanguageChangeRelocalisesEveryKeyedLabel)
{
    UILabel* ok = Label("OKLbl", "OK");
    UILabel* quit = Label("QuitLbl", "Quit");
    UILabel* plain = Label("Plain", "");
    plain->SetText("12 / 30");
    // Switched off before the change, to show that the labels reached are not just the active
    // ones.
    quit->gameObject()->SetActive(false);
    EXPECT_EQ(ok->text(), "OK");

    Localization::SetLanguage("ChineseSimplified");
    EXPECT_EQ(ok->text(), "确定");
    EXPECT_EQ(quit->text(), "退出") << "inactive labels follow too";
    EXPECT_EQ(plain->text(), "12 / 30") << "a label without a key keeps its text";
    EXPECT_EQ(engine::Preferences::GetString("Language"), "ChineseSimplified");

    Localization::SetLanguage("English");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(quit->text(), "Quit");
}

TEST_F(LocalizationTest, SettingTheSameLanguageDoesNothing)
{
    UILabel* ok = Label("OKLbl", "OK");
    // This text serves as a marker: had the labels been localised again, it would have gone back
    // to "OK".
    ok->SetText("changed by code");
    const int before = Localization::version();
    Localization::SetLanguage("English");
    EXPECT_EQ(Localization::version(), before);
    EXPECT_EQ(ok->text(), "changed by code");

    LogCapture log;
    Localization::SetLanguage("");
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "an empty language name is refused"));
    EXPECT_EQ(Localization::language(), "English");
}

TEST_F(LocalizationTest, LabelMadeAfterTheChangeShowsTheNewLanguage)
{
    // The label is created after the change, so it gets no notice of it and has to look up the
    // current language itself.
    Localization::SetLanguage("ChineseSimplified");
    EXPECT_EQ(Label("Late", "Quit")->text(), "退出");
}

}  // namespace
