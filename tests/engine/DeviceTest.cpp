#include "engine/core/Device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::Device;
using engine::DeviceOverrides;
using engine::DeviceType;
using engine::RuntimePlatform;
using engine::SystemLanguage;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::ResetForTest(); }
    void TearDown() override { Device::ResetForTest(); }

    ScopedEnvironment mEnvironment;
};

TEST_F(DeviceTest, LanguageFromLocaleReadsLanguageScriptAndRegion)
{
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh_Hant", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},  // the script decides
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"en_US", SystemLanguage::English},
        {"en_GB.UTF-8@euro", SystemLanguage::English},
        {"EN_us", SystemLanguage::English},
        {"de_DE.UTF-8", SystemLanguage::German},
        {"fr", SystemLanguage::French},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"pt_BR", SystemLanguage::Portuguese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"_", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.expected)
            << Device::LanguageName(Device::LanguageFromLocale(c.locale));
    }
}

TEST_F(DeviceTest, LanguageFromNameTakesCodesAndNames)
{
    struct Case {
        const char* name;
        std::optional<SystemLanguage> expected;
    };
    const Case cases[] = {
        {"en", SystemLanguage::English},
        {"zh-CN", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"English", SystemLanguage::English},
        {"english", SystemLanguage::English},
        {"ChineseSimplified", SystemLanguage::ChineseSimplified},
        {"chinesetraditional", SystemLanguage::ChineseTraditional},
        {" Japanese ", SystemLanguage::Japanese},
        {"Unknown", std::nullopt},
        {"C", std::nullopt},
        {"", std::nullopt},
        {"Klingon", std::nullopt},
        {"xx", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Device::LanguageFromName(c.name), c.expected);
    }
}

TEST_F(DeviceTest, LanguageNamesReadBackAsTheirLanguage)
{
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::ChineseSimplified,
                                    SystemLanguage::ChineseTraditional, SystemLanguage::Vietnamese}) {
        SCOPED_TRACE(std::string(Device::LanguageName(language)));
        EXPECT_EQ(Device::LanguageFromName(Device::LanguageName(language)), language);
    }
    EXPECT_EQ(Device::LanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST_F(DeviceTest, EnvironmentOrderIsLcAllLcMessagesLangThenLanguage)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"LC_ALL beats the others",
         {{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}},
         SystemLanguage::German},
        {"LC_MESSAGES beats LANG", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}}, SystemLanguage::French},
        {"LANG alone", {{"LANG", "zh_CN.UTF-8"}}, SystemLanguage::ChineseSimplified},
        {"an empty LC_ALL counts as unset", {{"LC_ALL", ""}, {"LANG", "ja_JP"}}, SystemLanguage::Japanese},
        {"LANGUAGE when nothing else is set", {{"LANGUAGE", "zh_TW:en"}}, SystemLanguage::ChineseTraditional},
        {"LANGUAGE under the C locale", {{"LANG", "C"}, {"LANGUAGE", "fr:en"}}, SystemLanguage::French},
        {"LANGUAGE under C.UTF-8", {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}}, SystemLanguage::German},
        {"LANGUAGE ignored under a real locale",
         {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de"}},
         SystemLanguage::English},
        {"LANGUAGE skips empty entries", {{"LANGUAGE", "::it_IT"}}, SystemLanguage::Italian},
        {"LC_ALL=C hides LANG", {{"LC_ALL", "C"}, {"LANG", "en_US"}}, SystemLanguage::Unknown},
        {"nothing set", {}, SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(Device::LanguageFromEnvironment(lookup), c.expected);
    }
}

TEST_F(DeviceTest, LanguageOptionBeatsTheEnvironment)
{
    mEnvironment.Set("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(Device::Language(), SystemLanguage::German);

    EXPECT_TRUE(Device::SetLanguageOverride("zh-TW"));
    EXPECT_EQ(Device::Language(), SystemLanguage::ChineseTraditional);

    LogCapture log;
    EXPECT_FALSE(Device::SetLanguageOverride("Klingon"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "Klingon")) << log.Dump();
    EXPECT_EQ(Device::Language(), SystemLanguage::German);

    EXPECT_TRUE(Device::SetLanguageOverride("en"));
    EXPECT_TRUE(Device::SetLanguageOverride(""));  // cleared
    EXPECT_EQ(Device::Language(), SystemLanguage::German);
}

TEST_F(DeviceTest, ScreenDefaultsAndRefusesImpossibleSizes)
{
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_EQ(Device::ScreenHeight(), 720);
    EXPECT_EQ(Device::Dpi(), 96.0f);

    Device::SetScreen(2048, 1536, 264.0f);
    EXPECT_EQ(Device::ScreenWidth(), 2048);
    EXPECT_EQ(Device::ScreenHeight(), 1536);
    EXPECT_EQ(Device::Dpi(), 264.0f);
    Device::SetScreen(800, 600, 0.0f);  // dpi unknown
    EXPECT_EQ(Device::Dpi(), 0.0f);

    struct Case {
        const char* name;
        int width;
        int height;
        float dpi;
    };
    const Case refused[] = {
        {"zero width", 0, 600, 96.0f},
        {"negative height", 800, -1, 96.0f},
        {"negative dpi", 800, 600, -1.0f},
        {"dpi not a number", 800, 600, std::nanf("")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Device::SetScreen(c.width, c.height, c.dpi);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(Device::ScreenWidth(), 800);
        EXPECT_EQ(Device::ScreenHeight(), 600);
        EXPECT_EQ(Device::Dpi(), 0.0f);
    }

    Device::ResetForTest();
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_EQ(Device::Dpi(), 96.0f);
}

TEST_F(DeviceTest, MachineQueriesHaveLinuxDefaults)
{
    EXPECT_EQ(Device::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Device::Type(), DeviceType::Desktop);
    EXPECT_FALSE(Device::DeviceModel().empty());
    EXPECT_FALSE(Device::ProcessorType().empty());
    EXPECT_EQ(Device::OperatingSystem().rfind("Linux", 0), 0u) << Device::OperatingSystem();
}

TEST_F(DeviceTest, TestOverridesReplaceEachQueryUntilReset)
{
    const std::string realModel = Device::DeviceModel();
    const std::string realProcessor = Device::ProcessorType();
    const std::string realSystem = Device::OperatingSystem();

    Device::SetDeviceModelForTest("Pixel 7");
    Device::SetProcessorTypeForTest("ARMv8");
    DeviceOverrides overrides = Device::OverridesForTest();
    EXPECT_EQ(overrides.deviceModel, "Pixel 7");
    overrides.operatingSystem = "Android OS 13";
    overrides.platform = RuntimePlatform::Android;
    overrides.type = DeviceType::Handheld;
    Device::SetOverridesForTest(overrides);

    EXPECT_EQ(Device::DeviceModel(), "Pixel 7");
    EXPECT_EQ(Device::ProcessorType(), "ARMv8");
    EXPECT_EQ(Device::OperatingSystem(), "Android OS 13");
    EXPECT_EQ(Device::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(Device::Type(), DeviceType::Handheld);

    Device::ResetForTest();
    EXPECT_EQ(Device::DeviceModel(), realModel);
    EXPECT_EQ(Device::ProcessorType(), realProcessor);
    EXPECT_EQ(Device::OperatingSystem(), realSystem);
    EXPECT_EQ(Device::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Device::Type(), DeviceType::Desktop);
}

TEST_F(DeviceTest, ProcessorComesFromTheFirstModelNameLine)
{
    struct Case {
        const char* name;
        const char* cpuInfo;
        const char* expected;
    };
    const Case cases[] = {
        {"x86",
         "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i7-8550U  \nmodel name\t: "
         "second\n",
         "Intel(R) Core(TM) i7-8550U"},
        {"no trailing newline", "model name : AMD Ryzen 7", "AMD Ryzen 7"},
        {"arm without model name", "processor\t: 0\nBogoMIPS\t: 48.00\nHardware\t: BCM2835\n", ""},
        {"model alone is not model name", "model\t\t: 142\n", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Device::ProcessorFromCpuInfo(c.cpuInfo), c.expected);
    }
}

}  // namespace
