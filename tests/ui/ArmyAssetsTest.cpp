/*
 * Checks that the army windows' assets fit the code that reads them. The first test creates each
 * window through the fixture's ui(), takes a logged error as a failure, and then loads three
 * prefabs by path. The second reads the names of child objects inside created windows and parses
 * them as enumeration members; troop and commander names must also pass the TroopInfos or
 * WarBaseInfos check.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/EnumNames.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/TerrainAndEnv/WarTerrainType.h"
#include "engine/core/templates/Template.h"
#include "support/LogCapture.h"
#include "ui/ArmyUiFixture.h"
#include "ui/QuickTips/UIQuickTip.h"
#include "ui/SelectCohorts/UISelectCohorts.h"
#include "ui/SelectCohorts/UIStrategySelect.h"
#include "ui/SelectCohorts/UITroopsSelect.h"
#include "ui/SelectCohorts/UIWBSelect.h"
#include "ui/UnitDetails/UIStrategyDetails.h"
#include "ui/UnitDetails/UITroopDetails.h"
#include "ui/UnitDetails/UIWBDetails.h"

namespace {

using ArmyAssetsTest = ArmyUiFixture;

TEST_F(ArmyAssetsTest, EveryArmyWindowFindsEveryChildItLooksFor)
{
    const char* windows[] = {UISelectCohorts::WND_NAME,   UITroopsSelect::WND_NAME, UIWBSelect::WND_NAME,
                             UIStrategySelect::WND_NAME,  UITroopDetails::WND_NAME, UIWBDetails::WND_NAME,
                             UIStrategyDetails::WND_NAME, UIQuickTip::WND_NAME};
    for (const char* name : windows) {
        SCOPED_TRACE(name);
        // Made anew for each window, so an error counts against the window that SCOPED_TRACE
        // names.
        LogCapture log;
        ASSERT_NE(ui().CreateWindow(name), nullptr);
        // Only the Error level fails the test; Dump() shows the captured lines of other levels
        // too.
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
    }
    for (const char* prefab :
         {UIStrategySelect::STRATEGY_KIND_TITLE_PREFAB_PATH, UIStrategySelect::STRATEGY_BTN_PREFAB_PATH,
          UIStrategyDetails::UIValuesObj::STRATEGY_ABILITIES_VALUES_PREF_PATH}) {
        // These are loaded as templates by path, not created by window name.
        SCOPED_TRACE(prefab);
        EXPECT_TRUE(engine::Template::Load(prefab).has_value());
    }
}

// Picker candidates and press buttons are found by their names: each must be a member of its
// enumeration that the player can have.
TEST_F(ArmyAssetsTest, PickerAndDetailButtonsAreNamedByTheirEnumerations)
{
    // Lists the names of a node's direct children: the window's first child when row is null,
    // otherwise the node found as row. A missing node gives an empty list.
    auto names = [&](const char* window, const char* row) {
        std::vector<std::string> found;
        UIBehaviour* created = ui().CreateWindow(window);
        engine::Transform* node = row == nullptr ? created->transform()->GetChild(0) : created->transform()->Find(row);
        for (int i = 0; node != nullptr && i < node->childCount(); ++i)
            found.push_back(node->GetChild(i)->gameObject()->name());
        return found;
    };
    const auto troops = names(UITroopsSelect::WND_NAME, nullptr);
    // The exact count also keeps the loop below from passing on an empty list.
    EXPECT_EQ(troops.size(), 5u);
    for (const std::string& name : troops) {
        const auto type = ParseEnumName<TroopType>(name);
        // The parse result is tested first, so an unknown name fails here without being
        // dereferenced.
        EXPECT_TRUE(type && TroopInfos::Instance().CheckControlledTroopIsValid(*type)) << name;
    }
    // Commanders come from two places, the picker and the "WB" row of the troop details, and are
    // checked together. They parse as TroopType like the troops, but WarBaseInfos decides which
    // are valid.
    std::vector<std::string> commanders = names(UIWBSelect::WND_NAME, nullptr);
    for (const std::string& name : names(UITroopDetails::WND_NAME, "WB")) commanders.push_back(name);
    for (const std::string& name : commanders) {
        const auto type = ParseEnumName<TroopType>(name);
        EXPECT_TRUE(type && WarBaseInfos::Instance().CheckControlledWBIsValid(*type)) << name;
    }
    for (const char* window : {UITroopDetails::WND_NAME, UIWBDetails::WND_NAME}) {
        // Both detail windows must show four terrains, whose names need only parse.
        const auto terrains = names(window, "ENV");
        EXPECT_EQ(terrains.size(), 4u) << window;
        for (const std::string& name : terrains)
            EXPECT_TRUE(ParseEnumName<WarTerrainType>(name)) << window << " " << name;
    }
}

}  // namespace
