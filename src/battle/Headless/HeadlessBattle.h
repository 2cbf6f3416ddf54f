#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/Interfaces/IWarPlayerAI.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarResultType.h"
#include "engine/core/resources/Paths.h"

namespace engine {
class Engine;
class IBackend;
class IClock;
}  // namespace engine
class BattleTrace;
class WarManager;

// Runs one campaign battle headless from set-up to result, tick by tick, the same every time: its
// own engine on a fixed frame step, the real battle managers (InstallRealBattleManagers), a
// profile in memory, the computer opponent of the options, and the local player's command file
// entered through the command items' tap path with a cell in place of a screen position.
//
//     HeadlessBattle battle(options);
//     HeadlessBattle::Result result = battle.Run();
//
// Or step it (tests, benchmarks): Open(), then AdvanceTick() until it answers false, then Close().
// One battle at a time in a process; the destructor closes an open battle.
//
// Broken data never plays: a missing or refused scene record, or any error the loaders log, keeps
// the battle from opening, with the reason in Result::error and the log's lines in Result::errors.
class HeadlessBattle {
public:
    // Five frames per tick interval: the tick routine spreads a tick over four frames, so a tick
    // normally ends a frame before the next one is due and the state can be read between ticks.
    static constexpr double FRAME_SECONDS = 0.2 / 5.0;
    static constexpr std::int64_t DEFAULT_MAX_TICKS = 20000;

    // The computer opponent the battle installs while it is open. The battle cannot link the real
    // one: whoever can (battle-run, the tests, the benchmark) hands in its factory and script check.
    // Without a factory the scripted stand-in plays (the battle's own tests).
    struct Opponent {
        IWarPlayerAI::Factory factory;
        IWarPlayerAI::ScriptCheck scriptCheck;
    };

    struct Options {
        std::filesystem::path assetsFolder;
        // Zero-based campaign battle index ("Campaign " + index + 1).
        int battleIndex = 0;
        // The battle random stream; when empty, 100 values made from randomSeed.
        std::vector<long long> randomTable;
        std::uint32_t randomSeed = 1;
        // The saved army text: the commander, then "TROOP_..."/"FORMATION_..." items (the profile's
        // last army, parsed against the catalogues by the players manager).
        std::string army = "WB_ARMS,TROOP_SWORDSMAN,TROOP_ARCHER";
        // The profile values the battle reads.
        int profileCurBattle = 0;
        // By MagicType value: FIRE, HEAL, ROCK.
        std::array<int, 3> magicStock{3, 0, 0};
        std::vector<HeadlessCommand> commands;
        // A hash of the battle state after every this many ticks (0: none).
        std::int64_t hashEvery = 0;
        bool trace = false;
        std::int64_t maxTicks = DEFAULT_MAX_TICKS;
        // Restart the battle once, after this tick (the determinism test), then play it out.
        std::optional<std::int64_t> restartAfterTick;
        Opponent opponent;
        // The engine's clock; by default a fixed step of FRAME_SECONDS. A battle plays the same
        // whatever the frames per tick (a window at 60 or 144 frames a second, a jittering one).
        std::function<std::unique_ptr<engine::IClock>()> clock;
        // The engine's back end; by default none (nothing is shown). A picture of the battle
        // (screenshot tests, the frame benchmark) hands in the software screen.
        std::function<std::unique_ptr<engine::IBackend>()> backend;
        // Puts presentation pieces in place of the headless ones once the battle managers are in
        // and the battle's engine exists, before the battle opens (a shown battle's HUD, effects
        // and materials, a test's windows); they must leave the outcome alone. Empty: headless
        // throughout.
        std::function<void()> installPresentation;
        // The profile the battle reads and records into; empty: one in memory from the values above.
        std::shared_ptr<IWarProfile> profile;
        // Answers the army selection once its window is up (a test choosing through the window,
        // whose Start loads the battle). Empty: the saved army loads as it stands.
        std::function<void(WarManager& controller)> armySelection;
    };

    struct SideStats {
        int kills = 0;
        int commandPoints = 0;
    };

    struct TickHash {
        std::int64_t tick = 0;
        std::uint64_t hash = 0;
        friend bool operator==(const TickHash&, const TickHash&) = default;
    };

    struct Result {
        // False when the battle could not be set up (see error).
        bool opened = false;
        std::string error;
        // NONE when it ran into maxTicks.
        WarResultType result = WarResultType::NONE;
        std::int64_t ticks = 0;
        SideStats player;
        SideStats opponent;
        std::vector<TickHash> hashes;
        // The battle random stream's read position once set-up was done, before the first tick.
        int setupRandomIndex = -1;
        // Commands refused by the items' tap path (item unknown or the tap not taken).
        int refusedCommands = 0;
        // The stars the profile holds for this battle once it was won (none on any other end).
        CampaignStarFlags stars;
        std::vector<std::string> trace;
        // The error lines of the engine log while the battle was loaded, set up and played (its
        // own refusals aside). Any of them ends the battle: before play it does not open, during
        // play it stops after the frame that logged it.
        std::vector<std::string> errors;
    };

    // The battle random stream made from a seed (100 values 0..999; the same on every machine).
    static std::vector<long long> TableFromSeed(std::uint32_t seed);
    // A JSON array of the stream's values from a file; none with why in problem.
    static std::optional<std::vector<long long>> ReadRandomTable(const std::string& path, std::string& problem);

    explicit HeadlessBattle(Options options);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // Everything: Open, every tick, Close.
    Result Run();

    // Sets the battle up and plays frames until its first tick may run; false (with the error in
    // the result) when it does not get there.
    bool Open();
    // Plays frames until the next tick is done; false once the battle is over (or maxTicks).
    bool AdvanceTick();
    // One engine frame of an open battle (a test that looks inside a tick).
    void RunFrame();
    // Tears the battle down and puts the null managers back.
    void Close();

    std::int64_t CurTick() const;
    bool IsOver() const;
    // A hash of what the battle's outcome depends on: tick, random position, points, kills, and
    // every troop, commander and formation with its place, life and state.
    static std::uint64_t StateHash();
    const Result& CurrentResult() const { return mResult; }
    const Options& GetOptions() const { return mOptions; }

private:
    void IssueDueCommands();
    void IssueCommand(const HeadlessCommand& command);
    void AfterTick();
    void FillResult();
    // Frames until the battle plays (answering the army selection on the way); false with the
    // error when it closes or does not get there.
    bool RunUntilPlaying();
    // The battle's scene record and the loaders' errors, before anything is set up.
    bool CheckData();
    void Fail(std::string error);

    Options mOptions;
    Result mResult;
    std::unique_ptr<engine::Engine> mEngine;
    std::unique_ptr<BattleTrace> mTrace;
    std::size_t mNextCommand = 0;
    std::int64_t mLastSeenTick = 0;
    std::optional<engine::Paths::Settings> mSavedPaths;
    bool mOpen = false;
    bool mRestarted = false;
    bool mLoadRequested = false;
    int mErrorSink = 0;
    // While the runner logs its own refusal, which is not one of the battle's errors.
    bool mFailing = false;
};
