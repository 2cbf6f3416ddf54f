/*
 * Takes one order from a tap on the battlefield to its result. A tap is turned into a cell, passes
 * the player's entries and comes back as a cell command, whose record goes to the manager while
 * the state machine moves to ready. When the record returns through Process, the machine enters
 * processing, runs the kind's DoCMD and ends in waiting, through the failed state if processError
 * was set. The tap handler, the button and the pending cell are shared by these steps, and Init
 * must run before an item can take a command.
 */
#include "battle/WarSystem/PlayerItems/PlayerItem.h"
#include "battle/GameUtils/GameTexts.h"

#include <string_view>
#include <utility>

#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IWarMessages.h"
#include "battle/Presentation/IWarParticles.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IPlayerEntries.h"
#include "battle/WarSystem/Interfaces/IWarInputController.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/ScoreManager.h"

PlayerItem::PlayerItem(PlayerItemManager& manager, std::int32_t itemId, std::string typeId, std::int32_t playerId)
    : itemManager(manager), itemId(itemId), typeId(std::move(typeId)), playerId(playerId)
{
    // With no players or no entry for this id both flags stay false, so the item counts as
    // uncontrolled and on the opponent side.
    if (const auto& players = Context().players) {
        if (const PlayerInfos* infos = players->GetPlayerInfosByPlayerId(playerId)) {
            isControlled = infos->IsControlled;
            isPlayerSide = infos->IsPlayer;
        }
    }
}

void PlayerItem::Init()
{
    // A separate step from the constructor because LoadDatas is virtual: called during
    // construction it would reach the base version, not the kind's.
    LoadDatas();
    InitFSMMachine();
}

FSMState PlayerItem::State() const
{
    // Before Init there is no machine and the item reports waiting, although CanQueueCommand still
    // refuses commands.
    return fsmMachine ? fsmMachine->State() : FSMState::ITEM_WAITING_CMD;
}

void PlayerItem::InitFSMMachine()
{
    FSMMachine::StateEventTable events;
    if (isControlled) {
        // Waiting also accepts ITEM_CMD_PROCESS directly, so a record that arrives after the wait
        // for it timed out is still carried out.
        events[FSMState::ITEM_WAITING_CMD] = {{FSMEvent::ITEM_CMD_READY, FSMState::ITEM_CMD_READY},
                                              {FSMEvent::ITEM_CMD_PROCESS, FSMState::ITEM_CMD_PROCESSING}};
        events[FSMState::ITEM_CMD_READY] = {{FSMEvent::ITEM_CMD_PROCESS, FSMState::ITEM_CMD_PROCESSING},
                                            {FSMEvent::ITEM_FAILED, FSMState::ITEM_FAILED}};
    } else {
        // An item that is not controlled has no ready state: it cannot queue a tap and acts only
        // on records handed to Process.
        events[FSMState::ITEM_WAITING_CMD] = {{FSMEvent::ITEM_CMD_PROCESS, FSMState::ITEM_CMD_PROCESSING}};
    }
    events[FSMState::ITEM_CMD_PROCESSING] = {{FSMEvent::ITEM_CMD_PROCESSED, FSMState::ITEM_WAITING_CMD},
                                             {FSMEvent::ITEM_FAILED, FSMState::ITEM_FAILED}};
    events[FSMState::ITEM_FAILED] = {{FSMEvent::ITEM_RESET, FSMState::ITEM_WAITING_CMD}};

    // The handlers are bound to this object's address, which is one reason the item must not be
    // copied.
    FSMMachine::StateFuncTable starts{
        {FSMState::ITEM_WAITING_CMD, {this, &PlayerItem::OnWaitingCMD_Start}},
        {FSMState::ITEM_CMD_READY, {this, &PlayerItem::OnCMDReady_Start}},
        {FSMState::ITEM_CMD_PROCESSING, {this, &PlayerItem::OnCMDProcessing_Start}},
        {FSMState::ITEM_FAILED, {this, &PlayerItem::OnFailed_Start}},
    };
    FSMMachine::StateFuncTable updates{
        {FSMState::ITEM_WAITING_CMD, {this, &PlayerItem::OnWaitingCMD_Update}},
        {FSMState::ITEM_CMD_READY, {this, &PlayerItem::OnCMDReady_Update}},
        {FSMState::ITEM_CMD_PROCESSING, {this, &PlayerItem::OnCMDProcessing_Update}},
        {FSMState::ITEM_FAILED, {this, &PlayerItem::OnFailed_Update}},
    };
    FSMMachine::StateFuncTable ends{
        {FSMState::ITEM_WAITING_CMD, {this, &PlayerItem::OnWaitingCMD_End}},
        {FSMState::ITEM_CMD_READY, {this, &PlayerItem::OnCMDReady_End}},
        {FSMState::ITEM_CMD_PROCESSING, {this, &PlayerItem::OnCMDProcessing_End}},
        {FSMState::ITEM_FAILED, {this, &PlayerItem::OnFailed_End}},
    };
    FSMMachine_TM::StateFuncTable_TM perTick{
        {FSMState::ITEM_CMD_READY, {this, &PlayerItem::OnCMDReady_Update_PerTick}},
    };
    fsmMachine.emplace(std::move(events), std::move(starts), std::move(updates), std::move(perTick), std::move(ends),
                       FSMState::ITEM_WAITING_CMD);
}

void PlayerItem::Process(const WarCommandRecord& record)
{
    // The record's data must be in place before the event, because entering the processing state
    // runs DoCMD.
    ProcessItemInfos(record);
    if (fsmMachine) fsmMachine->OnEvent(FSMEvent::ITEM_CMD_PROCESS);
}

bool PlayerItem::ProcessInput(engine::Vector3 screenPos)
{
    const auto& scene = Context().scene;
    WarPos cell;
    if (!scene || !scene->ConvertScreenPosToScenePos(screenPos.x, screenPos.y, cell)) return false;
    if (isLocked || !isSelected) return false;
    // Through the player's entries, so the tap is carried out between ticks and recorded.
    HeadlessCommand entry;
    entry.itemId = itemId;
    entry.action = HeadlessCommand::Action::TAP;
    entry.cell = cell;
    return IPlayerEntries::Instance()->Enter(entry).value_or(true);
}

bool PlayerItem::ProcessInputCell(WarPos cell)
{
    // Checked again although ProcessInput did so: a tap may wait for the end of a tick, and the
    // item can be locked or unselected by then.
    if (isLocked || !isSelected || !CanQueueCommand()) return false;
    return OnInputCell(cell);
}

void PlayerItem::Destroy()
{
    // The dispatcher's handler points at this item and the destructor does not remove it, so
    // Destroy has to come before the item is freed.
    UnRegisterInputProcesser();
    OnPostDestroy();
}

void PlayerItem::RegisterInputProcesser()
{
    // Selecting an already selected item again must not add a second handler.
    if (inputRegistered) return;
    Context().Input().RegisterClickHandler({this, &PlayerItem::ProcessInput});
    inputRegistered = true;
}

void PlayerItem::UnRegisterInputProcesser()
{
    if (!inputRegistered) return;
    Context().Input().UnregisterClickHandler({this, &PlayerItem::ProcessInput});
    inputRegistered = false;
}

void PlayerItem::ProcessItemInfos(const WarCommandRecord& record)
{
    // Replaces the cell remembered at the tap, so DoCMD works from the record even when no tap was
    // made here.
    pendingRow = record.Get(WarCommandRecord::ITEM_KEY_ROW);
    pendingCol = record.Get(WarCommandRecord::ITEM_KEY_COL);
}

void PlayerItem::SetLocked(bool locked)
{
    if (isLocked == locked) return;
    isLocked = locked;
    UpdateUILocked(locked);
}

void PlayerItem::Update_PerTick(std::int64_t tick)
{
    if (fsmMachine) fsmMachine->Update_PerTick(tick);
}

void PlayerItem::Update_PerFrame()
{
    if (fsmMachine) fsmMachine->Update();
}

void PlayerItem::LoadUISource()
{
    // The base asks for a formation button; other kinds override this. A null result is kept, and
    // the button updates then do nothing.
    itemBtnCtrl = IPlayerItemHud::Instance()->GetItemBtn(IPlayerItemHud::ButtonKind::FORMATION, itemId, iconName,
                                                         cmdPointCost, units);
}

void PlayerItem::UpdateUI_PerTick()
{
    if (!itemBtnCtrl) return;
    itemBtnCtrl->UpdateCommandPoint(cmdPointCost);
    const ScoreManager* score = Context().score;
    // Without a score manager the button is disabled, as if the points were lacking.
    UpdateUIEnable(score != nullptr && score->CheckCommandPoint(isPlayerSide, cmdPointCost));
}

void PlayerItem::UpdateUIEnable(bool enabled)
{
    // A card with enough points is still disabled between its tap and its tick, since the item is
    // not waiting then.
    if (itemBtnCtrl) itemBtnCtrl->UpdateUIEnable(enabled && enableUI && IsWaitingCMD());
}

void PlayerItem::UpdateUISelected()
{
    if (itemBtnCtrl) itemBtnCtrl->SetSelected(isSelected);
}

void PlayerItem::UpdateUILocked(bool locked)
{
    if (itemBtnCtrl) itemBtnCtrl->SetCtrlLocked(locked);
}

void PlayerItem::OnSelected()
{
    // Set before the button update, which reads the flag.
    isSelected = true;
    UpdateUISelected();
    RegisterInputProcesser();
}

void PlayerItem::OnUnselected()
{
    isSelected = false;
    UpdateUISelected();
    UnRegisterInputProcesser();
}

void PlayerItem::ShowInputConfirmedEffect(WarPos cell)
{
    const auto& scene = Context().scene;
    if (!scene) return;
    IWarParticles::Instance()->CreateEmitterParticle(
        scene->ConvertScenePosToWorldPos(cell, INPUT_CONFIRMED_EFFECT_DEPTH),
        WarParticleType::INPUT_CONFIRMED_PARTICLE_EMITTER);
}

void PlayerItem::ShowErrorInfos()
{
    if (!isControlled) return;
    // Other errors, such as TIME_OUT, show nothing; the item just returns to waiting.
    switch (processError) {
        case ErrorType::AREA_IS_OCCUPIED_BY_ENEMY:
            ShowWarMsg(Translate(GameTexts::WAR_MSG_UNOCCUPIED_FIELD));
            break;
        case ErrorType::OVER_MAX_BATTLE_SPACE:
            ShowWarMsg(Translate(GameTexts::WAR_MSG_OVER_MAX_BATTLE_SPACE));
            break;
        case ErrorType::NOT_ENOUGH_CMD_POINT:
            ShowWarMsg(Translate(GameTexts::WAR_MSG_NOT_ENOUGH_COMMAND_POINT));
            break;
        case ErrorType::TOUCH_MAGIC_ITEMS_USAGE_LIMITATION:
            ShowTouchMagicItemsUsageLimitationErrorMsg();
            break;
        default:
            break;
    }
}

void PlayerItem::ShowTouchMagicItemsUsageLimitationErrorMsg()
{
    ShowWarMsg(Format(Translate(PlayerItemManager::WAR_MSG_TOUCH_MAGIC_ITEMS_USAGE_LIMITATION),
                      itemManager.CurMaxMagicItemUsage()));
}

void PlayerItem::ShowWarMsg(const std::string& text) const
{
    const std::shared_ptr<IWarMessages> messages = IWarMessages::Instance();
    if (messages->HasWarWindow()) messages->ShowWarMsg(text, isPlayerSide);
}

std::string PlayerItem::Translate(const std::string& key) const
{
    return ILocalization::Current().Get(key);
}

bool PlayerItem::IsOnBattlefield(WarPos cell) const
{
    const auto& scene = Context().scene;
    return scene && scene->CheckScenePosIsValid(cell.Row, cell.Col);
}

void PlayerItem::QueueCellCommand(WarPos cell)
{
    pendingRow = cell.Row;
    pendingCol = cell.Col;
    WarCommandRecord record;
    record.Set(WarCommandRecord::ITEM_KEY_ITEM_ID, itemId);
    record.Set(WarCommandRecord::ITEM_KEY_ROW, cell.Row);
    record.Set(WarCommandRecord::ITEM_KEY_COL, cell.Col);
    ShowInputConfirmedEffect(cell);
    QueueCommand(std::move(record));
}

void PlayerItem::QueueCommand(WarCommandRecord record)
{
    // The record is moved to the manager, then the event starts the timeout that runs until it
    // comes back.
    itemManager.NotifyItemInfos(std::move(record));
    if (fsmMachine) fsmMachine->OnEvent(FSMEvent::ITEM_CMD_READY);
}

bool PlayerItem::CanQueueCommand() const
{
    return fsmMachine && fsmMachine->CheckEvent(FSMEvent::ITEM_CMD_READY);
}

bool PlayerItem::HasWarPlayer() const
{
    const auto& players = Context().players;
    return players && players->GetWarPlayerByPlayerId(playerId) != nullptr;
}

const WarContext& PlayerItem::Context() const
{
    return itemManager.Context();
}

std::int64_t PlayerItem::CurTick() const
{
    return itemManager.CurTick();
}

void PlayerItem::OnCMDReady_Start()
{
    // With a limit of 15, a command queued at tick 100 gets end tick 115; tick 115 still waits and
    // tick 116 fails it.
    endWaitingNetResponseTick = CurTick() + MAX_WAITING_NET_RESPONSE_TICKS;
}

void PlayerItem::OnCMDReady_Update_PerTick(std::int64_t tick)
{
    if (endWaitingNetResponseTick >= tick) return;
    // Set before the event, because the failed state's start handler picks its message by this
    // code.
    processError = ErrorType::TIME_OUT;
    fsmMachine->OnEvent(FSMEvent::ITEM_FAILED);
}

void PlayerItem::OnCMDProcessing_Start()
{
    // An earlier failure leaves its code behind, so it is cleared first. DoCMD reports failure
    // only by setting it again; a DoCMD that leaves it alone counts as success.
    processError = ErrorType::NONE;
    DoCMD();
    fsmMachine->OnEvent(processError != ErrorType::NONE ? FSMEvent::ITEM_FAILED : FSMEvent::ITEM_CMD_PROCESSED);
}

void PlayerItem::OnFailed_Start()
{
    // The message comes first, then the reset, so failed is only passed through. processError is
    // not cleared here and can still be read afterwards.
    ShowErrorInfos();
    fsmMachine->OnEvent(FSMEvent::ITEM_RESET);
}

std::string PlayerItem::TypeNameAfter(const char* prefix) const
{
    const std::string_view pref(prefix);
    // For the prefix "AB", "ABC" gives "C", while "AB" and "XBC" both give an empty name, so
    // callers cannot tell those two apart.
    if (typeId.size() < pref.size() || typeId.compare(0, pref.size(), pref) != 0) return {};
    return typeId.substr(pref.size());
}
