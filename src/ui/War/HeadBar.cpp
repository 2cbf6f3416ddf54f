/*
 * Fills the head bar's labels from the login session and the player's profile, and opens the
 * top-up store from the two add buttons. Init finds the widgets, binds the buttons, draws once and
 * then registers updateHead with the session. Clear takes the bindings and the registration back,
 * naming the same owner, object and method so that the entries match.
 */
#include "ui/War/HeadBar.h"

#include <memory>
#include <string>

#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "engine/core/Log.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "ui/War/IHeadLogin.h"
#include "ui/War/IPayWindow.h"
#include "ui/War/NodeLookup.h"

namespace {

void SetText(engine::UILabel* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

}  // namespace

void HeadBar::Init(engine::Component* owner, engine::Transform* root)
{
    // Undoes an earlier Init while mOwner and the button pointers still hold the old values, which
    // the removal needs; on a first call it does nothing.
    Clear();
    mOwner = owner;
    mCoinAddBtn = ComponentAt<engine::UIButton>(root, "coin/AddIcon");
    coinValue = ComponentAt<engine::UILabel>(root, "coin/value");
    mVoucherAddBtn = ComponentAt<engine::UIButton>(root, "voucher/AddIcon");
    voucherValue = ComponentAt<engine::UILabel>(root, "voucher/value");
    levelValue = ComponentAt<engine::UILabel>(root, "level");
    nameValue = ComponentAt<engine::UILabel>(root, "name");
    if (mCoinAddBtn != nullptr)
        engine::EventDelegate::Add(mCoinAddBtn->onClick, {mOwner, {this, &HeadBar::OnClickCoinAddBtn}});
    if (mVoucherAddBtn != nullptr)
        engine::EventDelegate::Add(mVoucherAddBtn->onClick, {mOwner, {this, &HeadBar::OnClickVoucherAddBtn}});
    updateHead();
    IHeadLogin::Instance()->AddUpdateAttrCall({this, &HeadBar::updateHead});
    mRegistered = true;
}

void HeadBar::updateHead()
{
    const std::shared_ptr<IHeadLogin> login = IHeadLogin::Instance();
    SetText(levelValue, IGameUserProfile::Instance()->GetPlayerCurLevel());
    SetText(nameValue, login->uname());
    // GetMaterial without a type sums both stored amounts, so 120 and 30 show as 150.
    SetText(coinValue, std::to_string(login->GetMaterial("coin")));
    SetText(voucherValue, std::to_string(login->GetMaterial("voucher")));
}

void HeadBar::Clear()
{
    // Covers a second call and a Clear before any Init.
    if (!mRegistered) return;
    mRegistered = false;
    if (mCoinAddBtn != nullptr)
        engine::EventDelegate::Remove(mCoinAddBtn->onClick, {mOwner, {this, &HeadBar::OnClickCoinAddBtn}});
    if (mVoucherAddBtn != nullptr)
        engine::EventDelegate::Remove(mVoucherAddBtn->onClick, {mOwner, {this, &HeadBar::OnClickVoucherAddBtn}});
    IHeadLogin::Instance()->RemoveUpdateAttrCall({this, &HeadBar::updateHead});
}

void HeadBar::OnClickCoinAddBtn()
{
    IPayWindow::Open(0);
    engine::Log::Info("clickCoin");
}

void HeadBar::OnClickVoucherAddBtn()
{
    IPayWindow::Open(1);
    engine::Log::Info("clickVoucher");
}
