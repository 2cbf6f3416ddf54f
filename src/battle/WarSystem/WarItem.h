#pragma once

#include "battle/WarSystem/WarContext.h"

// A per-battle manager as the battle controller sees it: one enter, update and exit hook for each
// phase of the controller's state machine, all empty. A manager overrides the hooks it needs; the
// controller calls them on every registered manager in registration order (WarItemList). It reaches
// the other managers, the battlefield, the clock and the controller through the context the
// controller hands it (WarContextUser).
class WarItem : public WarContextUser {
public:
    using Hook = void (WarItem::*)();

    WarItem() = default;
    WarItem(const WarItem&) = default;
    WarItem& operator=(const WarItem&) = default;
    virtual ~WarItem() = default;

    virtual void WarReady_Enter() {}
    virtual void WarReady_Update() {}
    virtual void WarReady_Exit() {}

    virtual void WarWaitToStart_Enter() {}
    virtual void WarWaitToStart_Update() {}
    virtual void WarWaitToStart_Exit() {}

    virtual void WarUpdate_Enter() {}
    virtual void WarUpdate_Update() {}
    virtual void WarUpdate_Exit() {}

    virtual void WarPause_Enter() {}
    virtual void WarPause_Update() {}
    virtual void WarPause_Exit() {}

    virtual void WarGoingToEnd_Enter() {}
    virtual void WarGoingToEnd_Update() {}
    virtual void WarGoingToEnd_Exit() {}

    virtual void WarQuickTips_B_Enter() {}
    virtual void WarQuickTips_B_Update() {}
    virtual void WarQuickTips_B_Exit() {}

    virtual void WarResult_Enter() {}
    virtual void WarResult_Update() {}
    virtual void WarResult_Exit() {}

    virtual void WarEnd_Enter() {}
    virtual void WarEnd_Update() {}
    virtual void WarEnd_Exit() {}
};
