#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object/Component.h"
#include "online/pay/PayInfo.h"
#include "ui/UIBehaviour.h"
#include "ui/War/IPayWindow.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

// One slot of the top-up store: the offer's picture, what it costs (with the voucher icon for a gold
// offer) and what it gives; a tap buys it, at most once a second of server time per slot. The
// template names its parts "img", "costImg", "costValue", "getImg" and "getValue".
class PayItem : public engine::Component {
public:
    static constexpr double mGap = 1000.0;
    static constexpr const char* kGoldIcon = "img_icon_09";
    static constexpr const char* kVoucherIcon = "voucher_40x40";

    // Finds the slot's parts by name (the store does it when it is created).
    void BindParts();
    void setData(const PayInfo& info, std::int32_t curType);
    void OnClickPay();
    void itemClick();

    const PayInfo& Data() const { return _curData; }
    std::int32_t CurType() const { return curType; }

    engine::UISprite* img = nullptr;
    engine::UISprite* costImg = nullptr;
    engine::UILabel* costValue = nullptr;
    engine::UISprite* getImg = nullptr;
    engine::UILabel* getValue = nullptr;
    double mTime = 0.0;
    std::string mPayId;

private:
    std::int32_t curType = 0;
    PayInfo _curData;
};

// The top-up store "UIPay": tab 0 sells gold for vouchers ("黄金充值"), tab 1 vouchers for money
// ("金券充值"). It shows the wallet's gold and vouchers (following every update of the user record
// while the window lives), one slot per offer (slots beyond the offers hidden), the switch to the
// other tab, the notes and the exit. Offers, prices and purchases are LoginManager's.
class UIPay : public UIBehaviour, public IPayWindow {
public:
    static constexpr const char* kGoldTitle = "黄金充值";
    static constexpr const char* kVoucherTitle = "金券充值";

    void updateContent(int tab) override;
    // The two amounts.
    void updateContent();
    void OnClickSwitch();
    void OnClickTips();
    void OnClickExitBtn() { Hide(); }
    void ResetDatas() { Show(); }
    void ClearWnd() override;

    std::int32_t CurType() const { return curType; }
    const std::vector<PayItem*>& Items() const { return payItems; }

protected:
    void InitWnd() override;
    void OnDisplay_Start() override;
    void OnDisplay_End() override;

private:
    void RefreshAmounts() { updateContent(); }

    engine::UIButton* mExitBtn = nullptr;
    std::vector<PayItem*> payItems;
    engine::UILabel* coin = nullptr;
    engine::UILabel* voucher = nullptr;
    engine::UILabel* title = nullptr;
    engine::Transform* btnTips = nullptr;
    engine::UILabel* btnTxt = nullptr;
    std::int32_t curType = 0;
    bool mRegistered = false;
};

// Registers the store window and its slots (and their click handlers) with the engine.
void RegisterPayComponents();
