#pragma once

#include "engine/core/object/Component.h"

namespace engine {
class Transform;
class UIButton;
class UILabel;
}  // namespace engine

// The head bar of the army window and the campaign map: the level, the player's name and the gold
// and voucher balances under its node ("level", "name", "coin/value", "voucher/value"), and the two
// add buttons ("coin/AddIcon", "voucher/AddIcon") that open the top-up store on its tab. Its refresh
// runs after every update of the player's data from Init until Clear, which the window calls when it
// is cleared, so the session never calls into a destroyed window.
class HeadBar {
public:
    // Finds the widgets under root (missing ones are left out), binds the buttons for owner, fills
    // the bar and registers its refresh.
    void Init(engine::Component* owner, engine::Transform* root);
    void updateHead();
    // Unbinds the buttons and removes the refresh; nothing the second time.
    void Clear();

    bool IsRegistered() const { return mRegistered; }

private:
    void OnClickCoinAddBtn();
    void OnClickVoucherAddBtn();

    engine::Component* mOwner = nullptr;
    engine::UIButton* mCoinAddBtn = nullptr;
    engine::UIButton* mVoucherAddBtn = nullptr;
    engine::UILabel* coinValue = nullptr;
    engine::UILabel* voucherValue = nullptr;
    engine::UILabel* levelValue = nullptr;
    engine::UILabel* nameValue = nullptr;
    bool mRegistered = false;
};
