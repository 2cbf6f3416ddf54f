#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/HeadlessCommand.h"

// The committed record of what the committed battles do, tick by tick: the three test battles
// (the test battles' assets folder, see tests/support/TestBattles.h), each with the committed
// command file and with none, two seeds each. A change that alters a battle shows here; one that
// should not (an optimisation) must leave the record byte for byte.
//
//     battle-run build/dev/test-battles-assets --commands tests/battle/data/headless/campaign1-commands.json
//                --rewrite-golden tests/battle/golden/battles.golden
//
// plays every case, prints how the record differs from the file and writes the new one. The file
// holds other sections too (the campaign self-test's rows, headers "== campaign ..."): each is
// compared and rewritten on its own, by its header prefix.
class GoldenBattles {
public:
    struct Case {
        int battle = 1;  // campaign battle number
        std::uint32_t seed = 1;
        bool withCommands = false;
    };

    GoldenBattles() = delete;

    static std::span<const Case> Cases();
    // Plays every case on the assets folder against opponent; commands is the command file of the
    // cases that have one.
    // Each case is a header line, "hash <tick>: <hex>" for every tick, then its result lines.
    static std::string Record(const std::filesystem::path& assets, const std::vector<HeadlessCommand>& commands,
                              const HeadlessBattle::Opponent& opponent);
    // Empty when the two records are equal; otherwise, per case that differs (or is only in one),
    // its first differing line on both sides and how many of its lines differ.
    static std::string Differences(std::string_view before, std::string_view after);

    // The header prefix of the test battles' cases.
    static constexpr std::string_view TEST_BATTLES = "== battle ";
    // The cases of a record whose header starts with headerPrefix, in file order.
    static std::string Section(std::string_view record, std::string_view headerPrefix);
    // The record with its section of headerPrefix replaced by section: where the first such case
    // stood, or at the end when there was none.
    static std::string WithSection(std::string_view record, std::string_view headerPrefix, std::string_view section);
};
