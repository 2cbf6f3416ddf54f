/*
 * Checks the tables that tie enum members to their names, used with several of the battle enums.
 * Names are parsed into values and values turned back into names, and the tables are also walked
 * directly to pin the order and number of members. The last test covers the suggestion for a name
 * that is not a member, which is given only when a single member fits.
 */
#include "base/EnumNames.h"

#include <optional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/WarSystem/AudioType.h"
#include "battle/WarSystem/ErrorType.h"
#include "battle/WarSystem/Strategy/StrategyOrientation.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarParticleTypeNames.h"

namespace {

TEST(EnumNamesTest, NamesMatchExactlyAndCaseSensitively)
{
    EXPECT_EQ(ParseEnumName<TroopType>("WB_HIDDEN"), TroopType::WB_HIDDEN);
    // Parsing neither folds case nor trims spaces, and an empty name gives no value.
    EXPECT_FALSE(ParseEnumName<TroopType>("wb_hidden").has_value());
    EXPECT_FALSE(ParseEnumName<TroopType>("WB_HIDDEN ").has_value());
    EXPECT_FALSE(ParseEnumName<TroopType>("").has_value());
    EXPECT_EQ(EnumName(TroopType::OBSTACLE_DOOR), "OBSTACLE_DOOR");
    // A value that belongs to no member gives an empty name, so callers can print it without
    // checking the range first.
    EXPECT_EQ(EnumName(static_cast<TroopType>(99)), "");
    EXPECT_EQ(EnumName(StrategyOrientation::RIGHT), "RIGHT");
    // Values need not match table positions: this one is negative and could not serve as an index.
    EXPECT_EQ(static_cast<int>(StrategyOrientation::RIGHT), -90);
}

TEST(EnumNamesTest, FormationTypesNumberTheir38MembersInOrder)
{
    ASSERT_EQ(EnumMemberCount<StrategyType>(), 38u);
    for (std::size_t i = 0; i < EnumMemberCount<StrategyType>(); ++i) {
        // Position and value must agree for all 38 members, so inserting one in the middle would
        // renumber those after it and break the two names pinned below.
        EXPECT_EQ(static_cast<std::size_t>(EnumNameTable<StrategyType>::entries[i].value), i);
    }
    EXPECT_EQ(EnumName(static_cast<StrategyType>(37)), "MIX_BA_GUA_01_PAVISER_SWORDSMAN_PIKEMAN");
    EXPECT_EQ(EnumName(static_cast<StrategyType>(13)), "LADDER_THREE_LINES_V_CLOSE_AXEMAN");
}

TEST(EnumNamesTest, CommanderTypesAreTheWarBaseMembers)
{
    int commanders = 0;
    for (const auto& entry : EnumNameTable<TroopType>::entries) {
        if (IsWarBaseTroopType(entry.value)) ++commanders;
    }
    EXPECT_EQ(commanders, 4);
    // The 33 characters are the first two names with their separators: 4 + 2 + 25 + 2.
    EXPECT_EQ(EnumNameList<ErrorType>().substr(0, 33), "NONE, AREA_IS_OCCUPIED_BY_ENEMY, ");
}

// A renamed member's old spelling differs from the new name in its last word; the error then says
// what to write instead.
TEST(EnumNamesTest, ANameOffByItsLastWordPointsAtTheOneMemberItMeans)
{
    struct Case {
        const char* name;
        std::optional<std::string_view> effect;
        std::optional<std::string_view> sound;
    };
    const std::vector<Case> cases = {
        {"MAGIC_FIRE_EFFECT_OLD", "MAGIC_FIRE_EFFECT_EMITTER", std::nullopt},
        {"INPUT_CONFIRMED_PARTICLE_3D", "INPUT_CONFIRMED_PARTICLE_EMITTER", std::nullopt},
        {"MAGIC_ROCK_EFFECT", "MAGIC_ROCK_EFFECT_EMITTER", std::nullopt},
        // Several members share the stem: no guess.
        {"ATTACK_SWORD", std::nullopt, std::nullopt},
        {"ATTACK", std::nullopt, std::nullopt},
        {"STRATEGY_MOVE_ARCHER", std::nullopt, "STRATEGY_MOVE_COMMON"},
        // A member itself, a name of one word, nothing at all.
        {"MAGIC_HEAL_EFFECT_EMITTER", std::nullopt, std::nullopt},
        {"FIRE", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both enums are asked about the same name and answer independently, so a name such as
        // STRATEGY_MOVE_ARCHER can have a suggestion in one and none in the other.
        EXPECT_EQ(EnumNameLike<WarParticleType>(c.name), c.effect);
        EXPECT_EQ(EnumNameLike<AudioType>(c.name), c.sound);
    }
}

}  // namespace
