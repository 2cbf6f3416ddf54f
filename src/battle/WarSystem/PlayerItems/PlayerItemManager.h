#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameUtils/GameTexts.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/WarCommandRecord.h"
#include "battle/WarSystem/PlayerItems/PlayerItem.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_Magic.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_Strategy.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_Troop.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_WarBase.h"
#include "battle/WarSystem/Players/PlayerInfos.h"

class WarScene;

// The command items of every player not played by the computer (the computer opponent calls the
// managers directly and has none): creates them per battle, keeps the selection, queues the
// records that taps make until the next tick, hands them back to their items on that tick, counts
// spells per side against the battle's cap and reads and writes the army texts.
//
// Install once: IPlayerItemManager::Install(std::make_shared<PlayerItemManager>()). It and its
// items read the battle (players, battlefield, clock, controller, the other managers, the battle
// type and the reinforcement and spell switches) from the context the controller hands it
// (SetWarContext) before Reset. Main thread only.
class PlayerItemManager : public IPlayerItemManager {
public:
    static constexpr std::int32_t BASE_ITEM_ID_REF_PLAYER_ID_FACTOR = 100;
    static constexpr int MAX_TIMES_FOR_MAGIC_ITEMS_USAGE_IN_ONE_BATTLE_FOR_CAMPAIGN = 6;
    static constexpr int MAX_TIMES_FOR_MAGIC_ITEMS_USAGE_IN_ONE_BATTLE_FOR_PVP = 4;
    static constexpr const char* WAR_MSG_TOUCH_MAGIC_ITEMS_USAGE_LIMITATION =
        GameTexts::WAR_MSG_TOUCH_MAGIC_ITEMS_USAGE_LIMITATION;
    // The army of a profile without a usable saved army.
    static constexpr const char* DEFAULT_ITEM_STRING = "WB_ARMS,TROOP_CAVALRY";
    // The army selection's slots: at most this many troop and formation cards.
    static constexpr int MAX_TROOP_ITEMS = 3;
    static constexpr int MAX_FORMATION_ITEMS = 6;
    // A two-player army: 3 troops, 4 to 8 formations.
    static constexpr int PVP_TROOP_COUNT = 3;
    static constexpr int PVP_MIN_FORMATION_COUNT = 4;
    static constexpr int PVP_MAX_FORMATION_COUNT = 8;

    PlayerItemManager() = default;

    // --- battle life ---
    void Reset() override;
    void ApplyWarDatas() override;
    void Clear() override;
    std::int64_t CurTick() const { return Context().CurTick(); }

    static std::int32_t CalItemId(std::int32_t playerId, int itemIndex);
    void CreatePlayerItemForAllPlayers();
    void CreatePlayerItem(std::int32_t playerId, const std::string& typeId, int itemIndex);
    void CreateWarBasePlayerItem(std::int32_t playerId, const std::string& typeId, int itemIndex);
    void DestroyAllPlayerItems();

    // --- selection and taps ---
    void OnSelectedPlayerItem(std::int32_t itemId) override;
    void OnUnselectedCurrentPlayerItem() override;
    void UnselectedAllPlayerItems() override;
    PlayerItem* GetCurSelectedPlayerItem() const;
    std::int32_t CurSelectedItemId() const override { return curSelectedItemId; }
    bool ProcessInputCell(WarUtils::WarPos cell) override;
    void OnCtrlStrategyItemByActionDismiss(std::int32_t itemId) override;

    // --- the records and the tick ---
    void NotifyItemInfos(WarCommandRecord record);
    WarCommandRecordList GetItemNotificationsByTick() override;
    void ProcessItems(const WarCommandRecordList& records) override;
    void UpdatePlayerItems_OnTick(std::int64_t tick) override;
    void UpdatePlayerItemsUI_PerTick() override;
    const WarCommandRecordList& PendingNotifications() const { return mNotificationList; }

    // --- lookups (null for none) ---
    PlayerItem* GetPlayerItemById(std::int32_t itemId) const;
    PlayerItem_WarBase* GetWarBaseItemByPlayerId(std::int32_t playerId) const;
    // The index-th controlled item of the kind; past the end the last one; null on an empty list
    // or a negative index.
    PlayerItem_Troop* GetMyTroopItemByIndex(int index) const;
    PlayerItem_Strategy* GetMyStrategyItemByIndex(int index) const;
    PlayerItem_Magic* GetMyMagicItemByIndex(int index) const;
    // Null when no controlled formation card handles that formation.
    PlayerItem_Strategy* GetMyStrategyItemByStrategyId(std::int32_t strategyId) const;
    const std::vector<std::unique_ptr<PlayerItem>>& PlayerItemList() const { return mPlayerItemList; }
    const std::vector<PlayerItem*>& ControlledPlayerItemList() const { return mControlledPlayerItemList; }

    void SetMyWarBaseItemLocked(bool isLocked);
    // index -1: every controlled card of the kind; else the index-th (past the end the last).
    void SetMyTroopItemsLocked(bool isLocked, int index);
    void SetMyStrategyItemsLocked(bool isLocked, int index);

    // --- the spell cap ---
    void IncrMagicItemsUsage(bool isPlayer);
    int GetRemainedMagicItemsUsage(bool isPlayer) const override;
    bool CheckIsTouchMagicItemsUsageLimitation(bool isPlayer) const override;
    int CurMaxMagicItemUsage() const override { return mCurMaxMagicItemUsage; }

    // --- battle-state hooks ---
    void WarUpdate_Update() override;
    void WarGoingToEnd_Enter() override;

    // --- army texts ---
    static std::vector<std::string> UnpackedItemNameList(const std::string& pref,
                                                         const std::vector<std::string>& items);
    static void ResetPlayerItems(PlayerInfos& infos, const std::string& warBaseName,
                                 const std::vector<std::string>& troopNames,
                                 const std::vector<std::string>& formationNames);
    // Strict: see the .cpp. An empty text changes nothing.
    static void ResetPlayerItemsByItemString(PlayerInfos& infos, const std::string& text);
    static std::string GetItemString(const std::string& warBaseName, const std::vector<std::string>& troopNames,
                                     const std::vector<std::string>& formationNames);
    static std::string GetItemString(TroopType warBaseType, const std::vector<std::string>& items);
    // The two-player form "commander;troops;formations" with the types as decimal numbers.
    static std::string GetItemStringForPVP(const std::string& warBaseName, const std::vector<std::string>& troopNames,
                                           const std::vector<std::string>& formationNames);
    // Fills infos from a two-player text, or rejects it (false) and leaves infos unchanged; a ready
    // army needs a commander, exactly 3 troops and 4 to 8 formations of those troops.
    static bool ResetPlayerItemsByItemStringForPVP(PlayerInfos& infos, const std::string& text, bool isReady);

private:
    template <class T>
    static T* ByIndex(const std::vector<T*>& list, int index);

    std::vector<std::unique_ptr<PlayerItem>> mPlayerItemList;
    std::vector<PlayerItem_Strategy*> mControlledStrategyItemList;
    std::vector<PlayerItem_Troop*> mControlledTroopsItemList;
    std::vector<PlayerItem_Magic*> mControlledMagicItemList;
    std::vector<PlayerItem*> mControlledPlayerItemList;
    std::map<std::int32_t, PlayerItem*> mPlayerItemDict;
    std::map<std::int32_t, PlayerItem_WarBase*> mWBPlayerItemDict;
    WarCommandRecordList mNotificationList;
    int mCurMagicItemsUsage_Player = 0;
    int mCurMagicItemsUsage_Opponent = 0;
    int mCurMaxMagicItemUsage = MAX_TIMES_FOR_MAGIC_ITEMS_USAGE_IN_ONE_BATTLE_FOR_CAMPAIGN;
    std::int32_t curSelectedItemId = -1;
};
