/*
 * Writes a HeadlessBattle::Result as plain text lines to a stream the caller owns. Write is the
 * complete form, with the error in the same stream, and builds on WritePlayed. A caller that wants
 * the error elsewhere calls WritePlayed and WriteStars itself, after checking that the battle
 * opened.
 */
#include "battle/Headless/BattleSummary.h"

#include <cstdio>
#include <utility>

#include "base/EnumNames.h"

namespace {

std::string Hex(std::uint64_t value)
{
    // Room for 16 digits and the closing zero. Small values are padded in front, so 255 becomes
    // "00000000000000ff" and every hash has the same width.
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

void BattleSummary::Write(const HeadlessBattle::Result& result, std::ostream& out)
{
    if (!result.opened) {
        out << "battle-run: the battle could not be played: " << result.error << "\n";
        return;
    }
    WritePlayed(result, out);
    if (!result.error.empty()) out << "battle-run: " << result.error << "\n";
}

void BattleSummary::WritePlayed(const HeadlessBattle::Result& result, std::ostream& out)
{
    for (const HeadlessBattle::TickHash& hash : result.hashes)
        out << "hash " << hash.tick << ": " << Hex(hash.hash) << "\n";
    out << "result: " << EnumName(result.result) << "\n";
    out << "ticks: " << result.ticks << "\n";
    out << "player: kills " << result.player.kills << ", command points " << result.player.commandPoints << "\n";
    out << "opponent: kills " << result.opponent.kills << ", command points " << result.opponent.commandPoints << "\n";
    out << "setup random index: " << result.setupRandomIndex << "\n";
    if (result.refusedCommands > 0) out << "refused commands: " << result.refusedCommands << "\n";
}

void BattleSummary::WriteStars(const HeadlessBattle::Result& result, std::ostream& out)
{
    const CampaignStarFlags& stars = result.stars;
    out << "stars: " << stars.StarCount();
    if (stars.StarCount() > 0) {
        const char* separator = " (";
        // The separator opens the bracket before the first earned star and turns into a comma
        // afterwards: stars 1 and 3 give " (1", then ", 3".
        for (const auto& [earned, number] : {std::pair{stars.Star_1, 1}, {stars.Star_2, 2}, {stars.Star_3, 3}}) {
            if (!earned) continue;
            out << separator << number;
            separator = ", ";
        }
        out << ")";
    }
    out << "\n";
}
