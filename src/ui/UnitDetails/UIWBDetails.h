#pragma once

#include <string>
#include <vector>

#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "ui/UIBehaviour.h"
#include "ui/UnitDetails/UnitAttrTexts.h"

namespace engine {
class GameObject;
class UILabel;
class UITexture;
}  // namespace engine

// One commander described: icon, name (the title), description and figures; holding a terrain
// button ("ENV") previews that terrain's bonus.
class UIWBDetails : public UIBehaviour {
public:
    static constexpr const char* WND_NAME = "UIWBDetails";

    void ResetData(const std::string& wbTypeName, bool isPlayer);
    void OnPressEnvBtn(engine::GameObject* sender, bool isPressed);

    const UnitAttrTexts::ValuesObj& OriginalValues() const { return mOriginalValues; }
    engine::UITexture* Icon() const { return mIcon; }

    void ClearWnd() override;

protected:
    void InitWnd() override;

private:
    TroopType mWBType = TroopType::DEFAULT;
    TroopAttribute mWBAttr;
    engine::UITexture* mIcon = nullptr;
    UnitAttrTexts::ValuesObj mOriginalValues;
    engine::UILabel* mDescLbl = nullptr;
    std::vector<engine::GameObject*> mPressObjs;
};
