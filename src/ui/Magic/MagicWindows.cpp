/*
 * Implements the windows that show one magic type and offer more of it, and a separate window that
 * gives free rewards. The two offer windows inherit from UIMagicOffersWnd, which owns the current
 * type, fills the offer group and listens for stock changes. Their callers use Reset to choose the
 * type and then show the window; a matching count event reaches the window through OnStockChanged,
 * which rewrites the stock text. The rewards window does not share that base: it picks one group
 * at each display and claims through the magic manager. Each window unhooks its handlers in
 * ClearWnd before the base class clears.
 */
#include "ui/Magic/MagicWindows.h"

#include <algorithm>
#include <cctype>

#include "base/ClientEventManager.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Magic/MagicManager.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIEventListener.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/ColorManager.h"
#include "ui/Magic/GetMoreBtnsGroupCtrl.h"

namespace {

// These two numbers are only displayed. The manager calls in OnSmallOffer and OnLargeOffer receive
// the type alone, so changing a number here does not change what the player gets.
constexpr int kSmallOfferCount = 2;
constexpr int kLargeOfferCount = 20;

std::shared_ptr<engine::Texture2D> IconOf(MagicType type)
{
    return engine::Texture2D::Load(std::string(WarUtils::MAGIC_ICONS_PATH) + std::string(EnumName(type)));
}

int StockOf(MagicType type)
{
    return IWarProfile::Instance()->GetMagicItemsCountByType(type);
}

// The result can be null, and the functions below check for that and fall back to the type's enum
// name or to a duration of 0.
const MagicData* DataOf(MagicType type)
{
    return MagicManager::Instance()->GetMagicDataByType(type);
}

// The new count of a count event for that type; none for another type or payload.
std::optional<int> CountFor(MagicType type, const std::any& arg)
{
    const auto* infos = std::any_cast<MagicManager::MagicCountInfos>(&arg);
    if (infos == nullptr || infos->MType != type) return std::nullopt;
    return infos->Count;
}

void SetText(engine::UILabel* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

// W can be any window with an OnClickExitBtn method. The delegate must be built the same way in
// UnbindExit, or the removal would not match it.
template <class W>
void BindExit(engine::UIButton* button, W* window)
{
    if (button != nullptr) engine::EventDelegate::Add(button->onClick, {window, {window, &W::OnClickExitBtn}});
}

template <class W>
void UnbindExit(engine::UIButton* button, W* window)
{
    if (button != nullptr) engine::EventDelegate::Remove(button->onClick, {window, {window, &W::OnClickExitBtn}});
}

}  // namespace

// Without data the enum name itself is used as the lookup key. The result goes into running text,
// hence the lower case: "Fire" becomes "fire".
std::string MagicWindowTexts::LowerName(MagicType type)
{
    const MagicData* data = DataOf(type);
    std::string name = ILocalization::Current().Get(data != nullptr ? data->Name : std::string(EnumName(type)));
    // Works byte by byte. The lambda takes an unsigned char because tolower is undefined for
    // negative values, which a plain char can hold for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// --- UIMagicOffersWnd ---

void UIMagicOffersWnd::CreateOffers(engine::Transform* root)
{
    // If the child is missing or the group cannot be made, the pointer stays null and ResetOffers
    // does nothing; the rest of the window still works.
    if (root != nullptr) mGetMoreBtnsGroupCtrl = GetMoreBtnsGroupCtrl::Create(root, X_OFFSET_FOR_GET_MORE_BTNS);
}

void UIMagicOffersWnd::ResetOffers()
{
    if (mGetMoreBtnsGroupCtrl == nullptr) return;
    // The "s" makes the plural key, "fire" to "fires", which ResetDatas then looks up. The large
    // offer's callback goes first; both have the same type, so swapping them would compile and
    // exchange the two offers.
    mGetMoreBtnsGroupCtrl->ResetDatas(MagicWindowTexts::LowerName(magicType) + "s", kSmallOfferCount, kLargeOfferCount,
                                      IconOf(magicType), "", {this, &UIMagicOffersWnd::OnLargeOffer},
                                      {this, &UIMagicOffersWnd::OnSmallOffer});
}

// Uses the type the window shows at the moment of the press. Nothing is redrawn here; a new stock
// appears when its count event arrives.
void UIMagicOffersWnd::OnSmallOffer()
{
    MagicManager::Instance()->GetMoreMagicItemsByAds(magicType);
}

void UIMagicOffersWnd::OnLargeOffer()
{
    MagicManager::Instance()->GetMoreMagicItemsByAds1(magicType);
}

void UIMagicOffersWnd::OnMagicItemsCountUpdateEventHandler(const std::any& arg)
{
    if (const std::optional<int> count = CountFor(magicType, arg)) OnStockChanged(*count);
}

void UIMagicOffersWnd::StartListening()
{
    // The flag makes both calls repeatable: a second start does not register twice, and a stop
    // without a start does nothing. ClearWnd relies on this, as it stops listening whether or not
    // the window is shown.
    if (mListening) return;
    ClientEventManager::Instance().Register(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                            {this, &UIMagicOffersWnd::OnMagicItemsCountUpdateEventHandler});
    mListening = true;
}

void UIMagicOffersWnd::StopListening()
{
    if (!mListening) return;
    ClientEventManager::Instance().Unregister(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                              {this, &UIMagicOffersWnd::OnMagicItemsCountUpdateEventHandler});
    mListening = false;
}

// --- UIMagicDetails ---

void UIMagicDetails::InitWnd()
{
    UIBehaviour::InitWnd();
    engine::Transform* bg = RequireDirectChild("BgStuffsRoot");
    mBgStuffsRootObj = bg != nullptr ? bg->gameObject() : nullptr;
    // Without the background root its children are not looked for and their pointers stay null;
    // the icon, description and offers are still set up.
    if (bg != nullptr) {
        engine::Transform* mask = RequireDirectChild("Mask", bg);
        mMaskObj = mask != nullptr ? mask->gameObject() : nullptr;
        mNameLbl = ComponentOf<engine::UILabel>(RequireDirectChild("Name", bg));
        mExitBtn = ComponentOf<engine::UIButton>(RequireDirectChild("ExitBtn", bg));
    }
    if (mMaskObj != nullptr)
        engine::UIEventListener::Get(mMaskObj)->onClick.Add({this, &UIMagicDetails::OnTapMask}, this);
    BindExit(mExitBtn, this);
    mIcon = ComponentOf<engine::UITexture>(RequireDirectChild("Icon"));
    mDescLbl = ComponentOf<engine::UILabel>(RequireDirectChild("Desc"));
    CreateOffers(RequireDirectChild("GetMoreBtnsRoot"));
}

void UIMagicDetails::Reset(MagicType type, bool isQuickTipShow)
{
    // Set before the calls below, since ResetOffers and WriteDesc read the type from the member.
    magicType = type;
    if (mIcon != nullptr) mIcon->SetMainTexture(IconOf(type));
    const MagicData* data = DataOf(type);
    SetText(mNameLbl, ILocalization::Current().Get(data != nullptr ? data->Name : std::string(EnumName(type))));
    ResetOffers();
    // The stock is written here and not when the display starts, so call Reset before each
    // showing; only changes that arrive while the window is shown are picked up by the event.
    WriteDesc(StockOf(type));
    // Both settings are written on every call, so a quick tip leaves nothing behind for the next
    // full opening.
    if (mBgStuffsRootObj != nullptr) mBgStuffsRootObj->SetActive(!isQuickTipShow);
    isBackHandlerEnabled = !isQuickTipShow;
}

void UIMagicDetails::WriteDesc(int count)
{
    const ILocalization& texts = ILocalization::Current();
    const MagicData* data = DataOf(magicType);
    // The duration is Live divided by 5 in whole units: a Live of 52 shows as 10. Without data it
    // is 0.
    const std::int64_t seconds = data != nullptr ? data->BaseAttr.Live / 5 : 0;
    // The inner texts are formatted first and then placed as whole pieces: {1} is the description,
    // {2} the duration line and {3} the stock line. The bracketed codes colour the text and each
    // [-] closes one, so a changed pattern must keep them in pairs.
    SetText(mDescLbl,
            Format(DESC_FORMAT, ColorManager::COLOR_HEX_STR_GOLD_TEXT,
                   texts.Get(data != nullptr ? data->Desc : std::string()), Format(texts.Get(DURATION_FORMAT), seconds),
                   Format(texts.Get(YOU_HAVE_MAGIC_ITEMS_COUNT_STR_FORMAT), ColorManager::COLOR_HEX_STR_GOLD_TEXT,
                          ColorManager::COLOR_HEX_STR_RED_TEXT, count)));
}

void UIMagicDetails::OnDisplay_Start()
{
    UIBehaviour::OnDisplay_Start();
    StartListening();
}

void UIMagicDetails::OnDisplay_End()
{
    // Undoes OnDisplay_Start in reverse order, so a hidden window no longer reacts to count
    // events.
    StopListening();
    UIBehaviour::OnDisplay_End();
}

bool UIMagicDetails::ProcessBackAction()
{
    // In quick-tip mode the window stays open and reports the key as not handled.
    if (!isBackHandlerEnabled) return false;
    Hide();
    return true;
}

void UIMagicDetails::ClearWnd()
{
    // Covers a window that is cleared while still shown; the event manager would otherwise keep
    // calling into it.
    StopListening();
    if (mMaskObj != nullptr) engine::UIEventListener::Get(mMaskObj)->onClick.Remove({this, &UIMagicDetails::OnTapMask});
    UnbindExit(mExitBtn, this);
    UIBehaviour::ClearWnd();
}

// --- UIGetMoreMagicItems ---

void UIGetMoreMagicItems::InitWnd()
{
    UIBehaviour::InitWnd();
    mIcon = ComponentOf<engine::UITexture>(RequireChildTrans("Icon"));
    mDescLbl = ComponentOf<engine::UILabel>(RequireChildTrans("Desc"));
    mYouHaveValueLbl = ComponentOf<engine::UILabel>(RequireChildTrans("YouHaveValueLbl"));
    mExitBtn = ComponentOf<engine::UIButton>(RequireChildTrans("ExitBtn"));
    BindExit(mExitBtn, this);
    CreateOffers(RequireChildTrans("GetMoreBtnsRoot"));
}

// Does not write the stock, unlike the details window; OnDisplay_Start does that.
void UIGetMoreMagicItems::Reset(MagicType type)
{
    magicType = type;
    if (mIcon != nullptr) mIcon->SetMainTexture(IconOf(type));
    // The pattern carries its own plural ending, so it takes the bare name: "fire" gives "Get more
    // fires." when the pattern is untranslated.
    SetText(mDescLbl, Format(ILocalization::Current().Get(GET_MORE_DESC_FORMAT), MagicWindowTexts::LowerName(type)));
    ResetOffers();
}

void UIGetMoreMagicItems::WriteCount(int count)
{
    // Shares the details window's pattern, with black in place of gold for the words; a change to
    // that pattern affects both windows.
    SetText(mYouHaveValueLbl,
            Format(ILocalization::Current().Get(UIMagicDetails::YOU_HAVE_MAGIC_ITEMS_COUNT_STR_FORMAT),
                   ColorManager::COLOR_HEX_STR_BLACK_TEXT, ColorManager::COLOR_HEX_STR_RED_TEXT, count));
}

void UIGetMoreMagicItems::OnDisplay_Start()
{
    UIBehaviour::OnDisplay_Start();
    // Read at every display, because changes made while the window was hidden were not heard.
    WriteCount(StockOf(magicType));
    StartListening();
}

void UIGetMoreMagicItems::OnDisplay_End()
{
    StopListening();
    UIBehaviour::OnDisplay_End();
}

bool UIGetMoreMagicItems::ProcessBackAction()
{
    Hide();
    return true;
}

void UIGetMoreMagicItems::ClearWnd()
{
    StopListening();
    UnbindExit(mExitBtn, this);
    UIBehaviour::ClearWnd();
}

// --- UIGetMagicItemsRewards ---

void UIGetMagicItemsRewards::InitWnd()
{
    UIBehaviour::InitWnd();
    // Emptied so that a repeated InitWnd does not list the groups twice.
    mRewardsGroupsList.clear();
    // Addresses of the button members, in the same order as the names, so that the loop can fill
    // each member by index.
    engine::UIButton** buttons[] = {&mGetBtn_Group_1, &mGetBtn_Group_2, &mGetBtn_Group_3};
    const char* names[] = {"Rewards_1", "Rewards_2", "Rewards_3"};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* group = RequireChildTrans(names[i]);
        if (group == nullptr) continue;
        // A missing group is skipped and later ones move up, so the list position is stored
        // instead of being taken from the name. Without "Rewards_2", group 3 sits at position 1,
        // not 2.
        if (i == 0) mIndex_Group_1 = static_cast<int>(mRewardsGroupsList.size());
        if (i == 2) mIndex_Group_3 = static_cast<int>(mRewardsGroupsList.size());
        mRewardsGroupsList.push_back(group->gameObject());
        *buttons[i] = ComponentOf<engine::UIButton>(group->Find("GetBtn"));
        // Only group 1 has an icon that depends on the chosen type, so only its icon is kept.
        if (i == 0) mItemIcon_Group_1 = ComponentOf<engine::UITexture>(group->Find("ItemIcon"));
    }
    engine::Transform* mask = RequireChildTrans("Mask");
    mMaskObj = mask != nullptr ? mask->gameObject() : nullptr;
    if (mMaskObj != nullptr)
        engine::UIEventListener::Get(mMaskObj)->onClick.Add({this, &UIGetMagicItemsRewards::OnTapMask}, this);
    mExitBtn = ComponentOf<engine::UIButton>(RequireChildTrans("ExitBtn"));
    BindExit(mExitBtn, this);
    if (mGetBtn_Group_1 != nullptr)
        engine::EventDelegate::Add(mGetBtn_Group_1->onClick,
                                   {this, {this, &UIGetMagicItemsRewards::OnClickGetBtn_Group_1}});
    if (mGetBtn_Group_2 != nullptr)
        engine::EventDelegate::Add(mGetBtn_Group_2->onClick,
                                   {this, {this, &UIGetMagicItemsRewards::OnClickGetBtn_Group_2}});
    if (mGetBtn_Group_3 != nullptr)
        engine::EventDelegate::Add(mGetBtn_Group_3->onClick,
                                   {this, {this, &UIGetMagicItemsRewards::OnClickGetBtn_Group_3}});
}

// The target must be set before the base Show, because OnDisplay_Start uses it up. A group that
// InitWnd did not find has index -1, which leads to a random choice.
void UIGetMagicItemsRewards::Show(int targetGroup)
{
    if (targetGroup == 1) mTargetGroupIndex = mIndex_Group_1;
    if (targetGroup == 3) mTargetGroupIndex = mIndex_Group_3;
    UIBehaviour::Show();
}

void UIGetMagicItemsRewards::OnDisplay_Start()
{
    const int groups = static_cast<int>(mRewardsGroupsList.size());
    // A target outside the list means no target. With no groups at all the current index becomes
    // -1 and no random number is drawn from an empty range.
    if (mTargetGroupIndex < 0 || mTargetGroupIndex >= groups) {
        mCurGroupIndex = groups > 0 ? engine::Random::Range(0, groups) : -1;
    } else {
        mCurGroupIndex = mTargetGroupIndex;
    }
    // A target counts for one display only; the next Show without one picks at random.
    mTargetGroupIndex = -1;
    for (int i = 0; i < groups; ++i) mRewardsGroupsList[static_cast<std::size_t>(i)]->SetActive(i == mCurGroupIndex);
    // The check for 0 or more matters: with an empty list and no group 1 both indexes are -1 and
    // would compare equal.
    if (mCurGroupIndex >= 0 && mCurGroupIndex == mIndex_Group_1) {
        // The type is chosen anew at each display and kept, so the claim in OnClickGetBtn_Group_1
        // is for the same type whose icon is shown.
        mMagicType_Group_1 = MagicManager::Instance()->GetMagicTypeHaveTheLeastAmount();
        if (mItemIcon_Group_1 != nullptr) mItemIcon_Group_1->SetMainTexture(IconOf(mMagicType_Group_1));
    }
    UIBehaviour::OnDisplay_Start();
}

void UIGetMagicItemsRewards::OnClickGetBtn_Group_1()
{
    // The window closes only if the manager reports success; otherwise it stays open and the
    // player can press again.
    if (MagicManager::Instance()->GetFreeMagicItemsRewards_1(mMagicType_Group_1)) Hide();
}

void UIGetMagicItemsRewards::OnClickGetBtn_Group_2()
{
    if (MagicManager::Instance()->GetFreeMagicItemsRewards_2()) Hide();
}

void UIGetMagicItemsRewards::OnDisplay_End()
{
    // Sent at the end of every display, after a claim as well as after a plain exit, so listeners
    // cannot tell from it whether a reward was taken.
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_GET_MAGIC_ITEMS_REWARDS_UI_CLOSED);
    UIBehaviour::OnDisplay_End();
}

bool UIGetMagicItemsRewards::ProcessBackAction()
{
    Hide();
    return true;
}

void UIGetMagicItemsRewards::ClearWnd()
{
    if (mMaskObj != nullptr)
        engine::UIEventListener::Get(mMaskObj)->onClick.Remove({this, &UIGetMagicItemsRewards::OnTapMask});
    UnbindExit(mExitBtn, this);
    // A button that InitWnd did not find had no handler added, so the null checks here mirror the
    // ones there.
    if (mGetBtn_Group_1 != nullptr)
        engine::EventDelegate::Remove(mGetBtn_Group_1->onClick,
                                      {this, {this, &UIGetMagicItemsRewards::OnClickGetBtn_Group_1}});
    if (mGetBtn_Group_2 != nullptr)
        engine::EventDelegate::Remove(mGetBtn_Group_2->onClick,
                                      {this, {this, &UIGetMagicItemsRewards::OnClickGetBtn_Group_2}});
    if (mGetBtn_Group_3 != nullptr)
        engine::EventDelegate::Remove(mGetBtn_Group_3->onClick,
                                      {this, {this, &UIGetMagicItemsRewards::OnClickGetBtn_Group_3}});
    UIBehaviour::ClearWnd();
}
