#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Campaign1Battle.h"
#include "WarUiFixture.h"
#include "battle/GameUtils/ICampaignStars.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "shell/QuickTipsInfos.h"
#include "ui/QuickTips/UIQuickTip.h"
#include "ui/SceneSelect/UIWarSceneSelect.h"
#include "ui/SceneSelect/WarSceneSelectController.h"
#include "ui/Scenes/SceneOpeners.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/War/WarHudPresentation.h"

namespace {

// The first battle won with its three stars by the committed command file, the player holding two
// stars from elsewhere: five in all cross the archers' four, so the unlock tips come first, then the
// result, and leaving the result goes back to the campaign map.
class QuickTipsBattleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Graphics::SetImageCodec(&codec);
        IHeadLogin::Install(std::make_shared<FakeHeadLogin>());
        IGameUserProfile::Install(userProfile);
        profile->SetCampaignStarByIndex(5, {true, true, false});
        profile->ApplyNewCampaignStarInfos();
    }
    void TearDown() override
    {
        if (battle) battle->Close();
        battle.reset();
        UninstallWarHudPresentation();
        UIManager::ResetForTest();
        InputController::ResetForTest();
        IHeadLogin::Install(nullptr);
        IGameUserProfile::Install(nullptr);
        IQuickTipsInfos::Install(nullptr);
        ILoadingFade::Install(nullptr);
        IWarScenes::Install(nullptr);
        StrategyInfos::Instance().SetCampaignStars(nullptr);
        engine::Graphics::SetImageCodec(nullptr);
    }

    template <class Done>
    bool RunFramesUntil(Done done, int limit = 3000)
    {
        for (int frame = 0; frame < limit && !done(); ++frame) battle->RunFrame();
        return done();
    }

    StubImageCodec codec;
    std::shared_ptr<MemoryWarProfile> profile = std::make_shared<MemoryWarProfile>();
    std::shared_ptr<MemoryGameUserProfile> userProfile = std::make_shared<MemoryGameUserProfile>();
    // Built from the catalogues once the battle has loaded them.
    std::shared_ptr<QuickTipsInfos> tips;
    std::unique_ptr<HeadlessBattle> battle;
};

TEST_F(QuickTipsBattleTest, AWonBattleCrossingAStarThresholdShowsItsTipsThenTheResultThenLeavesForTheMap)
{
    HeadlessBattle::Options options = Campaign1Battle(10, 20000);
    options.profile = profile;
    options.installPresentation = [this] {
        tips = std::make_shared<QuickTipsInfos>();
        IQuickTipsInfos::Install(tips);
        UIManager::ResetForTest();
        InputController::ResetForTest();
        RegisterUIComponents();
        InstallWarHudPresentation();
        SceneOpeners::Install();
    };
    battle = std::make_unique<HeadlessBattle>(options);
    ASSERT_TRUE(battle->Open()) << battle->CurrentResult().error;
    WarSceneSelectController::RegisterScene();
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

    // Leaving the result (its buttons take presses once the panel has settled) asks for the map.
    auto* quit =
        result->transform()->Find("ResultBtnsRoot/DirectlyQuitBtn")->gameObject()->GetComponent<engine::UIButton>();
    for (const engine::EventDelegate& delegate : quit->onClick) delegate.Execute();
    EXPECT_TRUE(RunFramesUntil([] { return engine::SceneManager::GetActiveScene().name() == "WarSceneSelect"; }, 600));
}

}  // namespace
