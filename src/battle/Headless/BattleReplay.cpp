/*
 * Stores recorded battles as JSON, reads them back with validation, and plays them again to check
 * that the outcome is identical. A record holds the starting conditions once and a list of plays,
 * each with its commands, its end and state hashes at certain ticks. Reading collects problems in
 * a DataReport and yields a record only if it added none. Replaying turns each play into options
 * for a HeadlessBattle, runs it, and compares hashes first and the end second, stopping at the
 * first difference.
 */
#include "battle/Headless/BattleReplay.h"

#include <charconv>
#include <fstream>
#include <limits>

#include "base/Format.h"
#include "battle/WarSystem/DataRecordReader.h"

namespace {

std::string HashText(std::uint64_t hash)
{
    // Padded with zeros to the full width, so 255 becomes 00000000000000ff; ParseHash refuses
    // anything shorter. Text also spares the 64-bit value from JSON readers that hold numbers as
    // doubles.
    return Format("{0:x16}", hash);
}

std::optional<std::uint64_t> ParseHash(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops quietly at the first character that is not a digit, so the end position
    // must be checked as well as the error. Sixteen hexadecimal digits exactly fill 64 bits, which
    // rules out overflow. A 0x prefix is refused, while upper-case digits are accepted.
    if (text.size() != 16 || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

nlohmann::ordered_json CommandsJson(const std::vector<HeadlessCommand>& commands)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const HeadlessCommand& command : commands) {
        nlohmann::ordered_json entry{
            {"tick", command.tick}, {"item", command.itemId}, {"action", std::string(EnumName(command.action))}};
        // Only a TAP carries a cell, written as a [row, column] pair.
        if (command.action == HeadlessCommand::Action::TAP) entry["cell"] = {command.cell.Row, command.cell.Col};
        list.push_back(std::move(entry));
    }
    return list;
}

void ReadHashes(const DataRecordReader& play, std::vector<HeadlessBattle::TickHash>& hashes)
{
    const auto list = play.Array("hashes", false);
    if (!list) return;
    // Starting at -1 lets tick 0 be the first entry and refuses negative ticks through the same
    // rising-order check.
    std::int64_t lastTick = -1;
    for (int i = 0; i < list->Size(); ++i) {
        const DataRecordReader entry = list->Element(i);
        const nlohmann::ordered_json& value = entry.Value();
        // The array and size tests come first, because the later ones index into the value.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_string()) {
            entry.ProblemHere(Format("must be a [tick, \"16 hexadecimal digits\"] pair, found {0}",
                                     DataRecordReader::Describe(value)));
            continue;
        }
        const std::int64_t tick = value[0].get<std::int64_t>();
        const std::optional<std::uint64_t> hash = ParseHash(value[1].get<std::string>());
        if (!hash) {
            entry.ProblemHere(
                Format("the hash must be 16 hexadecimal digits, found {0}", DataRecordReader::Describe(value[1])));
            continue;
        }
        // A refused entry does not move lastTick: in 5, 3, 4 both 3 and 4 are reported against 5.
        // Going on after a problem lets one reading report them all.
        if (tick <= lastTick) {
            entry.ProblemHere(Format("ticks must rise, found {0} after {1}", tick, lastTick));
            continue;
        }
        lastTick = tick;
        hashes.push_back({tick, *hash});
    }
}

std::optional<BattleReplay::End> ReadEnd(const DataRecordReader& play)
{
    const auto end = play.Object("end", true);
    if (!end) return std::nullopt;
    BattleReplay::End result;
    const auto kind = end->RequiredEnum<BattleReplay::EndKind>("kind");
    const auto tick = end->RequiredInt("tick");
    // Both fields are read before either is tested, so that a record lacking both gets both
    // reported.
    if (!kind || !tick) return std::nullopt;
    if (*tick < 0) {
        end->Problem("tick", Format("must not be negative, found {0}", *tick));
        return std::nullopt;
    }
    result.kind = *kind;
    result.tick = *tick;
    // Mirrors ToJson, which writes a result for a RESULT end and for no other kind. A stray result
    // is refused rather than ignored.
    if (result.kind == BattleReplay::EndKind::RESULT) {
        const auto outcome = end->RequiredEnum<WarResultType>("result");
        if (!outcome) return std::nullopt;
        if (*outcome == WarResultType::NONE) {
            end->Problem("result", "a play that ended with a result needs one other than NONE");
            return std::nullopt;
        }
        result.result = *outcome;
    } else if (end->Has("result")) {
        end->Problem("result", Format("only a RESULT end has one, found one on {0}", EnumName(result.kind)));
        return std::nullopt;
    }
    return result;
}

}  // namespace

nlohmann::ordered_json BattleReplay::ToJson() const
{
    nlohmann::ordered_json plays = nlohmann::ordered_json::array();
    // The this-> is needed because the local JSON array of the same name hides the member.
    for (const Play& play : this->plays) {
        nlohmann::ordered_json end{{"kind", std::string(EnumName(play.end.kind))}, {"tick", play.end.tick}};
        if (play.end.kind == EndKind::RESULT) end["result"] = std::string(EnumName(play.end.result));
        nlohmann::ordered_json hashes = nlohmann::ordered_json::array();
        for (const HeadlessBattle::TickHash& hash : play.hashes) hashes.push_back({hash.tick, HashText(hash.hash)});
        plays.push_back({{"commands", CommandsJson(play.commands)}, {"end", std::move(end)}, {"hashes", hashes}});
    }
    return {{"battle", battle},       {"randomTable", randomTable},
            {"army", army},           {"profile", {{"curBattle", profileCurBattle}, {"magic", magicStock}}},
            {"hashEvery", hashEvery}, {"plays", std::move(plays)}};
}

std::optional<BattleReplay> BattleReplay::Read(const nlohmann::ordered_json& json, std::string_view name,
                                               DataReport& report)
{
    // The report may already hold problems from elsewhere. Remembering the count lets the end of
    // this method judge this record alone.
    const int before = report.Count();
    const DataRecordReader root(json, std::string(name), "", report);
    if (!root.RequireObject()) return std::nullopt;
    BattleReplay replay;

    if (const auto battle = root.RequiredInt("battle")) {
        // An out-of-range value is still stored and reading continues, here and for the other
        // fields. That does no harm, because the added problem makes the method return nothing.
        // The number is one-based; PlayOptions subtracts one.
        if (*battle < 1 || *battle > 20) root.Problem("battle", Format("must be 1 to 20, found {0}", *battle));
        replay.battle = *battle;
    }
    if (const auto table = root.Array("randomTable", true)) {
        if (table->Size() == 0) root.Problem("randomTable", "must hold the battle's random values, found none");
        for (int i = 0; i < table->Size(); ++i) {
            const DataRecordReader value = table->Element(i);
            if (!value.Value().is_number_integer()) {
                value.ProblemHere(
                    Format("must be a whole number, found {0}", DataRecordReader::Describe(value.Value())));
                continue;
            }
            replay.randomTable.push_back(value.Value().get<long long>());
        }
    }
    if (const auto army = root.RequiredString("army")) replay.army = *army;
    if (const auto profile = root.Object("profile", true)) {
        replay.profileCurBattle = profile->Int("curBattle");
        if (replay.profileCurBattle < 0) {
            profile->Problem("curBattle", Format("must not be negative, found {0}", replay.profileCurBattle));
        }
        if (const auto magic = profile->IntList("magic", true)) {
            // The count has to match before copying, as the loop writes into magicStock by the
            // index of the list read.
            if (magic->size() != replay.magicStock.size()) {
                profile->Problem("magic",
                                 Format("must be three counts FIRE, HEAL, ROCK, found {0} values", magic->size()));
            } else {
                for (std::size_t i = 0; i < magic->size(); ++i) {
                    if ((*magic)[i] < 0)
                        profile->Problem("magic", Format("counts must not be negative, found {0}", (*magic)[i]));
                    replay.magicStock[i] = (*magic)[i];
                }
            }
        }
    }
    replay.hashEvery = root.Int64("hashEvery");
    if (replay.hashEvery < 0) root.Problem("hashEvery", Format("must not be negative, found {0}", replay.hashEvery));

    if (const auto plays = root.Array("plays", true)) {
        if (plays->Size() == 0) root.Problem("plays", "must hold at least one play, found none");
        for (int i = 0; i < plays->Size(); ++i) {
            const DataRecordReader entry = plays->Element(i);
            if (!entry.RequireObject("an object with commands, end and hashes")) continue;
            Play play;
            // Combines the record's name with the play's position, so that problems found in the
            // commands point to the right play.
            const std::string playName = Format("{0}: {1}", name, entry.Path());
            if (auto commands = HeadlessCommandFile::Read(entry.Value(), playName, report)) {
                play.commands = std::move(*commands);
            }
            if (const auto end = ReadEnd(entry)) play.end = *end;
            ReadHashes(entry, play.hashes);
            // A command on the end's own tick is allowed: with an end at tick 100, a last command
            // at 100 passes and one at 101 is reported.
            if (!play.commands.empty() && play.commands.back().tick > play.end.tick) {
                entry.Problem("commands", Format("a command at tick {0} comes after the play's end at tick {1}",
                                                 play.commands.back().tick, play.end.tick));
            }
            // Each play but the last must end in a restart, since otherwise there would be nothing
            // to follow it. The last may end in any kind.
            if (i + 1 < plays->Size() && play.end.kind != EndKind::RESTART) {
                entry.Problem("end",
                              Format("only a restart is followed by another play, found {0}", EnumName(play.end.kind)));
            }
            replay.plays.push_back(std::move(play));
        }
    }
    if (report.Count() != before) return std::nullopt;
    return replay;
}

std::optional<BattleReplay> BattleReplay::Load(const std::string& path, DataReport& report)
{
    const std::optional<nlohmann::ordered_json> json = HeadlessCommandFile::LoadJson(path, report);
    if (!json) return std::nullopt;
    return Read(*json, path, report);
}

bool BattleReplay::Save(const std::string& path, std::string* problem) const
{
    // Binary mode keeps line ends as a bare newline on every platform, so the same record gives
    // the same bytes. An existing file is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ToJson().dump(1) << '\n';
    // One check covers opening, writing and flushing: a stream that failed earlier ignores further
    // output and still tests false here.
    if (file.flush()) return true;
    if (problem != nullptr) *problem = "could not write " + path;
    return false;
}

HeadlessBattle::Options BattleReplay::PlayOptions(std::size_t play, const std::filesystem::path& assetsFolder,
                                                  const HeadlessBattle::Opponent& opponent) const
{
    HeadlessBattle::Options options;
    options.assetsFolder = assetsFolder;
    options.battleIndex = battle - 1;
    options.randomTable = randomTable;
    options.army = army;
    options.profileCurBattle = profileCurBattle;
    options.magicStock = magicStock;
    options.hashEvery = hashEvery;
    options.opponent = opponent;
    // The index is zero-based, and at throws std::out_of_range for one past the list. Only the
    // commands and the end differ between plays; the options above are common to the whole record.
    const Play& chosen = plays.at(play);
    options.commands = chosen.commands;
    // A quit or restart leaves the battle at its tick; a result is looked for one tick past it.
    options.maxTicks = chosen.end.kind == EndKind::RESULT ? chosen.end.tick + 1 : chosen.end.tick;
    return options;
}

BattleReplay::Replayed BattleReplay::Replay(const std::filesystem::path& assetsFolder,
                                            const HeadlessBattle::Opponent& opponent) const
{
    Replayed replayed;
    for (std::size_t i = 0; i < plays.size() && replayed.Matches(); ++i) {
        const Play& play = plays[i];
        // Every play runs in a HeadlessBattle of its own from the record's starting conditions, so
        // a restart is replayed as a new battle and not as a continuation.
        const HeadlessBattle::Result result = HeadlessBattle(PlayOptions(i, assetsFolder, opponent)).Run();
        const auto differ = [&](const std::string& what) { replayed.mismatch = Format("play {0}: {1}", i + 1, what); };
        if (!result.opened || !result.error.empty()) {
            differ("the battle did not play: " + result.error);
            break;
        }
        // The shared stretch is compared before the counts, so a run that drifts and also ends
        // early is reported at the first differing tick, which tells more than unequal totals.
        const std::size_t common = std::min(play.hashes.size(), result.hashes.size());
        for (std::size_t h = 0; h < common && replayed.Matches(); ++h) {
            const HeadlessBattle::TickHash& recorded = play.hashes[h];
            const HeadlessBattle::TickHash& played = result.hashes[h];
            if (recorded == played) continue;
            if (recorded.tick != played.tick) {
                differ(Format("the record has a hash at tick {0}, the replay at tick {1}", recorded.tick, played.tick));
            } else {
                differ(Format("tick {0}: recorded {1}, replayed {2}", recorded.tick, HashText(recorded.hash),
                              HashText(played.hash)));
            }
        }
        if (!replayed.Matches()) break;
        // A record without hashes passes only if the replay produced none either.
        if (play.hashes.size() != result.hashes.size()) {
            differ(Format("the record has {0} hashes, the replay {1}", play.hashes.size(), result.hashes.size()));
            break;
        }
        const End got{play.end.kind == EndKind::RESULT ? EndKind::RESULT : play.end.kind, result.ticks,
                      play.end.kind == EndKind::RESULT ? result.result : WarResultType::NONE};
        // A RESULT must agree in both tick and outcome. Any other end needs the replay to have no
        // result and to stop at the recorded tick: for a restart at tick 50, a battle decided at
        // tick 40 is a mismatch. The whole || expression belongs to the second branch of the
        // conditional.
        if (play.end.kind == EndKind::RESULT ? got != play.end
                                             : result.result != WarResultType::NONE || result.ticks != play.end.tick) {
            differ(Format("recorded {0} at tick {1}, replayed {2} at tick {3}",
                          play.end.kind == EndKind::RESULT ? EnumName(play.end.result) : EnumName(play.end.kind),
                          play.end.tick, EnumName(result.result), result.ticks));
            break;
        }
        // Reached only by plays that matched, so after a mismatch the lines show how many plays
        // agreed before it.
        replayed.lines.push_back(
            Format("play {0}: {1} at tick {2}, {3} hashes match", i + 1,
                   play.end.kind == EndKind::RESULT ? EnumName(play.end.result) : EnumName(play.end.kind),
                   play.end.tick, play.hashes.size()));
    }
    return replayed;
}
