#pragma once

#include <string>

#include "base/Callback.h"
#include "engine/core/math/Vector3.h"
#include "ui/UIBehaviour.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
}  // namespace engine

// The yes/no (or single OK) dialog. Its callbacks live only while it is displayed; it has no back
// action, so the back key passes through it.
class UIConfirmation : public UIBehaviour {
public:
    using ConfirmActionHandler = Callback<void()>;

    static constexpr engine::Vector3 OK_BTN_POS_SINGLE_BTN{0, -94, 0};
    static constexpr engine::Vector3 OK_BTN_POS_TWO_BTNS{148, -94, 0};

    // An empty cancel text shows the OK button alone; a shown dialog takes the new texts and callbacks.
    void ShowConfirmation(const std::string& confirmationInfos, const std::string& okBtnText,
                          const std::string& cancelBtnText, ConfirmActionHandler confirmActionHandler,
                          ConfirmActionHandler cancelActionHandler);

    void OnClickOKBtn();
    void OnClickCancelBtn();

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_End() override;

private:
    void UnbindButtons();

    engine::UIButton* mCancelBtn = nullptr;
    engine::GameObject* mCancelBtnObj = nullptr;
    engine::UIButton* mOKBtn = nullptr;
    engine::Transform* mOKBtnTrans = nullptr;
    engine::UILabel* mCancelBtnLbl = nullptr;
    engine::UILabel* mOKBtnLbl = nullptr;
    engine::UILabel* mConfirmationInfosLbl = nullptr;
    ConfirmActionHandler confirmActionHandler;
    ConfirmActionHandler cancelActionHandler;
};
