/*
 * Plays campaign battles headlessly from their committed data and judges how they end. The data of
 * a battle is read first, then CheckBattle plays it scripted and idle on each random table, twice
 * per case, and gathers findings and runs, which GoldenRows turns into text for comparison.
 * ReferenceArmy and ReferencePlan build a fixed player for the same Play call, and Margin and
 * BlockMeans reduce such runs to numbers. Battle numbers start at 1 throughout, while the headless
 * battle's own index starts at 0.
 */
#include "CampaignSelfTest.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/ArmySlots.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/Headless/BattleSummary.h"
#include "battle/Headless/CampaignRoad.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "opponent/AI/OpponentAI.h"

namespace CampaignSelfTest {

namespace {

// The order carries meaning: entry 0 is the main table, the one CheckBattle holds to the star and
// length limits, and the printed table number is the place here plus one.
const char* const kTableFiles[TABLE_COUNT] = {"table.json", "table-2.json", "table-3.json", "table-4.json"};

// Sixteen padded digits and the closing zero fill the 17 characters exactly. The padding keeps
// every hash the same width: 255 becomes 00000000000000ff.
std::string Hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The table comes in counted from 0 and is printed from 1, so battle 3 with table 0 gives "==
// campaign battle 3, table 1, scripted".
std::string Header(int battleNumber, int table, bool scripted)
{
    return Format("{0} table {1}, {2}", GoldenPrefix(battleNumber), table + 1, scripted ? "scripted" : "idle");
}

// "table 2, idle: " in front of a finding.
std::string Where(const BattleRun& run)
{
    // The header must be set before this call: without "table " in it, find returns npos and
    // substr throws.
    return run.header.substr(run.header.find("table ")) + ": ";
}

}  // namespace

std::filesystem::path DataDir(int battleNumber)
{
    return std::filesystem::path(VELDORAN_SOURCE_DIR) / "tests" / "campaign" / "data" /
           ("battle" + std::to_string(battleNumber));
}

std::filesystem::path GameAssets()
{
    return std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets";
}

// Stops at the first bad file, so problem names one file only. On success it stays untouched and
// tables holds all TABLE_COUNT entries.
std::optional<BattleData> ReadBattleData(const std::filesystem::path& dir, std::string& problem)
{
    BattleData data;
    const std::string armyPath = (dir / "army.txt").string();
    std::string why;
    const auto army = HeadlessCommandFile::ReadFileText(armyPath, &why);
    if (!army) {
        problem = armyPath + ": " + why;
        return std::nullopt;
    }
    data.army = *army;
    // Just one final newline is forgiven. A second one, or the '\r' left over from a "\r\n"
    // ending, is still in the text and fails the check below.
    if (!data.army.empty() && data.army.back() == '\n') data.army.pop_back();
    if (data.army.empty() || data.army.find_first_of("\r\n") != std::string::npos) {
        problem = armyPath + ": must be one line, the army text";
        return std::nullopt;
    }
    DataReport report;
    auto commands = HeadlessCommandFile::Load((dir / "commands.json").string(), report);
    if (!commands) {
        problem = report.ToString();
        return std::nullopt;
    }
    data.commands = std::move(*commands);
    // Pushing in file order is what makes tables[0] the main table.
    for (const char* name : kTableFiles) {
        const std::string path = (dir / name).string();
        auto table = HeadlessBattle::ReadRandomTable(path, why);
        if (!table) {
            problem = path + ": " + why;
            return std::nullopt;
        }
        data.tables.push_back(std::move(*table));
    }
    return data;
}

// Both steps write into one report, and the record stays empty when either fails, so the single
// check at the end covers unreadable JSON as well as a bad record.
std::optional<WarSceneRecord> ReadScene(const std::filesystem::path& assets, int battleNumber, std::string& problem)
{
    const std::filesystem::path path = assets / (WarSceneManager::ResourcePath(battleNumber) + ".json");
    DataReport report;
    const auto json = HeadlessCommandFile::LoadJson(path.string(), report);
    std::optional<WarSceneRecord> record;
    if (json) {
        record = WarSceneRecord::Read(*json, WarSceneManager::SceneName(battleNumber),
                                      WarSceneManager::ResourcePath(battleNumber), report);
    }
    if (!record) problem = report.ToString();
    return record;
}

BattleRun Play(const std::filesystem::path& assets, int battleNumber, const std::string& army,
               const std::vector<HeadlessCommand>& commands, const std::vector<long long>& table, std::int64_t maxTicks,
               std::shared_ptr<IWarProfile> profile)
{
    // With a profile from the caller, army is not used here; that profile must already carry the
    // army to play.
    if (!profile) profile = CampaignRoad::Profile(battleNumber, army);
    HeadlessBattle::Options options;
    options.assetsFolder = assets;
    options.battleIndex = battleNumber - 1;
    options.randomTable = table;
    options.commands = commands;
    // CheckBattle compares the whole hash lists of two plays, so dense hashes show a divergence
    // even when both plays end alike.
    options.hashEvery = 1;
    options.maxTicks = maxTicks;
    options.opponent = OpponentAI::ForHeadlessBattle();
    options.profile = profile;
    // A caller's profile may arrive with casts already counted, so the battle's own number is the
    // difference taken after it.
    const int castBefore = profile->GetMagicItemsUsageTutorialCount();

    BattleRun run;
    HeadlessBattle battle(options);
    if (battle.Open()) {
        while (battle.AdvanceTick()) {
        }
        // Read before Run below closes the battle. A dying commander counts as 0, and with no base
        // found the default 0 stays.
        if (const auto own = IWarBaseManager::Instance()->GetWarBaseByPlayerId(WarManager::LOCAL_PLAYER_ID))
            run.commanderLife = own->IsDying() ? 0.0f : own->NormalizeLive();
    }
    run.result = battle.Run();  // an opened battle only fills its result and closes
    run.spellsCast = profile->GetMagicItemsUsageTutorialCount() - castBefore;
    return run;
}

// An army or scene problem returns at once with no runs. Later findings only accumulate, so one
// call reports all of them; four tables make eight recorded runs from sixteen plays.
Verdict CheckBattle(const std::filesystem::path& assets, int battleNumber, const BattleData& data)
{
    Verdict verdict;
    const auto fail = [&](const std::string& text) { verdict.failures.push_back(text); };
    if (const auto problem = CampaignRoad::CheckArmy(data.army, battleNumber)) {
        fail(*problem);
        return verdict;
    }
    std::string problem;
    const auto scene = ReadScene(assets, battleNumber, problem);
    if (!scene) {
        fail(problem);
        return verdict;
    }
    const std::int64_t minTicks = battleNumber <= 2 ? EARLY_SCRIPTED_MIN_TICKS : SCRIPTED_MIN_TICKS;
    for (const bool scripted : {true, false}) {
        for (int t = 0; t < static_cast<int>(data.tables.size()); ++t) {
            // Being const like data.commands, this lets the choice below bind a reference to
            // either list without a copy.
            const std::vector<HeadlessCommand> none;
            const auto& commands = scripted ? data.commands : none;
            BattleRun run = Play(assets, battleNumber, data.army, commands, data.tables[t], IDLE_LIMIT_TICKS);
            run.header = Header(battleNumber, t, scripted);
            const BattleRun again = Play(assets, battleNumber, data.army, commands, data.tables[t], IDLE_LIMIT_TICKS);
            // This refers into run, so run may be moved into the verdict only after the last use
            // of r.
            const HeadlessBattle::Result& r = run.result;
            const std::string where = Where(run);
            // A battle that did not play is still recorded, but the outcome checks are skipped
            // because its result would only add misleading findings.
            if (!r.opened || !r.error.empty()) {
                fail(where + "the battle did not play: " + r.error);
                verdict.runs.push_back(std::move(run));
                continue;
            }
            if (r.hashes != again.result.hashes || r.result != again.result.result)
                fail(where + "a second play gave other hashes");
            if (r.result == WarResultType::NONE) fail(where + Format("no result within {0} ticks", IDLE_LIMIT_TICKS));
            if (scripted) {
                if (r.result != WarResultType::PLAYER_WIN)
                    fail(where +
                         Format("the scripted player did not win: {0} at tick {1}", EnumName(r.result), r.ticks));
                // Stars and length bind on the main table alone; the other tables need a win
                // without refused commands or spells. The tick limits are inclusive: 1800 passes,
                // 1801 fails.
                if (t == 0 && r.stars.StarCount() != 3)
                    fail(where + Format("the scripted win earned {0} stars, not 3", r.stars.StarCount()));
                if (t == 0 && (r.ticks < minTicks || r.ticks > SCRIPTED_MAX_TICKS))
                    fail(where + Format("the scripted win took {0} ticks, not {1} to {2}", r.ticks, minTicks,
                                        SCRIPTED_MAX_TICKS));
                if (r.refusedCommands > 0) fail(where + Format("{0} commands were refused", r.refusedCommands));
                if (run.spellsCast > 0) fail(where + Format("the scripted player cast {0} spells", run.spellsCast));
            } else {
                // Standing idle may end in a draw only in an assault; a draw in any other war type
                // is a finding. NONE is left out below because the missing result was already
                // reported above.
                const bool timedOutAssault = r.result == WarResultType::DRAW && scene->CurWarType == WarType::ASSAULT;
                if (r.result != WarResultType::OPPONENT_WIN && !timedOutAssault && r.result != WarResultType::NONE)
                    fail(where + Format("the idle player did not lose: {0} at tick {1}", EnumName(r.result), r.ticks));
            }
            verdict.runs.push_back(std::move(run));
        }
    }
    return verdict;
}

// The closing comma keeps battle 1 apart from battle 10, whose header would otherwise start with
// the same text.
std::string GoldenPrefix(int battleNumber)
{
    return "== campaign battle " + std::to_string(battleNumber) + ",";
}

std::string GoldenRows(const std::vector<BattleRun>& runs)
{
    std::ostringstream out;
    for (const BattleRun& run : runs) {
        const HeadlessBattle::Result& r = run.result;
        out << run.header << "\n";
        out << "result: " << EnumName(r.result) << "\n";
        out << "ticks: " << r.ticks << "\n";
        BattleSummary::WriteStars(r, out);
        out << "kills: player " << r.player.kills << ", opponent " << r.opponent.kills << "\n";
        // back() needs a non-empty list, so a run without hashes prints "none".
        out << "final hash: " << (r.hashes.empty() ? std::string("none") : Hex(r.hashes.back().hash)) << "\n";
    }
    return out.str();
}

// Deterministic for a battle number: star total and progress fix the slots, and catalogue order
// decides who fills them.
std::string ReferenceArmy(int battleNumber)
{
    const int total = CampaignRoad::LowestTotal(battleNumber);
    const ArmySlots slots = ArmySlots::At(CampaignRoad::Progress(battleNumber), total);
    std::string army = "WB_ARMS";
    MFList<std::string> troops;
    for (const TroopInfos::PlayerTroop& troop : TroopInfos::Instance().PlayerTroopInfosList) {
        // Skipping rather than stopping lets a later unlocked troop take a slot that a locked one
        // before it could not.
        if (!troop.IsPlayerControlled || troop.UnlockedStar > total || troops.size >= slots.troops) continue;
        troops.Add(std::string(EnumName(troop.MType)));
        army += ",TROOP_" + std::string(EnumName(troop.MType));
    }
    int formations = 0;
    // Only the troops chosen above are offered, so they must be complete before this lookup. List
    // order decides which formations get the slots.
    for (const StrategyType type :
         StrategyInfos::Instance().GetStrategyTypeListByTroopTypeList(troops, true, false, false)) {
        const auto* entry = StrategyInfos::Instance().GetPlayerStrategyByType(type);
        // A type without a player entry is passed over, and the null test must come first.
        if (entry == nullptr || entry->UnlockedStar > total || formations >= slots.formations) continue;
        army += ",FORMATION_" + std::string(EnumName(type));
        ++formations;
    }
    return army;
}

std::vector<HeadlessCommand> ReferencePlan(const WarSceneRecord& scene, const std::string& army)
{
    // The commander is the first entry and has no comma before it, so the commas count the other
    // cards: "WB_ARMS,TROOP_CAVALRY" has one, and the plan orders item 1 only.
    const int cards = static_cast<int>(std::count(army.begin(), army.end(), ','));
    const auto& own = scene.WBPosInfos.PlayerPosList;
    const auto& enemy = scene.WBPosInfos.OpponentPosList;
    const WarUtils::WarPos home = own.empty() ? WarUtils::WarPos{} : own.front();
    // Without an opponent position the cards are sent to the player's home cell, so a target
    // always exists.
    const WarUtils::WarPos target = enemy.empty() ? home : enemy.front();
    // Points along the columns towards the opponent; equal columns count as +1.
    const int forward = scene.WBPosInfos.PlayerCol <= scene.WBPosInfos.OpponentCol ? 1 : -1;
    std::vector<HeadlessCommand> plan;
    // Each card: out in front of the commander at once, then at the opponent's commander every 100
    // ticks; the commander stays home.
    for (std::int64_t tick = 1; tick <= 1500; tick += 100) {
        // The rounds fall on ticks 1, 101 and so on up to 1401, fifteen in all, so two cards give
        // 30 commands. Cards in one round share tick and cell.
        for (int item = 1; item <= cards; ++item) {
            HeadlessCommand command;
            command.tick = tick;
            command.itemId = item;
            command.cell = tick == 1 ? WarUtils::WarPos{home.Row, home.Col + forward} : target;
            plan.push_back(command);
        }
    }
    return plan;
}

double Margin(const BattleRun& run)
{
    switch (run.result.result) {
        case WarResultType::PLAYER_WIN:
            return run.commanderLife;
        case WarResultType::OPPONENT_WIN:
            // A loss at tick 600 of 3000 gives -1 + 0.2 = -0.8. Capping the ticks at the limit
            // keeps a loss from ever rising above 0.
            return -1.0 + static_cast<double>(std::min(run.result.ticks, IDLE_LIMIT_TICKS)) /
                              static_cast<double>(IDLE_LIMIT_TICKS);
        default:
            return 0.0;
    }
}

// Eleven margins in blocks of five give three means, the last over one value; no margins give no
// means. blockSize must be positive, as it is the loop's step.
std::vector<double> BlockMeans(const std::vector<double>& margins, int blockSize)
{
    std::vector<double> means;
    for (std::size_t at = 0; at < margins.size(); at += static_cast<std::size_t>(blockSize)) {
        const std::size_t end = std::min(margins.size(), at + static_cast<std::size_t>(blockSize));
        double sum = 0.0;
        for (std::size_t i = at; i < end; ++i) sum += margins[i];
        // Dividing by the real length keeps a short last block a true mean. It cannot be zero,
        // since at is below the size.
        means.push_back(sum / static_cast<double>(end - at));
    }
    return means;
}

}  // namespace CampaignSelfTest
