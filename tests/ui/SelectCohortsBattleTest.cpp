/*
 * Plays campaign battles whose army is chosen in the real selection window, then checks that the
 * chosen army is the one fielded and saved. The fixture's Open passes a callback to the battle's
 * army selection step; it finds the window and hands it, with the war manager, to the test. The
 * test clicks slots and picker entries and presses Start inside that callback, and looks at the
 * battle's state after Open returns. Checks that fail inside the callback only leave the callback,
 * so shownWindow records that it was reached.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GameUtils/ICampaignStars.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Players/PlayerInfos.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/ui/UIButton.h"
#include "support/TestBattles.h"
#include "ui/SelectCohorts/CohortsCtrl.h"
#include "ui/SelectCohorts/UISelectCohorts.h"
#include "ui/ShownBattleRig.h"
#include "ui/UIManager.h"

namespace {

using Names = std::vector<std::string>;

// A missing path ends only this function, and the caller carries on with its next click. The node
// itself must not be null, and the object found must carry a UIButton.
void Click(engine::Transform* node, const char* path)
{
    engine::Transform* found = node->Find(path);
    ASSERT_NE(found, nullptr) << path;
    found->gameObject()->GetComponent<engine::UIButton>()->OnClick();
}

// The newest window is at the back of the stack. Null means the stack is empty, which is how the
// tests notice that a click opened no picker.
UIBehaviour* Top(const UISelectCohorts& window)
{
    return window.UIWndsStack().empty() ? nullptr : window.UIWndsStack().back();
}

// A campaign battle with the army window on its preview: the choice is made through the window's
// buttons and Start, as a player would.
class SelectCohortsBattleTest : public ShownBattleRig {
protected:
    // Hides the base class's Open, hence the qualified call below. The lambda keeps its own copy
    // of the test's choice.
    void Open(std::function<void(UISelectCohorts&, WarManager&)> choose)
    {
        HeadlessBattle::Options options = Campaign(1, 2);
        // The saved army is deliberately short: it has a commander and one troop but no formation,
        // so it is not ready to start.
        options.army = "WB_ARMS,TROOP_CAVALRY";
        options.armySelection = [this, choose](WarManager& controller) {
            auto* window = dynamic_cast<UISelectCohorts*>(UIManager::Instance().GetWindow(UISelectCohorts::WND_NAME));
            ASSERT_NE(window, nullptr);
            // Set only after the window was found, so a test that checks it also fails when the
            // selection step never ran.
            shownWindow = true;
            choose(*window, controller);
        };
        ShownBattleRig::Open(std::move(options), [] {
            // The profile and the strategy table get the same 10 stars, so they agree on what is
            // unlocked. The cast's result is used unchecked, so the installed profile must be a
            // MemoryWarProfile.
            std::dynamic_pointer_cast<MemoryWarProfile>(IWarProfile::Instance())->totalStarCount = 10;
            StrategyInfos::Instance().SetCampaignStars(std::make_shared<FixedCampaignStars>(10));
        });
    }

    const std::filesystem::path assets = TestBattlesAssets();
    bool shownWindow = false;
};

TEST_F(SelectCohortsBattleTest, TheArmyChosenInTheWindowIsTheArmyPlayedAndSavedAsTheLastOne)
{
    Open([](UISelectCohorts& window, WarManager&) {
        CohortsCtrl& player = *window.RHCohorts();
        EXPECT_EQ(player.GetSelectedTroopName(), Names{"CAVALRY"}) << "the saved army comes first";
        engine::Transform* panel = player.transform();
        // The second troop slot: archers.
        Click(panel->Find("TroopsRoot")->GetChild(1), "IconBg");
        // The slot's click should have put the troop picker on the stack; the next line reads it
        // from there.
        ASSERT_NE(Top(window), nullptr);
        Click(Top(window)->transform()->GetChild(0)->Find("ARCHER"), "Bg");
        // Both formation slots, from the formation picker's built buttons.
        const char* picks[] = {"THREE_LINES_CAVALRY", "THREE_LINES_CLOSE_ARCHER"};
        // Formations are picked after the archers, because a troop pick drops formations the
        // chosen troops cannot make. Slot 0 takes the cavalry's and slot 1 the archers', and the
        // picker is looked up anew each time because the slot's click opens it.
        for (int slot = 0; slot < 2; ++slot) {
            Click(panel->Find("FormationsRoot")->GetChild(slot), "IconBg");
            ASSERT_NE(Top(window), nullptr);
            engine::Transform* root = Top(window)->transform()->Find("ScrollView/StrategyRoot");
            ASSERT_NE(root, nullptr);
            Click(root->Find(picks[slot]), "Bg");
        }
        EXPECT_TRUE(window.RHCohorts()->IsCohortsReady());
        window.StartBtn()->OnClick();
    });
    ASSERT_TRUE(shownWindow);
    // The saved form lists the commander, the troops by slot and the formations by slot. The
    // panel's "ARCHER" becomes "TROOP_ARCHER" and its formation names gain "FORMATION_", while the
    // commander's name stays as it is.
    const std::string army =
        "WB_ARMS,TROOP_CAVALRY,TROOP_ARCHER,FORMATION_THREE_LINES_CAVALRY,FORMATION_THREE_LINES_CLOSE_ARCHER";
    EXPECT_EQ(IWarProfile::Instance()->GetLastPlayerItems(), army);
    const WarManager* controller = WarManager::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->State(), FSMState::WAR_PLAY);
    EXPECT_EQ(controller->PlayerMgr()->GetItemString(controller->PlayerMgr()->MyId()), army);
    EXPECT_TRUE(userProfile->cohortsTutorialPlayed) << "Start ends the first-time tutorial";
}

TEST_F(SelectCohortsBattleTest, TheOpponentsPanelShowsItsScriptsArmy)
{
    // The expected names are read from the opponent's own script, so changing that army needs no
    // change here.
    std::ifstream file(assets / "DB/AI/Campaign 2.json");
    const nlohmann::json script = nlohmann::json::parse(file);
    Open([&](UISelectCohorts& window, WarManager& controller) {
        const CohortsCtrl& opponent = *window.LHCohorts();
        // Vectors are compared, so the order of the slots counts as well as the names.
        EXPECT_EQ(opponent.GetSelectedTroopName(), script["items"]["troops"].get<Names>());
        EXPECT_EQ(opponent.GetSelectedFormationsName(), script["items"]["strategy"].get<Names>());
        EXPECT_FALSE(opponent.IsControlled());
        // An incomplete player army starts nothing; the saved one is loaded as it stands instead.
        EXPECT_FALSE(window.RHCohorts()->IsCohortsReady());
        window.StartBtn()->OnClick();
        EXPECT_EQ(controller.State(), FSMState::WAR_SELECT_COHORTS);
        controller.TryToLoadWar();
    });
    EXPECT_TRUE(shownWindow);
}

}  // namespace
