/*
 * Checks general helpers for rounding, time text, device class, paths, file search and small
 * shared values. Most tests walk a table of inputs and expected results. Some helpers remember an
 * answer or read the engine's folders and device, so the fixture points the assets folder at a
 * temporary one and resets the remembered state before and after each test.
 */
#include "services/GlobalEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/resources/Paths.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class GlobalExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The assets folder sits one level below the temporary folder, which makes the temporary
        // folder itself the project folder that the path test expects.
        std::filesystem::create_directories(assets.path() / "assets");
        engine::Paths::SetAssetsFolder(assets.path() / "assets");
        GlobalEx::ResetForTest();
    }
    void TearDown() override
    {
        engine::Paths::RestoreSettings(saved);
        engine::Device::ResetForTest();
        GlobalEx::ResetForTest();
    }

    // Filled in when the fixture is constructed, which is before SetUp changes the folders, so
    // TearDown can put the earlier settings back.
    engine::Paths::Settings saved = engine::Paths::CurrentSettings();
    TempFolder assets;
};

TEST_F(GlobalExTest, RoundToIntRoundsHalvesAwayFromZeroAndClamps)
{
    struct Case {
        float value;
        int expected;
    };
    // Values outside the int range stop at its ends: 3e9 is above 2147483647 and gives that
    // maximum. NaN has no nearest integer and gives 0.
    const Case cases[] = {
        {0.5f, 1},
        {-0.5f, -1},
        {2.5f, 3},
        {-2.5f, -3},
        {1.49f, 1},
        {-1.51f, -2},
        {0.0f, 0},
        {kNaN, 0},
        {3e9f, kMax},
        {-3e9f, kMin},
        {kInf, kMax},
        {-kInf, kMin},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GlobalEx::RoundToInt(c.value), c.expected);
    }
}

TEST_F(GlobalExTest, TimeToString2WritesHoursMinutesAndSeconds)
{
    struct Case {
        float seconds;
        const char* expected;
    };
    // The seconds are rounded first, so 59.5 becomes 60 and carries into the minutes. 3725.4
    // becomes 3725 = 3600 + 2 * 60 + 5. Huge values stop at the int limits: 2147483647 seconds are
    // 596523 hours, 14 minutes and 7 seconds, and the negative limit is one second further out.
    const Case cases[] = {
        {3725.4f, "01:02:05"}, {360000.0f, "100:00:00"}, {0.0f, "00:00:00"},   {59.5f, "00:01:00"},
        {kNaN, "00:00:00"},    {1e20f, "596523:14:07"},  {-5.0f, "-00:00:05"}, {-1e20f, "-596523:14:08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(GlobalEx::TimeToString2(c.seconds), c.expected);
    }
}

TEST_F(GlobalExTest, IsTabletJudgesByAspectAndDiagonal)
{
    struct Case {
        const char* label;
        int width, height;
        float dpi;
        bool tablet;
    };
    // The diagonal in inches is the pixel diagonal divided by the dpi: 1920 by 1080 at 400 is
    // about 2203 / 400 = 5.5, too small for a tablet. The 800 by 600 row measures only 2.5 inches
    // but passes by its shape, and the 2400 by 1080 row fails by its shape although it measures 26
    // inches.
    const Case cases[] = {
        {"9.7 inch 4:3", 2048, 1536, 264.0f, true},
        {"9.7 inch 4:3 upright", 1536, 2048, 264.0f, true},
        {"5.5 inch 16:9", 1920, 1080, 400.0f, false},
        {"2.22:1 is never a tablet", 2400, 1080, 100.0f, false},
        {"small but squarish", 800, 600, 400.0f, true},
        {"unknown dpi counts as large", 1920, 1080, 0.0f, true},
        {"no screen", 0, 0, 96.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(GlobalEx::IsTablet(c.width, c.height, c.dpi), c.tablet);
    }
}

TEST_F(GlobalExTest, CalBuildModeDependsOnDeviceTypeAndScreen)
{
    using engine::DeviceType;
    using GlobalEx::BuildMode;
    struct Case {
        const char* label;
        DeviceType type;
        int width, height;
        float dpi;
        BuildMode expected;
    };
    // A handheld device is judged by whether it is a tablet, whichever way it is held. A desktop
    // is judged by orientation, so a window taller than it is wide gets the phone mode.
    const Case cases[] = {
        {"phone, landscape", DeviceType::Handheld, 1920, 1080, 400.0f, BuildMode::Phone},
        {"phone, portrait", DeviceType::Handheld, 1080, 1920, 400.0f, BuildMode::Phone},
        {"tablet", DeviceType::Handheld, 2048, 1536, 264.0f, BuildMode::PC},
        {"desktop, landscape", DeviceType::Desktop, 1280, 720, 96.0f, BuildMode::PC},
        {"desktop, portrait", DeviceType::Desktop, 720, 1280, 96.0f, BuildMode::Phone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(GlobalEx::CalBuildMode(c.type, c.width, c.height, c.dpi), c.expected);
    }
}

TEST_F(GlobalExTest, CurBuildModeReadsTheDeviceOnceAndKeepsIt)
{
    engine::DeviceOverrides handheld;
    handheld.type = engine::DeviceType::Handheld;
    engine::Device::SetOverridesForTest(handheld);
    engine::Device::SetScreen(1920, 1080, 400.0f);
    EXPECT_EQ(GlobalEx::CurBuildMode(), GlobalEx::BuildMode::Phone);
    EXPECT_FALSE(GlobalEx::isPC());

    // This screen would give a handheld the PC mode, but the first answer was remembered and stays
    // Phone. IsTablet reads the screen again and does see the change.
    engine::Device::SetScreen(2048, 1536, 264.0f);
    EXPECT_EQ(GlobalEx::CurBuildMode(), GlobalEx::BuildMode::Phone);
    EXPECT_TRUE(GlobalEx::IsTablet());
}

TEST_F(GlobalExTest, IsX86MatchesProcessorOrEmulatorNames)
{
    struct Case {
        const char* processor;
        const char* model;
        bool x86;
    };
    // A processor text that names both ARM and x86 does not count as x86. The model names in the
    // last three rows give true even though their processor texts are ARM ones.
    const Case cases[] = {
        {"Intel(R) Core(TM) i7-8550U", "Linux PC", true},
        {"AMD Ryzen 7 5800X", "", true},
        {"x86_64", "", true},
        {"ARMv7 Processor rev 1 (v7l)", "Pixel 5", false},
        {"ARM x86 translation", "", false},
        {"intel core", "", false},  // case-sensitive
        {"aarch64", "Droid4X-WIN", true},
        {"ARMv8", "iToolsAVM", true},
        {"ARMv8", "SYD-AL00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.processor) + " / " + c.model);
        EXPECT_EQ(GlobalEx::IsX86(c.processor, c.model), c.x86);
    }
}

TEST_F(GlobalExTest, FormatPathUsesForwardSlashesAndCutsTheProjectFolder)
{
    // The project folder ends with a slash, so cutting it off leaves a relative path without a
    // leading slash.
    const std::string project = (assets.path()).generic_string() + "/";
    EXPECT_EQ(GlobalEx::PROJECT_DIR(), project);
    EXPECT_EQ(GlobalEx::FormatPathIml("a\\b\\c.png"), "a/b/c.png");
    EXPECT_EQ(GlobalEx::FormatPathIml(""), "");
    EXPECT_EQ(GlobalEx::FormatPath("", true), "");
    EXPECT_EQ(GlobalEx::FormatPath("x\\y.png", false), "x/y.png");
    EXPECT_EQ(GlobalEx::FormatPath(project + "assets\\UI\\a.png", true), "assets/UI/a.png");
    // A path outside the project folder has nothing to cut and is returned whole.
    EXPECT_EQ(GlobalEx::FormatPath("/elsewhere/a.png", true), "/elsewhere/a.png");
}

TEST_F(GlobalExTest, GetFilesMatchesThePatternAndLeavesOutMetaFiles)
{
    TempFolder tree;
    tree.Write("a.txt", "");
    tree.Write("a.txt.meta", "");
    tree.Write("c.png", "");
    tree.Write("sub/d.txt", "");
    const std::string root = tree.path().generic_string();
    // Directory listings come in no fixed order, so results with more than one file are sorted
    // before they are compared.
    auto sorted = [](std::vector<std::string> files) {
        std::sort(files.begin(), files.end());
        return files;
    };

    EXPECT_EQ(GlobalEx::GetFiles(root, "*.txt"), std::vector<std::string>{root + "/a.txt"});
    EXPECT_EQ(sorted(GlobalEx::GetFiles(root, "*.txt", GlobalEx::SearchOption::AllDirectories)),
              (std::vector<std::string>{root + "/a.txt", root + "/sub/d.txt"}));
    // Even the pattern that matches everything leaves out a.txt.meta. The search does not enter
    // sub unless asked to.
    EXPECT_EQ(sorted(GlobalEx::GetFiles(root, "*")), (std::vector<std::string>{root + "/a.txt", root + "/c.png"}));
    EXPECT_EQ(GlobalEx::GetFiles(root, "?.png"), std::vector<std::string>{root + "/c.png"});

    LogCapture log;
    EXPECT_TRUE(GlobalEx::GetFiles(root + "/none", "*").empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(GlobalExTest, IsNoneFilterComparesTheFirstTwentyValues)
{
    std::vector<float> longer(GlobalEx::noneFilter.begin(), GlobalEx::noneFilter.end());
    longer.push_back(7.0f);
    std::vector<float> changed(GlobalEx::noneFilter.begin(), GlobalEx::noneFilter.end());
    // Index 19 is the last of the twenty compared values, so this catches a comparison that stops
    // early. The extra value in longer comes after it and is ignored, while a list that is one
    // value short is no match.
    changed[19] = 0.5f;
    const std::vector<float> shorter(GlobalEx::noneFilter.begin(), GlobalEx::noneFilter.end() - 1);

    EXPECT_TRUE(GlobalEx::isNoneFilter(GlobalEx::noneFilter));
    EXPECT_TRUE(GlobalEx::isNoneFilter(longer));
    EXPECT_FALSE(GlobalEx::isNoneFilter(GlobalEx::grayFilter));
    EXPECT_FALSE(GlobalEx::isNoneFilter(changed));
    EXPECT_FALSE(GlobalEx::isNoneFilter(shorter));
}

TEST_F(GlobalExTest, TimesAreMillisecondsSinceTheEpoch)
{
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    EXPECT_DOUBLE_EQ(GlobalEx::getTimeIml(epoch), 0.0);
    // 1500250 microseconds are 1500.25 milliseconds, so the fraction is kept.
    EXPECT_DOUBLE_EQ(GlobalEx::getTimeIml(epoch + microseconds(1'500'250)), 1500.25);
    const double now = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
    // The clock moves on between the two readings, so they may differ by up to a second.
    EXPECT_NEAR(GlobalEx::getTime(), now, 1000.0);

    GlobalEx::SetTestTime(5.0);
    GlobalEx::testTimeOffset = 2.0;
    // The offset counts in seconds and the time in milliseconds: 5 + 2 * 1000 = 2005.
    EXPECT_DOUBLE_EQ(GlobalEx::testTime(), 2005.0);
    GlobalEx::testTimeOffset = 0.0;
    GlobalEx::SetTestTime(0.0);

    EXPECT_FLOAT_EQ(GlobalEx::tansY(100.0f, 10.0f, 20.0f), 70.0f);
}

TEST_F(GlobalExTest, OnlyRecordsMadeAnewAreCounted)
{
    // The counter is compared with its reading before the calls, so the test does not depend on
    // where it started.
    const auto before = GlobalEx::dataBaseCount();
    GlobalEx::onDataBaseCountAdd(true, 1);
    EXPECT_EQ(GlobalEx::dataBaseCount(), before);
    GlobalEx::onDataBaseCountAdd(false, 1);
    EXPECT_EQ(GlobalEx::dataBaseCount(), before + 1);
}

TEST_F(GlobalExTest, AbSuffixIsTheTrimmedPackagedText)
{
    assets.Write("assets/Config/AbSuffix.txt", "  _v2 \r\n");
    EXPECT_EQ(GlobalEx::abSuffix(), "_v2");
}

TEST_F(GlobalExTest, AMissingAbSuffixIsEmptyAndLoggedOnce)
{
    LogCapture log;
    EXPECT_EQ(GlobalEx::abSuffix(), "");
    EXPECT_EQ(GlobalEx::abSuffix(), "");
    // Two reads of the missing file give one warning, because the helper remembers that it has
    // already complained.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
    EXPECT_TRUE(log.Contains("Config/AbSuffix"));

    // The missing result itself is not remembered, so a file that appears later is still read.
    assets.Write("assets/Config/AbSuffix.txt", "_late");
    EXPECT_EQ(GlobalEx::abSuffix(), "_late");
}

}  // namespace
