/*
 * Turns the arguments of battle-run into HeadlessBattle::Options and hands them to one of three
 * jobs: checking a replay record, rewriting the golden record or playing a single battle. Run
 * reads the arguments in one pass and checks rules that span several options only after it, so the
 * order of the options does not matter to those checks. Files named by --random-table and
 * --commands are loaded during the pass, and a failure there ends the run at once. A replay takes
 * precedence over the golden record, and that over a single battle. Reports go to out; problems
 * and the echoed log go to err.
 */
#include "battle/Headless/BattleRunCommandLine.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/Headless/BattleReplay.h"
#include "battle/Headless/BattleSummary.h"
#include "battle/Headless/CampaignRoad.h"
#include "battle/Headless/GoldenBattles.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/WarResultType.h"
#include "engine/core/Log.h"
#include "engine/core/resources/JsonText.h"

namespace {

constexpr const char* kUsage =
    "usage: battle-run <assets folder> [--battle N | --campaign N] [--seed S | --random-table FILE] [--army TEXT]\n"
    "                  [--profile-battle N] [--magic FIRE,HEAL,ROCK] [--commands FILE] [--hash-every N]\n"
    "                  [--max-ticks N] [--trace] [--log] [--rewrite-golden FILE]\n"
    "       battle-run <assets folder> --replay FILE [--log]\n"
    "Plays campaign battle N (1 to 20) headless and prints its result, ticks, kills and command points\n"
    "per side, the stars earned and the state hash every N ticks. Errors in the data refuse the battle and are printed "
    "on\n"
    "stderr; --log prints the whole log there. Exit 0 with a result, 1 when the battle could not be\n"
    "played, logged an error or ran out of ticks, 2 on a bad command line. --rewrite-golden plays the\n"
    "golden battles (with --commands for the cases that have commands), prints how they differ from FILE\n"
    "and rewrites it. --campaign N plays battle N as the campaign road gives it to a player with the fewest\n"
    "stars: progress N-1, star 1 of each battle before (N-1 stars), the army checked against what that\n"
    "unlocks and the slots it opens (exit 1 when it does not fit). --replay plays a replay record written by a battle "
    "in a window and checks every\n"
    "play's hashes and end against it (exit 1 on the first difference).\n";

// The largest long long doubles as the mark for "no upper limit": no parsed value can exceed it,
// so the range check passes, and only the wording of the problem changes.
constexpr long long kNoLimit = std::numeric_limits<long long>::max();

// A whole number of an option from min to max; none with the problem when it is not.
std::optional<long long> WholeNumber(std::string_view option, std::optional<std::string_view> text, long long min,
                                     long long max, std::string& problem)
{
    // With 1 and 20 this reads "1 to 20"; with 0 and kNoLimit it reads "0 or more".
    const std::string range = max == kNoLimit ? Format("{0} or more", min) : Format("{0} to {1}", min, max);
    if (!text) {
        problem = Format("{0} needs a whole number of {1}", option, range);
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 with end
    // before the x. Requiring the end of the text refuses that. Empty text needs its own test
    // because its start is also its end.
    const bool whole = end == text->data() + text->size() && !text->empty();
    // On overflow from_chars still moves past all the digits. A number too long for long long is
    // therefore reported as out of range, while the same digits followed by a letter fall through
    // to the next message.
    if (error == std::errc::result_out_of_range && whole) {
        problem = Format("{0} must be {1}; {2} is out of range", option, range, *text);
        return std::nullopt;
    }
    if (error != std::errc{} || !whole) {
        problem = Format("{0} needs a whole number of {1}, not \"{2}\"", option, range, *text);
        return std::nullopt;
    }
    // Negative numbers parse well and are turned away here: --seed -1 gives "--seed must be 0 to
    // 4294967295; -1 is out of range".
    if (value < min || value > max) {
        problem = Format("{0} must be {1}; {2} is out of range", option, range, *text);
        return std::nullopt;
    }
    return value;
}

// Plays the golden cases, prints how they differ from the file and writes the new record.
int RewriteGolden(const std::string& path, const HeadlessBattle::Options& options, std::ostream& out, std::ostream& err)
{
    // The old text has to be read before the stream below opens the file, since opening with trunc
    // empties it. A file that yields no text counts as empty, so a first record can be written.
    const std::string before = HeadlessCommandFile::ReadFileText(path).value_or(std::string());
    const std::string after = GoldenBattles::Record(options.assetsFolder, options.commands, options.opponent);
    const std::string differences =
        GoldenBattles::Differences(GoldenBattles::Section(before, GoldenBattles::TEST_BATTLES), after);
    out << (differences.empty() ? "no differences\n" : differences);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << GoldenBattles::WithSection(before, GoldenBattles::TEST_BATTLES, after);
    // Flushing pushes the buffered text out so that a write error shows up here. A file that could
    // not be opened also ends in this branch, because the stream is already in a failed state.
    if (!file.flush()) {
        err << "battle-run: could not write " << path << "\n";
        return 1;
    }
    out << "wrote " << path << "\n";
    return 0;
}

// With --log, every line of the engine log goes to the error stream while the battle runs.
class LogEcho {
public:
    // A null err means no echo: no sink is added and mSink stays 0, which the destructor takes as
    // nothing to remove. Otherwise the sink keeps the pointer, so the stream must outlive this
    // object.
    explicit LogEcho(std::ostream* err)
    {
        if (err == nullptr) return;
        mSink = engine::Log::AddSink([err](LogLevel level, std::string_view text) {
            *err << engine::Log::LevelLetter(level) << ' ' << text << '\n';
        });
    }
    ~LogEcho()
    {
        if (mSink != 0) engine::Log::RemoveSink(mSink);
    }
    // A copy would hold the same sink number and remove it a second time, so copying is ruled out.
    LogEcho(const LogEcho&) = delete;
    LogEcho& operator=(const LogEcho&) = delete;

private:
    int mSink = 0;
};

// Plays a replay record's plays and compares them with it.
int Replay(const std::string& path, const HeadlessBattle::Options& options, bool showLog, std::ostream& out,
           std::ostream& err)
{
    DataReport report;
    const std::optional<BattleReplay> replay = BattleReplay::Load(path, report);
    if (!replay) {
        err << report.ToString();
        return 1;
    }
    // Declared outside the block so that it outlives the echo, which stops before the lines below
    // are printed.
    BattleReplay::Replayed replayed;
    {
        const LogEcho echo(showLog ? &err : nullptr);
        // Only the folder and the opponent come from the command line; the rest of each play's
        // set-up is the record's own.
        replayed = replay->Replay(options.assetsFolder, options.opponent);
    }
    for (const std::string& line : replayed.lines) out << line << "\n";
    // The lines of the plays are already out by now, so a mismatch is reported after them and not
    // in their place.
    if (!replayed.Matches()) {
        err << "battle-run: " << path << ": " << replayed.mismatch << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int BattleRunCommandLine::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                              const HeadlessBattle::Opponent& opponent)
{
    // Help is recognised only as the sole argument and goes to out with 0. Next to other
    // arguments, -h is an unknown option and answers 2.
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        out << kUsage;
        return 0;
    }
    const auto usage = [&](const std::string& problem) {
        err << "battle-run: " << problem << "\n" << kUsage;
        return 2;
    };

    HeadlessBattle::Options options;
    options.opponent = opponent;
    std::optional<std::string> folder;
    std::optional<std::string> golden;
    std::optional<std::string> replayPath;
    bool showLog = false;
    std::optional<int> campaign;
    bool profileBattleGiven = false;
    bool armyGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Takes the argument after the option and moves i, which it holds by reference, so the
        // loop does not read that argument again. It does not look at what it takes: in "--seed
        // --log" the text "--log" becomes the seed and is refused as not a number.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--log") {
            showLog = true;
        } else if (arg == "--battle" || arg == "--campaign" || arg == "--profile-battle" || arg == "--hash-every" ||
                   arg == "--max-ticks" || arg == "--seed") {
            const auto text = value();
            const bool battleNumber = arg == "--battle" || arg == "--campaign";
            const long long min = battleNumber ? 1 : 0;
            // The seed's upper limit is the largest 32-bit unsigned value, so the cast to uint32_t
            // further down loses nothing.
            const long long max = battleNumber ? 20 : arg == "--seed" ? 4294967295LL : kNoLimit;
            std::string problem;
            const auto number = WholeNumber(arg, text, min, max, problem);
            if (!number) return usage(problem);
            if (arg == "--battle" || arg == "--campaign") {
                // Battles are counted from 1 on the command line and from 0 in the options:
                // --battle 20 becomes index 19.
                options.battleIndex = static_cast<int>(*number - 1);
                if (arg == "--campaign") campaign = static_cast<int>(*number);
            } else if (arg == "--profile-battle") {
                profileBattleGiven = true;
                // Capped before the cast so that a huge number cannot overflow int; 5000 is taken
                // as 1000.
                options.profileCurBattle = static_cast<int>(std::min<long long>(*number, 1000));
            } else if (arg == "--hash-every") {
                options.hashEvery = *number;
            } else if (arg == "--max-ticks") {
                options.maxTicks = *number;
            } else {
                options.randomSeed = static_cast<std::uint32_t>(*number);
            }
        } else if (arg == "--army") {
            const auto text = value();
            if (!text) return usage("--army needs the army text");
            options.army = std::string(*text);
            armyGiven = true;
        } else if (arg == "--magic") {
            const auto text = value();
            if (!text) return usage("--magic needs three counts");
            std::array<int, 3> stock{};
            std::string_view rest = *text;
            for (std::size_t n = 0; n < stock.size(); ++n) {
                const std::size_t comma = rest.find(',');
                // The first two counts must be followed by a comma and the last must not. "3,0"
                // fails at the second count, where the comma is missing; "1,2,3,4" fails at the
                // third, where one is left over.
                if ((n + 1 < stock.size()) == (comma == std::string_view::npos)) {
                    return usage("--magic must be three counts FIRE,HEAL,ROCK");
                }
                std::string problem;
                const auto count =
                    WholeNumber("--magic", rest.substr(0, comma), 0, std::numeric_limits<int>::max(), problem);
                if (!count) return usage(problem + " (three counts FIRE,HEAL,ROCK)");
                stock[n] = static_cast<int>(*count);
                // Drops the count just read and its comma: "3,0,1" leaves "0,1", then "1", then
                // nothing.
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
            options.magicStock = stock;
        } else if (arg == "--random-table") {
            const auto path = value();
            if (!path) return usage("--random-table needs a file");
            std::string problem;
            auto table = HeadlessBattle::ReadRandomTable(std::string(*path), problem);
            if (!table) {
                // A file that is named but cannot be used answers 1 without the usage text; only a
                // missing file name counts as a bad command line.
                err << "battle-run: " << *path << ": " << problem << "\n";
                return 1;
            }
            options.randomTable = std::move(*table);
        } else if (arg == "--rewrite-golden") {
            const auto path = value();
            if (!path) return usage("--rewrite-golden needs a file");
            golden = std::string(*path);
        } else if (arg == "--replay") {
            const auto path = value();
            if (!path) return usage("--replay needs a file");
            replayPath = std::string(*path);
        } else if (arg == "--commands") {
            const auto path = value();
            if (!path) return usage("--commands needs a file");
            DataReport report;
            auto commands = HeadlessCommandFile::Load(std::string(*path), report);
            if (!commands) {
                err << report.ToString();
                return 1;
            }
            options.commands = std::move(*commands);
        } else if (!arg.empty() && arg.front() == '-') {
            return usage("unknown option " + std::string(arg));
        } else if (folder) {
            return usage("one assets folder only");
        } else {
            folder = std::string(arg);
        }
    }
    if (!folder) return usage("no assets folder given");
    if (campaign && profileBattleGiven) return usage("--campaign sets the progress; leave out --profile-battle");
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined gives false
    // and is reported like one that is not a folder.
    if (!std::filesystem::is_directory(*folder, error)) return usage("\"" + *folder + "\" is not a folder");
    options.assetsFolder = *folder;
    if (replayPath) return Replay(*replayPath, options, showLog, out, err);
    if (golden) {
        // Tests the loaded commands and not whether the option was given, so a command file
        // without any commands is refused too.
        if (options.commands.empty()) return usage("--rewrite-golden needs --commands with the committed command file");
        return RewriteGolden(*golden, options, out, err);
    }

    if (campaign) {
        // A new profile's saved army, which any battle of the road can field.
        if (!armyGiven) options.army = MemoryWarProfile::DEFAULT_LAST_PLAYER_ITEMS;
        // Checked before the profile is built, so an army that does not fit ends the run with its
        // reason and no battle is opened.
        if (const auto problem = CampaignRoad::CheckArmy(options.army, *campaign)) {
            err << "battle-run: " << *problem << "\n";
            return 1;
        }
        auto profile = CampaignRoad::Profile(*campaign, options.army);
        // The profile is built from the battle number and the army alone, so the stock given with
        // --magic has to be put in separately.
        profile->magicCounts = options.magicStock;
        options.profile = std::move(profile);
    }

    HeadlessBattle::Result result;
    {
        const LogEcho echo(showLog ? &err : nullptr);
        result = HeadlessBattle(options).Run();
    }
    // The log's own lines already said it with --log.
    const auto refuse = [&](const std::string& why) {
        if (!showLog) {
            for (const std::string& line : result.errors)
                err << engine::Log::LevelLetter(LogLevel::Error) << ' ' << line << "\n";
        }
        err << "battle-run: " << why << "\n";
        return 1;
    };
    // The trace comes first, even for a battle that did not open or that stopped with an error.
    for (const std::string& line : result.trace) out << line << "\n";
    if (!result.opened) return refuse(result.error);
    BattleSummary::WritePlayed(result, out);
    BattleSummary::WriteStars(result, out);
    // A battle that opened and then hit an error still gets its summary and stars on out before
    // the reason goes to err and the answer is 1.
    if (!result.error.empty()) return refuse(result.error);
    // With errors handled above, NONE is left to mean that the battle reached its tick limit
    // undecided.
    if (result.result == WarResultType::NONE) {
        err << "battle-run: no result after " << result.ticks << " ticks (the limit of --max-ticks)\n";
        return 1;
    }
    return 0;
}
