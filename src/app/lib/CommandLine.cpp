/*
 * Turns the argument words into a CommandLine in two stages: a loop reads the options one by one,
 * then a row of checks refuses combinations, so those checks do not depend on the order of the
 * words. Developer values gather in a local DevBattleOptions and reach the result at the very end,
 * either as devBattle or as road, not both. Each refusal fills error and returns nothing, and
 * exitCode, when given, is kept in step with the kind of option at fault.
 */
#include "app/lib/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace {

// A whole number of 0 or more; otherwise why not.
std::optional<std::string> ParseFrames(std::string_view text, int& frames)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Whole means that the number reaches the last character: "12x" stops at the x, so it gets the
    // second message, as does an empty text.
    const bool whole = !text.empty() && end == text.data() + text.size();
    // On overflow from_chars still moves end past the digits and leaves value at 0, so this test
    // must come first: 99999999999 is a whole number that does not fit, not a malformed one.
    if (whole && ec == std::errc::result_out_of_range) {
        return "takes 0 to " + std::to_string(std::numeric_limits<int>::max()) + "; '" + std::string(text) +
               "' is out of range";
    }
    // A fitting negative such as -5 parses without an error and is turned down here by its value.
    if (ec != std::errc() || !whole || value < 0)
        return "needs a whole number of 0 or more, not '" + std::string(text) + "'";
    frames = value;
    return std::nullopt;
}

// A whole number from min to max; otherwise why not.
std::optional<std::string> ParseRange(std::string_view text, long long min, long long max, long long& number)
{
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = !text.empty() && end == text.data() + text.size();
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    // Both a number too big for long long and one that fits but lies outside the limits get this
    // message: for 1 to 20, "21" is out of range, while "2.5" stops at the point and falls to the
    // next message.
    if (whole && (ec == std::errc::result_out_of_range || (ec == std::errc() && (value < min || value > max))))
        return "takes " + range + "; '" + std::string(text) + "' is out of range";
    if (ec != std::errc() || !whole) return "needs a whole number of " + range + ", not '" + std::string(text) + "'";
    number = value;
    return std::nullopt;
}

// The developer options, each with the range of its value (0 for a text).
struct DevOption {
    std::string_view name;
    long long min;
    // Doubles as the mark of a number: Parse checks the range only when max is above 0, so a
    // numeric option needs a positive max.
    long long max;
};
// A row makes Parse accept the name and check its value, but storing the value takes a branch of
// its own in the loop. The limit of --seed is the largest 32-bit unsigned value, so the later cast
// loses nothing.
constexpr DevOption kDevOptions[] = {
    {"--dev-battle", 1, 20},     {"--dev-progress", 0, 20},  {"--dev-stars", 0, 60},
    {"--seed", 0, 4294967295LL}, {"--dev-army", 0, 0},       {"--random-table", 0, 0},
    {"--dev-record", 0, 0},      {"--screenshot-dir", 0, 0}, {"--dev-input", 0, 0},
};

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string_view>& args, std::string& error,
                                              int* exitCode)
{
    // Set first so that the plain refusals can simply return. It stays 2 on success too, so the
    // value means something only when nothing is returned.
    if (exitCode != nullptr) *exitCode = 2;
    CommandLine options;
    // Kept apart from options because the same values may end up in a battle or in a road, which
    // is known only after the last word.
    DevBattleOptions dev;
    bool devBattle = false;
    // A companion only a developer battle takes; --dev-input, --screenshot-dir and --seed also drive
    // the game's own start.
    std::optional<std::string_view> devOptionSeen;
    // Zero is a valid seed, so this flag, not the number, tells whether the option was given.
    bool seedSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        bool hasInlineValue = false;
        // Splits at the first '=' only, so "--log=a=b.txt" gives the name "--log" and the value
        // "a=b.txt". Words without the two dashes are left whole.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        // Reads the value of the current option into number if that is given, else into target;
        // callers pass one of the two. An inline value wins, even an empty one as in "--log=".
        auto takeValue = [&](std::optional<std::string>* target, int* number) -> bool {
            if (!hasInlineValue) {
                if (i + 1 >= args.size()) {
                    error = "option '" + std::string(arg) + "' needs a value";
                    return false;
                }
                // The index is captured by reference, so this also moves the loop past the value.
                // The next word is taken whatever it looks like: "--lang --demo" sets the language
                // to "--demo".
                value = args[++i];
            }
            if (number != nullptr) {
                if (const auto problem = ParseFrames(value, *number)) {
                    error = "option '" + std::string(arg) + "' " + *problem;
                    return false;
                }
                return true;
            }
            *target = std::string(value);
            return true;
        };

        // Stays true for options without a value; takeValue has already written error when it
        // turns false.
        bool ok = true;
        if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--headless")
            options.headless = true;
        else if (arg == "--frames")
            ok = takeValue(nullptr, &options.frames);
        else if (arg == "--lang")
            ok = takeValue(&options.language, nullptr);
        else if (arg == "--assets")
            ok = takeValue(&options.assetsFolder, nullptr);
        else if (arg == "--data")
            ok = takeValue(&options.dataFolder, nullptr);
        else if (arg == "--log")
            ok = takeValue(&options.logFile, nullptr);
        else if (arg == "--demo")
            options.demo = true;
        else if (arg == "--screenshot")
            ok = takeValue(&options.screenshot, nullptr);
        else if (arg == "--server")
            ok = takeValue(&options.server, nullptr);
        else if (arg == "--dev-map")
            dev.map = true;
        else if (const auto* known = std::find_if(std::begin(kDevOptions), std::end(kDevOptions),
                                                  [&](const DevOption& o) { return o.name == arg; });
                 known != std::end(kDevOptions)) {
            std::optional<std::string> text;
            // From here to the end of this branch a failure concerns a developer option, so a
            // missing or out-of-range value answers 1.
            if (exitCode != nullptr) *exitCode = 1;
            if (!takeValue(&text, nullptr)) return std::nullopt;
            long long number = 0;
            // Text options have a max of 0 and skip the check, leaving number at 0.
            if (known->max > 0) {
                if (const auto problem = ParseRange(*text, known->min, known->max, number)) {
                    error = "option '" + std::string(arg) + "' " + *problem;
                    return std::nullopt;
                }
            }
            if (arg == "--dev-battle") {
                devBattle = true;
                dev.battle = static_cast<int>(number);
            } else if (arg == "--seed") {
                seedSeen = true;
            } else if (arg != "--dev-input" && arg != "--screenshot-dir") {
                // Holds the last companion seen, for the message below: after "--dev-progress 3
                // --dev-army X" without a battle, the refusal names --dev-army.
                devOptionSeen = known->name;
            }
            if (arg == "--dev-progress") dev.progress = static_cast<int>(number);
            if (arg == "--dev-stars") dev.stars = static_cast<int>(number);
            if (arg == "--seed") dev.seed = static_cast<std::uint32_t>(number);
            if (arg == "--dev-army") dev.army = *text;
            if (arg == "--random-table") dev.randomTable = *text;
            if (arg == "--dev-record") dev.record = *text;
            if (arg == "--screenshot-dir") dev.screenshotDir = *text;
            if (arg == "--dev-input") dev.input = *text;
            // Back to the plain answer, since the next word may be an ordinary option.
            if (exitCode != nullptr) *exitCode = 2;
        } else {
            // Quotes the word as it was typed, with any inline value, because arg may have been
            // cut at the '='.
            error = "unknown option '" + std::string(args[i]) + "'";
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
        // The flag is already set by now, but the return discards options. A new flag without a
        // value must join this list, or "--flag=x" would pass with its value ignored.
        if (hasInlineValue &&
            (arg == "--help" || arg == "-h" || arg == "--headless" || arg == "--demo" || arg == "--dev-map")) {
            error = "option '" + std::string(arg) + "' takes no value";
            return std::nullopt;
        }
    }
    if (options.screenshot && !options.demo) {
        error = "option '--screenshot' needs '--demo'";
        return std::nullopt;
    }
    // "--screenshot=" yields a present but empty text, which the presence test above does not
    // catch. The same holds for --server below.
    if (options.screenshot && options.screenshot->empty()) {
        error = "option '--screenshot' needs a file name";
        return std::nullopt;
    }
    if (options.server && options.server->empty()) {
        error = "option '--server' needs a web root such as http://127.0.0.1:8080/";
        return std::nullopt;
    }
    if (options.server && (options.demo || devBattle)) {
        error = "option '--server' does not go with '--demo' or '--dev-battle', which play offline";
        return std::nullopt;
    }
    // The checks from here on answer 1, while those above keep 2: "--server" with "--dev-battle"
    // therefore answers 2, and "--dev-map" with "--demo" answers 1.
    const auto devRefusal = [&](std::string message) -> std::optional<CommandLine> {
        error = std::move(message);
        if (exitCode != nullptr) *exitCode = 1;
        return std::nullopt;
    };
    // Must run before devBattle is set for a map run below; after that every --dev-map would look
    // like a clash with --dev-battle.
    if (dev.map && devBattle) return devRefusal("options '--dev-battle' and '--dev-map' do not go together");
    if (dev.map && options.demo) return devRefusal("options '--dev-map' and '--demo' do not go together");
    // Frames below 0 means no limit, so a headless map without a script would have nothing to end
    // it. "--frames 0" is enough to pass.
    if (dev.map && options.headless && !dev.input && options.frames < 0)
        return devRefusal("option '--dev-map' with '--headless' needs '--dev-input' or '--frames'");
    // From here a map run counts as a developer battle, so it satisfies the checks for companions
    // and is stored in devBattle.
    if (dev.map) devBattle = true;
    if (devOptionSeen && !devBattle)
        return devRefusal("option '" + std::string(*devOptionSeen) + "' needs '--dev-battle' or '--dev-map'");
    if (devBattle && options.demo) return devRefusal("options '--dev-battle' and '--demo' do not go together");
    if (dev.input && options.demo) return devRefusal("options '--dev-input' and '--demo' do not go together");
    // Both options choose the battle's random stream, so only one may be given.
    if (dev.randomTable && seedSeen) return devRefusal("options '--seed' and '--random-table' do not go together");
    if (dev.army && dev.army->empty()) return devRefusal("option '--dev-army' needs an army text");
    // These two also serve a scripted start of the game, so a script is enough for them, unlike
    // the companions held in devOptionSeen. If both are given, the message names --seed.
    if (!devBattle && !dev.input && (seedSeen || dev.screenshotDir))
        return devRefusal(std::string("option '") + (seedSeen ? "--seed" : "--screenshot-dir") +
                          "' needs '--dev-battle', '--dev-map' or '--dev-input'");
    // In a window the screen is read for the script's screenshots only.
    if (dev.screenshotDir && !options.headless && !dev.input)
        return devRefusal("option '--screenshot-dir' needs '--headless' or '--dev-input'");
    // A script without a battle or map drives the game's own start.
    if (!devBattle && dev.input) {
        options.road = Road{*dev.input, dev.screenshotDir, std::nullopt};
        // Copied only when given: "--dev-input a.json --seed 7" stores 7, while without --seed the
        // road's seed stays empty instead of taking the default held in dev.
        if (seedSeen) options.road->seed = dev.seed;
    }
    if (devBattle) {
        // Headless runs stop at the result, as nobody is there to close a window.
        dev.quitAtResult = options.headless;
        // A headless "--dev-battle 3" alone is not shown; adding --screenshot-dir or --dev-input
        // turns the display on, since pictures and taps need one. A map is shown in either mode.
        dev.show = dev.map || !options.headless || dev.screenshotDir.has_value() || dev.input.has_value();
        options.devBattle = dev;
    }
    return options;
}

std::string CommandLine::Usage()
{
    // The adjacent literals join into one string. The limits are written out by hand, such as 1 to
    // 20 for --dev-battle, so a change in kDevOptions needs the same change here.
    return "Usage: veldoran [options]\n"
           "\n"
           "Without options the game opens a window, starts the local game server, shows the loading\n"
           "screen and the login, and enters the campaign.\n"
           "\n"
           "Options:\n"
           "  --headless        run without a window (the game on the software renderer)\n"
           "  --frames N        run N frames, then quit (default: until quit)\n"
           "  --lang LANG       display language: en, zh-CN or zh-TW (default: the system's)\n"
           "  --assets DIR      packaged assets folder\n"
           "  --data DIR        writable data folder (default: $XDG_DATA_HOME/veldoran)\n"
           "  --log FILE        also write the log to FILE\n"
           "  --demo            show the engine's demo scene (a 1280x720 window; off-screen with --headless)\n"
           "  --screenshot FILE with --demo: write the last frame to FILE as PNG, then quit\n"
           "  --server URL      play against the game server at web root URL instead of starting the\n"
           "                    local one (https, or http to loopback). Its game port speaks plain TCP:\n"
           "                    the protocol has no transport security, so use it on trusted networks\n"
           "\n"
           "Play scripts (the game's own road, or a developer run's):\n"
           "  --dev-input F     play the JSON script F, in a window or with --headless: the game from\n"
           "                    its loader and login, or with --dev-battle / --dev-map that run, e.g.\n"
           "                    {\"steps\": [{\"do\": \"wait\", \"widget\": \"UIGameLoader/StartBtn\"},\n"
           "                               {\"do\": \"tap\", \"widget\": \"UIGameLoader/StartBtn\"},\n"
           "                               {\"after\": 30, \"do\": \"tap\", \"cell\": [5, 3]}]}\n"
           "                    steps: tap, press, move, release (at, cell or widget, finger 0-7), key\n"
           "                    (Escape, Return, Space, Backspace, Tab), pinch (at, from, to, frames), wait\n"
           "                    (window or widget, limit), play (commands), screenshot (name); exit 0 when\n"
           "                    the road completes, 1 when it fails or is not over (see src/app/README.md)\n"
           "  --screenshot-dir D  the script's screenshots go to D; a headless developer battle without a\n"
           "                    script shows the battle off-screen and writes D/battle.png at the end\n"
           "  --seed S          the battle random stream from seed S (default 1); on the game, with\n"
           "                    --dev-input, the engine random as the game is entered, so the road's\n"
           "                    battles play the same however long the login took\n"
           "\n"
           "Developer options (a battle with a local profile, no server):\n"
           "  --dev-battle N    play campaign battle N (1 to 20); headless runs end at its result\n"
           "  --dev-map         open the campaign map (a tile opens its battle; headless: with --dev-input\n"
           "                    or --frames)\n"
           "  --dev-progress P  the profile's battle progress (default 2: spells and tool buttons)\n"
           "  --dev-stars S     the profile's campaign stars (default 0; at least one a battle won)\n"
           "  --dev-army TEXT   the saved army, e.g. WB_ARMS,TROOP_CAVALRY (default: the profile's)\n"
           "  --random-table F  the battle random stream from a JSON array in F\n"
           "  --dev-record F    write a replay record of the battle to F (battle-run --replay F)\n"
           "  -h, --help        show this help and exit\n";
}
