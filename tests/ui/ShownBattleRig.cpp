/*
 * Runs a headless battle with its HUD for one test at a time. SetUp installs the image codec, head
 * login and profile; Open then builds the battle, whose presentation hook fills a freshly reset
 * window registry, and looks the HUD up there. TearDown closes the battle first and then empties
 * the global slots, so that nothing installed here reaches the next test.
 */
#include "ui/ShownBattleRig.h"

#include <utility>

#include "battle/GameUtils/StrategyInfos.h"
#include "battle/Presentation/ILoadingFade.h"
#include "battle/Presentation/IWarScenes.h"
#include "battle/WarSystem/Interfaces/IQuickTipsInfos.h"
#include "engine/core/render/Graphics.h"
#include "opponent/AI/OpponentAI.h"
#include "support/TestBattles.h"
#include "ui/InputController.h"
#include "ui/LoadingController.h"
#include "ui/SceneSelect/WarSceneSelectController.h"
#include "ui/Scenes/SceneOpeners.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/War/UIWar.h"
#include "ui/War/WarHudPresentation.h"

void ShownBattleRig::SetUp()
{
    engine::Graphics::SetImageCodec(&codec);
    IHeadLogin::Install(login);
    IGameUserProfile::Install(userProfile);
}

void ShownBattleRig::TearDown()
{
    CloseBattle();
    UninstallWarHudPresentation();
    UIManager::ResetForTest();
    InputController::ResetForTest();
    LoadingController::ResetForTest();
    IHeadLogin::Install(nullptr);
    IGameUserProfile::Install(nullptr);
    IQuickTipsInfos::Install(nullptr);
    ILoadingFade::Install(nullptr);
    IWarScenes::Install(nullptr);
    StrategyInfos::Instance().SetCampaignStars(nullptr);
    // Graphics was given the address of a fixture member, so it has to let go before the fixture
    // is destroyed.
    engine::Graphics::SetImageCodec(nullptr);
}

HeadlessBattle::Options ShownBattleRig::Campaign(int battleIndex, int curBattle)
{
    HeadlessBattle::Options options;
    options.assetsFolder = TestBattlesAssets();
    options.opponent = OpponentAI::ForHeadlessBattle();
    options.battleIndex = battleIndex;
    options.profileCurBattle = curBattle;
    return options;
}

void ShownBattleRig::Open(HeadlessBattle::Options options, const std::function<void()>& installMore)
{
    // Captured by value: with the default argument installMore is a temporary that ends with the
    // call, while this hook is stored in the options.
    options.installPresentation = [installMore] {
        UIManager::ResetForTest();
        InputController::ResetForTest();
        RegisterUIComponents();
        InstallWarHudPresentation();
        if (installMore) installMore();
    };
    battle = std::make_unique<HeadlessBattle>(std::move(options));
    ASSERT_TRUE(battle->Open()) << battle->CurrentResult().error;
    hud = dynamic_cast<UIWar*>(UIManager::Instance().GetWindow("UIWar"));
    ASSERT_NE(hud, nullptr);
}

void ShownBattleRig::CloseBattle()
{
    // TearDown calls this even when the test opened no battle or has already closed it.
    if (battle) battle->Close();
    battle.reset();
    hud = nullptr;
}

void ShownBattleRig::InstallCampaignMap()
{
    SceneOpeners::Install();
    // Only once the battle's engine exists: a scene registered before it is lost, and the
    // runner's stand-in would be what loads.
    WarSceneSelectController::RegisterScene();
}
