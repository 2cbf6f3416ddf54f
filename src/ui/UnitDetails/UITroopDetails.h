#pragma once

#include <string>
#include <vector>

#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "engine/core/math/Color.h"
#include "ui/UIBehaviour.h"
#include "ui/UnitDetails/UnitAttrTexts.h"

namespace engine {
class GameObject;
class UILabel;
class UITexture;
}  // namespace engine

// One troop type described: icon, name (the title), description, cost and figures. Holding a
// terrain button ("ENV", named by WarTerrainType) or a commander button ("WB", named by TroopType)
// previews the figures with that bonus; releasing shows the base figures again.
class UITroopDetails : public UIBehaviour {
public:
    static constexpr const char* WND_NAME = "UITroopDetails";

    // A name without data leaves the window as it was.
    void ResetData(const std::string& troopTypeName, engine::Color color, bool isPlayer);

    void OnPressEnvBtn(engine::GameObject* sender, bool isPressed);
    void OnPressWarBaseBtn(engine::GameObject* sender, bool isPressed);

    const UnitAttrTexts::ValuesObj& OriginalValues() const { return mOriginalValues; }
    engine::UITexture* Icon() const { return mIcon; }
    engine::UILabel* CostLbl() const { return mUnitCostLbl; }
    TroopType Type() const { return mTroopType; }

    void ClearWnd() override;

protected:
    void InitWnd() override;

private:
    TroopType mTroopType = TroopType::DEFAULT;
    TroopAttribute mTroopAttr;
    engine::UITexture* mIcon = nullptr;
    UnitAttrTexts::ValuesObj mOriginalValues;
    engine::UILabel* mDescLbl = nullptr;
    engine::UILabel* mUnitCostLbl = nullptr;
    std::vector<engine::GameObject*> mPressObjs;
};
