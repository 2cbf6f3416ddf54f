#pragma once

#include "ui/War/PlayerItemBtnCtrl.h"

// A magic item's button: its stock, the greyed icon and the add sign when none is left, and the
// tips the item shows during the player's first uses.
class MagicCtrlBtnCtrl : public PlayerItemBtnCtrl {
public:
    void Reset(std::int32_t itemId, const std::string& iconName, int cmdPoint, int count);
    void UpdateCount(int count);
    void ShowTips();
    void HideTips();

    int CurCount() const { return curCount; }
    bool IsAddIconShown() const;
    bool IsTipsShown() const;
    engine::UILabel* CountLbl() const { return mCountLbl; }

protected:
    void InitObj(engine::Transform* child) override;

private:
    engine::UILabel* mCountLbl = nullptr;
    engine::GameObject* mAddIconObj = nullptr;
    engine::GameObject* mTipsRootObj = nullptr;
    int curCount = -999;
    std::string iconName;
};
