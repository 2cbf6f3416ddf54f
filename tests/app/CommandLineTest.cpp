/*
 * Checks which argument lists are accepted, which are refused, and with what words. A helper wraps
 * the parser so that a test hands over arguments and gets an optional back: filled for an accepted
 * line, empty for a refused one, whose reason lands in a string. The refusal tables look for a
 * fragment of the message, so the text around it may change without breaking them. The last test
 * holds the usage text to a list of options.
 */
#include "app/lib/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// The arguments are views, which own no text; the tests here pass string literals, whose text
// outlives the call and its result. A null error drops the message.
std::optional<CommandLine> Parse(std::vector<std::string_view> args, std::string* error = nullptr)
{
    std::string message;
    auto result = CommandLine::Parse(args, message);
    if (error != nullptr) *error = message;
    return result;
}

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings)
{
    // A value comes either as the next argument (--frames 10) or after an equals sign
    // (--lang=zh-TW); --headless takes none, so the --frames behind it is read as an option.
    auto options = Parse({"--headless", "--frames", "10", "--lang=zh-TW", "--assets", "/a", "--data=/d", "--log", "l",
                          "--server=https://game.example/"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_FALSE(options->help);
    EXPECT_EQ(options->frames, 10);
    EXPECT_EQ(options->language, "zh-TW");
    EXPECT_EQ(options->assetsFolder, "/a");
    EXPECT_EQ(options->dataFolder, "/d");
    EXPECT_EQ(options->logFile, "l");
    EXPECT_EQ(options->server, "https://game.example/");
}

TEST(CommandLineTest, DefaultsRunUntilQuitWithAWindow)
{
    auto options = Parse({});
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    // -1 lies outside the 0 to 2147483647 that --frames takes, so a run without a limit cannot be
    // confused with a typed count.
    EXPECT_EQ(options->frames, -1);
    EXPECT_FALSE(options->language);
}

TEST(CommandLineTest, RefusesBadCommandLinesWithAMessage)
{
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        const char* message;
    };
    // After --frames, -3 is taken as its value and then refused as a number, and 10x is refused
    // although it starts with one. The out-of-range count is above even the largest 64-bit
    // integer. The empty screenshot name comes with --demo, so that the refusal is about the name
    // and not about the absent demo.
    const Case cases[] = {
        {"unknown option", {"--fast"}, "unknown option '--fast'"},
        {"missing value", {"--frames"}, "needs a value"},
        {"negative frames", {"--frames", "-3"}, "whole number"},
        {"frames not a number", {"--frames=ten"}, "whole number"},
        {"trailing garbage", {"--frames", "10x"}, "whole number"},
        {"frames past any count",
         {"--frames", "99999999999999999999"},
         "takes 0 to 2147483647; '99999999999999999999' is out of range"},
        {"flag with a value", {"--headless=yes"}, "takes no value"},
        {"positional argument", {"battle"}, "unknown option 'battle'"},
        {"screenshot without the demo", {"--screenshot", "out.png"}, "needs '--demo'"},
        {"screenshot without a name", {"--demo", "--screenshot="}, "needs a file name"},
        {"demo with a value", {"--demo=yes"}, "takes no value"},
        {"server without a root", {"--server="}, "needs a web root"},
        {"server with the demo", {"--demo", "--server", "http://127.0.0.1:1/"}, "play offline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // EXPECT rather than ASSERT lets the remaining cases run after one fails.
        EXPECT_FALSE(Parse(c.args, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CommandLineTest, ReadsTheDemoOptions)
{
    auto options = Parse({"--demo", "--headless", "--screenshot", "out.png"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->demo);
    EXPECT_EQ(options->screenshot, "out.png");
    EXPECT_FALSE(Parse({})->demo);
}

// Without a developer battle a play script drives the game's own start, in a window or headless,
// with its screenshots and the engine random's seed; those two need a script there.
TEST(CommandLineTest, APlayScriptDrivesTheGamesOwnStart)
{
    auto road = Parse({"--dev-input", "road.json", "--screenshot-dir", "shots", "--seed", "7"});
    ASSERT_TRUE(road);
    EXPECT_FALSE(road->devBattle);
    ASSERT_TRUE(road->road);
    EXPECT_EQ(road->road->input, "road.json");
    EXPECT_EQ(road->road->screenshotDir, "shots");
    EXPECT_EQ(road->road->seed, 7u);
    // A script without --seed still makes a road, with the seed left empty rather than set to some
    // number.
    EXPECT_FALSE(Parse({"--headless", "--dev-input", "road.json"})->road->seed);
    // On a developer battle the script is the battle's.
    auto battle = Parse({"--dev-battle", "2", "--dev-input", "road.json"});
    ASSERT_TRUE(battle);
    // The same --dev-input lands in one place only: in devBattle here, in road above.
    EXPECT_FALSE(battle->road);
    EXPECT_EQ(battle->devBattle->input, "road.json");

    const struct {
        const char* name;
        std::vector<std::string_view> args;
        const char* message;
    } refused[] = {
        {"screenshots without a script",
         {"--headless", "--screenshot-dir", "shots"},
         "needs '--dev-battle', '--dev-map' or '--dev-input'"},
        {"seed without a script",
         {"--seed", "3"},
         "option '--seed' needs '--dev-battle', '--dev-map' or '--dev-input'"},
        {"script on the demo", {"--demo", "--dev-input", "road.json"}, "'--dev-input' and '--demo' do not go together"},
        {"a battle's companion",
         {"--dev-input", "road.json", "--dev-army", "WB_ARMS"},
         "'--dev-army' needs '--dev-battle'"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CommandLineTest, UsageListsEveryOption)
{
    const std::string usage = CommandLine::Usage();
    // The list is written by hand, so a new option is checked only once it is added here.
    for (const char* option :
         {"--headless",   "--frames",     "--lang",         "--assets",    "--data",           "--log",
          "--demo",       "--screenshot", "--server",       "--dev-input", "--screenshot-dir", "--seed",
          "--dev-battle", "--dev-map",    "--dev-progress", "--dev-stars", "--dev-army",       "--random-table",
          "--dev-record", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_NE(usage.find("no transport security"), std::string::npos) << "said where --server is";
}

}  // namespace
