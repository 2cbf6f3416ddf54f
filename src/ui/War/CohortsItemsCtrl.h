#pragma once

#include <string>
#include <vector>

#include "battle/WarSystem/TroopType.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UITexture;
}  // namespace engine

class PlayerItemBtnCtrl;
class TroopCtrlBtnCtrl;

// One side's cohort zone on the HUD ("RHCohorts"): the information panel (command points, battle
// space used, kills, casualties, one count per troop type) and the two rows of command buttons,
// commander and formations in "StrategyBtnsRoot", troop types in "TroopBtnsRoot". Slots are handed
// out in the order the command items ask; every show, hide and update does nothing while inactive.
class CohortsItemsCtrl : public engine::Component {
public:
    struct TroopCountInfos {
        TroopType MType = TroopType::DEFAULT;
        engine::UITexture* Icon = nullptr;
        engine::UILabel* CountLabel = nullptr;
        engine::GameObject* RootObj = nullptr;
    };

    static constexpr const char* WAR_TROOPS_COUNT_STR_FORMAT = "[{0}]{1} [{2}]/ {3}[-][-]";

    CohortsItemsCtrl() : engine::Component(engine::FrameHooks::None) {}

    void InitDatas(bool isPlayer, engine::Color color);
    void SetActive(bool active);

    // The next free slot of its row (the zone's colour copied into it); null, with an error, when
    // the row has no slot left.
    PlayerItemBtnCtrl* GetPlayerItemBtnCtrl();
    PlayerItemBtnCtrl* GetWBItemBtnCtrl();
    TroopCtrlBtnCtrl* GetTroopBtnCtrl();

    void AdjustUI();
    void UpdateWarInfos();
    void UpdateStarInfos();
    void SetupWarInfos();
    void ShowWarInfosZone();
    void HideWarInfosZone();
    void ShowCtrls();
    void HideCtrls();
    void ShowWBItem();
    void HideWBItemUI();
    void ShowStrategyItemByIndex(int index);
    void HideStrategyItemByIndex(int index);
    void ShowTroopItemByIndex(int index);
    void HideTroopItemByIndex(int index);
    int GetActivedFormationBtnsCount() const;
    engine::Vector3 StarIconPos() const;

    bool IsActive() const { return isActive; }
    const std::vector<TroopCountInfos>& TroopCountInfosList() const { return mTroopCountInfosList; }
    engine::Transform* StrategyBtnsRoot() const { return mStrategyBtnsRoot; }
    engine::Transform* TroopBtnsRoot() const { return mTroopBtnsRoot; }

private:
    void SetupTroopCountInfos();
    void UpdateTroopCountInfos();
    void SetTroopCountText(int used);
    static void SetChildActive(engine::Transform* row, int index, bool active);
    // Slot index + first of the row; index -1 shows every handed-out slot, a negative one hides all.
    static void ShowRowItem(engine::Transform* row, int first, int index, int handedOutEnd);
    static void HideRowItem(engine::Transform* row, int first, int index);

    engine::Color mColor = engine::Color::white();
    bool isPlayer = true;
    bool isActive = false;
    engine::Transform* mWarInfosRoot = nullptr;
    engine::Transform* mWarStarIcon = nullptr;
    engine::UILabel* mStarLbl = nullptr;
    engine::UILabel* mTroopCountLbl = nullptr;
    // The counts the troop label shows (-1: unknown), so a tick that changes neither makes no text.
    int mShownTroopCount = -1;
    int mShownTroopMax = -1;
    std::string mTroopCountText;
    engine::UILabel* mKillCountLbl = nullptr;
    engine::UILabel* mCasualtiesCountLbl = nullptr;
    std::vector<TroopCountInfos> mTroopCountInfosList;
    engine::Transform* mStrategyBtnsRoot = nullptr;
    int mCurStrategyItemBtnIndex = 1;
    int mCurTroopBtnIndex = 0;
    engine::Transform* mTroopBtnsRoot = nullptr;
};
