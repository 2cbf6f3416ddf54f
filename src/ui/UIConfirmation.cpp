/*
 * Fills a dialog with a message and button texts, keeps one callback per button and runs the
 * matching one on a click. InitWnd finds the controls and binds the clicks; ShowConfirmation
 * writes the texts, stores the callbacks and shows the window; a click takes its callback out,
 * hides the window and then calls it. A control that was not found stays null and its step is
 * skipped.
 */
#include "ui/UIConfirmation.h"

#include "base/Format.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "ui/ColorManager.h"

void UIConfirmation::InitWnd()
{
    UIBehaviour::InitWnd();
    engine::Transform* cancel = RequireDirectChild("CancelBtn");
    engine::Transform* ok = RequireDirectChild("OKBtn");
    mCancelBtn = ComponentOf<engine::UIButton>(cancel);
    mCancelBtnObj = cancel != nullptr ? cancel->gameObject() : nullptr;
    mOKBtn = ComponentOf<engine::UIButton>(ok);
    mOKBtnTrans = ok;
    // The labels sit under their buttons, so each is looked up only once its button is found.
    if (cancel != nullptr) mCancelBtnLbl = ComponentOf<engine::UILabel>(RequireDirectChild("CancelBtnLbl", cancel));
    if (ok != nullptr) mOKBtnLbl = ComponentOf<engine::UILabel>(RequireDirectChild("OKBtnLbl", ok));
    mConfirmationInfosLbl = ComponentOf<engine::UILabel>(RequireDirectChild("ConfirmationInfos"));
    if (mOKBtn != nullptr) engine::EventDelegate::Add(mOKBtn->onClick, {this, {this, &UIConfirmation::OnClickOKBtn}});
    if (mCancelBtn != nullptr)
        engine::EventDelegate::Add(mCancelBtn->onClick, {this, {this, &UIConfirmation::OnClickCancelBtn}});
}

void UIConfirmation::ClearWnd()
{
    UIBehaviour::ClearWnd();
    confirmActionHandler = nullptr;
    cancelActionHandler = nullptr;
    UnbindButtons();
}

void UIConfirmation::UnbindButtons()
{
    // Remove gets the same owner and method that InitWnd gave to Add; change the two together.
    if (mOKBtn != nullptr)
        engine::EventDelegate::Remove(mOKBtn->onClick, {this, {this, &UIConfirmation::OnClickOKBtn}});
    if (mCancelBtn != nullptr)
        engine::EventDelegate::Remove(mCancelBtn->onClick, {this, {this, &UIConfirmation::OnClickCancelBtn}});
}

void UIConfirmation::ShowConfirmation(const std::string& confirmationInfos, const std::string& okBtnText,
                                      const std::string& cancelBtnText, ConfirmActionHandler confirmHandler,
                                      ConfirmActionHandler cancelHandler)
{
    if (mConfirmationInfosLbl != nullptr)
        mConfirmationInfosLbl->SetText(
            Format("[{0}]{1}[-]", ColorManager::COLOR_HEX_STR_BLACK_TEXT, confirmationInfos));
    if (mOKBtnLbl != nullptr) {
        // An empty text looks up "OK"; a non-empty text whose lookup comes back empty is shown as
        // it stands.
        const std::string key = okBtnText.empty() ? std::string("OK") : okBtnText;
        const std::string looked = engine::Localization::Get(key);
        mOKBtnLbl->SetText(looked.empty() ? okBtnText : looked);
    }
    // One window serves call after call, so both branches set the cancel button's state and the OK
    // position: x is 0 alone and 148 beside the cancel button.
    if (cancelBtnText.empty()) {
        if (mCancelBtn != nullptr) mCancelBtn->SetIsEnabled(false);
        if (mCancelBtnObj != nullptr) mCancelBtnObj->SetActive(false);
        if (mOKBtnTrans != nullptr) mOKBtnTrans->SetLocalPosition(OK_BTN_POS_SINGLE_BTN);
    } else {
        if (mOKBtnTrans != nullptr) mOKBtnTrans->SetLocalPosition(OK_BTN_POS_TWO_BTNS);
        if (mCancelBtnLbl != nullptr) mCancelBtnLbl->SetText(engine::Localization::Get(cancelBtnText));
        if (mCancelBtnObj != nullptr) mCancelBtnObj->SetActive(true);
        if (mCancelBtn != nullptr) mCancelBtn->SetIsEnabled(true);
    }
    // Callbacks still held from an earlier call are replaced here without being run.
    confirmActionHandler = std::move(confirmHandler);
    cancelActionHandler = std::move(cancelHandler);
    Show();
}

void UIConfirmation::OnClickOKBtn()
{
    // Hidden before the callback runs, so a callback that shows the dialog again keeps it shown.
    ConfirmActionHandler handler = std::move(confirmActionHandler);
    confirmActionHandler = nullptr;
    Hide();
    if (handler) handler();
}

void UIConfirmation::OnClickCancelBtn()
{
    ConfirmActionHandler handler = std::move(cancelActionHandler);
    cancelActionHandler = nullptr;
    Hide();
    if (handler) handler();
}

void UIConfirmation::OnDisplay_End()
{
    UIBehaviour::OnDisplay_End();
    // The callback of the button that was not pressed is dropped too, along with whatever it
    // captured.
    confirmActionHandler = nullptr;
    cancelActionHandler = nullptr;
}
