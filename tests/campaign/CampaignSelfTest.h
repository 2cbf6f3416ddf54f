#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarSceneRecord.h"

// The campaign self-test: what one campaign battle must do with its committed test data
// (tests/campaign/data/README.md), checked on an assets folder.
namespace CampaignSelfTest {

constexpr std::int64_t SCRIPTED_MIN_TICKS = 600;
constexpr std::int64_t EARLY_SCRIPTED_MIN_TICKS = 300;  // battles 1 and 2
constexpr std::int64_t SCRIPTED_MAX_TICKS = 1800;
constexpr std::int64_t IDLE_LIMIT_TICKS = 3000;
constexpr int TABLE_COUNT = 4;

// The committed data of one battle.
struct BattleData {
    std::string army;
    std::vector<HeadlessCommand> commands;
    // The main table first, then the three further ones.
    std::vector<std::vector<long long>> tables;
};

// tests/campaign/data/battleN.
std::filesystem::path DataDir(int battleNumber);
// The game's assets folder the campaign is authored in.
std::filesystem::path GameAssets();
// None with the problem (the file and what is wrong with it) when a file is missing or broken.
std::optional<BattleData> ReadBattleData(const std::filesystem::path& dir, std::string& problem);
// The battle's scene record read from the assets folder; none with the problem.
std::optional<WarSceneRecord> ReadScene(const std::filesystem::path& assets, int battleNumber, std::string& problem);

// One battle played as the campaign road gives it (CampaignRoad), with the real opponent.
struct BattleRun {
    std::string header;  // "== campaign battle N, table K, scripted" / "idle"
    HeadlessBattle::Result result;
    // Spells the player cast.
    int spellsCast = 0;
    // The player's commander's life left at the end, 0 .. 1.
    float commanderLife = 0.0f;
};
BattleRun Play(const std::filesystem::path& assets, int battleNumber, const std::string& army,
               const std::vector<HeadlessCommand>& commands, const std::vector<long long>& table, std::int64_t maxTicks,
               std::shared_ptr<IWarProfile> profile = nullptr);

// Every check of the self-test on one battle: the scripted wins, the idle losses, the twice-played
// hashes. failures is empty when the battle passes.
struct Verdict {
    std::vector<std::string> failures;
    std::vector<BattleRun> runs;
};
Verdict CheckBattle(const std::filesystem::path& assets, int battleNumber, const BattleData& data);

// The golden rows of a battle's runs: result, ticks, stars, kills and the final hash, per run.
std::string GoldenRows(const std::vector<BattleRun>& runs);
// The header prefix of battle N's rows in the golden file ("== campaign battle N,").
std::string GoldenPrefix(int battleNumber);

// The fixed reference player: the army of the lowest total (the commander, the unlocked troop
// types in catalogue order and the formations they make, as many as the slots hold) and one plan,
// the same in every battle.
std::string ReferenceArmy(int battleNumber);
std::vector<HeadlessCommand> ReferencePlan(const WarSceneRecord& scene, const std::string& army);
// Commander life left on a win (0 .. 1); on a loss minus the share of the idle limit still unplayed
// (an early loss is near -1); 0 for a draw or no result.
double Margin(const BattleRun& run);
// The mean of each block of blockSize margins in order (a short last block is a block).
std::vector<double> BlockMeans(const std::vector<double>& margins, int blockSize = 5);

}  // namespace CampaignSelfTest
