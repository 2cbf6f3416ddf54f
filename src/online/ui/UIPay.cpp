/*
 * Fills the store window and its slots from LoginManager's offers and sends taps back to
 * LoginManager as purchases. InitWnd must run first: it finds the widgets, collects the slots and
 * subscribes to the user record's updates, and ClearWnd undoes the subscription. After that
 * updateContent(tab) chooses the tab and deals the offers out to the slots, while updateContent()
 * redraws just the two amounts. Widgets that were not found stay null and are passed over when
 * drawing.
 */
#include "online/ui/UIPay.h"

#include "base/ClientEventManager.h"
#include "engine/core/object/ComponentMethods.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UISprite.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/login/LoginManager.h"
#include "online/ui/IOnlineUi.h"
#include "runtime/zr/utils/Tools.h"
#include "ui/UIManager.h"

namespace {

// Looks at direct children only and takes the first one with the name. The warning tells of a
// missing child, not of a child that lacks the wanted component.
template <class T>
T* PartOf(engine::Transform* root, std::string_view name)
{
    if (root == nullptr) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name) return child->gameObject()->GetComponent<T>();
    }
    OnlineLog::Warning("UIPay: the template's slot lacks \"" + std::string(name) + "\"");
    return nullptr;
}

void Show(engine::Component* part, bool shown)
{
    if (part != nullptr) part->gameObject()->SetActive(shown);
}

void SetText(engine::UILabel* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

}  // namespace

void PayItem::BindParts()
{
    engine::Transform* root = transform();
    img = PartOf<engine::UISprite>(root, "img");
    costImg = PartOf<engine::UISprite>(root, "costImg");
    costValue = PartOf<engine::UILabel>(root, "costValue");
    getImg = PartOf<engine::UISprite>(root, "getImg");
    getValue = PartOf<engine::UILabel>(root, "getValue");
}

void PayItem::setData(const PayInfo& info, std::int32_t type)
{
    _curData = info;
    curType = type;
    // The picture of what is received follows the tab, whereas the cost icon and the price text
    // below follow the offer's own type.
    if (getImg != nullptr) getImg->SetSpriteName(type == 0 ? kGoldIcon : kVoucherIcon);
    if (img != nullptr) img->SetSpriteName(info.icon);
    Show(costImg, info.type == 0);
    SetText(costValue, LoginManager::Instance()->getPayMoneyStr(info.cost, info.type == 0));
    SetText(getValue, std::to_string(info.get));
}

void PayItem::OnClickPay()
{
    OnlineLog::Info("click PayItem");
    itemClick();
}

void PayItem::itemClick()
{
    const double now = zr::cfg::ConfigServer::getServerTimer();
    // A zero mTime means nothing was bought from this slot yet, so the first tap passes. After a
    // purchase stamped 5000, a tap at 5999 is refused and one at 6000 goes through. A refused tap
    // returns before the stamp is renewed, so tapping on does not lengthen the wait. The stamp
    // belongs to the slot and stays when setData brings another offer.
    if (mTime > 0.0 && now - mTime < mGap) {
        IOnlineUi::Instance()->ShowWarning(zr::utils::Tools::getMsgById(std::string("_public248")));
        return;
    }
    mPayId = _curData.id;
    if (curType != 0)
        LoginManager::Instance()->toPayVoucher(mPayId, "", false);
    else
        LoginManager::Instance()->mbPay(mPayId, "", false, nullptr, "");
    mTime = zr::cfg::ConfigServer::getServerTimer();
}

void UIPay::InitWnd()
{
    UIBehaviour::InitWnd();
    // The named parts are looked up under the window's first child, not under the window's own
    // root.
    engine::Transform* panel = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    mExitBtn = ComponentOf<engine::UIButton>(RequireDirectChild("ExitBtn", panel));
    title = ComponentOf<engine::UILabel>(RequireDirectChild("Title", panel));
    engine::Transform* titleRoot = RequireDirectChild("titleRoot", panel);
    // Without titleRoot these four fields stay null, which is why updateContent and SetText test
    // them before use.
    if (titleRoot != nullptr) {
        coin = ComponentOf<engine::UILabel>(RequireDirectChild("label1", titleRoot));
        voucher = ComponentOf<engine::UILabel>(RequireDirectChild("label2", titleRoot));
        btnTips = RequireDirectChild("btnTips", titleRoot);
        btnTxt = ComponentOf<engine::UILabel>(RequireDirectChild("btnTxt", titleRoot));
    }
    if (mExitBtn != nullptr) engine::EventDelegate::Add(mExitBtn->onClick, {this, {this, &UIPay::OnClickExitBtn}});
    if (engine::Transform* grid = RequireChildTrans("grid")) {
        for (int i = 0; i < grid->childCount(); ++i) {
            if (auto* item = ComponentOf<PayItem>(grid->GetChild(i))) {
                item->BindParts();
                // The order of the grid's children becomes the order in which offers are dealt
                // out.
                payItems.push_back(item);
            }
        }
    }
    // The flag pairs this subscription with its removal in ClearWnd, so the window subscribes once
    // until it is cleared.
    if (!mRegistered) {
        LoginManager::Instance()->AddUpdateAttrCall({this, &UIPay::RefreshAmounts});
        mRegistered = true;
    }
}

void UIPay::ClearWnd()
{
    if (mExitBtn != nullptr) engine::EventDelegate::Remove(mExitBtn->onClick, {this, {this, &UIPay::OnClickExitBtn}});
    // A cleared window is never called by the user record's updates.
    if (mRegistered) LoginManager::Instance()->RemoveUpdateAttrCall({this, &UIPay::RefreshAmounts});
    mRegistered = false;
    UIBehaviour::ClearWnd();
}

void UIPay::updateContent(int tab)
{
    curType = tab;
    if (btnTips != nullptr) btnTips->gameObject()->SetActive(true);
    updateContent();
    SetText(title, tab == 1 ? kVoucherTitle : kGoldTitle);
    // The switch button carries the name of the tab it leads to, the opposite of the title.
    SetText(btnTxt, tab == 1 ? kGoldTitle : kVoucherTitle);
    const std::vector<PayInfo> offers = LoginManager::Instance()->getPayList(false, tab);
    // With 6 slots and 4 offers, slots 0 to 3 are filled and 4 and 5 hidden. With 7 offers the
    // last has no slot and is not shown, so the template's grid sets the limit.
    for (std::size_t i = 0; i < payItems.size(); ++i) {
        // Slots past the offers are hidden rather than left showing another tab's offer.
        const bool used = i < offers.size();
        payItems[i]->gameObject()->SetActive(used);
        if (used) payItems[i]->setData(offers[i], tab);
    }
}

void UIPay::updateContent()
{
    SetText(coin, std::to_string(LoginManager::Instance()->GetMaterial("coin", 0)));
    SetText(voucher, std::to_string(LoginManager::Instance()->GetMaterial("voucher", 0)));
}

void UIPay::OnClickSwitch()
{
    OnlineLog::Info("OnClickSwitch");
    // Worked out before the window is hidden and shown again. Showing refreshes only the amounts,
    // so the explicit updateContent below is what brings in the other tab's title and offers.
    const int other = curType == 0 ? 1 : 0;
    Hide();
    if (auto* store = dynamic_cast<IPayWindow*>(UIManager::Instance().GetOrCreateAndShowWindow(kWindowName)))
        store->updateContent(other);
}

void UIPay::OnClickTips()
{
    OnlineLog::Info("OnClickTips");
    UIManager::Instance().GetOrCreateAndShowWindow("UIComTip");
}

void UIPay::OnDisplay_Start()
{
    // Brings the amounts up to date at each display; the offers stay as the last
    // updateContent(tab) left them.
    updateContent();
    UIBehaviour::OnDisplay_Start();
}

void UIPay::OnDisplay_End()
{
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_QUICK_TIPS_WND_CLOSED);
    UIBehaviour::OnDisplay_End();
}

void RegisterPayComponents()
{
    // The static's initialiser runs once, so later calls register nothing more. The click handlers
    // are registered under class and method names; the exit button is absent here because InitWnd
    // binds it directly.
    static const bool registered = [] {
        engine::ComponentRegistry::Register<UIPay>(IPayWindow::kWindowName);
        engine::ComponentRegistry::Register<PayItem>("PayItem");
        engine::ComponentMethods::Register<UIPay>("UIPay", "OnClickSwitch", &UIPay::OnClickSwitch);
        engine::ComponentMethods::Register<UIPay>("UIPay", "OnClickTips", &UIPay::OnClickTips);
        engine::ComponentMethods::Register<PayItem>("PayItem", "OnClickPay", &PayItem::OnClickPay);
        return true;
    }();
    (void)registered;
}
