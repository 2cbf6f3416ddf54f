/*
 * Checks which unlock tips the player gets after a battle raises the star total, and in which
 * order. It also makes sure that the list leaves out things the player cannot command.
 */
#include "battle/GameUtils/CatalogueQuickTipsInfos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps order and repeats, so comparing the names checks the sequence as well as the content.
std::vector<std::string> Files(const QuickTipsList& tips)
{
    std::vector<std::string> files;
    for (const QuickTip& tip : tips) files.push_back(tip.File);
    return files;
}

TEST(CatalogueQuickTipsInfosTest, StarsRisingListTheirUnlocksByStarThenKindInCatalogueOrder)
{
    const CatalogueQuickTipsInfos tips;
    struct Case {
        const char* name;
        int oldStar, newStar;
        std::vector<std::string> files;
    };
    // The old total is left out and the new one is included: a rise from 23 to 25 lists what
    // unlocks at 24, while 24 to 25 does not.
    const Case cases[] = {
        {"a troop and two formations at 24",
         23,
         25,
         {"PAVISER", "THREE_LINES_CLOSE_PAVISER", "THREE_LINES_V_CLOSE_PAVISER"}},
        // Within one star the commander comes before the troop and the troop before its formations.
        {"archers at 4", 3, 4, {"ARCHER", "THREE_LINES_CLOSE_ARCHER", "THREE_LINES_V_CLOSE_ARCHER"}},
        {"a commander at 36", 35, 36, {"WB_CAVALRY"}},
        {"the lower bound is left out", 24, 25, {}},
        {"no rise", 30, 30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Files(tips.GetQuickTipsAfterWarListByStar(c.oldStar, c.newStar)), c.files);
    }
    const QuickTipsList atFour = tips.GetQuickTipsAfterWarListByStar(3, 4);
    // Stops before the indexing below if the list is shorter.
    ASSERT_EQ(atFour.size(), 3u);
    EXPECT_EQ(atFour[0].MType, TipType::UNLOCK_TROOP);
    EXPECT_EQ(atFour[1].MType, TipType::UNLOCK_FORMATION);
    EXPECT_EQ(atFour[0].UnlockedStar, 4);
}

TEST(CatalogueQuickTipsInfosTest, HoldsOnlyWhatThePlayerCommands)
{
    const CatalogueQuickTipsInfos tips;
    for (const QuickTip& tip : tips.AllTips()) {
        SCOPED_TRACE(tip.File);
        EXPECT_NE(tip.File, "WB_HIDDEN");
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for the prefix.
        EXPECT_EQ(tip.File.rfind("OBSTACLE_", 0), std::string::npos);
    }
}

}  // namespace
