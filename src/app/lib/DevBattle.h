#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Headless/BattleReplay.h"

namespace engine {
class IClock;
}

// The developer's road into one campaign battle (`--dev-battle N`): a profile in memory, the real
// battle managers and the computer opponent, set up in the running engine as a headless run sets
// them up, so the battle plays tick for tick as battle-run plays it. Leaving a battle nobody
// watches ends the run; otherwise it goes back to the campaign map (--dev-map starts there). The player's presses and
// taps reach the battle through the run's PlayerEntries, which records them; a restart begins a new play of the record;
// going on to the next battle stops the recording (a record holds one battle).
struct DevBattleOptions {
    // Campaign battle number, 1 to 20.
    int battle = 1;
    // Open the campaign map instead (--dev-map): a tile opens its battle; the record holds the last
    // battle opened.
    bool map = false;
    // The profile's battle progress (2: spells and tool buttons are open).
    int progress = 2;
    int stars = 0;
    // The saved army; by default the profile's.
    std::optional<std::string> army;
    std::uint32_t seed = 1;
    // A JSON array of the battle random stream's values; else made from the seed.
    std::optional<std::string> randomTable;
    // Where to write the replay record when the run ends.
    std::optional<std::string> record;
    // End the run once the battle has a result (headless runs: nobody is there to leave it).
    bool quitAtResult = false;
    // Show the battle: the HUD, the battlefield, effects, camera and touch input in place of the
    // headless presentation (a window, or the software screen with --screenshot-dir).
    bool show = false;
    // With --headless: the folder that gets a picture of the screen when the run ends.
    std::optional<std::string> screenshotDir;
    // With --headless: the play script (DevBattleInput); the battle is shown.
    std::optional<std::string> input;
    // Writes the screen as PNG, for the script's screenshots.
    std::function<bool(const std::string& path)> saveScreenshot;
    // The engine's clock in place of the run's own (tests: 144 frames a second, jittered frames).
    std::function<std::unique_ptr<engine::IClock>()> clock;
};

class DevBattle {
public:
    // Sets the battle up in the current engine and opens its scene; false with why (for stderr)
    // when the options or the data refuse it. Needs the assets folder set.
    static bool Start(const DevBattleOptions& options, std::string& error);
    // Writes the record (when asked) and puts the null battle managers back; false with why when
    // the record could not be written.
    static bool Finish(std::string& error);

    // What the run has recorded so far.
    static const BattleReplay& Recorded();
};
