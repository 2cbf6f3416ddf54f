/*
 * Checks the troop catalogue, a shared instance that lists the types in display order and answers
 * questions about unlocking, control and short names. Queries about a type that isn't listed give
 * a harmless answer such as false, an empty text or a null pointer.
 */
#include "battle/GameUtils/TroopInfos.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

// Copies the types into a vector, which can be compared with the expected order in one check.
std::vector<TroopType> Types(const MFList<TroopInfos::PlayerTroop>& list)
{
    std::vector<TroopType> types;
    for (int i = 0; i < list.size; ++i) types.push_back(list[i].MType);
    return types;
}

TEST(TroopInfosTest, ListsControlledTypesFirstByStarsThenTheObstacles)
{
    using T = TroopType;
    EXPECT_EQ(Types(TroopInfos::Instance().PlayerTroopInfosList),
              (std::vector<T>{T::CAVALRY, T::ARCHER, T::PIKEMAN, T::PAVISER, T::SWORDSMAN, T::OBSTACLE_DOOR,
                              T::OBSTACLE_WALL_FLOOR}));
    // The list has seven entries; the two obstacles at its end don't count as controlled.
    EXPECT_EQ(TroopInfos::Instance().GetPlayerControlledTroopCount(), 5);
}

TEST(TroopInfosTest, OnlyCatalogueTypesThePlayerControlsAreValid)
{
    const TroopInfos& infos = TroopInfos::Instance();
    EXPECT_TRUE(infos.CheckControlledTroopIsValid(TroopType::PIKEMAN));
    // The door is listed but not controlled, while the knight isn't listed at all; both are
    // refused.
    EXPECT_FALSE(infos.CheckControlledTroopIsValid(TroopType::OBSTACLE_DOOR));
    EXPECT_FALSE(infos.CheckControlledTroopIsValid(TroopType::KNIGHT));
    EXPECT_EQ(infos.GetAliasNameByType(TroopType::PAVISER), "TPV");
    EXPECT_EQ(infos.GetAliasNameByType(TroopType::AXEMAN), "");
}

TEST(TroopInfosTest, UnlockStateFollowsTheStars)
{
    struct Case {
        TroopType type;
        int stars;
        bool unlocked;
    };
    // The star limit is inclusive: the swordsman is locked at 41 and open at 42. No number of
    // stars opens a type outside the catalogue, as the knight at 100 shows.
    const Case cases[] = {
        {TroopType::CAVALRY, 0, true},     {TroopType::ARCHER, 3, false},    {TroopType::ARCHER, 4, true},
        {TroopType::SWORDSMAN, 41, false}, {TroopType::SWORDSMAN, 42, true}, {TroopType::KNIGHT, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        SCOPED_TRACE(c.stars);
        EXPECT_EQ(TroopInfos::Instance().IsUnlocked(c.type, c.stars), c.unlocked);
    }
}

TEST(TroopInfosTest, ATypeOutsideTheCatalogueIsLoggedAndAnswersNothing)
{
    LogCapture log;
    EXPECT_EQ(TroopInfos::Instance().GetPlayerTroopByType(TroopType::WB_ARMS), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "WB_ARMS is not in the troop catalogue"));
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(TroopInfos::Instance().GetPlayerTroopByType(TroopType::PIKEMAN), nullptr);
    EXPECT_EQ(TroopInfos::Instance().GetPlayerTroopByType(TroopType::PIKEMAN)->UnlockedStar, 7);
}

}  // namespace
