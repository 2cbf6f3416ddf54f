#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/FSMState.h"
#include "battle/WarSystem/ErrorType.h"
#include "battle/WarSystem/FSMMachine_TM.h"
#include "battle/WarSystem/Interfaces/WarCommandRecord.h"
#include "battle/WarSystem/PlayerItems/IPlayerItemHud.h"
#include "battle/WarSystem/PlayerItems/PlayerItemCtrlActionType.h"
#include "battle/WarSystem/WarContext.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Vector3.h"

class PlayerItemManager;

// One thing a player can order in a battle (the commander, a troop card, a formation card, a
// spell). A tap on the battlefield becomes a command record queued in the manager; on the next
// tick the record comes back through Process and the item carries the command out (DoCMD) and
// reports an ErrorType. The item rests in ITEM_WAITING_CMD, or between a tap and its tick in
// ITEM_CMD_READY, which times out after MAX_WAITING_NET_RESPONSE_TICKS.
//
// Made and owned by PlayerItemManager (CreatePlayerItem): construct, then Init, which loads the
// kind's data and builds the state machine (the controlled table for a controlled item).
// Main thread only.
class PlayerItem {
public:
    using WarPos = WarUtils::WarPos;

    static constexpr std::int64_t MAX_WAITING_NET_RESPONSE_TICKS = 15;
    // Depth of the input-confirmed effect.
    static constexpr float INPUT_CONFIRMED_EFFECT_DEPTH = 20.0f;

    PlayerItem(PlayerItemManager& manager, std::int32_t itemId, std::string typeId, std::int32_t playerId);
    PlayerItem(const PlayerItem&) = delete;
    PlayerItem& operator=(const PlayerItem&) = delete;
    virtual ~PlayerItem() = default;

    // LoadDatas, then the state machine.
    void Init();

    std::int32_t ItemId() const { return itemId; }
    const std::string& TypeId() const { return typeId; }
    std::int32_t PlayerId() const { return playerId; }
    bool IsControlled() const { return isControlled; }
    bool IsSelected() const { return isSelected; }
    bool IsLocked() const { return isLocked; }
    bool EnableUI() const { return enableUI; }
    // The item's side.
    bool IsPlayerSide() const { return isPlayerSide; }
    FSMState State() const;
    bool IsWaitingCMD() const { return State() == FSMState::ITEM_WAITING_CMD; }
    ErrorType ProcessError() const { return processError; }
    int PendingRow() const { return pendingRow; }
    int PendingCol() const { return pendingCol; }
    int Units() const { return units; }
    int CmdPointCost() const { return cmdPointCost; }
    std::int64_t EndWaitingNetResponseTick() const { return endWaitingNetResponseTick; }
    const std::shared_ptr<IPlayerItemBtn>& ItemBtnCtrl() const { return itemBtnCtrl; }
    const std::string& IconName() const { return iconName; }

    // A record of this item on its tick: ProcessItemInfos, then ITEM_CMD_PROCESS.
    void Process(const WarCommandRecord& record);
    // A battlefield tap while the item is selected: its click handler with the battle's tap
    // dispatcher from OnSelected to OnUnselected. The screen position becomes a cell through the
    // battle camera; a tap beside the battlefield gives none and is left to others. The cell goes
    // to the player's entries (IPlayerEntries) as a TAP, carried out as ProcessInputCell between
    // ticks; a tap that waits for a tick's end counts as consumed.
    bool ProcessInput(engine::Vector3 screenPos);
    // A tap on a cell (the headless runner's command files): false, leaving the tap to others,
    // unless the item is unlocked, selected and may queue a command now; then the kind's OnInputCell.
    bool ProcessInputCell(WarPos cell);
    void SetLocked(bool locked);
    void Update_PerTick(std::int64_t tick);
    void Update_PerFrame();
    void ShowInputConfirmedEffect(WarPos cell);
    // The message of the last error, for a controlled item and codes 1, 2, 4 and 8 only.
    void ShowErrorInfos();
    void ShowTouchMagicItemsUsageLimitationErrorMsg();
    // Takes the tap handler of a selected item along.
    void Destroy();
    void OnWarGoingToEnd() {}

    // --- the kinds' operations ---
    virtual void LoadDatas() {}
    virtual void LoadUISource();
    virtual void ProcessItemInfos(const WarCommandRecord& record);
    virtual void DoCMD() {}
    virtual void OnPostDestroy() {}
    virtual void UpdateUI_PerTick();
    virtual void OnSelected();
    virtual void OnUnselected();
    virtual void OnSecondTimeSelected() {}
    virtual void OnCtrlByAction(PlayerItemCtrlActionType) {}
    virtual bool OnInputCell(WarPos) { return false; }

protected:
    // The button's enabled state: enabled, enableUI and waiting all hold.
    void UpdateUIEnable(bool enabled);
    void UpdateUISelected();
    void UpdateUILocked(bool locked);
    // A translated message on the item's side.
    void ShowWarMsg(const std::string& text) const;
    std::string Translate(const std::string& key) const;
    // The cell is on the battlefield (a tap there is meant for the item).
    bool IsOnBattlefield(WarPos cell) const;
    // The state machine takes ITEM_CMD_READY now (a controlled item waiting for a command).
    bool CanQueueCommand() const;
    // Queues the record and fires ITEM_CMD_READY.
    void QueueCommand(WarCommandRecord record);
    // Remembers the cell and queues this item's record for it, with the confirmation effect.
    void QueueCellCommand(WarPos cell);
    // The item's player still has a war player.
    bool HasWarPlayer() const;
    std::int64_t CurTick() const;
    // The item manager's context: the battlefield, the clock, the controller, the other managers.
    const WarContext& Context() const;
    // The type id without its kind prefix (empty when it does not start with it).
    std::string TypeNameAfter(const char* prefix) const;

    PlayerItemManager& itemManager;
    std::int32_t itemId = 0;
    std::string typeId;
    std::int32_t playerId = 0;
    bool isControlled = false;
    bool enableUI = true;
    bool isLocked = false;
    bool isPlayerSide = false;
    bool isSelected = false;
    // The tap handler is registered with the battle's tap dispatcher.
    bool inputRegistered = false;
    std::string iconName;
    std::shared_ptr<IPlayerItemBtn> itemBtnCtrl;
    int units = 1;
    int cmdPointCost = 0;
    int pendingRow = 0;
    int pendingCol = 0;
    ErrorType processError = ErrorType::NONE;
    std::int64_t endWaitingNetResponseTick = 0;

private:
    void RegisterInputProcesser();
    void UnRegisterInputProcesser();
    void InitFSMMachine();
    void OnWaitingCMD_Start() {}
    void OnWaitingCMD_Update() {}
    void OnWaitingCMD_End() {}
    void OnCMDReady_Start();
    void OnCMDReady_Update() {}
    void OnCMDReady_Update_PerTick(std::int64_t tick);
    void OnCMDReady_End() {}
    void OnCMDProcessing_Start();
    void OnCMDProcessing_Update() {}
    void OnCMDProcessing_End() {}
    void OnFailed_Start();
    void OnFailed_Update() {}
    void OnFailed_End() {}

    std::optional<FSMMachine_TM> fsmMachine;
};
