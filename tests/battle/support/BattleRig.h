#pragma once

#include <memory>
#include <vector>

#include "battle/Presentation/IBackKeyInput.h"
#include "battle/Presentation/ILoadingFade.h"
#include "battle/Presentation/IWarScenes.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/support/CallLog.h"
#include "battle/support/RecordingManagers.h"

// The null windows with a recording HUD.
class RecordingWarWindows : public NullWarWindows {
public:
    explicit RecordingWarWindows(std::shared_ptr<CallLog> log) : mLog(std::move(log)) {}
    std::shared_ptr<IWarHud> CreateWarHud() override
    {
        mLog->Add("Windows.CreateWarHud");
        lastHud = std::make_shared<RecordingWarHud>(mLog);
        return lastHud;
    }

    std::shared_ptr<RecordingWarHud> lastHud;

private:
    std::shared_ptr<CallLog> mLog;
};

// Installs recording fakes behind every interface the battle controller and the tick clock reach,
// and starts every battle singleton afresh; the destructor puts the null implementations back and
// drops the singletons again.
class BattleRig {
public:
    BattleRig();
    ~BattleRig();
    BattleRig(const BattleRig&) = delete;
    BattleRig& operator=(const BattleRig&) = delete;

    // Whether the managers write their hooks into the log.
    void RecordHooks(bool record);
    // The calls without the hooks.
    std::vector<std::string> Operations() const;

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    bool hooksRecorded = true;
    std::shared_ptr<CellChangeCounter> counter = std::make_shared<CellChangeCounter>();

    std::shared_ptr<RecordingTroopsManager> troops;
    std::shared_ptr<RecordingStrategyManager> strategies;
    std::shared_ptr<RecordingWarBaseManager> warBases;
    std::shared_ptr<RecordingPlayerItemManager> playerItems;
    std::shared_ptr<RecordingMagicManager> magic;
    std::shared_ptr<RecordingBulletsManager> bullets;
    std::shared_ptr<RecordingWarInputController> input;
    std::shared_ptr<RecordingWarMatManager> materials;
    std::shared_ptr<RecordingWarParticleManager> particles;
    std::shared_ptr<RecordingWarProfile> profile;
    std::shared_ptr<CountingQuickTipsInfos> tips;
    std::shared_ptr<RecordingWarWindows> windows;
    std::shared_ptr<NullLoadingFade> fade;
    std::shared_ptr<NullBackKeyInput> backKey;
    std::shared_ptr<NullWarScenes> scenes;

    // Every player manager and attack controller the battle made, oldest first.
    std::vector<std::shared_ptr<RecordingPlayerManager>> playerManagers;
    std::vector<std::shared_ptr<RecordingAttackController>> attackControllers;

private:
    static void ResetSingletons();
};
