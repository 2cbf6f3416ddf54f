/*
 * Keeps the commanders of a battle from creation to removal. The type lists are read from the
 * players, the data dictionary answers what each type needs, and set-up joins both with a list of
 * cells to make the commanders. Each commander sits in two maps and two lists, which
 * InstantiateWarBases fills and DestroyWarBase empties together. Data must be present and the
 * context set before set-up, since players, battlefield and object pool come from that context.
 * Death takes two stages: a commander is first marked dying, and ClearDyingWarBase later removes
 * it.
 */
#include "battle/WarSystem/WarBase/WarBaseManager.h"

#include <cstring>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/WarBase/WarBase_NotMove.h"
#include "engine/core/Log.h"

// Belongs to the class and not to one manager, so Reset and ResetInstance both leave its value
// standing.
engine::Vector3 WarBaseManager::LAST_DEAD_WARBASE_WORLD_POS = engine::Vector3::zero();

namespace {

std::shared_ptr<WarBaseManager>& InstanceSlot()
{
    // A static inside a function is built on first use, so code that runs during static
    // initialization elsewhere can already ask for the manager.
    static std::shared_ptr<WarBaseManager> instance;
    return instance;
}

}  // namespace

std::shared_ptr<WarBaseManager> WarBaseManager::Instance()
{
    std::shared_ptr<WarBaseManager>& slot = InstanceSlot();
    if (!slot) slot = std::make_shared<WarBaseManager>();
    return slot;
}

void WarBaseManager::ResetInstance()
{
    // Drops only the slot's handle: whoever still holds the old manager keeps it alive, while the
    // next Instance call builds a new, empty one.
    InstanceSlot().reset();
}

WarBaseManager::WarBaseManager() = default;

// --- data ---

void WarBaseManager::LoadDatas()
{
    // Also drops what SetWarBaseData put in, so data given in code has to be set after this call.
    mWarBaseDataDict.clear();
    const MFList<WarBaseInfos::PlayerWarBase>& catalogue = WarBaseInfos::Instance().PlayerWBInfosList;
    for (int i = 0; i < catalogue.size; ++i) {
        const TroopType type = catalogue[i].MType;
        DataReport report;
        bool missing = false;
        std::optional<WarBaseData> data = WarBaseData::Load(type, report, &missing);
        // Logged before the check for data, so that a type which fails to load still has its
        // errors reported.
        report.LogErrors();
        if (!data) continue;
        mWarBaseDataDict[type] = std::make_shared<const WarBaseData>(std::move(*data));
    }
}

void WarBaseManager::SetWarBaseData(WarBaseData data)
{
    // Read before the move below, which leaves data in a state that must not be relied on.
    const TroopType type = data.MType;
    // Puts a new object in the slot and leaves the old one unchanged, so holders of the earlier
    // handle keep the data they started with.
    mWarBaseDataDict[type] = std::make_shared<const WarBaseData>(std::move(data));
}

std::shared_ptr<const WarBaseData> WarBaseManager::GetWarBaseDataByType(TroopType troopType) const
{
    const auto found = mWarBaseDataDict.find(troopType);
    return found != mWarBaseDataDict.end() ? found->second : nullptr;
}

// --- battle life ---

void WarBaseManager::Reset()
{
    // Lets go of the handles without calling Destroy on the commanders; ClearAllWarBase is the
    // call that ends them one by one. The loaded commander data stays, so it serves the next
    // battle too.
    mWarBaseDict.clear();
    mWarBaseRefsPlayerIdDict.clear();
    mWarBaseList.Release();
    mPlayerWarBaseList.Release();
    mOpponentWarBaseList.Release();
    mPlayerWarBaseTypeList.Release();
    mOpponentWarBaseTypeList.Release();
    mWarBaseTypeList.Release();
}

// Appends without clearing and skips types already in the list, so calling it for both sides on
// one list gives their union. Players of type DEFAULT add nothing, and without a player manager
// the list stays as it was.
void WarBaseManager::AddWarBaseTypes(bool isPlayer, MFList<TroopType>& list) const
{
    const IPlayerManager* players = Players();
    if (players == nullptr) return;
    for (const std::int32_t playerId : players->GetSidePlayerIdsList(isPlayer)) {
        const TroopType type = players->GetPlayerWBType(playerId);
        if (type != TroopType::DEFAULT && !list.Contains(type)) list.Add(type);
    }
}

void WarBaseManager::ResetWarBaseTypeList()
{
    mPlayerWarBaseTypeList.Clear();
    mOpponentWarBaseTypeList.Clear();
    mWarBaseTypeList.Clear();
    AddWarBaseTypes(true, mPlayerWarBaseTypeList);
    AddWarBaseTypes(false, mOpponentWarBaseTypeList);
    for (int i = 0; i < mPlayerWarBaseTypeList.size; ++i) mWarBaseTypeList.Add(mPlayerWarBaseTypeList[i]);
    for (int i = 0; i < mOpponentWarBaseTypeList.size; ++i) {
        // The player side's types come first and shared ones stay single: sides with types A, B
        // and B, C give A, B, C.
        if (!mWarBaseTypeList.Contains(mOpponentWarBaseTypeList[i])) mWarBaseTypeList.Add(mOpponentWarBaseTypeList[i]);
    }
    if (const std::optional<std::string> problem = CheckWarBaseTypesForCurWar()) engine::Log::Error(*problem);
}

void WarBaseManager::ApplyWarBaseResource()
{
    // Reads the merged list, so ResetWarBaseTypeList must have run for this battle. A type used on
    // both sides registers its resources once, and one without data is passed over.
    for (int i = 0; i < mWarBaseTypeList.size; ++i) {
        if (const std::shared_ptr<const WarBaseData> data = GetWarBaseDataByType(mWarBaseTypeList[i])) {
            data->RegisterResource(Context().Bullets());
        }
    }
}

std::optional<std::string> WarBaseManager::CheckWarBaseTypesForCurWar() const
{
    // Collects the types afresh instead of reading the member lists, so the answer follows the
    // players as they are now, even before ResetWarBaseTypeList.
    MFList<TroopType> types;
    AddWarBaseTypes(true, types);
    AddWarBaseTypes(false, types);
    std::string missing;
    for (int i = 0; i < types.size; ++i) {
        if (GetWarBaseDataByType(types[i])) continue;
        if (!missing.empty()) missing += ", ";
        missing += Format("{0} (\"{1}\")", EnumName(types[i]), WarBaseData::ResourcePath(types[i]));
    }
    if (missing.empty()) return std::nullopt;
    return Format("WarBaseManager: the battle cannot open: commander types without data: {0}", missing);
}

void WarBaseManager::SetupWarBases(const WarSceneRecord& sceneInfos)
{
    const IPlayerManager* players = Players();
    if (players == nullptr) {
        engine::Log::Error("WarBaseManager.SetupWarBases: no player manager; no commanders");
        return;
    }
    const int playerCount = static_cast<int>(players->GetSidePlayerIdsList(true).size());
    const int opponentCount = static_cast<int>(players->GetSidePlayerIdsList(false).size());
    MFList<WarUtils::WarPos> playerPositions;
    MFList<WarUtils::WarPos> opponentPositions;
    InitWarBasePos(playerPositions, sceneInfos, playerCount, PLAYER_POS_LIST_KEY, PLAYER_COL_KEY);
    InitWarBasePos(opponentPositions, sceneInfos, opponentCount, OPPONENT_POS_LIST_KEY, OPPONENT_COL_KEY);
    InstantiateWarBases(FIRST_WAR_BASE_ID, playerCount, true, playerPositions);
    // Opponent ids go on where the player side's range ends: with 3 players the first side takes
    // 50001 to 50003 and the opponents start at 50004.
    InstantiateWarBases(FIRST_WAR_BASE_ID + playerCount, opponentCount, false, opponentPositions);
}

void WarBaseManager::SetupOpponentWarBases(const WarSceneRecord& sceneInfos)
{
    const IPlayerManager* players = Players();
    if (players == nullptr) {
        engine::Log::Error("WarBaseManager.SetupOpponentWarBases: no player manager; no commanders");
        return;
    }
    const int opponentCount = static_cast<int>(players->GetSidePlayerIdsList(false).size());
    MFList<WarUtils::WarPos> opponentPositions;
    InitWarBasePos(opponentPositions, sceneInfos, opponentCount, OPPONENT_POS_LIST_KEY, OPPONENT_COL_KEY);
    InstantiateWarBases(FIRST_WAR_BASE_ID, opponentCount, false, opponentPositions);
}

void WarBaseManager::InitWarBasePos(MFList<WarUtils::WarPos>& targetPosList, const WarSceneRecord& sceneInfos,
                                    int playerCount, const char* posListKey, const char* colKey) const
{
    const WarSceneRecord::WarBasePosInfos& infos = sceneInfos.WBPosInfos;
    // The keys are compared by their text, and whatever differs from the player key selects the
    // opponent's values.
    const bool playerSide = std::strcmp(posListKey, PLAYER_POS_LIST_KEY) == 0;
    const std::vector<WarUtils::WarPos>& listed = playerSide ? infos.PlayerPosList : infos.OpponentPosList;
    const std::int32_t col = std::strcmp(colKey, PLAYER_COL_KEY) == 0 ? infos.PlayerCol : infos.OpponentCol;

    int remaining = playerCount;
    for (std::size_t i = 0; i < listed.size() && remaining > 0; ++i) {
        targetPosList.Add(listed[i]);
        --remaining;
    }
    // Only cells still lacking are spread out, which also keeps the division below from dividing
    // by zero.
    if (remaining > 0) {
        const WarScene* scene = Context().scene;
        // Both end rows count, so rows 0 to 5 make 6.
        const int rows = scene != nullptr ? scene->MaxWarRow() - scene->MinWarRow() + 1 : 0;
        if (scene == nullptr) engine::Log::Error("WarBaseManager.InitWarBasePos: no battlefield; commanders on row 0");
        const int spacing = rows / remaining;
        // Each commander gets the middle of an equal band of rows: 6 rows for 2 commanders give a
        // spacing of 3 and the rows 1 and 4.
        for (int k = 0; k < remaining; ++k) targetPosList.Add({spacing / 2 + k * spacing, col});
    }
    // InstantiateWarBases pairs the i-th cell with the i-th player, so this shuffle decides who
    // stands where. It mixes the whole list, which is why callers pass in an empty one.
    targetPosList.Shuffle();
}

void WarBaseManager::InstantiateWarBases(std::int32_t startId, int playerCount, bool isPlayer,
                                         const MFList<WarUtils::WarPos>& posList)
{
    IPlayerManager* players = Players();
    if (players == nullptr) return;
    // A local copy, so the loop does not depend on the player manager's own list while it calls
    // back into that manager.
    const std::vector<std::int32_t> playerIds = players->GetSidePlayerIdsList(isPlayer);
    for (int i = 0; i < playerCount && i < static_cast<int>(playerIds.size()); ++i) {
        const std::int32_t playerId = playerIds[static_cast<std::size_t>(i)];
        const TroopType type = players->GetPlayerWBType(playerId);
        // Skipped players still use up their index, so ids and cells keep matching the player
        // order: if the second of three is skipped, the ids are 50001 and 50003.
        if (type == TroopType::DEFAULT) continue;
        const std::shared_ptr<const WarBaseData> data = GetWarBaseDataByType(type);
        if (!data) {
            engine::Log::Error(
                Format("WarBaseManager: player {0} has commander type {1}, which has no data; no commander", playerId,
                       EnumName(type)));
            continue;
        }
        if (i >= posList.size) {
            engine::Log::Error(Format("WarBaseManager: no position for the commander of player {0}", playerId));
            continue;
        }
        // Stays empty when there is no pool or the object is not preloaded; the commander is
        // created all the same.
        engine::Ref<engine::GameObject> body;
        if (ObjManager* pool = Context().objs; pool != nullptr && pool->IsPreloaded(ObjType::WB_OBJ))
            body = pool->BorrowObj(ObjType::WB_OBJ);

        WarBase::Owner owner;
        owner.id = startId + i;
        owner.playerId = playerId;
        owner.isPlayer = isPlayer;
        owner.isControlled = players->IsControlled(playerId);
        owner.mainColorId = players->MainColorId(playerId);
        std::shared_ptr<WarBase> warBase;
        if (data->CanMove) {
            warBase = std::make_shared<WarBase>(owner, data, posList[i], std::move(body), SharedContext());
        } else {
            warBase = std::make_shared<WarBase_NotMove>(owner, data, posList[i], std::move(body), SharedContext());
        }
        // Whatever is registered here and in the next lines has to be undone in DestroyWarBase, or
        // a removed commander would still be found or updated.
        mWarBaseDict[owner.id] = warBase;
        mWarBaseRefsPlayerIdDict[playerId] = warBase;
        (isPlayer ? mPlayerWarBaseList : mOpponentWarBaseList).Add(warBase);
        mWarBaseList.Add(warBase);
        players->SetWarPlayerWarBase(playerId, owner.id);
    }
}

void WarBaseManager::ClearAllWarBase()
{
    // Runs backwards because DestroyWarBase takes the entry out of this same list, which would
    // make a forward loop skip the next one.
    for (int i = mWarBaseList.size - 1; i >= 0; --i) {
        const std::shared_ptr<WarBase> warBase = mWarBaseList[i];
        DestroyWarBase(warBase);
    }
}

void WarBaseManager::Clear()
{
    Reset();
}

// --- the tick and the frame ---

void WarBaseManager::UpdateWarBasePerTick(std::int64_t tick)
{
    for (int i = 0; i < mWarBaseList.size; ++i) mWarBaseList[i]->Update_PerTick(tick);
}

void WarBaseManager::UpdateWarBase_PerFrame()
{
    for (int i = 0; i < mWarBaseList.size; ++i) mWarBaseList[i]->Update_PerFrame();
}

void WarBaseManager::ClearDyingWarBase()
{
    for (MFList<std::shared_ptr<WarBase>>* side : {&mPlayerWarBaseList, &mOpponentWarBaseList}) {
        for (int i = side->size - 1; i >= 0; --i) {
            // Ending a commander may shrink the list by more than one entry, so the index is
            // checked again before it is used.
            if (i >= side->size) continue;
            const std::shared_ptr<WarBase> warBase = (*side)[i];
            if (warBase && warBase->IsDying()) OnWarBaseEnded(warBase);
        }
    }
}

void WarBaseManager::OnWarBaseEnded(const std::shared_ptr<WarBase>& warBase)
{
    if (!warBase) return;
    // The player goes first, while the commander is still registered, so lookups made during this
    // call still find it.
    if (IPlayerManager* players = Players()) players->RemoveWarPlayerByPlayerId(warBase->PlayerId());
    DestroyWarBase(warBase);
}

void WarBaseManager::DestroyWarBase(const std::shared_ptr<WarBase>& warBase)
{
    if (!warBase) return;
    // Keeps the handle alive through the removals below.
    const std::shared_ptr<WarBase> held = warBase;
    (held->IsPlayer() ? mPlayerWarBaseList : mOpponentWarBaseList).Remove(held);
    mWarBaseList.Remove(held);
    const auto byId = mWarBaseDict.find(held->Id());
    // Erases the entry only if it names this very commander; another one registered under the same
    // id stays.
    if (byId != mWarBaseDict.end() && byId->second == held) mWarBaseDict.erase(byId);
    const auto byPlayer = mWarBaseRefsPlayerIdDict.find(held->PlayerId());
    if (byPlayer != mWarBaseRefsPlayerIdDict.end() && byPlayer->second == held)
        mWarBaseRefsPlayerIdDict.erase(byPlayer);
    // Comes last, so that code run by Destroy no longer finds the commander through the lists and
    // lookups.
    held->Destroy();
}

// --- lookups ---

std::shared_ptr<WarBase> WarBaseManager::FindWarBase(std::int32_t id) const
{
    const auto found = mWarBaseDict.find(id);
    return found != mWarBaseDict.end() ? found->second : nullptr;
}

WarBase* WarBaseManager::FindWarBaseRaw(std::int32_t id) const
{
    const auto found = mWarBaseDict.find(id);
    return found != mWarBaseDict.end() ? found->second.get() : nullptr;
}

std::shared_ptr<IWarBase> WarBaseManager::GetWarBaseById(std::int32_t id) const
{
    return FindWarBase(id);
}

std::shared_ptr<IWarBase> WarBaseManager::GetWarBaseByPlayerId(std::int32_t playerId) const
{
    const auto found = mWarBaseRefsPlayerIdDict.find(playerId);
    return found != mWarBaseRefsPlayerIdDict.end() ? found->second : nullptr;
}

// Answers the earliest created commander of the side that is not dying, or null when none is left.
std::shared_ptr<IWarBase> WarBaseManager::GetActiveWarBaseByCamp(bool isPlayer) const
{
    const MFList<std::shared_ptr<WarBase>>& side = isPlayer ? mPlayerWarBaseList : mOpponentWarBaseList;
    for (int i = 0; i < side.size; ++i) {
        if (side[i] && !side[i]->IsDying()) return side[i];
    }
    return nullptr;
}

void WarBaseManager::KillWarBaseByCamp(bool isPlayer)
{
    const MFList<std::shared_ptr<WarBase>>& side = isPlayer ? mPlayerWarBaseList : mOpponentWarBaseList;
    for (int i = 0; i < side.size; ++i) {
        // Only starts the dying; the entries stay in the lists, so the loop can run forwards, and
        // ClearDyingWarBase removes them later.
        if (side[i] && !side[i]->IsDying()) side[i]->GoToDying();
    }
}

bool WarBaseManager::SetupWarBaseMoveTarget(std::int32_t warBaseId, WarUtils::WarPos cell)
{
    const std::shared_ptr<WarBase> warBase = FindWarBase(warBaseId);
    if (!warBase || warBase->IsDying()) return false;
    warBase->SetupMoveTarget(cell);
    // True means the order was passed on, not that the commander will get there: one that cannot
    // move accepts it as well.
    return true;
}

std::optional<float> WarBaseManager::GetWarBaseNormalizedLive(std::int32_t warBaseId) const
{
    // The raw pointer is enough because nothing is removed between the lookup and the last use.
    const WarBase* warBase = FindWarBaseRaw(warBaseId);
    if (warBase == nullptr || warBase->IsDying()) return std::nullopt;
    return warBase->NormalizeLive();
}

std::optional<engine::Vector3> WarBaseManager::GetWarBaseWorldPosByPlayerId(std::int32_t playerId) const
{
    // Unlike the normalized life, the position is also given for a dying commander, until it is
    // removed.
    const auto found = mWarBaseRefsPlayerIdDict.find(playerId);
    if (found == mWarBaseRefsPlayerIdDict.end() || !found->second) return std::nullopt;
    return found->second->WorldPos();
}
