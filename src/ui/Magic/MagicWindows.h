#pragma once

#include <any>
#include <string>
#include <vector>

#include "battle/WarSystem/MagicType.h"
#include "engine/core/object/Ref.h"
#include "ui/UIBehaviour.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

class GetMoreBtnsGroupCtrl;

// What the magic windows share: the type's icon, its looked-up names, its two offers (2 for 100
// gold, 20 for 1000) through the magic manager, and the stock count events of their own type.
namespace MagicWindowTexts {
// The looked-up name of the type's data, lower-cased ("fire"); the type's name without data.
std::string LowerName(MagicType type);
}  // namespace MagicWindowTexts

// The part both offer windows share: the type shown, its offer pair, and its stock count events
// heard while the window is shown.
class UIMagicOffersWnd : public UIBehaviour {
public:
    static constexpr float X_OFFSET_FOR_GET_MORE_BTNS = 186.0f;

    MagicType magicType = MagicType::FIRE;
    GetMoreBtnsGroupCtrl* mGetMoreBtnsGroupCtrl = nullptr;

protected:
    // The offer group under the child, at the windows' offset.
    void CreateOffers(engine::Transform* root);
    // The type's icon, plural and two offers on the group.
    void ResetOffers();
    void StartListening();
    void StopListening();
    // A count event of the window's own type.
    virtual void OnStockChanged(int count) = 0;

private:
    void OnMagicItemsCountUpdateEventHandler(const std::any& arg);
    void OnSmallOffer();
    void OnLargeOffer();

    bool mListening = false;
};

// A magic item's details: icon, name, description with its duration and the stock, and the two
// offers. Opened from the magic-item bar; with isQuickTipShow its name, mask and exit button are
// hidden and the back key passes on.
class UIMagicDetails : public UIMagicOffersWnd {
public:
    static constexpr const char* DESC_FORMAT = "[{0}]{1}\n[535353]{2}[-]\n- {3}[-]";
    static constexpr const char* DURATION_FORMAT = "- Duration: {0} sec";
    static constexpr const char* YOU_HAVE_MAGIC_ITEMS_COUNT_STR_FORMAT = "[{0}]You have: [{1}]{2}[-][-]";

    void Reset(MagicType magicType, bool isQuickTipShow);
    void ClearWnd() override;
    void OnClickExitBtn() { Hide(); }
    void OnTapMask(engine::GameObject*) { Hide(); }

    bool isBackHandlerEnabled = true;
    engine::UILabel* mDescLbl = nullptr;
    engine::UILabel* mNameLbl = nullptr;
    engine::GameObject* mBgStuffsRootObj = nullptr;

protected:
    void InitWnd() override;
    void OnDisplay_Start() override;
    void OnDisplay_End() override;
    bool ProcessBackAction() override;

    void OnStockChanged(int count) override { WriteDesc(count); }

private:
    void WriteDesc(int count);

    engine::GameObject* mMaskObj = nullptr;
    engine::UIButton* mExitBtn = nullptr;
    engine::UITexture* mIcon = nullptr;
};

// Shown by the battle when the player picks a magic item with none left (the battle pauses; the
// HUD's pause panel resumes it): the stock and the two offers.
class UIGetMoreMagicItems : public UIMagicOffersWnd {
public:
    static constexpr const char* GET_MORE_DESC_FORMAT = "Get more {0}s.";

    void Reset(MagicType magicType);
    void ClearWnd() override;
    void OnClickExitBtn() { Hide(); }

    engine::UILabel* mDescLbl = nullptr;
    engine::UILabel* mYouHaveValueLbl = nullptr;

protected:
    void InitWnd() override;
    void OnDisplay_Start() override;
    void OnDisplay_End() override;
    bool ProcessBackAction() override;

    void OnStockChanged(int count) override { WriteCount(count); }

private:
    void WriteCount(int count);

    engine::UITexture* mIcon = nullptr;
    engine::UIButton* mExitBtn = nullptr;
};

// One of three reward offers after a battle ("Rewards_1" to "Rewards_3"): group 1 a rewarded video
// for the type the player has least of, group 2 one for a bit of every type, group 3 nothing. No
// battle state opens it yet.
class UIGetMagicItemsRewards : public UIBehaviour {
public:
    // g 1 or 3 makes that group the one shown next; other values leave the choice as it is.
    void Show(int targetGroup);
    void ClearWnd() override;
    void OnClickExitBtn() { Hide(); }
    void OnTapMask(engine::GameObject*) { Hide(); }
    void OnClickGetBtn_Group_1();
    void OnClickGetBtn_Group_2();
    void OnClickGetBtn_Group_3() {}

    std::vector<engine::GameObject*> mRewardsGroupsList;
    int mCurGroupIndex = 0;
    // A new window shows the first group of the list; -1 is no target (a random group).
    int mTargetGroupIndex = 0;
    MagicType mMagicType_Group_1 = MagicType::FIRE;
    int mIndex_Group_1 = -1;
    int mIndex_Group_3 = -1;

protected:
    void InitWnd() override;
    void OnDisplay_Start() override;
    void OnDisplay_End() override;
    bool ProcessBackAction() override;

private:
    engine::GameObject* mMaskObj = nullptr;
    engine::UIButton* mExitBtn = nullptr;
    engine::UITexture* mItemIcon_Group_1 = nullptr;
    engine::UIButton* mGetBtn_Group_1 = nullptr;
    engine::UIButton* mGetBtn_Group_2 = nullptr;
    engine::UIButton* mGetBtn_Group_3 = nullptr;
};
