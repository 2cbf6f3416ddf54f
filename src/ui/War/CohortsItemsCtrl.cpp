/*
 * Runs one side's part of the battle display: a row of commander and formation buttons, a row of
 * troop buttons, and a zone with the star, kill, casualty and troop counts. InitDatas must come
 * first, as it finds the three roots and resets the slot counters. Callers then draw button slots
 * one by one, and AdjustUI hides the slots nobody took and fits the count records to the side's
 * troop types. During the battle UpdateWarInfos refreshes the numbers. The isActive flag turns
 * many of these calls into no-ops for a side that is not shown.
 */
#include "ui/War/CohortsItemsCtrl.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <system_error>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/War/NodeLookup.h"
#include "ui/War/TroopCtrlBtnCtrl.h"
#include "ui/War/WarHudColors.h"

namespace {

void SetLabel(engine::UILabel* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

}  // namespace

void CohortsItemsCtrl::InitDatas(bool player, engine::Color color)
{
    isPlayer = player;
    mColor = color;
    mStrategyBtnsRoot = transform()->Find("StrategyBtnsRoot");
    mTroopBtnsRoot = transform()->Find("TroopBtnsRoot");
    mWarInfosRoot = transform()->Find("WarInfosRoot");
    // A missing root is only logged, and setup goes on with the others; later methods therefore
    // test the root they use for null.
    if (mStrategyBtnsRoot == nullptr || mTroopBtnsRoot == nullptr || mWarInfosRoot == nullptr)
        engine::Log::Error(
            "CohortsItemsCtrl: \"RHCohorts\" lacks one of \"StrategyBtnsRoot\", \"TroopBtnsRoot\", "
            "\"WarInfosRoot\"");
    if (mWarInfosRoot != nullptr) {
        mWarStarIcon = mWarInfosRoot->Find("StarIcon");
        mStarLbl = ComponentAt<engine::UILabel>(mWarInfosRoot, "Star");
        mTroopCountLbl = ComponentAt<engine::UILabel>(mWarInfosRoot, "TroopCount");
        mKillCountLbl = ComponentAt<engine::UILabel>(mWarInfosRoot, "KillCount");
        mCasualtiesCountLbl = ComponentAt<engine::UILabel>(mWarInfosRoot, "CasualtiesCount");
        SetLabel(mStarLbl, "0");
        SetTroopCountText(0);
        if (mTroopCountLbl != nullptr)
            mTroopCountLbl->SetText(Format(WAR_TROOPS_COUNT_STR_FORMAT,
                                           WarHudColors::COLOR_HEX_STR_WAR_TROOPS_COUNT_TEXT, "0",
                                           WarHudColors::COLOR_HEX_STR_RED_TEXT, "0"));
        // The label now shows a placeholder maximum of 0. Setting the remembered count to -1 makes
        // the next SetTroopCountText write the real maximum, even when the used space is still 0.
        mShownTroopCount = -1;
        SetLabel(mKillCountLbl, "0");
        SetLabel(mCasualtiesCountLbl, "0");
        // SetupTroopCountInfos hides and drops records it does not need, so a new setup rebuilds
        // the list and switches every record on again.
        mTroopCountInfosList.clear();
        if (engine::Transform* records = mWarInfosRoot->Find("TroopCountInfosRoot")) {
            for (engine::Transform* record : records->children()) {
                record->gameObject()->SetActive(true);
                TroopCountInfos infos;
                infos.RootObj = record->gameObject();
                infos.Icon = ComponentAt<engine::UITexture>(record, "Icon");
                infos.CountLabel = ComponentAt<engine::UILabel>(record, "Count");
                SetLabel(infos.CountLabel, "0");
                mTroopCountInfosList.push_back(infos);
            }
        }
    }
    // Child 0 of the strategy row is the commander's slot, so formations start at child 1, while
    // troop buttons start at child 0.
    mCurStrategyItemBtnIndex = 1;
    mCurTroopBtnIndex = 0;
}

void CohortsItemsCtrl::SetActive(bool active)
{
    isActive = active;
    gameObject()->SetActive(active);
}

// Hands out the next free formation slot, tinted in the side's colour. With three children in the
// row, two calls return children 1 and 2 and a third logs an error and returns null. The slot
// counts as used even if it lacks the component, so the result needs a null check.
PlayerItemBtnCtrl* CohortsItemsCtrl::GetPlayerItemBtnCtrl()
{
    if (mStrategyBtnsRoot == nullptr || mCurStrategyItemBtnIndex >= mStrategyBtnsRoot->childCount()) {
        engine::Log::Error("CohortsItemsCtrl: no formation button slot left for another formation item");
        return nullptr;
    }
    auto* btn =
        mStrategyBtnsRoot->GetChild(mCurStrategyItemBtnIndex++)->gameObject()->GetComponent<PlayerItemBtnCtrl>();
    if (btn != nullptr) btn->ResetColor(mColor);
    return btn;
}

// Returns the fixed slot 0 without moving the formation counter, so repeated calls give the same
// button. It is not tinted here.
PlayerItemBtnCtrl* CohortsItemsCtrl::GetWBItemBtnCtrl()
{
    if (mStrategyBtnsRoot == nullptr || mStrategyBtnsRoot->childCount() == 0) {
        engine::Log::Error("CohortsItemsCtrl: no commander button slot");
        return nullptr;
    }
    return mStrategyBtnsRoot->GetChild(0)->gameObject()->GetComponent<PlayerItemBtnCtrl>();
}

TroopCtrlBtnCtrl* CohortsItemsCtrl::GetTroopBtnCtrl()
{
    if (mTroopBtnsRoot == nullptr || mCurTroopBtnIndex >= mTroopBtnsRoot->childCount()) {
        engine::Log::Error("CohortsItemsCtrl: no troop button slot left for another troop item");
        return nullptr;
    }
    auto* btn = mTroopBtnsRoot->GetChild(mCurTroopBtnIndex++)->gameObject()->GetComponent<TroopCtrlBtnCtrl>();
    if (btn != nullptr) btn->ResetColor(mColor);
    return btn;
}

// Call this after the last button has been handed out: slots from the two counters onward are
// hidden, and handing one out later does not show it again.
void CohortsItemsCtrl::AdjustUI()
{
    if (!isActive) return;
    UpdateStarInfos();
    SetupTroopCountInfos();
    if (mStrategyBtnsRoot != nullptr)
        for (int i = mCurStrategyItemBtnIndex; i < mStrategyBtnsRoot->childCount(); ++i)
            SetChildActive(mStrategyBtnsRoot, i, false);
    if (mTroopBtnsRoot != nullptr)
        for (int i = mCurTroopBtnIndex; i < mTroopBtnsRoot->childCount(); ++i) SetChildActive(mTroopBtnsRoot, i, false);
}

void CohortsItemsCtrl::UpdateWarInfos()
{
    if (!isActive) return;
    UpdateStarInfos();
    UpdateTroopCountInfos();
}

void CohortsItemsCtrl::UpdateStarInfos()
{
    if (!isActive) return;
    SetLabel(mStarLbl, std::to_string(ScoreManager::Instance().GetCommandPoint(isPlayer)));
}

// Unlike AdjustUI, this sets up the troop records even while isActive is false; only the star text
// is skipped then.
void CohortsItemsCtrl::SetupWarInfos()
{
    UpdateStarInfos();
    SetupTroopCountInfos();
}

// Assigns the side's troop types to the count records in list order. With five records and three
// types, of which the second has a battle space of 0, the first and third types take records 0 and
// 1 and the other three records are hidden.
void CohortsItemsCtrl::SetupTroopCountInfos()
{
    const std::shared_ptr<ITroopsManager> troops = ITroopsManager::Instance();
    const MFList<TroopType>& types = isPlayer ? troops->PlayerTroopTypeList() : troops->OpponentTroopTypeList();
    std::size_t kept = 0;
    for (int i = 0; i < types.size; ++i) {
        const TroopType type = types[i];
        if (troops->GetBattleSpaceByTroopType(type) == 0) continue;
        if (kept >= mTroopCountInfosList.size()) break;
        TroopCountInfos& record = mTroopCountInfosList[kept++];
        record.MType = type;
        if (record.Icon != nullptr)
            record.Icon->SetMainTexture(
                engine::Texture2D::Load(std::string(WarUtils::UNIT_ICON_PATH) + std::string(EnumName(type))));
    }
    // Trimming from the back keeps the assigned records in front. Afterwards each record left in
    // the list has a type, which UpdateTroopCountInfos relies on.
    while (mTroopCountInfosList.size() > kept) {
        if (mTroopCountInfosList.back().RootObj != nullptr) mTroopCountInfosList.back().RootObj->SetActive(false);
        mTroopCountInfosList.pop_back();
    }
    SetTroopCountText(0);
}

void CohortsItemsCtrl::UpdateTroopCountInfos()
{
    const std::shared_ptr<ITroopsManager> troops = ITroopsManager::Instance();
    const ScoreManager& score = ScoreManager::Instance();
    SetLabel(mKillCountLbl, std::to_string(score.PlayerKillCount()));
    SetLabel(mCasualtiesCountLbl, std::to_string(score.OpponentKillCount()));
    // This figure is the battle space in use, not a number of troops, to match the maximum space
    // shown beside it.
    SetTroopCountText(isPlayer ? troops->PlayerTotalSpace() : troops->OpponentTotalSpace());
    for (const TroopCountInfos& record : mTroopCountInfosList)
        SetLabel(record.CountLabel, std::to_string(troops->GetActiveTroopsCountByTroopType(record.MType, isPlayer)));
}

void CohortsItemsCtrl::SetTroopCountText(int used)
{
    const int max = ITroopsManager::Instance()->MaxBattleSpacePerSide();
    // Both numbers are compared because the maximum can differ while the used space stays the
    // same. Without a label the remembered values are left alone.
    if (mTroopCountLbl == nullptr || (used == mShownTroopCount && max == mShownTroopMax)) return;
    mShownTroopCount = used;
    mShownTroopMax = max;
    // WAR_TROOPS_COUNT_STR_FORMAT's text, built in a kept buffer: counts change in the middle of a
    // battle, whose frames allocate nothing.
    const auto appendNumber = [this](int value) {
        // Sixteen characters hold any 32-bit int, whose longest form has 11 with the sign. If the
        // conversion failed, an empty range would be appended.
        char digits[16];
        const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
        mTroopCountText.append(digits, error == std::errc() ? end : digits);
    };
    // The pieces must give the same text as the format used in InitDatas. For 12 of 60 the visible
    // part reads "12 / 60", and the two closing tags end the nested colours.
    mTroopCountText.clear();
    mTroopCountText.append("[").append(WarHudColors::COLOR_HEX_STR_WAR_TROOPS_COUNT_TEXT).append("]");
    appendNumber(used);
    mTroopCountText.append(" [").append(WarHudColors::COLOR_HEX_STR_RED_TEXT).append("]/ ");
    appendNumber(max);
    mTroopCountText.append("[-][-]");
    mTroopCountLbl->SetText(mTroopCountText);
}

void CohortsItemsCtrl::ShowWarInfosZone()
{
    if (isActive && mWarInfosRoot != nullptr) mWarInfosRoot->gameObject()->SetActive(true);
}

void CohortsItemsCtrl::HideWarInfosZone()
{
    if (isActive && mWarInfosRoot != nullptr) mWarInfosRoot->gameObject()->SetActive(false);
}

// Switches the row roots only, so the slots' own flags stay as AdjustUI and the item methods set
// them.
void CohortsItemsCtrl::ShowCtrls()
{
    if (!isActive) return;
    if (mStrategyBtnsRoot != nullptr) mStrategyBtnsRoot->gameObject()->SetActive(true);
    if (mTroopBtnsRoot != nullptr) mTroopBtnsRoot->gameObject()->SetActive(true);
}

void CohortsItemsCtrl::HideCtrls()
{
    if (!isActive) return;
    if (mStrategyBtnsRoot != nullptr) mStrategyBtnsRoot->gameObject()->SetActive(false);
    if (mTroopBtnsRoot != nullptr) mTroopBtnsRoot->gameObject()->SetActive(false);
}

void CohortsItemsCtrl::ShowWBItem()
{
    SetChildActive(mStrategyBtnsRoot, 0, true);
}

void CohortsItemsCtrl::HideWBItemUI()
{
    SetChildActive(mStrategyBtnsRoot, 0, false);
}

void CohortsItemsCtrl::ShowStrategyItemByIndex(int index)
{
    ShowRowItem(mStrategyBtnsRoot, 1, index, mCurStrategyItemBtnIndex);
}

void CohortsItemsCtrl::HideStrategyItemByIndex(int index)
{
    HideRowItem(mStrategyBtnsRoot, 1, index);
}

void CohortsItemsCtrl::ShowTroopItemByIndex(int index)
{
    ShowRowItem(mTroopBtnsRoot, 0, index, mCurTroopBtnIndex);
}

void CohortsItemsCtrl::HideTroopItemByIndex(int index)
{
    HideRowItem(mTroopBtnsRoot, 0, index);
}

// An index counts from the row's first ordinary slot, so formation 2 is child 3 and troop 2 is
// child 2. An index of -1 shows all slots handed out so far and stops there, so that unused slots
// stay hidden. Other negative values fall outside the row and do nothing.
void CohortsItemsCtrl::ShowRowItem(engine::Transform* row, int first, int index, int handedOutEnd)
{
    if (row == nullptr) return;
    if (index != -1) {
        SetChildActive(row, index + first, true);
        return;
    }
    const int end = std::min(handedOutEnd, row->childCount());
    for (int i = first; i < end; ++i) SetChildActive(row, i, true);
}

// Here any negative index means the whole row from first onward, including slots never handed out.
// For formations first is 1, which leaves the commander's slot alone.
void CohortsItemsCtrl::HideRowItem(engine::Transform* row, int first, int index)
{
    if (row == nullptr) return;
    if (index >= 0) {
        SetChildActive(row, index + first, false);
        return;
    }
    for (int i = first; i < row->childCount(); ++i) SetChildActive(row, i, false);
}

// Counts the unbroken run of active formation slots after the commander's. If slots 1, 2 and 4 are
// active and 3 is not, the result is 2.
int CohortsItemsCtrl::GetActivedFormationBtnsCount() const
{
    if (mStrategyBtnsRoot == nullptr) return 0;
    int count = 0;
    for (int i = 1; i < mStrategyBtnsRoot->childCount(); ++i) {
        if (!mStrategyBtnsRoot->GetChild(i)->gameObject()->activeSelf()) break;
        ++count;
    }
    return count;
}

// Without a star icon the result is a default Vector3, which a caller cannot tell from a real
// position of that value.
engine::Vector3 CohortsItemsCtrl::StarIconPos() const
{
    return mWarStarIcon != nullptr ? mWarStarIcon->position() : engine::Vector3{};
}

// Ignores a null row and an index outside it, so ShowWBItem and the row methods can pass theirs on
// unchecked.
void CohortsItemsCtrl::SetChildActive(engine::Transform* row, int index, bool active)
{
    if (row == nullptr || index < 0 || index >= row->childCount()) return;
    row->GetChild(index)->gameObject()->SetActive(active);
}
