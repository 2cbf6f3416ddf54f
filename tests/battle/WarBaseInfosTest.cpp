/*
 * Checks the shared commander catalogue: its order, which entries a player may control, and how a
 * first commander is picked. The tests only read the singleton, so they do not depend on each
 * other's order.
 */
#include "battle/GameUtils/WarBaseInfos.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(WarBaseInfosTest, ListsTheCommandersInCatalogueOrder)
{
    const WarBaseInfos& infos = WarBaseInfos::Instance();
    std::vector<TroopType> types;
    for (int i = 0; i < infos.PlayerWBInfosList.size; ++i) types.push_back(infos.PlayerWBInfosList[i].MType);
    EXPECT_EQ(types, (std::vector<TroopType>{TroopType::WB_ARMS, TroopType::WB_CAVALRY, TroopType::WB_ARCHER,
                                             TroopType::WB_HIDDEN}));
    // Four entries are listed but three are counted, since WB_HIDDEN is not a valid controlled
    // commander.
    EXPECT_EQ(infos.GetPlayerControlledWBCount(), 3);
    EXPECT_FALSE(infos.CheckControlledWBIsValid(TroopType::WB_HIDDEN));
    EXPECT_TRUE(infos.CheckControlledWBIsValid(TroopType::WB_CAVALRY));
    EXPECT_EQ(infos.GetAliasNameByType(TroopType::WB_HIDDEN), "WH1");
}

// Without control the pick is WB_HIDDEN. With control WB_ARMS is still given at -1 stars, while -2
// finds nothing and returns null.
TEST(WarBaseInfosTest, TheFirstValidCommanderDependsOnControlAndStars)
{
    struct Case {
        bool controlled;
        int stars;
        TroopType expected;
    };
    const Case cases[] = {
        {true, 0, TroopType::WB_ARMS},
        {false, 0, TroopType::WB_HIDDEN},
        {true, -1, TroopType::WB_ARMS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        const auto* entry = WarBaseInfos::Instance().GetFirstValidPlayerWarBase(c.controlled, c.stars);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->MType, c.expected);
    }
    EXPECT_EQ(WarBaseInfos::Instance().GetFirstValidPlayerWarBase(true, -2), nullptr);
}

TEST(WarBaseInfosTest, ATypeOutsideTheCatalogueIsLoggedAndAnswersNothing)
{
    // Must exist before the lookup, so that the error it logs is captured.
    LogCapture log;
    EXPECT_EQ(WarBaseInfos::Instance().GetPlayerWarBaseByType(TroopType::ARCHER), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "ARCHER is not in the commander catalogue"));
    EXPECT_EQ(WarBaseInfos::Instance().GetPlayerWarBaseByType(TroopType::WB_ARCHER)->UnlockedStar, 45);
}

}  // namespace
