#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/MFList.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "engine/core/math/Color.h"
#include "engine/core/templates/Template.h"
#include "ui/UIBehaviour.h"

namespace engine {
class UIScrollView;
}

class CohortsCtrl;

// The formation picker on the army window's stack: the formations the panel's troops can make, a
// titled group per troop type and one of mixed formations, unlocked before locked, built under
// "StrategyRoot" inside a clipped vertical scroll view (the scroll view is the root's parent). The pick reaches the
// panel when the picker leaves the display.
class UIStrategySelect : public UIBehaviour {
public:
    static constexpr const char* WND_NAME = "UIStrategySelect";
    static constexpr float BTN_SIZE = 120.0f;
    static constexpr float TITLE_HEIGHT = 40.0f;
    static constexpr const char* STRATEGY_KIND_TITLE_PREFAB_PATH = "UI/Prefabs/StrategyKindTitle";
    // The button template is a file like the group title's: the engine copies no live object.
    static constexpr const char* STRATEGY_BTN_PREFAB_PATH = "UI/Prefabs/SelectStrategyBtn";

    // False when no formation fits the troops: nothing changes and the picker must not be shown.
    bool ResetData(CohortsCtrl* cohortsCtrl, int itemIndex, const std::vector<std::string>& troopTypeNameList,
                   engine::Color color, bool isPlayer, bool isTutorialEnabled);
    void UpdateBtns();
    void ClearBtns();

    void OnClickStrategyBtn();
    void OnClickInfosBtn();

    void ShowTutorialIndicator(engine::Vector3 worldPos);
    void HideTutorialIndicator();

    engine::Transform* StrategyRoot() const { return mStrategyBtnRoot; }
    engine::GameObject* IndicatorObj() const { return indicatorObj; }
    engine::Transform* FirstEnabledBtnTrans() const { return firstEnabledBtnTrans; }
    engine::UIScrollView* ScrollView() const { return mScrollView; }

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_End() override;

private:
    void CreateStrategyKindTitleObj(const std::string& title, float yPos);
    void CreateStrategyBtns(const std::vector<StrategyInfos::PlayerStrategy>& list, float yPos, int totalStars);

    engine::Color mColor;
    bool isPlayer = true;
    engine::GameObject* indicatorObj = nullptr;
    engine::Transform* indicatorTrans = nullptr;
    engine::Transform* firstEnabledBtnTrans = nullptr;
    int itemIndex = 0;
    std::string selectedName;
    std::vector<TroopType> curTroopTypeList;
    MFList<StrategyInfos::PlayerStrategy> playerStrategyList;
    engine::Transform* mStrategyBtnRoot = nullptr;
    std::optional<engine::Template> strategyBtnPrefab;
    std::optional<engine::Template> strategyKindTitlePrefab;
    engine::UIScrollView* mScrollView = nullptr;
    CohortsCtrl* cohortsCtrl = nullptr;
};
