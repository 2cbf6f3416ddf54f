#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "engine/core/math/Color.h"
#include "engine/core/object/Component.h"
#include "engine/core/templates/Template.h"
#include "ui/UIBehaviour.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

// One formation described: icon, name (the title), description, cost and one column per troop type
// it affects, with the bonuses it gives; holding a column shows the totals. Three title buttons
// toggle their explanation pop-ups.
class UIStrategyDetails : public UIBehaviour {
public:
    static constexpr const char* WND_NAME = "UIStrategyDetails";
    static constexpr float STRATEGY_ABILITIES_VALUES_OBJ_WIDTH = 90.0f;
    static constexpr float STRATEGY_ABILITIES_VALUES_OBJ_START_X = 220.0f;

    // One value column, owned by its object ("UI/Prefabs/StrategyAbilitiesValues").
    class UIValuesObj : public engine::Component {
    public:
        static constexpr const char* STRATEGY_ABILITIES_VALUES_PREF_PATH = "UI/Prefabs/StrategyAbilitiesValues";
        static constexpr const char* FULL_ATTRS_STR_TEMPLATE = "[{0}]{1}[-]";

        UIValuesObj() : Component(engine::FrameHooks::None) {}

        void Setup(bool mirrored, engine::Color tint, const TroopAttribute& bonus, TroopType type, int quantity,
                   bool isDiffMode);
        // Bonus mode: the formation's bonus; full mode: the troop type's base plus the bonus.
        void ResetData(bool isDiffMode);
        void OnPressObj(engine::GameObject* sender, bool isPressed);
        std::string Text(const char* labelName) const;

    protected:
        void OnDestroy() override;

    private:
        TroopAttribute attr;
        TroopType troopType = TroopType::DEFAULT;
        bool mBound = false;
    };

    void ResetData(const std::string& strategyTypeName, engine::Color color, bool isPlayer);

    void OnClickQuantityRequiredBtn();
    void OnClickStabilityBtn();
    void OnClickChongjiliBtn();
    void OnClickDescBgObj(engine::GameObject* sender);

    engine::Transform* AbilitiesRoot() const { return mAbilitiesRoot; }
    engine::Transform* ValuesRoot() const { return mValuesRoot; }
    engine::GameObject* PopUp(int index) const { return mDescRootObj[index]; }
    engine::UILabel* CostLbl() const { return mUnitCostLbl; }
    engine::UITexture* Icon() const { return mIcon; }

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_End() override;

private:
    void TogglePopUp(int index);
    void HideAllPopUps();

    engine::UITexture* mIcon = nullptr;
    engine::UILabel* mDescLbl = nullptr;
    engine::UILabel* mUnitCostLbl = nullptr;
    // Quantity, stability, impact.
    engine::GameObject* mDescRootObj[3] = {nullptr, nullptr, nullptr};
    engine::GameObject* mDescBgObj[3] = {nullptr, nullptr, nullptr};
    engine::UIButton* mTitleBtn[3] = {nullptr, nullptr, nullptr};
    engine::Transform* mValuesRoot = nullptr;
    engine::Transform* mAbilitiesRoot = nullptr;
    std::optional<engine::Template> mColumnTemplate;
};
