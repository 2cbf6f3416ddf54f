/*
 * Builds a two-button offer group from a template, fills its texts and icons, and passes presses
 * on to two stored callbacks. Create places the new group through InitGroupObjPos, and ResetDatas
 * then supplies what is shown and what a press does. The entry points that touch the parts go
 * through FindParts first, so they work whether or not Awake has run. A part that was not found
 * stays null and is skipped wherever it is used.
 */
#include "ui/Magic/GetMoreBtnsGroupCtrl.h"

#include <utility>

#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/templates/Template.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"

namespace {

// A null root, a missing node and a node without the component all end in the same logged error
// and a null result, so callers check the pointer and need no log of their own.
template <class T>
T* Find(engine::Transform* root, const char* path)
{
    engine::Transform* node = root != nullptr ? root->Find(path) : nullptr;
    T* found = node != nullptr ? node->gameObject()->GetComponent<T>() : nullptr;
    if (found == nullptr) engine::Log::Error(std::string("GetMoreBtnsGroupCtrl: the group lacks \"") + path + "\"");
    return found;
}

void Show(engine::UILabel* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

}  // namespace

// Awake and OnDestroy are the engine hooks this class overrides; it has no per-frame work, so it
// asks for no frame hooks.
GetMoreBtnsGroupCtrl::GetMoreBtnsGroupCtrl() : engine::Component(engine::FrameHooks::None) {}

GetMoreBtnsGroupCtrl* GetMoreBtnsGroupCtrl::Create(engine::Transform* parent, float x)
{
    engine::GameObject* obj = engine::Template::Instantiate(GET_MORE_BTNS_GROUP_PREF_PATH, parent);
    // A template that fails to instantiate and one whose root lacks this component are treated
    // alike: both give null, and callers must check for it.
    auto* group = obj != nullptr ? obj->GetComponent<GetMoreBtnsGroupCtrl>() : nullptr;
    if (group == nullptr) {
        engine::Log::Error(std::string("GetMoreBtnsGroupCtrl: no group from \"") + GET_MORE_BTNS_GROUP_PREF_PATH +
                           "\"");
        return nullptr;
    }
    group->InitGroupObjPos(parent, x);
    return group;
}

void GetMoreBtnsGroupCtrl::Awake()
{
    FindParts();
}

void GetMoreBtnsGroupCtrl::FindParts()
{
    // A group inside a hidden window is set up before its objects wake.
    if (mFound) return;
    // Set before the lookups, so they run once even if some fail. A second pass would add the
    // click handlers again and one press would then call back twice.
    mFound = true;
    engine::Transform* root = transform();
    mWatchVideoBtnTrans = root->Find("WatchVideoBtn");
    mBuyBtnTrans = root->Find("BuyBtn");
    mWatchVideoBtn = Find<engine::UIButton>(root, "WatchVideoBtn");
    mBuyBtn = Find<engine::UIButton>(root, "BuyBtn");
    mWatchVideoDescLbl = Find<engine::UILabel>(root, "WatchVideoBtn/WatchVideoDesc");
    mBtnIcon_WatchVideo = Find<engine::UITexture>(root, "WatchVideoBtn/ItemIcon");
    mCountLbl_WatchVideo = Find<engine::UILabel>(root, "WatchVideoBtn/CountLbl");
    BtnLbl = Find<engine::UILabel>(root, "WatchVideoBtn/BtnLbl");
    mBuyDescLbl = Find<engine::UILabel>(root, "BuyBtn/BuyDesc");
    mBtnIcon_Buy = Find<engine::UITexture>(root, "BuyBtn/ItemIcon");
    mCountLbl_Buy = Find<engine::UILabel>(root, "BuyBtn/CountLbl");
    mBuyLbl = Find<engine::UILabel>(root, "BuyBtn/BuyLbl");
    // The handler is a method of this object, not the window's callback. The window can therefore
    // change its callbacks through ResetDatas without touching the button.
    if (mWatchVideoBtn != nullptr)
        engine::EventDelegate::Add(mWatchVideoBtn->onClick,
                                   {this, {this, &GetMoreBtnsGroupCtrl::OnClickWatchVideoBtn}});
    if (mBuyBtn != nullptr)
        engine::EventDelegate::Add(mBuyBtn->onClick, {this, {this, &GetMoreBtnsGroupCtrl::OnClickBuyBtn}});
}

void GetMoreBtnsGroupCtrl::OnDestroy()
{
    // Emptied first, so a press that still reached the handlers during teardown would find nothing
    // to call.
    mOnClickWatchVideoBtnCallback = nullptr;
    mOnClickBuyBtnCallback = nullptr;
    // The delegate is built from the same object and method as in FindParts, so that Remove can
    // match the one added there.
    if (mWatchVideoBtn != nullptr)
        engine::EventDelegate::Remove(mWatchVideoBtn->onClick,
                                      {this, {this, &GetMoreBtnsGroupCtrl::OnClickWatchVideoBtn}});
    if (mBuyBtn != nullptr)
        engine::EventDelegate::Remove(mBuyBtn->onClick, {this, {this, &GetMoreBtnsGroupCtrl::OnClickBuyBtn}});
}

void GetMoreBtnsGroupCtrl::InitGroupObjPos(engine::Transform* parent, float x)
{
    FindParts();
    // The parent comes first because the position, rotation and scale below are local to it.
    // Together they put the group at the parent's origin, unrotated and at scale 1, whatever the
    // template had stored.
    transform()->SetParent(parent, false);
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform()->SetLocalRotation(engine::Quaternion::identity());
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    ResetBtnsPos(x);
}

void GetMoreBtnsGroupCtrl::ResetBtnsPos(float x)
{
    FindParts();
    for (engine::Transform* node : {mBuyBtnTrans, mWatchVideoBtnTrans}) {
        if (node == nullptr) continue;
        // Switching off before on makes even a node that is already active go through a new
        // activation. Both offers end up active, including one that was hidden before the call.
        node->gameObject()->SetActive(false);
        node->gameObject()->SetActive(true);
    }
    // The offers mirror each other around the group's origin: with x = 186 the large one sits at
    // 186 and the small one at -186. A negative x would swap the sides.
    if (mBuyBtnTrans != nullptr) mBuyBtnTrans->SetLocalPosition({x, 0.0f, 0.0f});
    if (mWatchVideoBtnTrans != nullptr) mWatchVideoBtnTrans->SetLocalPosition({-x, 0.0f, 0.0f});
}

// Can be called again whenever the item changes; each call replaces the texts, icons and callbacks
// of the one before. Note the parameter order: the counts come small offer first, the callbacks
// large offer first.
void GetMoreBtnsGroupCtrl::ResetDatas(const std::string& itemName_plural, int countWatchVideo, int countBuy,
                                      std::shared_ptr<engine::Texture2D> iconTex, const std::string& /*priceStr*/,
                                      OnClickBtnCallback onClickBuyBtnCallback,
                                      OnClickBtnCallback onClickWatchVideoBtnCallback)
{
    FindParts();
    if (mBtnIcon_WatchVideo != nullptr) mBtnIcon_WatchVideo->SetMainTexture(iconTex);
    if (mBtnIcon_Buy != nullptr) mBtnIcon_Buy->SetMainTexture(iconTex);
    const ILocalization& texts = ILocalization::Current();
    // The plural arrives as a lookup key and is translated here once for both descriptions.
    const std::string plural = texts.Get(itemName_plural);
    Show(mWatchVideoDescLbl, Format(WATCH_VIDEO_DESC_FORMAT, countWatchVideo, plural));
    // A count of 2 is written as "X2" and one of 20 as "X20".
    Show(mCountLbl_WatchVideo, Format(COUNT_STR_FORMAT, countWatchVideo));
    Show(mBuyDescLbl, Format(texts.Get(BUY_DESC_STR_FORMAT), countBuy, plural));
    Show(mCountLbl_Buy, Format(COUNT_STR_FORMAT, countBuy));
    Show(BtnLbl, WATCH_VIDEO_PRICE);
    Show(mBuyLbl, BUY_PRICE);
    mOnClickBuyBtnCallback = std::move(onClickBuyBtnCallback);
    mOnClickWatchVideoBtnCallback = std::move(onClickWatchVideoBtnCallback);
}

void GetMoreBtnsGroupCtrl::OnClickWatchVideoBtn()
{
    // The callback is empty until ResetDatas has run and again after OnDestroy; a press then does
    // nothing.
    if (mOnClickWatchVideoBtnCallback) mOnClickWatchVideoBtnCallback();
}

void GetMoreBtnsGroupCtrl::OnClickBuyBtn()
{
    if (mOnClickBuyBtnCallback) mOnClickBuyBtnCallback();
}
