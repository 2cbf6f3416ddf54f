/*
 * Checks the rules for which army a player can field at each battle when the stars so far are as
 * few as the campaign allows. Profile builds the player's state on reaching a battle, and
 * CheckArmy tests a comma-separated list of cards against it. A fit army gives no value, and an
 * unfit one gives a message naming the battle and the cause.
 */
#include "battle/Headless/CampaignRoad.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(CampaignRoadTest, TheProfileHoldsTheLowestTotalAndTheProgressOfTheBattle)
{
    const auto first = CampaignRoad::Profile(1, "WB_ARMS,TROOP_CAVALRY");
    EXPECT_EQ(first->GetPlayerCurBattle(), 0);
    EXPECT_EQ(first->TotalStarCount(), 0);
    // Reaching battle 20 means 19 battles behind the player with one star each. Indexes count from
    // 0, so 18 is the last one won and 19 has no star yet.
    const auto last = CampaignRoad::Profile(20, "WB_ARMS,TROOP_CAVALRY");
    EXPECT_EQ(last->GetPlayerCurBattle(), 19);
    EXPECT_EQ(last->TotalStarCount(), 19);
    EXPECT_EQ(last->GetCampaignStarByIndex(18), (CampaignStarFlags{true, false, false}));
    EXPECT_EQ(last->GetCampaignStarByIndex(19), CampaignStarFlags{});
    EXPECT_EQ(last->GetLastPlayerItems(), "WB_ARMS,TROOP_CAVALRY");
}

TEST(CampaignRoadTest, AnArmyMustBeUnlockedAtTheLowestTotalAndFitTheSlots)
{
    struct Case {
        const char* name;
        int battle;
        const char* army;
        const char* problem;  // empty: fielded
    };
    // The stars at hand are the battle number less one. Battle 5 therefore has 4, enough for
    // archers, while battle 4 has 3 and refuses them. Several armies break more than one rule, and
    // the expected text then fixes which one is reported: two troops at battle 2 fail on the
    // archers' stars, not on the number of cards.
    const Case cases[] = {
        {"the default army in battle 1", 1, "WB_ARMS,TROOP_CAVALRY", ""},
        {"the first formation from one star", 2, "WB_ARMS,TROOP_CAVALRY,FORMATION_THREE_LINES_CAVALRY", ""},
        {"archers at four stars, three of each at progress 4", 5,
         "WB_ARMS,TROOP_CAVALRY,TROOP_ARCHER,FORMATION_THREE_LINES_CAVALRY,FORMATION_THREE_LINES_CLOSE_ARCHER,"
         "FORMATION_THREE_LINES_V_CLOSE_ARCHER,FORMATION_THREE_LINES_CAVALRY",
         ""},
        {"the formation before its star", 1, "WB_ARMS,TROOP_CAVALRY,FORMATION_THREE_LINES_CAVALRY",
         "\"FORMATION_THREE_LINES_CAVALRY\" is unlocked at 1 stars; the campaign road has 0 there"},
        {"archers one battle early", 4, "WB_ARMS,TROOP_ARCHER",
         "\"TROOP_ARCHER\" is unlocked at 4 stars; the campaign road has 3 there"},
        {"the 42-star army of the runner's default", 20, "WB_ARMS,TROOP_SWORDSMAN,TROOP_ARCHER",
         "\"TROOP_SWORDSMAN\" is unlocked at 42 stars"},
        {"a commander not yet won", 20, "WB_CAVALRY,TROOP_CAVALRY", "\"WB_CAVALRY\" is unlocked at 36 stars"},
        {"the hidden anchor", 12, "WB_HIDDEN,TROOP_CAVALRY", "\"WB_HIDDEN\" is no commander the player commands"},
        {"a troop outside the catalogue", 12, "WB_ARMS,TROOP_DRAGON", "\"TROOP_DRAGON\" is no troop"},
        {"an obstacle as a troop", 12, "WB_ARMS,TROOP_OBSTACLE_DOOR", "is no troop the player commands"},
        {"a troop card twice", 5, "WB_ARMS,TROOP_CAVALRY,TROOP_CAVALRY", "\"TROOP_CAVALRY\" is there twice"},
        {"two troops at progress 1", 2, "WB_ARMS,TROOP_CAVALRY,TROOP_ARCHER",
         "\"TROOP_ARCHER\" is unlocked at 4 stars"},
        {"two formations at progress 1", 2,
         "WB_ARMS,TROOP_CAVALRY,FORMATION_THREE_LINES_CAVALRY,FORMATION_THREE_LINES_CAVALRY",
         "it holds 1 troop and 2 formation cards; progress 1 opens 1 and 1"},
        {"five formations below 24 stars", 20,
         "WB_ARMS,TROOP_CAVALRY,FORMATION_THREE_LINES_CAVALRY,FORMATION_THREE_LINES_CAVALRY,"
         "FORMATION_THREE_LINES_CAVALRY,FORMATION_THREE_LINES_CAVALRY,FORMATION_THREE_LINES_CAVALRY",
         "progress 19 opens 3 and 4"},
        {"a card of no kind", 3, "WB_ARMS,CAVALRY", "\"CAVALRY\" is neither a TROOP_… nor a FORMATION_… card"},
        {"an empty card", 3, "WB_ARMS,,TROOP_CAVALRY", "\"\" is neither"},
        {"no commander", 3, "", "\"\" is no commander"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = CampaignRoad::CheckArmy(c.army, c.battle);
        // Fit armies are handled apart, because a search for an empty text succeeds in any message
        // and would prove nothing.
        if (std::string(c.problem).empty()) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        // Stops the test if no message came back, since the next lines dereference it.
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_NE(problem->find("battle " + std::to_string(c.battle)), std::string::npos) << *problem;
    }
}

}  // namespace
