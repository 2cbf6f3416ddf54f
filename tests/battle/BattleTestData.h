#pragma once

#include <filesystem>

#include "engine/core/resources/Paths.h"
#include "support/TestBattles.h"

// The battle test fixtures (tests/battle/data, laid out like an assets folder; see its README).
inline std::filesystem::path BattleTestDataFolder()
{
    return std::filesystem::path(VELDORAN_SOURCE_DIR) / "tests" / "battle" / "data";
}

// The committed command file of the first test battle (TestBattlesAssets).
inline std::filesystem::path Campaign1CommandFile()
{
    return BattleTestDataFolder() / "headless" / "campaign1-commands.json";
}

// Points the packaged resources at the fixtures for one test and puts the old folders back.
class ScopedBattleTestAssets {
public:
    explicit ScopedBattleTestAssets(const std::filesystem::path& folder = BattleTestDataFolder())
        : mSaved(engine::Paths::CurrentSettings())
    {
        engine::Paths::SetAssetsFolder(folder);
    }
    ~ScopedBattleTestAssets() { engine::Paths::RestoreSettings(mSaved); }
    ScopedBattleTestAssets(const ScopedBattleTestAssets&) = delete;
    ScopedBattleTestAssets& operator=(const ScopedBattleTestAssets&) = delete;

private:
    engine::Paths::Settings mSaved;
};
