#include "base/EnumNames.h"

#include <gtest/gtest.h>

#include "battle/WarSystem/ErrorType.h"
#include "battle/WarSystem/Strategy/StrategyOrientation.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"

namespace {

TEST(EnumNamesTest, NamesMatchExactlyAndCaseSensitively)
{
    EXPECT_EQ(ParseEnumName<TroopType>("WB_HIDDEN"), TroopType::WB_HIDDEN);
    EXPECT_FALSE(ParseEnumName<TroopType>("wb_hidden").has_value());
    EXPECT_FALSE(ParseEnumName<TroopType>("WB_HIDDEN ").has_value());
    EXPECT_FALSE(ParseEnumName<TroopType>("").has_value());
    EXPECT_EQ(EnumName(TroopType::OBSTACLE_DOOR), "OBSTACLE_DOOR");
    EXPECT_EQ(EnumName(static_cast<TroopType>(99)), "");
    EXPECT_EQ(EnumName(StrategyOrientation::RIGHT), "RIGHT");
    EXPECT_EQ(static_cast<int>(StrategyOrientation::RIGHT), -90);
}

TEST(EnumNamesTest, FormationTypesNumberTheir38MembersInOrder)
{
    ASSERT_EQ(EnumMemberCount<StrategyType>(), 38u);
    for (std::size_t i = 0; i < EnumMemberCount<StrategyType>(); ++i) {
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
    EXPECT_EQ(EnumNameList<ErrorType>().substr(0, 33), "NONE, AREA_IS_OCCUPIED_BY_ENEMY, ");
}

}  // namespace
