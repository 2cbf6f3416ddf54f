// WarManager: assembling a battle from its scene record and taking it apart again. The order of
// every sequence matters: a manager's ApplyWarDatas reads what the earlier steps prepared, and the
// registration order is the order in which the managers receive every hook.
#include <initializer_list>
#include <utility>

#include "base/Format.h"
#include "base/MyCoroutineManager.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarMatManager.h"
#include "battle/Presentation/IWarParticleManager.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Interfaces/IWarInputController.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/Log.h"

namespace {

// The names of a JSON array of texts; anything else in it is skipped with an error.
void AppendNames(const nlohmann::ordered_json& names, const char* what, const char* prefix,
                 std::vector<std::string>& items)
{
    // A null value passes in silence because GetAIItems hands one over for a key the script does
    // not have. A value that is present but not a list is logged. Either way items is left as it
    // was.
    if (!names.is_array()) {
        if (!names.is_null()) engine::Log::Error(Format("WarManager: opponent script {0} is not a list", what));
        return;
    }
    for (const auto& name : names) {
        // One bad entry does not end the list: ["A", 3, "B"] appends the prefixed A and B in that
        // order and logs one error.
        if (!name.is_string()) {
            engine::Log::Error(Format("WarManager: opponent script {0} holds a value that is not a name", what));
            continue;
        }
        items.push_back(Format("{0}{1}", prefix, name.get<std::string>()));
    }
}

}  // namespace

// Must run before ResetWarManagers, which uses these members without a null check. The player
// manager and the attack controller are not taken here: CreateCampaignPlayerMgr and
// ResetWarManagers create them.
void WarManager::TakeWarManagers()
{
    tickManager = TickManager::Instance();
    troopsManager = ITroopsManager::Instance();
    strategyManager = IStrategyManager::Instance();
    warBaseManager = IWarBaseManager::Instance();
    playerItemManager = IPlayerItemManager::Instance();
    magicManager = IMagicManager::Instance();
    bulletsManager = IBulletsManager::Instance();
    inputController = IWarInputController::Instance();
}

// Fills the one shared context object in place, so holders of it see the new values without
// another hand-out. The manager pointers are raw and own nothing. After a member above is
// replaced, this has to run again before its context entry is read.
void WarManager::RefreshWarContext()
{
    WarContext& context = *warContext;
    context.troops = troopsManager.get();
    context.strategies = strategyManager.get();
    context.warBases = warBaseManager.get();
    context.players = playerManager.get();
    context.playerItems = playerItemManager.get();
    context.magic = magicManager.get();
    context.bullets = bulletsManager.get();
    context.attack = attackCtrl.get();
    context.score = &ScoreManager::Instance();
    context.judge = warJudge.get();
    context.hud = uiWarWnd.get();
    context.input = inputController.get();
    context.scene = curWarScene.get();
    context.clock = tickManager.get();
    context.control = this;
    context.objs = &ObjManager::Instance();
    // Points into the controller's own optional record, or is null when there is none. It stays
    // valid only as long as that record is kept.
    context.record = CurBattleInfos();
    context.mapName = mapName;
    context.battleType = battleType;
    context.warType = warType;
    context.warValue = warValue;
    context.enableReinforce = enableReinforce;
    context.magicSystemEnabled = CheckMagicSystemIsEnabledInWar();
    context.localPlayerIsPlayerSide = true;
}

void WarManager::HandOutWarContext()
{
    for (WarContextUser* manager :
         std::initializer_list<WarContextUser*>{tickManager.get(), troopsManager.get(), strategyManager.get(),
                                                warBaseManager.get(), playerItemManager.get(), magicManager.get(),
                                                bulletsManager.get(), attackCtrl.get(), playerManager.get()}) {
        // The player manager may not exist yet, and the attack controller is first created later
        // in ResetWarManagers, so null entries are skipped.
        if (manager != nullptr) manager->SetWarContext(warContext);
    }
    // The presentation's managers read the clock, the players and the object pool too.
    IWarMatManager::Instance()->SetWarContext(warContext);
    IWarParticleManager::Instance()->SetWarContext(warContext);
}

void WarManager::CreateCampaignPlayerMgr()
{
    std::shared_ptr<IPlayerManager> players = IPlayerManager::Create();
    // The opponent script read below is the context's map's.
    RefreshWarContext();
    // The refresh above ran before playerManager is assigned, so context.players names the new
    // manager only from the next RefreshWarContext on, such as the one in ResetWarManagers.
    players->SetWarContext(warContext);

    players->CreateNewPlayer(LOCAL_PLAYER_ID, true, false, true);
    players->SetupColorForPlayer(LOCAL_PLAYER_ID, 0);
    players->ResetPlayerItemsByItemString(LOCAL_PLAYER_ID, IWarProfile::Instance()->GetLastPlayerItems());

    players->CreateNewPlayer(OPPONENT_PLAYER_ID, false, true, false);
    // Without stage infos the opponent's base falls back to the DEFAULT type.
    players->SetPlayerWBType(OPPONENT_PLAYER_ID, curStageInfos ? curStageInfos->AiWB : TroopType::DEFAULT);
    // Has to come before GetAIItems, which reads the script through this member and returns an
    // empty list while it is null. The opponent would then start without its scripted items.
    playerManager = players;
    players->SetPlayerItems(OPPONENT_PLAYER_ID, GetAIItems());
    players->SetupColorForPlayer(OPPONENT_PLAYER_ID, 1);

    WarInfos::Instance().PlayerMgr = playerManager;
}

std::vector<std::string> WarManager::GetAIItems() const
{
    // Troop names come first, then strategy names, each with its own prefix. A missing player
    // manager, script or "items" object gives an empty list, not an error.
    std::vector<std::string> items;
    if (!playerManager) return items;
    const std::optional<nlohmann::ordered_json> script = playerManager->TryToGetAIDatas();
    if (!script || !script->is_object()) return items;
    const auto found = script->find("items");
    if (found == script->end() || !found->is_object()) return items;
    const nlohmann::ordered_json& lists = *found;
    // A missing key becomes a null JSON value, which AppendNames accepts without logging. The
    // lookup by at() is reached only when the key exists, so it cannot throw for a missing one.
    AppendNames(lists.contains("troops") ? lists.at("troops") : nlohmann::ordered_json(), "\"items\".\"troops\"",
                IPlayerItemManager::PLAYER_ITEM_TROOP_TYPE_ID_PREF, items);
    AppendNames(lists.contains("strategy") ? lists.at("strategy") : nlohmann::ordered_json(), "\"items\".\"strategy\"",
                IPlayerItemManager::PLAYER_ITEM_FORMATION_TYPE_ID_PREF, items);
    return items;
}

void WarManager::ResetWarManagers()
{
    MyCoroutineManager::Reset();
    // The context is refreshed and handed out before the first manager is reset, so each Reset
    // below can already read this battle's values.
    RefreshWarContext();
    HandOutWarContext();
    IWarInputController::Instance()->Reset();
    IWarMatManager::Instance()->Reset();
    tickManager->Reset();
    playerItemManager->Reset();
    // Each reset gets a new attack controller. The hand-out above still saw the previous one or
    // null, so the new one is given the context here and its pointer is written into the context
    // by hand.
    attackCtrl = IAttackController::Create();
    attackCtrl->SetWarContext(warContext);
    warContext->attack = attackCtrl.get();
    warBaseManager->Reset();
    troopsManager->Reset();
    strategyManager->Reset();
    magicManager->Reset();
    bulletsManager->Reset();
    IWarParticleManager::Instance()->Reset();
    // The scores take their points from the record, or null when the battle has none.
    ScoreManager::Instance().ResetScores(curBattleInfos ? &curBattleInfos->Points : nullptr);
}

// Builds the preview behind the army selection. Unlike ApplyWarDatas it registers no war items and
// leaves player items, magic, bullets and scores alone, but it also places the record's
// formations. Without a record it does nothing.
void WarManager::ApplyWarDatasForSelectCohortSection()
{
    if (!curBattleInfos) return;
    const WarSceneRecord& record = *curBattleInfos;
    RefreshWarContext();
    if (playerManager) playerManager->ResetWarPlayersAndLoadAIDatas();
    const std::shared_ptr<IWarBaseManager>& warBases = warBaseManager;
    warBases->ResetWarBaseTypeList();
    warBases->ApplyWarBaseResource();
    // Registers the types before the troops manager applies its data, and with the same filter
    // that DeployLocalTroops uses below.
    RegisterLocalTroopTypes(record);
    troopsManager->ApplyWarDatas();
    strategyManager->ApplyWarDatas();
    IWarParticleManager::Instance()->ApplyWarDatas();
    IWarMatManager::Instance()->ApplyAllWarMat();
    DeployLocalTroops(record);
    if (playerManager) playerManager->PrepareAI(&record);
    DeployLocalFormationsForSelectCohorts(record);
    // Only the opponent's bases are set up for the preview; ApplyWarDatas sets up the bases
    // through SetupWarBases instead.
    warBases->SetupOpponentWarBases(record);
    // The middle row is an integer division that rounds down for positive rows: rows 2 to 7 give
    // row 4.
    if (curWarScene) PutCameraOnCell((curWarScene->MinWarRow() + curWarScene->MaxWarRow()) / 2, PREVIEW_CAMERA_COL);
}

void WarManager::ApplyWarDatas()
{
    if (!curBattleInfos) return;
    const WarSceneRecord& record = *curBattleInfos;

    RefreshWarContext();
    // Earlier registrations go first, since the calls below build the list anew. Hooks then run in
    // this order: materials, ticks, player items, attack, bases, troops, strategies, magic,
    // bullets, input, particles.
    mWarItems.ClearRegistered();
    const std::shared_ptr<IWarMatManager> materials = IWarMatManager::Instance();
    RegistWarItem(materials);

    RegistWarItem(tickManager);

    if (playerManager) playerManager->ResetWarPlayersAndLoadAIDatas();

    playerItemManager->ApplyWarDatas();
    RegistWarItem(playerItemManager);

    RegistWarItem(attackCtrl);

    const std::shared_ptr<IWarBaseManager>& warBases = warBaseManager;
    warBases->ResetWarBaseTypeList();
    warBases->ApplyWarBaseResource();
    RegistWarItem(warBases);

    RegisterLocalTroopTypes(record);

    const std::shared_ptr<ITroopsManager>& troops = troopsManager;
    // The limit is set before ApplyWarDatas so that it is in place when the troops manager
    // prepares its data.
    troops->SetupMaxTroopsPerSide(record.MaxTroops);
    troops->ApplyWarDatas();
    RegistWarItem(troops);

    strategyManager->ApplyWarDatas();
    RegistWarItem(strategyManager);

    magicManager->ApplyWarDatas();
    RegistWarItem(magicManager);

    bulletsManager->ApplyWarDatas();
    RegistWarItem(bulletsManager);

    ScoreManager::Instance().ApplyWarDatas();
    RegistWarItem(IWarInputController::Instance());

    const std::shared_ptr<IWarParticleManager> particles = IWarParticleManager::Instance();
    particles->ApplyWarDatas();
    RegistWarItem(particles);

    // The materials are registered first but applied only here, after the other managers have
    // applied their data.
    materials->ApplyAllWarMat();
    if (curWarScene) curWarScene->InitOccupiedAreaEffect();
    // The bases are placed before the troops and the AI, and the camera step at the end looks up
    // the local player's base.
    warBases->SetupWarBases(record);
    DeployLocalTroops(record);
    if (playerManager) playerManager->PrepareAI(&record);
    // Works on troops that already exist, so it has to follow both the base setup and the
    // deployment.
    troops->AddWBAttrsAdditionToExitsTroops();
    troops->ReserveForDeployments();
    if (curWarScene) curWarScene->UpdateOccupiedArea(0);
    IWarAudio::Current().ResetWarEffectSounds();
    if (playerManager && curWarScene) {
        // The camera moves only if the local player has a base position; otherwise it stays where
        // it was.
        if (const auto position = warBases->GetWarBaseWorldPosByPlayerId(playerManager->MyId()))
            curWarScene->SetCameraPos(*position);
    }
}

bool WarManager::IsIgnoreTroops(const WarSceneRecord::TroopGroup& group) const
{
    // A CohortOnly group counts only while the machine is in the army selection state, so the same
    // record yields more troops in the preview than in the battle. The result depends on the
    // current state, so assembly must run in the state it is meant for.
    return group.CohortOnly && State() != FSMState::WAR_SELECT_COHORTS;
}

void WarManager::RegisterLocalTroopTypes(const WarSceneRecord& record)
{
    const std::shared_ptr<ITroopsManager>& troops = troopsManager;
    for (const auto& group : record.PlayerTroops) {
        // Skipped groups register no type, so a type used only by CohortOnly groups is not
        // registered for the battle itself.
        if (!IsIgnoreTroops(group)) troops->RegisterTroopType(group.Type, true, LOCAL_PLAYER_ID);
    }
    for (const auto& group : record.OpponentTroops) {
        if (!IsIgnoreTroops(group)) troops->RegisterTroopType(group.Type, false, OPPONENT_PLAYER_ID);
    }
}

void WarManager::DeployLocalTroops(const WarSceneRecord& record)
{
    DeployLocalTroopsByDatas(LOCAL_PLAYER_ID, true, record.PlayerTroops);
    DeployLocalTroopsByDatas(OPPONENT_PLAYER_ID, false, record.OpponentTroops);
}

void WarManager::DeployLocalTroopsByDatas(std::int32_t playerId, bool isPlayer,
                                          const std::vector<WarSceneRecord::TroopGroup>& groups)
{
    const std::shared_ptr<ITroopsManager>& troops = troopsManager;
    for (const auto& group : groups) {
        if (IsIgnoreTroops(group)) continue;
        // The map is a grid of cells relative to the group's start, and its rows may differ in
        // length. With StartRow 2, StartCol 5 and the map {{0, 1}, {1}}, troops are deployed at
        // (2, 6) and (3, 5).
        for (std::size_t r = 0; r < group.Map.size(); ++r) {
            const auto& row = group.Map[r];
            for (std::size_t c = 0; c < row.size(); ++c) {
                // Only the value 1 places a troop; any other value leaves the cell empty.
                if (row[c] != 1) continue;
                troops->CreateAndDeployTroops(playerId, isPlayer, group.Type, group.StartRow + static_cast<int>(r),
                                              group.StartCol + static_cast<int>(c));
            }
        }
    }
}

void WarManager::DeployLocalFormationsForSelectCohorts(const WarSceneRecord& record)
{
    DeployLocalFormationsForSelectCohortsByDatas(record.PlayerFormations, LOCAL_PLAYER_ID, true);
    DeployLocalFormationsForSelectCohortsByDatas(record.OpponentFormations, OPPONENT_PLAYER_ID, false);
}

void WarManager::DeployLocalFormationsForSelectCohortsByDatas(
    const std::vector<WarSceneRecord::FormationPlacement>& entries, std::int32_t playerId, bool isPlayer)
{
    const std::shared_ptr<IStrategyManager>& strategies = strategyManager;
    for (const auto& entry : entries) {
        std::int32_t strategyId = 0;
        // Zero means success. The player's formations face LEFT and the opponent's RIGHT.
        const int failure =
            strategies->CreateStrategy(playerId, isPlayer, entry.Type, entry.Row, entry.Col,
                                       isPlayer ? StrategyOrientation::LEFT : StrategyOrientation::RIGHT, strategyId);
        // A formation that cannot be created is logged with its cell and code, and the remaining
        // ones are still tried.
        if (failure != 0) {
            engine::Log::Error(Format("WarManager: preview formation {0} at ({1}, {2}) not created (code {3})",
                                      EnumName(entry.Type), entry.Row, entry.Col, failure));
        }
    }
}

void WarManager::ClearWarDatas()
{
    // Coroutines are released first, so that none goes on working with objects the steps below
    // remove.
    MyCoroutineManager::ReleaseAllCoroutine();
    ScoreManager::Instance().Clear();
    // Bases, strategies and troops are removed before the tick clock, the players and the managers
    // themselves are cleared.
    warBaseManager->ClearAllWarBase();
    strategyManager->DismissAllStrateiges();
    troopsManager->ClearAllTroops();
    if (tickManager) tickManager->Clear();
    if (playerManager) playerManager->ClearWarPlayers();
    playerItemManager->Clear();
    warBaseManager->Clear();
    troopsManager->Clear();
    strategyManager->Clear();
    bulletsManager->Clear();
    IWarInputController::Instance()->Clear();
    IWarParticleManager::Instance()->Clear();
    IWarMatManager::Instance()->Clear();
    // The item list is emptied last, after the managers it refers to have been cleared.
    mWarItems.Clear();
}

void WarManager::PutCameraOnCell(int row, int col)
{
    // Without a scene there is no way to convert the cell to a world position, so the camera is
    // left alone.
    if (!curWarScene) return;
    curWarScene->SetCameraPos(curWarScene->ConvertScenePosToWorldPos(row, col, 0.0f));
}
