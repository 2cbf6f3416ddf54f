/*
 * Checks the shared catalogue of player formations: its order for each troop type, and how chosen
 * troop names, control, stars and sorting decide what a selection returns. The star count comes
 * from an installed source, so tests install a fixed number before they select. The fixture takes
 * the source away after each test, because the catalogue object is shared and the next test would
 * inherit the stars.
 */
#include "battle/GameUtils/StrategyInfos.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using S = StrategyType;

class StrategyInfosTest : public ::testing::Test {
protected:
    void TearDown() override { StrategyInfos::Instance().SetCampaignStars(nullptr); }

    static void SetStars(int stars)
    {
        StrategyInfos::Instance().SetCampaignStars(std::make_shared<FixedCampaignStars>(stars));
    }

    // Keeps the order of the names, because a sorted selection lists the formations of the first
    // chosen type before those of the second.
    static std::vector<S> Select(const std::vector<std::string>& names, bool onlyControlled, bool onlyUnlocked,
                                 bool sorted)
    {
        MFList<std::string> list;
        for (const std::string& name : names) list.Add(name);
        return StrategyInfos::Instance()
            .GetStrategyTypeListByTroopTypeList(list, onlyControlled, onlyUnlocked, sorted)
            .ToArray();
    }
};

TEST_F(StrategyInfosTest, WithoutACampaignTheStarsAreZero)
{
    EXPECT_EQ(StrategyInfos::Instance().TotalStarCount(), 0);
    SetStars(12);
    EXPECT_EQ(StrategyInfos::Instance().TotalStarCount(), 12);
    // Removing the source brings the count back to 0; the 12 must not be remembered.
    StrategyInfos::Instance().SetCampaignStars(nullptr);
    EXPECT_EQ(StrategyInfos::Instance().TotalStarCount(), 0);
}

TEST_F(StrategyInfosTest, PerTypeListsAreSortedByControlAndStars)
{
    const auto& dict = StrategyInfos::Instance().playerStrategyRefsTroopTypeDict;
    std::vector<S> cavalry;
    for (const auto& entry : dict.at(TroopType::CAVALRY).ToArray()) cavalry.push_back(entry.MType);
    EXPECT_EQ(cavalry, (std::vector<S>{S::THREE_LINES_CAVALRY, S::THREE_LINES_V_CAVALRY, S::BIG_SQUARE_CAVALRY,
                                       S::WEDGE_CAVALRY}));
    std::vector<S> pavisers;
    for (const auto& entry : dict.at(TroopType::PAVISER).ToArray()) pavisers.push_back(entry.MType);
    // The last entry is a formation that the control lookup refuses, so uncontrolled formations
    // are kept in this list, behind the controlled ones.
    EXPECT_EQ(pavisers, (std::vector<S>{S::THREE_LINES_CLOSE_PAVISER, S::THREE_LINES_V_CLOSE_PAVISER,
                                        S::WEDGE_CLOSE_PAVISER, S::SQUARE_CLOSE_PAVISER, S::MIX_SQUARE_PIKEMAN_PAVISER,
                                        S::MIX_BA_GUA_01_PAVISER_SWORDSMAN_PIKEMAN}));
    EXPECT_EQ(StrategyInfos::Instance().StrategyList.size, 24);
    EXPECT_EQ(StrategyInfos::Instance().StrategyList[0].MType, S::SQUARE_CLOSE_PIKEMAN);
}

TEST_F(StrategyInfosTest, SelectionsFollowTheChosenTypesFlagsAndStars)
{
    struct Case {
        const char* name;
        int stars;
        std::vector<std::string> chosen;
        bool onlyControlled;
        bool onlyUnlocked;
        bool sorted;
        std::vector<S> expected;
    };
    // With 20 stars the four pure PIKEMAN formations are unlocked and lead, and the locked ones
    // follow in chosen order. MIX_SQUARE_PIKEMAN_PAVISER belongs to both chosen types but appears
    // once, under the type chosen first: behind the PIKEMAN formations in the first row, behind
    // the PAVISER ones in the third. With 0 stars the CAVALRY formations are all locked, yet the
    // unsorted row keeps them in catalogue order.
    const std::vector<Case> cases = {
        {"locked ones go last when sorted",
         20,
         {"PIKEMAN", "PAVISER"},
         true,
         false,
         true,
         {S::SQUARE_CLOSE_PIKEMAN, S::THREE_LINES_CLOSE_PIKEMAN, S::THREE_LINES_V_CLOSE_PIKEMAN, S::WEDGE_CLOSE_PIKEMAN,
          S::MIX_SQUARE_PIKEMAN_PAVISER, S::THREE_LINES_CLOSE_PAVISER, S::THREE_LINES_V_CLOSE_PAVISER,
          S::WEDGE_CLOSE_PAVISER, S::SQUARE_CLOSE_PAVISER}},
        {"only unlocked",
         20,
         {"PIKEMAN", "PAVISER"},
         true,
         true,
         true,
         {S::SQUARE_CLOSE_PIKEMAN, S::THREE_LINES_CLOSE_PIKEMAN, S::THREE_LINES_V_CLOSE_PIKEMAN,
          S::WEDGE_CLOSE_PIKEMAN}},
        {"chosen order leads",
         60,
         {"PAVISER", "PIKEMAN"},
         true,
         false,
         true,
         {S::THREE_LINES_CLOSE_PAVISER, S::THREE_LINES_V_CLOSE_PAVISER, S::WEDGE_CLOSE_PAVISER, S::SQUARE_CLOSE_PAVISER,
          S::MIX_SQUARE_PIKEMAN_PAVISER, S::SQUARE_CLOSE_PIKEMAN, S::THREE_LINES_CLOSE_PIKEMAN,
          S::THREE_LINES_V_CLOSE_PIKEMAN, S::WEDGE_CLOSE_PIKEMAN}},
        {"not sorted keeps locked ones in place",
         0,
         {"CAVALRY"},
         true,
         false,
         false,
         {S::THREE_LINES_CAVALRY, S::THREE_LINES_V_CAVALRY, S::BIG_SQUARE_CAVALRY, S::WEDGE_CAVALRY}},
        {"uncontrolled ones when asked",
         0,
         {"PAVISER", "SWORDSMAN", "PIKEMAN"},
         false,
         true,
         true,
         {S::MIX_BA_GUA_01_PAVISER_SWORDSMAN_PIKEMAN}},
        {"obstacles make no formation", 60, {"OBSTACLE_DOOR"}, false, false, true, {}},
        {"nothing chosen", 60, {}, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stars are set before the selection, since they decide which formations count as
        // unlocked.
        SetStars(c.stars);
        EXPECT_EQ(Select(c.chosen, c.onlyControlled, c.onlyUnlocked, c.sorted), c.expected);
    }
}

TEST_F(StrategyInfosTest, NamesMatchTheTypes)
{
    SetStars(0);
    MFList<std::string> chosen;
    chosen.Add("CAVALRY");
    const auto names = StrategyInfos::Instance().GetStrategyNameListByTroopTypeList(chosen, true, true, true);
    EXPECT_EQ(names.ToArray(), (std::vector<std::string>{}));
    // One star is enough for the first cavalry formation and for none of the other three. The list
    // is asked for again, because the first answer was made for 0 stars.
    SetStars(1);
    EXPECT_EQ(StrategyInfos::Instance().GetStrategyNameListByTroopTypeList(chosen, true, true, true).ToArray(),
              (std::vector<std::string>{"THREE_LINES_CAVALRY"}));
}

TEST_F(StrategyInfosTest, AnUnknownTroopNameIsLoggedAndSkipped)
{
    SetStars(60);
    LogCapture log;
    // The bad name costs only itself: the four CAVALRY formations, all unlocked at 60 stars, are
    // still returned.
    EXPECT_EQ(Select({"ARCHERS", "CAVALRY"}, true, true, true).size(), 4u);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "\"ARCHERS\" is not a troop type"));
}

TEST_F(StrategyInfosTest, ControlAndAliasLookups)
{
    const StrategyInfos& infos = StrategyInfos::Instance();
    EXPECT_TRUE(infos.CheckControlledStrategyIsValid(S::WEDGE_CAVALRY));
    EXPECT_FALSE(infos.CheckControlledStrategyIsValid(S::MIX_BA_GUA_01_PAVISER_SWORDSMAN_PIKEMAN));
    EXPECT_FALSE(infos.CheckControlledStrategyIsValid(S::WEDGE_KNIGHT));
    EXPECT_EQ(infos.GetAliasNameByType(S::MIX_SQUARE_ARCHER_PIKEMAN), "F;MSAP");
    EXPECT_EQ(infos.GetAliasNameByType(S::NONE), "");
    // Declared after the alias lookups, so the single error counted below belongs to the failed
    // formation lookup.
    LogCapture log;
    EXPECT_EQ(infos.GetPlayerStrategyByType(S::NONE), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
