#pragma once

#include "ui/UIBehaviour.h"
#include "ui/UIManager.h"

// What the head bars and the gold exchange know of the top-up store: it is opened by the name
// "UIPay" through the window registry and then told which tab to fill (0 gold for vouchers,
// 1 vouchers for money). The store itself lives with the online layer that sells.
class IPayWindow {
public:
    static constexpr const char* kWindowName = "UIPay";

    virtual ~IPayWindow() = default;
    virtual void updateContent(int tab) = 0;

    // Shows the store on the tab; nothing when no store window is registered.
    static void Open(int tab)
    {
        if (auto* pay = dynamic_cast<IPayWindow*>(UIManager::Instance().GetOrCreateAndShowWindow(kWindowName)))
            pay->updateContent(tab);
    }
};
