#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "shell/QuickTipsInfos.h"
#include "support/Campaign1Battle.h"
#include "ui/LoadingController.h"
#include "ui/QuickTips/UIQuickTip.h"
#include "ui/SceneSelect/UIWarSceneSelect.h"
#include "ui/SceneSelect/WarSceneSelectController.h"
#include "ui/ShownBattleRig.h"
#include "ui/UIManager.h"

namespace {

// The first battle won with its three stars by the committed command file, the player holding two
// stars from elsewhere: five in all cross the archers' four, so the unlock tips come first, then the
// result, and leaving the result goes back to the campaign map.
class QuickTipsBattleTest : public ShownBattleRig {
protected:
    void SetUp() override
    {
        ShownBattleRig::SetUp();
        profile->SetCampaignStarByIndex(5, {true, true, false});
        profile->ApplyNewCampaignStarInfos();
    }

    std::shared_ptr<MemoryWarProfile> profile = std::make_shared<MemoryWarProfile>();
    // Built from the catalogues once the battle has loaded them.
    std::shared_ptr<QuickTipsInfos> tips;
};

TEST_F(QuickTipsBattleTest, AWonBattleCrossingAStarThresholdShowsItsTipsThenTheResultThenLeavesForTheMap)
{
    HeadlessBattle::Options options = Campaign1Battle(10, 20000);
    options.profile = profile;
    Open(std::move(options), [this] {
        tips = std::make_shared<QuickTipsInfos>();
        IQuickTipsInfos::Install(tips);
        InstallCampaignMap();
    });
    while (battle->AdvanceTick()) {
    }
    ASSERT_EQ(battle->CurrentResult().result, WarResultType::PLAYER_WIN);

    const auto tipWindow = [] {
        return dynamic_cast<UIQuickTip*>(UIManager::Instance().GetWindow(UIQuickTip::WND_NAME));
    };
    ASSERT_TRUE(RunFramesUntil([&] { return tipWindow() != nullptr && tipWindow()->IsDisplaying(); }));
    EXPECT_EQ(profile->TotalStarCount(), 5);
    ASSERT_FALSE(tips->GetQuickTipsAfterWarListByStar(2, 5).empty());
    engine::GameObject* result = UIManager::Instance().GetWindow("UIWar")->FindChildObj("WarResultRoot");
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->activeInHierarchy()) << "the tips come before the result";

    tipWindow()->OnClickExitBtn();
    ASSERT_TRUE(RunFramesUntil([&] { return result->activeInHierarchy(); }, 600)) << "the result follows the tips";

    // Leaving the result (its buttons take presses once the panel has settled) fades to the map,
    // whose controller starts on the frame after its scene loads: the header shows the five stars,
    // the second battle is open and marked, and the fade lifts.
    auto* quit =
        result->transform()->Find("ResultBtnsRoot/DirectlyQuitBtn")->gameObject()->GetComponent<engine::UIButton>();
    for (const engine::EventDelegate& delegate : quit->onClick) delegate.Execute();
    ASSERT_TRUE(RunFramesUntil([] { return engine::SceneManager::GetActiveScene().name() == "WarSceneSelect"; }, 600));
    const auto header = [] {
        const WarSceneSelectController* map = WarSceneSelectController::Instance();
        return map != nullptr ? map->HeaderWnd() : nullptr;
    };
    ASSERT_TRUE(RunFramesUntil([&] { return header() != nullptr; }, 2)) << "the map's controller starts";
    EXPECT_TRUE(header()->IsDisplaying());
    ASSERT_NE(header()->StarCountLbl(), nullptr);
    EXPECT_EQ(header()->StarCountLbl()->text(), "5");
    const WarSceneSelectController& map = *WarSceneSelectController::Instance();
    ASSERT_EQ(map.CampaignButtons().size(), 2u);
    ASSERT_NE(map.CurBattleMarker(), nullptr);
    const engine::Vector3 second = map.CampaignButtons()[1]->transform()->position();
    const engine::Vector3 marker = map.CurBattleMarker()->transform()->position();
    // Placed on the tile, then circling it at radius 1.
    EXPECT_LE(std::hypot(marker.x - second.x, marker.y - second.y), 1.001f) << "the marker is on the second tile";
    EXPECT_TRUE(RunFramesUntil([] { return !LoadingController::IsActiving(); }, 600)) << "the fade lifts";
}

}  // namespace
