/*
 * Checks the fixed order of the player's spells and the lookup of a spell by its type.
 */
#include "battle/GameUtils/MagicInfos.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(MagicInfosTest, ListsFireRockHealInButtonOrder)
{
    const MagicInfos& infos = MagicInfos::Instance();
    ASSERT_EQ(infos.PlayerMagicInfosList.size, 3);
    EXPECT_EQ(infos.PlayerMagicInfosList[0].MType, MagicType::FIRE);
    EXPECT_EQ(infos.PlayerMagicInfosList[1].MType, MagicType::ROCK);
    EXPECT_EQ(infos.PlayerMagicInfosList[2].MType, MagicType::HEAL);
    ASSERT_NE(infos.GetPlayerMagicByMagicType(MagicType::HEAL), nullptr);
}

TEST(MagicInfosTest, ATypeOutsideTheCatalogueIsLoggedAndAnswersNothing)
{
    LogCapture log;
    // The value 7 matches none of the three listed types, so the lookup gives null and logs
    // exactly one error.
    EXPECT_EQ(MagicInfos::Instance().GetPlayerMagicByMagicType(static_cast<MagicType>(7)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
