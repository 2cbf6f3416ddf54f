/*
 * Builds the command items of each player who is not the computer, owns them in mPlayerItemList
 * and keeps raw pointers to them in the dictionaries and controlled lists. Taps go to the selected
 * item, and the records they make wait in mNotificationList until GetItemNotificationsByTick takes
 * them. ProcessItems later matches each record to its item by id. The selection is held as an id
 * too, with -1 for none. Reset comes before ApplyWarDatas, because it zeroes the spell counts and
 * picks the cap that spell items test.
 */
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/MagicInfos.h"
#include "engine/core/Log.h"

namespace {

bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::string_view(text).substr(0, prefix.size()) == prefix;
}

}  // namespace

// --- battle life ---

void PlayerItemManager::Reset()
{
    mNotificationList.clear();
    DestroyAllPlayerItems();
    curSelectedItemId = -1;
    mCurMagicItemsUsage_Player = 0;
    mCurMagicItemsUsage_Opponent = 0;
    // The cap holds for each side separately: 4 spells in a two-player battle, 6 in any other.
    mCurMaxMagicItemUsage = Context().battleType == BattleType::PVP
                                ? MAX_TIMES_FOR_MAGIC_ITEMS_USAGE_IN_ONE_BATTLE_FOR_PVP
                                : MAX_TIMES_FOR_MAGIC_ITEMS_USAGE_IN_ONE_BATTLE_FOR_CAMPAIGN;
}

void PlayerItemManager::ApplyWarDatas()
{
    CreatePlayerItemForAllPlayers();
}

// Unlike Reset, this leaves the spell counts and the cap as they were, so a new battle still needs
// Reset.
void PlayerItemManager::Clear()
{
    mNotificationList.clear();
    DestroyAllPlayerItems();
    mWBPlayerItemDict.clear();
    curSelectedItemId = -1;
}

// Packs player and slot into one number: player 2, slot 5 gives 205. Ids stay unique only while
// the slot lies in 0 .. 99.
std::int32_t PlayerItemManager::CalItemId(std::int32_t playerId, int itemIndex)
{
    return playerId * BASE_ITEM_ID_REF_PLAYER_ID_FACTOR + itemIndex;
}

void PlayerItemManager::CreatePlayerItemForAllPlayers()
{
    // A second creation without a Reset replaces the items instead of doubling them.
    if (!mPlayerItemList.empty()) {
        mNotificationList.clear();
        DestroyAllPlayerItems();
        curSelectedItemId = -1;
    }
    if (!Context().players) return;
    for (const std::int32_t playerId : Context().players->GetAllPlayerIdsList()) {
        const PlayerInfos* found = Context().players->GetPlayerInfosByPlayerId(playerId);
        // The computer opponent has no command items.
        if (!found || found->IsAI) continue;
        // The copy keeps the names and the count used below steady, whatever creating an item does
        // to the stored infos.
        const PlayerInfos infos = *found;
        // Slot 0 belongs to the war base, the army cards start at 1 and the spells follow them.
        // With 9 cards, the cards take 1 .. 9 and the first spell takes 10.
        CreateWarBasePlayerItem(
            playerId,
            std::string(PlayerItem_WarBase::PLAYER_ITEM_WB_TYPE_ID_PREF) + std::string(EnumName(infos.WBType)), 0);
        const int itemCount = static_cast<int>(infos.Items.size());
        for (int i = 0; i < itemCount; ++i) CreatePlayerItem(playerId, infos.Items[static_cast<std::size_t>(i)], i + 1);
        int j = 0;
        for (const MagicInfos::PlayerMagic spell : MagicInfos::Instance().PlayerMagicInfosList) {
            CreatePlayerItem(
                playerId,
                std::string(PlayerItem_Magic::PLAYER_ITEM_MAGIC_TYPE_ID_PREF) + std::string(EnumName(spell.MType)),
                itemCount + j + 1);
            ++j;
        }
    }
}

void PlayerItemManager::CreatePlayerItem(std::int32_t playerId, const std::string& typeId, int itemIndex)
{
    // A slot past 99 would run into the next player's ids: slot 100 of player 1 would give 200,
    // the war base of player 2.
    if (itemIndex < 0 || itemIndex >= BASE_ITEM_ID_REF_PLAYER_ID_FACTOR) {
        engine::Log::Error(Format("PlayerItemManager: item {0} of player {1} has index {2}, outside 0 .. 99", typeId,
                                  playerId, itemIndex));
        return;
    }
    const std::int32_t itemId = CalItemId(playerId, itemIndex);
    std::unique_ptr<PlayerItem> item;
    // At most one of these is set. They keep the concrete type after ownership moves into item, so
    // the card can be filed in its typed list without a cast.
    PlayerItem_Troop* troop = nullptr;
    PlayerItem_Strategy* strategy = nullptr;
    PlayerItem_Magic* magic = nullptr;
    if (StartsWith(typeId, PlayerItem_Troop::PLAYER_ITEM_TROOP_TYPE_ID_PREF)) {
        auto made = std::make_unique<PlayerItem_Troop>(*this, itemId, typeId, playerId);
        troop = made.get();
        item = std::move(made);
    } else if (StartsWith(typeId, PlayerItem_Strategy::PLAYER_ITEM_FORMATION_TYPE_ID_PREF)) {
        auto made = std::make_unique<PlayerItem_Strategy>(*this, itemId, typeId, playerId);
        strategy = made.get();
        item = std::move(made);
    } else if (StartsWith(typeId, PlayerItem_Magic::PLAYER_ITEM_MAGIC_TYPE_ID_PREF)) {
        auto made = std::make_unique<PlayerItem_Magic>(*this, itemId, typeId, playerId);
        magic = made.get();
        item = std::move(made);
    } else {
        // An unknown prefix still yields a plain item, found by id but absent from the typed
        // lists.
        item = std::make_unique<PlayerItem>(*this, itemId, typeId, playerId);
    }
    item->Init();
    // Control is read only after Init, because the flag is not final at construction: a spell's
    // LoadDatas can clear it.
    if (item->IsControlled()) {
        if (troop) mControlledTroopsItemList.push_back(troop);
        if (strategy) mControlledStrategyItemList.push_back(strategy);
        if (magic) mControlledMagicItemList.push_back(magic);
        mControlledPlayerItemList.push_back(item.get());
    }
    // The raw pointer has to be stored before the move below, which leaves item null.
    mPlayerItemDict[itemId] = item.get();
    mPlayerItemList.push_back(std::move(item));
}

void PlayerItemManager::CreateWarBasePlayerItem(std::int32_t playerId, const std::string& typeId, int itemIndex)
{
    const std::int32_t itemId = CalItemId(playerId, itemIndex);
    auto item = std::make_unique<PlayerItem_WarBase>(*this, itemId, typeId, playerId);
    item->Init();
    if (item->IsControlled()) mControlledPlayerItemList.push_back(item.get());
    mPlayerItemDict[itemId] = item.get();
    // Keyed by player id, not item id, so the base can be found without knowing its slot.
    mWBPlayerItemDict[playerId] = item.get();
    mPlayerItemList.push_back(std::move(item));
}

// Leaves curSelectedItemId alone; the callers set it to -1 themselves, or it would name an item
// that is gone.
void PlayerItemManager::DestroyAllPlayerItems()
{
    while (!mPlayerItemList.empty()) {
        // Items go in reverse order of creation. Each one leaves the list before Destroy runs but
        // can still be found by id during that call, and it is freed at the end of the pass.
        std::unique_ptr<PlayerItem> item = std::move(mPlayerItemList.back());
        mPlayerItemList.pop_back();
        item->Destroy();
        mPlayerItemDict.erase(item->ItemId());
    }
    // These lists own nothing and now point to freed items, so they must be emptied before
    // anything walks them.
    mControlledStrategyItemList.clear();
    mControlledTroopsItemList.clear();
    mControlledMagicItemList.clear();
    mControlledPlayerItemList.clear();
    mPlayerItemDict.clear();
    mWBPlayerItemDict.clear();
}

// --- selection and taps ---

void PlayerItemManager::OnSelectedPlayerItem(std::int32_t itemId)
{
    PlayerItem* item = GetPlayerItemById(itemId);
    if (!item) return;
    // A second tap on the same card keeps the selection and lets the item react in its own way.
    if (itemId == curSelectedItemId) {
        item->OnSecondTimeSelected();
        return;
    }
    // The old item is released before the new one is told. The id changes last, so during both
    // calls CurSelectedItemId still gives the old one.
    if (PlayerItem* selected = GetCurSelectedPlayerItem()) selected->OnUnselected();
    item->OnSelected();
    curSelectedItemId = itemId;
}

void PlayerItemManager::OnUnselectedCurrentPlayerItem()
{
    PlayerItem* selected = GetCurSelectedPlayerItem();
    if (!selected) return;
    selected->OnUnselected();
    curSelectedItemId = -1;
}

// Resets the id even when it finds no item, which OnUnselectedCurrentPlayerItem does not do.
void PlayerItemManager::UnselectedAllPlayerItems()
{
    if (PlayerItem* selected = GetCurSelectedPlayerItem()) selected->OnUnselected();
    curSelectedItemId = -1;
}

PlayerItem* PlayerItemManager::GetCurSelectedPlayerItem() const
{
    return curSelectedItemId < 0 ? nullptr : GetPlayerItemById(curSelectedItemId);
}

// False when nothing is selected or when the selected item does not take the cell.
bool PlayerItemManager::ProcessInputCell(WarUtils::WarPos cell)
{
    PlayerItem* selected = GetCurSelectedPlayerItem();
    return selected && selected->ProcessInputCell(cell);
}

void PlayerItemManager::OnCtrlStrategyItemByActionDismiss(std::int32_t itemId)
{
    if (itemId != curSelectedItemId) return;
    // The cast gives null for an unknown id as well as for a card of another kind, so only a
    // selected formation card responds.
    auto* strategy = dynamic_cast<PlayerItem_Strategy*>(GetPlayerItemById(itemId));
    if (strategy) strategy->OnCtrlByActionDismiss();
}

// --- the records and the tick ---

void PlayerItemManager::NotifyItemInfos(WarCommandRecord record)
{
    mNotificationList.push_back(std::move(record));
}

WarCommandRecordList PlayerItemManager::GetItemNotificationsByTick()
{
    WarCommandRecordList records = std::move(mNotificationList);
    // A moved-from list is valid but its content is unspecified; the clear guarantees that the
    // next tick starts empty.
    mNotificationList.clear();
    return records;
}

void PlayerItemManager::ProcessItems(const WarCommandRecordList& records)
{
    for (const WarCommandRecord& record : records) {
        // A record whose id finds no item is skipped, and the rest still run in the order they
        // came.
        PlayerItem* item = GetPlayerItemById(record.Get(WarCommandRecord::ITEM_KEY_ITEM_ID));
        if (item) item->Process(record);
    }
}

void PlayerItemManager::UpdatePlayerItems_OnTick(std::int64_t tick)
{
    for (const auto& item : mPlayerItemList) item->Update_PerTick(tick);
}

void PlayerItemManager::UpdatePlayerItemsUI_PerTick()
{
    for (PlayerItem* item : mControlledPlayerItemList) item->UpdateUI_PerTick();
}

// --- lookups ---

PlayerItem* PlayerItemManager::GetPlayerItemById(std::int32_t itemId) const
{
    const auto found = mPlayerItemDict.find(itemId);
    return found == mPlayerItemDict.end() ? nullptr : found->second;
}

PlayerItem_WarBase* PlayerItemManager::GetWarBaseItemByPlayerId(std::int32_t playerId) const
{
    const auto found = mWBPlayerItemDict.find(playerId);
    return found == mWBPlayerItemDict.end() ? nullptr : found->second;
}

template <class T>
T* PlayerItemManager::ByIndex(const std::vector<T*>& list, int index)
{
    // The empty test also protects size() - 1, which would wrap to a huge unsigned number. With 3
    // items, index 7 gives the item at index 2.
    if (list.empty() || index < 0) return nullptr;
    return list[std::min(static_cast<std::size_t>(index), list.size() - 1)];
}

PlayerItem_Troop* PlayerItemManager::GetMyTroopItemByIndex(int index) const
{
    return ByIndex(mControlledTroopsItemList, index);
}

PlayerItem_Strategy* PlayerItemManager::GetMyStrategyItemByIndex(int index) const
{
    return ByIndex(mControlledStrategyItemList, index);
}

PlayerItem_Magic* PlayerItemManager::GetMyMagicItemByIndex(int index) const
{
    return ByIndex(mControlledMagicItemList, index);
}

PlayerItem_Strategy* PlayerItemManager::GetMyStrategyItemByStrategyId(std::int32_t strategyId) const
{
    for (PlayerItem_Strategy* item : mControlledStrategyItemList) {
        // A card that has made no formation holds -1, so the sign test keeps a search for -1 from
        // matching it.
        if (item->HandlingStartegyId() == strategyId && strategyId >= 0) return item;
    }
    return nullptr;
}

void PlayerItemManager::SetMyWarBaseItemLocked(bool isLocked)
{
    const std::int32_t myId = Context().players ? Context().players->MyId() : 0;
    if (PlayerItem_WarBase* item = GetWarBaseItemByPlayerId(myId)) item->SetLocked(isLocked);
}

void PlayerItemManager::SetMyTroopItemsLocked(bool isLocked, int index)
{
    // -1 must be caught here, since the index lookup answers null for any negative number.
    if (index == -1) {
        for (PlayerItem_Troop* item : mControlledTroopsItemList) item->SetLocked(isLocked);
    } else if (PlayerItem_Troop* item = GetMyTroopItemByIndex(index)) {
        item->SetLocked(isLocked);
    }
}

void PlayerItemManager::SetMyStrategyItemsLocked(bool isLocked, int index)
{
    if (index == -1) {
        for (PlayerItem_Strategy* item : mControlledStrategyItemList) item->SetLocked(isLocked);
    } else if (PlayerItem_Strategy* item = GetMyStrategyItemByIndex(index)) {
        item->SetLocked(isLocked);
    }
}

// --- the spell cap ---

void PlayerItemManager::IncrMagicItemsUsage(bool isPlayer)
{
    // Nothing here stops the count at the cap; the caller tests it first, as
    // PlayerItem_Magic::DoCMD does.
    int& used = isPlayer ? mCurMagicItemsUsage_Player : mCurMagicItemsUsage_Opponent;
    ++used;
    IPlayerItemHud::Instance()->UpdateMagicItemsLimitationUI(mCurMaxMagicItemUsage - used, mCurMaxMagicItemUsage);
}

int PlayerItemManager::GetRemainedMagicItemsUsage(bool isPlayer) const
{
    return mCurMaxMagicItemUsage - (isPlayer ? mCurMagicItemsUsage_Player : mCurMagicItemsUsage_Opponent);
}

bool PlayerItemManager::CheckIsTouchMagicItemsUsageLimitation(bool isPlayer) const
{
    // Reaching the cap already blocks: with a cap of 4, the fourth cast passes because 3 are used
    // before it, and the fifth is refused.
    return (isPlayer ? mCurMagicItemsUsage_Player : mCurMagicItemsUsage_Opponent) >= mCurMaxMagicItemUsage;
}

// --- battle-state hooks ---

void PlayerItemManager::WarUpdate_Update()
{
    for (const auto& item : mPlayerItemList) item->Update_PerFrame();
}

void PlayerItemManager::WarGoingToEnd_Enter()
{
    // Reaches uncontrolled items too, unlike the per-tick UI update.
    for (const auto& item : mPlayerItemList) item->OnWarGoingToEnd();
}
