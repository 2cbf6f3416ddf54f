#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarResultType.h"

// What a battle played in a window needs to be played again headless, tick for tick: the random
// table, the army and profile values it started with, and per play (the battle and each restart of
// it) the commands the player's taps entered, how the play ended and the state hashes it saw.
//
//     {"battle": 1, "randomTable": [...], "army": "WB_ARMS,TROOP_CAVALRY",
//      "profile": {"curBattle": 0, "magic": [3, 0, 0]}, "hashEvery": 10,
//      "plays": [{"commands": [{"tick": 5, "item": 101, "action": "TAP", "cell": [6, 4]}],
//                 "end": {"kind": "RESTART", "tick": 120}, "hashes": [[10, "9f0c..."], ...]},
//                {"commands": [], "end": {"kind": "RESULT", "tick": 840, "result": "PLAYER_WIN"},
//                 "hashes": [...]}]}
//
// A restart opens the battle afresh, so each play replays as a battle of its own. A play that
// ended with QUIT or RESTART stops at its tick; one that ended with RESULT must reach that result
// at that tick. Hashes are 16 hexadecimal digits (JSON numbers cannot hold 64 bits exactly).
struct BattleReplay {
    enum class EndKind : std::int32_t { RESULT = 0, QUIT = 1, RESTART = 2 };

    struct End {
        EndKind kind = EndKind::RESULT;
        std::int64_t tick = 0;
        // With RESULT only.
        WarResultType result = WarResultType::NONE;
        friend bool operator==(const End&, const End&) = default;
    };

    struct Play {
        std::vector<HeadlessCommand> commands;
        End end;
        std::vector<HeadlessBattle::TickHash> hashes;
    };

    // Campaign battle number, 1 to 20.
    int battle = 1;
    std::vector<long long> randomTable;
    std::string army;
    int profileCurBattle = 0;
    std::array<int, 3> magicStock{};
    std::int64_t hashEvery = 0;
    std::vector<Play> plays;

    nlohmann::ordered_json ToJson() const;
    // None with the located problems (under name) when the record breaks a rule.
    static std::optional<BattleReplay> Read(const nlohmann::ordered_json& json, std::string_view name,
                                            DataReport& report);
    static std::optional<BattleReplay> Load(const std::string& path, DataReport& report);
    // False with why in *problem.
    bool Save(const std::string& path, std::string* problem = nullptr) const;

    // The options that play one of the plays headless.
    HeadlessBattle::Options PlayOptions(std::size_t play, const std::filesystem::path& assetsFolder,
                                        const HeadlessBattle::Opponent& opponent) const;

    struct Replayed {
        // One line per play: "play 1: RESTART at tick 120, 12 hashes match".
        std::vector<std::string> lines;
        // Empty when every play matched; else what differed first.
        std::string mismatch;
        bool Matches() const { return mismatch.empty(); }
    };
    // Plays every play headless and compares hashes and ends with the record.
    Replayed Replay(const std::filesystem::path& assetsFolder, const HeadlessBattle::Opponent& opponent) const;
};

template <>
struct EnumNameTable<BattleReplay::EndKind> {
    static constexpr std::array<EnumNameEntry<BattleReplay::EndKind>, 3> entries{{
        {BattleReplay::EndKind::RESULT, "RESULT"},
        {BattleReplay::EndKind::QUIT, "QUIT"},
        {BattleReplay::EndKind::RESTART, "RESTART"},
    }};
};
