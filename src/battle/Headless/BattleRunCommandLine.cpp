#include "battle/Headless/BattleRunCommandLine.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/Headless/BattleSummary.h"
#include "battle/Headless/GoldenBattles.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/EnumNames.h"
#include "battle/WarSystem/WarResultType.h"

namespace {

constexpr const char* kUsage =
    "usage: battle-run <assets folder> [--battle N] [--seed S | --random-table FILE] [--army TEXT]\n"
    "                  [--profile-battle N] [--magic FIRE,HEAL,ROCK] [--commands FILE] [--hash-every N]\n"
    "                  [--max-ticks N] [--trace] [--rewrite-golden FILE]\n"
    "Plays campaign battle N (1 to 20) headless and prints its result, ticks, kills and command points\n"
    "per side and the state hash every N ticks. Exit 0 with a result, 1 when the battle could not be\n"
    "played or ran out of ticks, 2 on a bad command line. --rewrite-golden plays the golden battles\n"
    "(with --commands for the cases that have commands), prints how they differ from FILE and rewrites it.\n";

template <class T>
std::optional<T> ParseNumber(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> ReadText(const std::string& path)
{
    return HeadlessCommandFile::ReadFileText(path);
}

// Plays the golden cases, prints how they differ from the file and writes the new record.
int RewriteGolden(const std::string& path, const HeadlessBattle::Options& options, std::ostream& out, std::ostream& err)
{
    const std::string before = ReadText(path).value_or(std::string());
    const std::string after = GoldenBattles::Record(options.assetsFolder, options.commands);
    const std::string differences = GoldenBattles::Differences(before, after);
    out << (differences.empty() ? "no differences\n" : differences);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << after;
    if (!file.flush()) {
        err << "battle-run: could not write " << path << "\n";
        return 1;
    }
    out << "wrote " << path << "\n";
    return 0;
}

}  // namespace

int BattleRunCommandLine::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        out << kUsage;
        return 0;
    }
    const auto usage = [&](const std::string& problem) {
        err << "battle-run: " << problem << "\n" << kUsage;
        return 2;
    };

    HeadlessBattle::Options options;
    std::optional<std::string> folder;
    std::optional<std::string> golden;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--battle" || arg == "--profile-battle" || arg == "--hash-every" || arg == "--max-ticks" ||
                   arg == "--seed") {
            const auto text = value();
            const auto number = text ? ParseNumber<long long>(*text) : std::nullopt;
            if (!number || *number < 0) return usage(std::string(arg) + " needs a whole number of 0 or more");
            if (arg == "--battle") {
                if (*number < 1 || *number > 20) return usage("--battle must be 1 to 20");
                options.battleIndex = static_cast<int>(*number - 1);
            } else if (arg == "--profile-battle") {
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
        } else if (arg == "--magic") {
            const auto text = value();
            if (!text) return usage("--magic needs three counts");
            std::array<int, 3> stock{};
            std::string_view rest = *text;
            for (std::size_t n = 0; n < stock.size(); ++n) {
                const std::size_t comma = rest.find(',');
                const auto count = ParseNumber<int>(rest.substr(0, comma));
                if (!count || *count < 0 || (n + 1 < stock.size()) == (comma == std::string_view::npos)) {
                    return usage("--magic must be three counts FIRE,HEAL,ROCK");
                }
                stock[n] = *count;
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
            options.magicStock = stock;
        } else if (arg == "--random-table") {
            const auto path = value();
            if (!path) return usage("--random-table needs a file");
            const auto text = ReadText(std::string(*path));
            const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
            if (!json.is_array() || json.empty()) {
                err << "battle-run: " << *path << ": must be a JSON array of the stream's values\n";
                return 1;
            }
            for (const auto& entry : json) {
                if (!entry.is_number_integer()) {
                    err << "battle-run: " << *path << ": holds a value that is not a whole number\n";
                    return 1;
                }
                options.randomTable.push_back(entry.get<long long>());
            }
        } else if (arg == "--rewrite-golden") {
            const auto path = value();
            if (!path) return usage("--rewrite-golden needs a file");
            golden = std::string(*path);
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
    std::error_code error;
    if (!std::filesystem::is_directory(*folder, error)) return usage("\"" + *folder + "\" is not a folder");
    options.assetsFolder = *folder;
    if (golden) {
        if (options.commands.empty()) return usage("--rewrite-golden needs --commands with the committed command file");
        return RewriteGolden(*golden, options, out, err);
    }

    HeadlessBattle battle(options);
    const HeadlessBattle::Result result = battle.Run();
    for (const std::string& line : result.trace) out << line << "\n";
    BattleSummary::Write(result, out);
    if (!result.opened) return 1;
    return result.result == WarResultType::NONE ? 1 : 0;
}
