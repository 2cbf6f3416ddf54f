#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "battle/GameUtils/GameTexts.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "ui/SelectCohorts/CohortsDatas.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

class UIBehaviour;

// One side's panel of the army selection ("CohortsRoot" of "RHCohorts" or "LHCohorts"): the
// commander slot, the troop slots and the formation slots. On the controlled side a slot opens its
// picker; on the other side it opens the unit's detail window. The army window calls Init once
// when it is created, then InitDatas.
class CohortsCtrl : public engine::Component {
public:
    enum class CohortItemType { FORMATION = 0, TROOP = 1 };

    static constexpr const char* ADD_COMMANDER_STR = GameTexts::ADD_COMMANDER_STR;
    static constexpr const char* ADD_TROOPS_STR = GameTexts::ADD_TROOPS_STR;
    static constexpr const char* ADD_FORMATION_STR = GameTexts::ADD_FORMATION_STR;

    // One slot: its button, icon, cost and lock.
    class CohortsItem {
    public:
        using ItemEventCallback = Callback<void(const std::string&, int)>;

        CohortsItem(engine::Transform* slot, CohortItemType type, int index, std::string iconPath,
                    ItemEventCallback callback);
        CohortsItem(const CohortsItem&) = delete;
        CohortsItem& operator=(const CohortsItem&) = delete;
        ~CohortsItem();

        void Open();
        void Close();
        void Show();
        void Hide();
        // An empty name empties the slot.
        void ResetItem(const std::string& itemName, engine::Color color);
        void UpdateStar(const std::string& itemName);
        void DisableStarInfos();
        void Clear();
        void OnClickItemBtn();

        const std::string& SelectedItemName() const { return selectedItemName; }
        engine::Vector3 ItemPos() const;
        bool IsHiding() const;
        bool IsClosed() const { return isClosed; }
        // The cost as shown; empty when hidden.
        std::string StarText() const;

    private:
        int itemIndex = 0;
        CohortItemType cohortItemType = CohortItemType::TROOP;
        engine::GameObject* itemObj = nullptr;
        engine::Transform* itemTrans = nullptr;
        engine::UIButton* itemBtn = nullptr;
        engine::UITexture* itemIcon = nullptr;
        engine::GameObject* itemIconObj = nullptr;
        std::string selectedItemName;
        std::string iconPath;
        bool isClosed = false;
        engine::GameObject* closeObj = nullptr;
        bool isStarInfosEnabled = true;
        engine::UILabel* mStarLbl = nullptr;
        engine::GameObject* mStarIconObj = nullptr;
        engine::GameObject* mStarLblObj = nullptr;
        ItemEventCallback onClickItemBtnCallback;
    };

    CohortsCtrl() : Component(engine::FrameHooks::None) {}

    // Finds the slots and markers under the panel's node; once.
    void Init();

    void InitDatas(engine::Color color, bool isPlayer, bool isControlled, CohortsDatas data);
    void ResetDatas(CohortsDatas data);

    // Picks handed back by the pickers as they leave the display; empty names are ignored.
    void SelectTroop(const std::string& troopTypeName, int itemIndex);
    void SelectStrategy(const std::string& strategyTypeName, int itemIndex);
    void SelectWarBase(const std::string& warBaseTypeName);

    std::vector<std::string> GetSelectedTroopName() const;
    std::vector<std::string> GetSelectedFormationsName() const;
    const std::string& SelectedWBName() const { return mSelectedWBName; }

    // Every open slot filled and a commander chosen; a side the player does not choose always is.
    bool IsCohortsReady() { return CheckIfCohortsIsValid(false); }
    // The first missing piece, commander then troops then formations, gets the tutorial marker
    // when needShowTutorial.
    bool CheckIfCohortsIsValid(bool needShowTutorial);
    void PlayCohortsTutorial();

    void PushAndShowUIIntoStack(UIBehaviour* uiWnd);
    void PopUIFromStack();

    void OnClickTroopItemBtn(const std::string& name, int index);
    void OnClickFormationItemBtn(const std::string& name, int index);
    void OnClickWBItemBtn();
    void OnCohortsWndsStackClearedEventHandler(const std::any& args);

    // --- read by tests and the army window ---
    const std::vector<std::unique_ptr<CohortsItem>>& TroopItems() const { return mTroopsItemList; }
    const std::vector<std::unique_ptr<CohortsItem>>& FormationItems() const { return mFormationItemList; }
    int TotalTroopsCount() const { return totalTroopsCount; }
    int TotalFormationCount() const { return totalFormationCount; }
    engine::GameObject* WBItemRootObj() const { return mWBItemRootObj; }
    engine::GameObject* FormationItemRootObj() const { return mFormationItemRootObj; }
    engine::GameObject* IndicatorHObj() const { return mIndicatorHObj; }
    engine::GameObject* IndicatorVObj() const { return mIndicatorVObj; }
    engine::UITexture* WBIcon() const { return mWBIcon; }
    bool IsControlled() const { return isControlled; }
    bool IsPlayer() const { return isPlayer; }
    engine::Color Color() const { return mColor; }

protected:
    void OnDestroy() override;

private:
    void FillRow(std::vector<std::unique_ptr<CohortsItem>>& row, int& openCount, int count,
                 const std::vector<std::string>& names);
    void UpdateWBItem(const std::string& name);
    void SetWBIcon(const std::string& name);
    void AdjustFormationItems();
    // Steps 2 to 4 of the completeness check; the marker goes on the first missing piece.
    bool CheckMissingPiece(bool showTutorial);
    void ShowIndicator_H(engine::Vector3 worldPos, const char* text);
    void ShowIndicator_V(engine::Vector3 worldPos, const char* text);
    void HideIndicators();
    void ShowIndicator(engine::GameObject* indicator, engine::Vector3 worldPos, const char* text);
    void UnregisterStackCleared();

    engine::Color mColor;
    bool isPlayer = false;
    bool isControlled = false;
    std::vector<std::unique_ptr<CohortsItem>> mTroopsItemList;
    int totalTroopsCount = 0;
    std::vector<std::unique_ptr<CohortsItem>> mFormationItemList;
    int totalFormationCount = 0;
    engine::GameObject* mFormationItemRootObj = nullptr;
    engine::Transform* mWBItemRoot = nullptr;
    engine::GameObject* mWBItemRootObj = nullptr;
    engine::UIButton* mWBItemBtn = nullptr;
    engine::UITexture* mWBIcon = nullptr;
    std::string mSelectedWBName;
    engine::GameObject* mIndicatorHObj = nullptr;
    engine::GameObject* mIndicatorVObj = nullptr;
    bool mInitialised = false;
    bool mListensToStackCleared = false;
};
