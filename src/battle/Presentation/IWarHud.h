#pragma once

#include "battle/WarSystem/BattleType.h"
#include "battle/WarSystem/WarResultType.h"

// The battle HUD window ("UIWar") as the battle controller and the tick pipeline drive it: each
// operation shows or hides one part of it.
class IWarHud {
public:
    virtual ~IWarHud() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Lays out the cohort list, the magic buttons and the status zone.
    virtual void AdjustUI() = 0;
    // allButtonsLocked hides the restart, pause and quit buttons.
    virtual void SetupWarToolsBtns(BattleType battleType, bool allButtonsLocked) = 0;
    virtual void ShowWarInfosZone() = 0;
    virtual void HideWarInfosZone() = 0;
    virtual void ShowWarStatusZone() = 0;
    virtual void HideWarStatusZone() = 0;
    virtual void ShowCtrls() = 0;
    virtual void HideCtrls() = 0;
    virtual void ShowCohortCtrls() = 0;
    virtual void HideCohortCtrls() = 0;
    virtual void ShowMagicItemsCtrls() = 0;
    virtual void HideMagicItemsCtrls() = 0;
    virtual void ShowWarPauseUI() = 0;
    virtual void HideWarPauseUI() = 0;
    virtual void ShowMatchOverMsg() = 0;
    virtual void HideMatchOverMsg() = 0;
    virtual void HideWarResult() = 0;
    virtual void ShowWarResult(WarResultType resultType, bool canGoToNextBattle) = 0;
    // Once per tick.
    virtual void UpdateWarInfos() = 0;
};

// Shows nothing.
class NullWarHud : public IWarHud {
public:
    void Show() override {}
    void Hide() override {}
    void AdjustUI() override {}
    void SetupWarToolsBtns(BattleType, bool) override {}
    void ShowWarInfosZone() override {}
    void HideWarInfosZone() override {}
    void ShowWarStatusZone() override {}
    void HideWarStatusZone() override {}
    void ShowCtrls() override {}
    void HideCtrls() override {}
    void ShowCohortCtrls() override {}
    void HideCohortCtrls() override {}
    void ShowMagicItemsCtrls() override {}
    void HideMagicItemsCtrls() override {}
    void ShowWarPauseUI() override {}
    void HideWarPauseUI() override {}
    void ShowMatchOverMsg() override {}
    void HideMatchOverMsg() override {}
    void HideWarResult() override {}
    void ShowWarResult(WarResultType, bool) override {}
    void UpdateWarInfos() override {}
};
