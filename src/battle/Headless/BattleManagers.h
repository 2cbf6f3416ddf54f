#pragma once

#include <filesystem>

// The whole battle as the game runs it, without a screen: every battle singleton started afresh,
// the real managers installed behind their interfaces (troops, formations, commanders, attacks,
// projectiles, players, command items, spells, input) and their game data loaded from the assets
// folder in the order of the game's loading sequence (scene records, terrain, troops, formations,
// commanders, spells). Presentation stays on the headless implementations.
//
// One battle at a time; UninstallBattleManagers puts the null managers back and drops the
// singletons, so two runs in one process start from the same state.
void InstallRealBattleManagers(const std::filesystem::path& assetsFolder);
void UninstallBattleManagers();
