/*
 * Plays a fixed table of battles into one text record and compares or edits such records. A record
 * is a run of cases, each opened by a line starting with "== "; that header is the key by which
 * the comparing and editing functions find a case. They share one splitter, so they agree on where
 * a case begins and ends. Editing goes by header prefix, which lets sections of different origin
 * live in one text.
 */
#include "battle/Headless/GoldenBattles.h"

#include <array>
#include <map>
#include <sstream>

#include "battle/Headless/BattleSummary.h"
#include "battle/Headless/HeadlessBattle.h"

namespace {

// The order here is the order of the cases in the record.
constexpr std::array<GoldenBattles::Case, 12> kCases{{
    {1, 1, false},
    {1, 2, false},
    {1, 1, true},
    {1, 2, true},
    {2, 1, false},
    {2, 2, false},
    {2, 1, true},
    {2, 2, true},
    {3, 1, false},
    {3, 2, false},
    {3, 1, true},
    {3, 2, true},
}};

// The text is the case's key in Differences: after a change of wording, a case shows up once as
// new and once as gone.
std::string Header(const GoldenBattles::Case& c)
{
    return "== battle " + std::to_string(c.battle) + ", seed " + std::to_string(c.seed) + ", " +
           (c.withCommands ? "committed commands" : "no commands");
}

constexpr const char* kBeforeFirstCase = "(before the first case)";

// Case header → its lines, in file order.
std::vector<std::pair<std::string, std::vector<std::string>>> SplitCases(std::string_view text)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> cases;
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with("== ")) {
            cases.emplace_back(line, std::vector<std::string>{});
        } else {
            if (cases.empty()) cases.emplace_back(kBeforeFirstCase, std::vector<std::string>{});
            cases.back().second.push_back(line);
        }
    }
    return cases;
}

}  // namespace

std::span<const GoldenBattles::Case> GoldenBattles::Cases()
{
    return kCases;
}

std::string GoldenBattles::Record(const std::filesystem::path& assets, const std::vector<HeadlessCommand>& commands,
                                  const HeadlessBattle::Opponent& opponent)
{
    std::ostringstream out;
    for (const Case& c : kCases) {
        HeadlessBattle::Options options;
        options.assetsFolder = assets;
        options.battleIndex = c.battle - 1;
        options.randomSeed = c.seed;
        if (c.withCommands) options.commands = commands;
        options.hashEvery = 1;
        options.opponent = opponent;
        // The battle lives for one pass of the loop; its managers are shared singletons, so it has
        // to be closed before the next case opens.
        HeadlessBattle battle(options);
        out << Header(c) << "\n";
        BattleSummary::Write(battle.Run(), out);
    }
    return out.str();
}

std::string GoldenBattles::Differences(std::string_view before, std::string_view after)
{
    const auto old = SplitCases(before);
    const auto now = SplitCases(after);
    // The pointers lead into old, which must stay alive and unchanged while the map is used. Of
    // two cases with one header, emplace keeps the first.
    std::map<std::string, const std::vector<std::string>*> oldByHeader;
    for (const auto& [header, lines] : old) oldByHeader.emplace(header, &lines);

    std::ostringstream out;
    for (const auto& [header, lines] : now) {
        const auto found = oldByHeader.find(header);
        if (found == oldByHeader.end()) {
            out << header << ": new case\n";
            continue;
        }
        const std::vector<std::string>& was = *found->second;
        // What has been matched leaves the map, so the entries left after the loop are the cases
        // that are only in before.
        oldByHeader.erase(found);
        std::size_t differing = 0;
        std::size_t first = 0;
        const std::size_t longest = std::max(was.size(), lines.size());
        for (std::size_t i = longest; i-- > 0;) {
            const std::string* a = i < was.size() ? &was[i] : nullptr;
            const std::string* b = i < lines.size() ? &lines[i] : nullptr;
            if (!a || !b || *a != *b) {
                ++differing;
                first = i;
            }
        }
        if (differing == 0) continue;
        out << header << ": " << differing << " of " << longest << " lines differ, first at line " << first + 1
            << "\n  was: " << (first < was.size() ? was[first] : "(nothing)")
            << "\n  now: " << (first < lines.size() ? lines[first] : "(nothing)") << "\n";
    }
    for (const auto& [header, lines] : oldByHeader) out << header << ": case gone\n";
    return out.str();
}

std::string GoldenBattles::Section(std::string_view record, std::string_view headerPrefix)
{
    std::string section;
    for (const auto& [header, lines] : SplitCases(record)) {
        if (!header.starts_with(headerPrefix)) continue;
        section += header + "\n";
        for (const std::string& line : lines) section += line + "\n";
    }
    return section;
}

std::string GoldenBattles::WithSection(std::string_view record, std::string_view headerPrefix, std::string_view section)
{
    std::string out;
    bool placed = false;
    for (const auto& [header, lines] : SplitCases(record)) {
        if (header.starts_with(headerPrefix)) {
            // The section goes in once, at the first matching case; later matches are just
            // dropped. It is pasted as it is, so it must bring its own header and final newline.
            if (!placed) out += section;
            placed = true;
            continue;
        }
        if (header != kBeforeFirstCase) out += header + "\n";
        for (const std::string& line : lines) out += line + "\n";
    }
    if (!placed) out += section;
    return out;
}
