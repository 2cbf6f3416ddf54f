/*
 * Carries formations through a battle, from type registration to removal. The records in
 * strategyDatasDict outlive battles; almost everything else here is rebuilt for each one. Reset
 * empties the battle state, registrations then name the usable types and their camps, and
 * ApplyWarDatas turns the camps' troop types into waiting lists before CreateStrategy makes
 * formations. strategyDict owns the formations, while the camp lists and waiting lists hold raw
 * pointers to the same objects, so a removal has to take a formation out of those lists before it
 * is freed. Troops join through the waiting lists, ticks walk both camps as one sequence that can
 * pause and resume, and ended formations stay listed until RemoveExpiredStrategy takes them out.
 */
#include "battle/WarSystem/Strategy/StrategyManager.h"

#include <limits>
#include <utility>
#include <vector>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/ITroop.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/Log.h"

StrategyManager::StrategyManager() = default;

// In the initializer the outer name is the member and the inner one the parameter, so the hooks
// are moved in rather than copied.
StrategyManager::StrategyManager(StrategyServices services) : services(std::move(services)) {}

StrategyManager::~StrategyManager()
{
    // Runs in the destructor body, while all members still exist: the formations were constructed
    // with a reference to this manager and are destroyed before its lists and maps go.
    DestroyAll();
}

// --- data ---

void StrategyManager::LoadDatas()
{
    LoadStrategyDatas();
}

void StrategyManager::LoadStrategyDatas()
{
    // clear() below would free the records that live formations were created from, so a reload is
    // accepted only while strategyDict is empty.
    if (!strategyDict.empty()) {
        engine::Log::Error("StrategyManager: formation data reloaded while formations live; ignored");
        return;
    }
    strategyDatasDict.clear();
    const MFList<StrategyInfos::PlayerStrategy>& catalogue = StrategyInfos::Instance().StrategyList;
    for (int i = 0; i < catalogue.size; ++i) {
        const StrategyType type = catalogue[i].MType;
        DataReport report;
        bool missing = false;
        std::optional<StrategyData> loaded = StrategyData::Load(type, report, &missing);
        if (loaded) {
            // Each type is loaded on its own, so one broken file leaves the other types usable. A
            // type that was not loaded has no entry, GetStrategyDataByType answers null for it and
            // CreateStrategy refuses it.
            strategyDatasDict.insert_or_assign(type, std::move(*loaded));
        } else if (!missing) {
            // Reached only for a file that exists but broke a rule; a missing file is passed over
            // silently.
            report.LogErrors();
        }
    }
}

void StrategyManager::SetStrategyData(StrategyData strategyData)
{
    // insert_or_assign overwrites the record in place, which changes it under everyone holding a
    // pointer from GetStrategyDataByType. Only a live formation of the same type blocks the
    // replacement; formations of other types do not matter.
    for (const auto& entry : strategyDict) {
        if (entry.second->Data().MType == strategyData.MType) {
            engine::Log::Error(
                Format("StrategyManager: data of {0} replaced while one of its formations lives; ignored",
                       EnumName(strategyData.MType)));
            return;
        }
    }
    // The key is copied out first, because the record itself is moved into the map on the next
    // line.
    const StrategyType type = strategyData.MType;
    strategyDatasDict.insert_or_assign(type, std::move(strategyData));
}

const StrategyData* StrategyManager::GetStrategyDataByType(StrategyType strategyType) const
{
    // The pointer leads into the map. It survives the loading of other types, since map nodes do
    // not move, but not a LoadDatas that clears the map.
    const auto it = strategyDatasDict.find(strategyType);
    return it == strategyDatasDict.end() ? nullptr : &it->second;
}

// --- battle life ---

void StrategyManager::Reset()
{
    // Formations go first, while the waiting lists and camp lists they stand in still exist. The
    // loaded records and the hooks are kept for the next battle.
    DestroyAll();
    playerStrategyList.Release();
    opponentStrategyList.Release();
    playerWaitingStrategysDict.clear();
    opponentWaitingStrategyDict.clear();
    strategyCMDInfos.Release();
    strategyTypeList.Release();
    strategyTypeRefsPlayerIdDict.clear();
    strategyUseInfosDict.clear();
    playerCampDict.clear();
    // Numbering restarts only here, so an id is unique within one battle and the same number comes
    // back in the next.
    nextStrategyId = 0;
    strategyIndexForUpdatingPerTick = 0;
    const WarContext& context = Context();
    // Must come last: the clearing above would wipe the preview registrations again.
    if (context.IsSelectingCohorts() && context.record != nullptr) RegisterPreviewStrategyTypes(*context.record);
}

void StrategyManager::RegisterPreviewStrategyTypes(const WarSceneRecord& record)
{
    // The record's formations carry no player id of their own here; each side is registered under
    // its fixed player id. Only types are registered, and no formation is created.
    for (const WarSceneRecord::FormationPlacement& entry : record.PlayerFormations)
        RegisterStrategyTypeForCamp(entry.Type, WarManager::LOCAL_PLAYER_ID, true);
    for (const WarSceneRecord::FormationPlacement& entry : record.OpponentFormations)
        RegisterStrategyTypeForCamp(entry.Type, WarManager::OPPONENT_PLAYER_ID, false);
}

void StrategyManager::RegisterStrategyType(StrategyType strategyType, std::int32_t playerId)
{
    auto players = strategyTypeRefsPlayerIdDict.find(strategyType);
    // The first registration makes the type's entries in the list, the usage counts and the player
    // map together, so the three always name the same types. Later registrations leave the counts
    // alone and add the player only if new: players 1, 2, 1 give the list 1, 2.
    if (players == strategyTypeRefsPlayerIdDict.end()) {
        strategyTypeList.Add(strategyType);
        strategyUseInfosDict.insert_or_assign(strategyType, StrategyUsageInfos{});
        MFList<std::int32_t> list;
        list.Add(playerId);
        strategyTypeRefsPlayerIdDict.emplace(strategyType, std::move(list));
        return;
    }
    if (!players->second.Contains(playerId)) players->second.Add(playerId);
}

void StrategyManager::RegisterStrategyTypeForCamp(StrategyType strategyType, std::int32_t playerId, bool isPlayer)
{
    RegisterStrategyType(strategyType, playerId);
    // RegisterStrategyType alone does not record a camp; this entry lets CampOfPlayer answer
    // without the playerCamp hook. A later registration with another camp overwrites it.
    playerCampDict.insert_or_assign(playerId, isPlayer);
    const StrategyData* strategyData = GetStrategyDataByType(strategyType);
    if (strategyData == nullptr) {
        // The type stays registered despite the missing data. CreateStrategy answers
        // CREATE_TYPE_NOT_LOADED for it, and the set-up check logs it again.
        engine::Log::Error(Format("StrategyManager: formation {0} has no data", EnumName(strategyType)));
        return;
    }
    // Without a troops manager the type and the camp stay registered, and only the troop types are
    // left out.
    if (!Context().troops) return;
    for (int i = 0; i < strategyData->InfluenceTroopTypeList.size; ++i)
        Context().troops->RegisterTroopType(strategyData->InfluenceTroopTypeList[i], isPlayer, playerId);
}

void StrategyManager::ApplyWarDatas()
{
    // The waiting lists are built from the camps' troop types as they stand now, so registrations
    // have to be finished before this call. The last step only logs and changes nothing.
    ApplyStrategyWaitingDict();
    ApplyStrategyResource();
    CheckStrategyTroopTypesRegistered();
}

void StrategyManager::ApplyStrategyWaitingDict()
{
    playerWaitingStrategysDict.clear();
    opponentWaitingStrategyDict.clear();
    // Room for every formation up front: registering a waiting formation then never allocates.
    constexpr int kWaitingCapacity = 64;
    for (bool isPlayer : {true, false}) {
        const MFList<TroopType>& types = CampTroopTypes(isPlayer);
        WaitingDict& dict = isPlayer ? playerWaitingStrategysDict : opponentWaitingStrategyDict;
        // Indexing creates the key, and the key's existence is what lets RegisterWaitingStrategy
        // accept a formation for that troop type. A type its camp did not register gets no list,
        // not an empty one.
        for (int i = 0; i < types.size; ++i) dict[types[i]].Allocate(kWaitingCapacity);
    }
}

void StrategyManager::ApplyStrategyResource()
{
    for (int i = 0; i < strategyTypeList.size; ++i) {
        const StrategyData* strategyData = GetStrategyDataByType(strategyTypeList[i]);
        // The record and the hook are both needed; a headless manager passes through this loop
        // without effect.
        if (strategyData == nullptr || !services.registerSound) continue;
        // All five sounds go to the hook unfiltered, including NONE where the record sets no sound
        // and repeats where types share one.
        for (AudioType sound : {strategyData->MassingSound, strategyData->MovingSound, strategyData->ChargingSound,
                                strategyData->MassSuccessSound, strategyData->DismissSound})
            services.registerSound(sound);
    }
    std::vector<std::int32_t> colorIds;
    if (Context().players) {
        for (std::int32_t playerId : Context().players->GetAllPlayerIdsList())
            colorIds.push_back(Context().players->MainColorId(playerId));
    }
    // Both background materials get one colour id per player. With no player manager the list is
    // empty, but the hook is still called.
    if (services.registerMat) {
        services.registerMat(WarMatType::BG_STRATEGY_FLASH_MAT, colorIds);
        services.registerMat(WarMatType::BG_STRATEGY_NORMAL_MAT, colorIds);
    }
}

void StrategyManager::CheckStrategyTroopTypesRegistered() const
{
    for (int i = 0; i < strategyTypeList.size; ++i) {
        const StrategyType type = strategyTypeList[i];
        const StrategyData* strategyData = GetStrategyDataByType(type);
        if (strategyData == nullptr) {
            engine::Log::Error(Format("StrategyManager: formation {0} is registered but has no data", EnumName(type)));
            continue;
        }
        const auto players = strategyTypeRefsPlayerIdDict.find(type);
        if (players == strategyTypeRefsPlayerIdDict.end()) continue;
        for (int p = 0; p < players->second.size; ++p) {
            const std::optional<bool> camp = CampOfPlayer(players->second[p]);
            // A player whose camp cannot be determined is skipped without a message, since there
            // is no troop type list to compare with.
            if (!camp) continue;
            const MFList<TroopType>& campTypes = CampTroopTypes(*camp);
            for (int t = 0; t < strategyData->InfluenceTroopTypeList.size; ++t) {
                const TroopType troopType = strategyData->InfluenceTroopTypeList[t];
                // Compares each troop type of the formation with its player's camp. If a formation
                // takes two types and the camp registered only one, one error is logged and the
                // formation stays usable.
                if (IsTroopTypeInList(campTypes, troopType)) continue;
                engine::Log::Error(Format(
                    "StrategyManager: formation {0} of player {1} takes {2}, which the {3} camp did not register; "
                    "it will never gather troops of that type",
                    EnumName(type), players->second[p], EnumName(troopType), *camp ? "player" : "opponent"));
            }
        }
    }
}

int StrategyManager::CreateStrategy(std::int32_t playerId, bool isPlayer, StrategyType strategyType, int initRow,
                                    int initCol, StrategyOrientation initOrientation, std::int32_t& strategyId)
{
    // Set before the checks, so every refusal leaves -1 in the output. No battle state changes
    // until all four checks have passed.
    strategyId = -1;
    const StrategyData* strategyData = GetStrategyDataByType(strategyType);
    if (strategyData == nullptr) {
        engine::Log::Error(
            Format("StrategyManager: cannot create formation {0}: it has no data", EnumName(strategyType)));
        return CREATE_TYPE_NOT_LOADED;
    }
    if (!strategyUseInfosDict.contains(strategyType)) {
        engine::Log::Error(Format("StrategyManager: cannot create formation {0}: not registered for this battle",
                                  EnumName(strategyType)));
        return CREATE_TYPE_NOT_REGISTERED;
    }
    if (Context().scene == nullptr) {
        engine::Log::Error(
            Format("StrategyManager: cannot create formation {0}: no battlefield", EnumName(strategyType)));
        return CREATE_NO_BATTLEFIELD;
    }
    // Keeps the id sum below the 32-bit limit: 2147483647 - 20000000 = 2127483647, so the last
    // accepted counter is 2127483646 and the highest id 2147483646.
    if (nextStrategyId >= std::numeric_limits<std::int32_t>::max() - STRATEGY_ID_BASE) {
        engine::Log::Error("StrategyManager: formation ids used up for this battle");
        return CREATE_OUT_OF_IDS;
    }
    playerCampDict.insert_or_assign(playerId, isPlayer);

    engine::Ref<engine::GameObject> obj;
    // Without an object pool obj stays null and the formation is created with a null reference.
    if (Context().objs != nullptr) obj = Context().objs->BorrowObj(ObjType::OBJ_EMPTY);
    const std::int32_t id = STRATEGY_ID_BASE + nextStrategyId;
    auto strategy = std::make_unique<Strategy>(*this, id, playerId, isPlayer, *strategyData, initRow, initCol,
                                               initOrientation, std::move(obj));
    // The raw pointer is taken before the unique_ptr moves into strategyDict; the object's address
    // does not change with the move, so the camp list entry stays valid.
    Strategy* made = strategy.get();
    CampList(isPlayer).Add(made);
    // Counts creations, not live formations. Dismissal and removal never lower it, so the campaign
    // star checks also see formations that are already gone.
    StrategyUsageInfos& usage = strategyUseInfosDict[strategyType];
    if (isPlayer) {
        ++usage.PlayerUse;
    } else {
        ++usage.OpponentUse;
    }
    strategyDict.emplace(id, std::move(strategy));
    // Advances only on success, so a refused creation uses up no id: the first three formations
    // made get 20000000, 20000001 and 20000002.
    ++nextStrategyId;
    strategyId = id;
    return CREATE_OK;
}

Strategy* StrategyManager::GetStrategyById(std::int32_t strategyId) const
{
    const auto it = strategyDict.find(strategyId);
    return it == strategyDict.end() ? nullptr : it->second.get();
}

void StrategyManager::Clear()
{
    // Goes from the end because RemoveStrategy shortens the list being walked.
    for (int i = playerStrategyList.size - 1; i >= 0; --i) RemoveStrategy(*playerStrategyList[i]);
    playerWaitingStrategysDict.clear();
    for (int i = opponentStrategyList.size - 1; i >= 0; --i) RemoveStrategy(*opponentStrategyList[i]);
    opponentWaitingStrategyDict.clear();
    strategyTypeList.Release();
    strategyTypeRefsPlayerIdDict.clear();
    strategyUseInfosDict.clear();
    strategyCMDInfos.Release();
    // Catches any formation still owned after the two loops. nextStrategyId is not touched, so
    // numbering goes on until Reset.
    DestroyAll();
    playerStrategyList.Release();
    opponentStrategyList.Release();
    playerCampDict.clear();
    strategyIndexForUpdatingPerTick = 0;
}

void StrategyManager::DestroyAll()
{
    // Every formation is told to Destroy while the others still exist; only then does clear() free
    // them. The loop relies on Destroy leaving strategyDict unchanged.
    for (auto& entry : strategyDict) entry.second->Destroy();
    strategyDict.clear();
    // The lists hold raw pointers that dangle after the clear above, so they are emptied too. The
    // waiting dictionaries keep their keys here, whereas Reset and Clear drop those as well.
    playerStrategyList.Clear();
    opponentStrategyList.Clear();
    for (auto& entry : playerWaitingStrategysDict) entry.second.Clear();
    for (auto& entry : opponentWaitingStrategyDict) entry.second.Clear();
}

// --- waiting formations ---

bool StrategyManager::RequestJoinStrategy(ITroop& troop)
{
    const WaitingDict& dict = troop.IsPlayer() ? playerWaitingStrategysDict : opponentWaitingStrategyDict;
    const auto list = dict.find(troop.MTroopType());
    // No list means the troop's camp did not register its type, so no formation can take it.
    if (list == dict.end()) return false;
    for (int i = 0; i < list->second.size; ++i) {
        // Formations are asked in list order and the first that accepts gets the troop. Returning
        // at once means the list is not read again, even if accepting made the formation leave it.
        if (list->second[i]->RequestJoin(troop)) return true;
    }
    return false;
}

void StrategyManager::ReleaseTroop(std::int32_t strategyId, ITroop& troop)
{
    if (Strategy* strategy = GetStrategyById(strategyId)) strategy->ReleaseTroop(troop);
}

void StrategyManager::RegisterWaitingStrategy(Strategy& strategy)
{
    RegisterWaitingStrategy(strategy.IsPlayer() ? playerWaitingStrategysDict : opponentWaitingStrategyDict, strategy);
}

void StrategyManager::UnregisterWaitingStrategy(Strategy& strategy)
{
    UnregisterWaitingStrategy(strategy.IsPlayer() ? playerWaitingStrategysDict : opponentWaitingStrategyDict, strategy);
}

void StrategyManager::RegisterWaitingStrategy(WaitingDict& targetDict, Strategy& strategy)
{
    const MFList<TroopType>& types = strategy.Data().InfluenceTroopTypeList;
    // A formation taking two troop types stands in two lists, and each can offer it troops. There
    // is no check for duplicates: registering twice leaves two entries, of which one
    // unregistration removes one.
    for (int i = 0; i < types.size; ++i) {
        const auto list = targetDict.find(types[i]);
        if (list == targetDict.end()) {
            engine::Log::Warning(Format("StrategyManager: formation {0} waits for {1}, which its camp did not register",
                                        strategy.StrategyId(), EnumName(types[i])));
            continue;
        }
        list->second.Add(&strategy);
    }
}

void StrategyManager::UnregisterWaitingStrategy(WaitingDict& targetDict, Strategy& strategy)
{
    const MFList<TroopType>& types = strategy.Data().InfluenceTroopTypeList;
    for (int i = 0; i < types.size; ++i) {
        const auto list = targetDict.find(types[i]);
        // RemoveStrategy calls this whether or not the formation still waits, so a type without a
        // list is passed over silently, unlike on registration.
        if (list != targetDict.end()) list->second.Remove(&strategy);
    }
}

const MFList<Strategy*>* StrategyManager::GetWaitingList(TroopType troopType, bool isPlayer) const
{
    const WaitingDict& dict = isPlayer ? playerWaitingStrategysDict : opponentWaitingStrategyDict;
    const auto list = dict.find(troopType);
    // Null means the camp has no list for the type, while an empty list means no formation waits
    // for it. The pointer dies when Reset, Clear or ApplyWarDatas rebuilds the dictionaries.
    return list == dict.end() ? nullptr : &list->second;
}

// --- ticks and frames ---

void StrategyManager::UpdateStrategies_PerFrame()
{
    // Every formation is updated each frame; the limit on moved troops applies to ticks only.
    for (int i = 0; i < playerStrategyList.size; ++i) playerStrategyList[i]->Update_PreFrame();
    for (int i = 0; i < opponentStrategyList.size; ++i) opponentStrategyList[i]->Update_PreFrame();
}

void StrategyManager::PrepareToUpdatePerTick()
{
    // Needed before each new walk over the formations. Without it the index stays past the end and
    // UpdateStrategyFSMMachine_PerTick returns true without updating anything.
    strategyIndexForUpdatingPerTick = 0;
}

Strategy* StrategyManager::StrategyAt(int position) const
{
    // Treats both camps as one sequence, player formations first. With 3 player and 2 opponent
    // formations, position 4 becomes 4 - 3 = 1, the second opponent formation, and position 5
    // answers null, which ends the walk. A position names the same formation only while both lists
    // stay unchanged.
    if (position < 0) return nullptr;
    if (position < playerStrategyList.size) return playerStrategyList[position];
    position -= playerStrategyList.size;
    return position < opponentStrategyList.size ? opponentStrategyList[position] : nullptr;
}

bool StrategyManager::UpdateStrategyFSMMachine_PerTick(std::int64_t tick,
                                                       std::int32_t curMaxLimitedUpdatedPosTroopsCount)
{
    while (Strategy* strategy = StrategyAt(strategyIndexForUpdatingPerTick)) {
        strategy->Update_PerTick(tick);
        // Advanced before the limit is checked, so a resumed walk starts with the next formation
        // and does not update this one twice.
        ++strategyIndexForUpdatingPerTick;
        const std::int32_t changed = Context().troops ? Context().troops->CurUpdatedPosTroopsCountOnCurTick() : 0;
        // False means the walk paused and should be called again. With a limit of 10 and
        // formations that bring the count to 4 and then 11, it stops after the second. The check
        // follows the update, so each call handles at least one formation, and a limit reached on
        // the last one takes another call to get true.
        if (changed >= curMaxLimitedUpdatedPosTroopsCount) return false;
    }
    return true;
}

void StrategyManager::RemoveExpiredStrategy(std::int64_t)
{
    for (int i = playerStrategyList.size - 1; i >= 0; --i) {
        // The index is checked again because a removal may shorten the list by more than one
        // entry. Ended formations are found by IsEnd alone; the tick is not used.
        if (i < playerStrategyList.size && playerStrategyList[i]->IsEnd()) RemoveStrategy(*playerStrategyList[i]);
    }
    for (int i = opponentStrategyList.size - 1; i >= 0; --i) {
        if (i < opponentStrategyList.size && opponentStrategyList[i]->IsEnd()) RemoveStrategy(*opponentStrategyList[i]);
    }
}

void StrategyManager::RemoveStrategy(Strategy& strategy)
{
    const std::int32_t id = strategy.StrategyId();
    const auto owned = strategyDict.find(id);
    // The address is compared as well as the id, because every manager numbers from the same base
    // and another one's formation could carry the same id.
    if (owned == strategyDict.end() || owned->second.get() != &strategy) {
        engine::Log::Error(Format("StrategyManager: formation {0} is not live; not removed", id));
        return;
    }
    // A formation removed while still waiting leaves no entry behind.
    UnregisterWaitingStrategy(strategy);
    // Destroy and the list removal need the living object; the erase below frees it, and the
    // caller's reference is invalid from then on.
    strategy.Destroy();
    CampList(strategy.IsPlayer()).FastRemove(&strategy);
    strategyDict.erase(owned);
}

// --- dismissal ---

void StrategyManager::DismissInList(MFList<Strategy*>& list, std::optional<std::int32_t> playerId)
{
    // Walks backwards and checks the index again, so a Dismiss that shortens the list cannot lead
    // to a read past its end. No playerId means the whole camp.
    for (int i = list.size - 1; i >= 0; --i) {
        if (i >= list.size) continue;
        Strategy* strategy = list[i];
        // Ended formations stay listed until RemoveExpiredStrategy runs and are not dismissed a
        // second time.
        if (strategy->IsEnd()) continue;
        if (playerId && strategy->PlayerId() != *playerId) continue;
        strategy->Dismiss();
    }
}

void StrategyManager::DismissStrategies(std::int32_t playerId, bool isPlayer)
{
    // Only the named camp is searched, so a playerId whose formations stand in the other camp
    // matches nothing.
    DismissInList(CampList(isPlayer), playerId);
}

void StrategyManager::DismissStrategies(bool isPlayer)
{
    DismissInList(CampList(isPlayer), std::nullopt);
}

void StrategyManager::DismissAllStrateiges()
{
    DismissInList(playerStrategyList, std::nullopt);
    DismissInList(opponentStrategyList, std::nullopt);
}

// --- by id ---

std::optional<IStrategyManager::StrategyStatus> StrategyManager::GetStrategyStatus(std::int32_t strategyId) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    if (strategy == nullptr) return std::nullopt;
    // The status is a copy taken at this moment and does not follow the formation. An ended
    // formation still answers, with isEnd set, until it is removed.
    StrategyStatus status;
    status.cell = WarUtils::WarPos(strategy->CurRow(), strategy->CurCol());
    status.moveTarget = strategy->MoveTargetPos();
    status.isEnd = strategy->IsEnd();
    status.isMassing = strategy->IsMassing();
    status.isStanding = strategy->IsStanding();
    status.isMovingLongTime = strategy->IsMovingLongTime();
    status.handlingTroopsCount = strategy->HandlingTroopsCount();
    return status;
}

std::int32_t StrategyManager::GetStrategyDemandTroopsCount(std::int32_t strategyId, TroopType troopType) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    // 0 also stands for an unknown id, so the result alone does not tell a satisfied formation
    // from a removed one.
    return strategy != nullptr ? strategy->GetDemandTroopsCountByTroopType(troopType) : 0;
}

bool StrategyManager::DetectStrategyCanFinishMassingAccordingFreeTroopsCount(std::int32_t strategyId) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    // An unknown id answers true, so a caller waiting for troops is not held up by a formation
    // that no longer exists. IsStrategyLiving tells the cases apart.
    return strategy == nullptr || strategy->DetectStrategyCanFinishMassingAccordingFreeTroopsCount();
}

bool StrategyManager::DetectStrategyCanFinishMassingAccordingCMDPoints(std::int32_t strategyId,
                                                                       int troopsUnitsPerGroup) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    // Also true for an unknown id, as in the free troops check.
    return strategy == nullptr || strategy->DetectStrategyCanFinishMassingAccordingCMDPoints(troopsUnitsPerGroup);
}

bool StrategyManager::IsStrategyLiving(std::int32_t strategyId) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    // Stricter than a successful lookup: a formation that has ended but is not yet removed can be
    // found by id, yet does not count as living.
    return strategy != nullptr && !strategy->IsEnd();
}

bool StrategyManager::IsStrategyMassing(std::int32_t strategyId) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    return strategy != nullptr && strategy->IsMassing();
}

float StrategyManager::GetStrategyNormalizedLive(std::int32_t strategyId) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    return strategy != nullptr ? strategy->NormalizedLive() : 0.0f;
}

TroopType StrategyManager::DetectMissingFreeTroopsType(std::int32_t strategyId) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    // DEFAULT is the answer for an unknown id.
    return strategy != nullptr ? strategy->DetectMissingFreeTroopsType() : TroopType::DEFAULT;
}

bool StrategyManager::TryToMoveStrategy(std::int32_t strategyId, int row, int col) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    // Asks through a const formation, while MoveStrategy gives the order. MoveStrategy does not
    // ask this first, so a caller that needs the answer has to call both.
    return strategy != nullptr && strategy->TryToMove(row, col);
}

void StrategyManager::MoveStrategy(std::int32_t strategyId, int row, int col)
{
    if (Strategy* strategy = GetStrategyById(strategyId)) strategy->Move(row, col);
}

bool StrategyManager::TryToDismissStrategy(std::int32_t strategyId) const
{
    const Strategy* strategy = GetStrategyById(strategyId);
    // Like TryToMoveStrategy, only a question; DismissStrategy does not ask it itself.
    return strategy != nullptr && strategy->TryToDismiss();
}

void StrategyManager::DismissStrategy(std::int32_t strategyId)
{
    if (Strategy* strategy = GetStrategyById(strategyId)) strategy->Dismiss();
}

void StrategyManager::StartStrategyBeControlledByPlayer(std::int32_t strategyId)
{
    if (Strategy* strategy = GetStrategyById(strategyId)) strategy->StartBeControlledByPlayer();
}

void StrategyManager::EndStrategyBeControlledByPlayer(std::int32_t strategyId)
{
    if (Strategy* strategy = GetStrategyById(strategyId)) strategy->EndBeControlledByPlayer();
}

// --- campaign stars ---

bool StrategyManager::CheckIfDidNoUseFormationByCamp(bool isPlayer) const
{
    for (int i = 0; i < strategyTypeList.size; ++i) {
        const auto usage = strategyUseInfosDict.find(strategyTypeList[i]);
        if (usage == strategyUseInfosDict.end()) continue;
        // One creation is enough to fail, even if that formation was dismissed long ago. With no
        // registered types the answer is true.
        if ((isPlayer ? usage->second.PlayerUse : usage->second.OpponentUse) > 0) return false;
    }
    return true;
}

bool StrategyManager::CheckIfOnlyUsedSpecialFormationByCamp(StrategyType specialType, bool isPlayer) const
{
    for (int i = 0; i < strategyTypeList.size; ++i) {
        if (strategyTypeList[i] == specialType) continue;
        const auto usage = strategyUseInfosDict.find(strategyTypeList[i]);
        // Any other type used by this camp fails the check; the other camp's use is ignored.
        if (usage != strategyUseInfosDict.end() && (isPlayer ? usage->second.PlayerUse : usage->second.OpponentUse) > 0)
            return false;
    }
    const auto special = strategyUseInfosDict.find(specialType);
    // The special type must really have been used. Special 2 and others 0 gives true, special 2
    // and another 1 gives false, and no formations at all gives false.
    return special != strategyUseInfosDict.end() &&
           (isPlayer ? special->second.PlayerUse : special->second.OpponentUse) > 0;
}

// --- state ---

const MFList<std::int32_t>* StrategyManager::GetPlayersOfStrategyType(StrategyType strategyType) const
{
    const auto it = strategyTypeRefsPlayerIdDict.find(strategyType);
    return it == strategyTypeRefsPlayerIdDict.end() ? nullptr : &it->second;
}

std::optional<StrategyManager::StrategyUsageInfos> StrategyManager::GetUsageInfos(StrategyType strategyType) const
{
    const auto it = strategyUseInfosDict.find(strategyType);
    if (it == strategyUseInfosDict.end()) return std::nullopt;
    return it->second;
}

bool StrategyManager::IsTroopTypeInList(const MFList<TroopType>& list, TroopType troopType)
{
    return list.Contains(troopType);
}

const MFList<TroopType>& StrategyManager::CampTroopTypes(bool isPlayer) const
{
    // Static because the method returns a reference: a local empty list would be gone when the
    // caller read it.
    static const MFList<TroopType> none;
    if (!Context().troops) return none;
    return isPlayer ? Context().troops->PlayerTroopTypeList() : Context().troops->OpponentTroopTypeList();
}

std::optional<bool> StrategyManager::CampOfPlayer(std::int32_t playerId) const
{
    const auto known = playerCampDict.find(playerId);
    // Camps recorded by registration or creation win over the hook. With neither, none is
    // returned, and the set-up check skips that player.
    if (known != playerCampDict.end()) return known->second;
    if (services.playerCamp) return services.playerCamp(playerId);
    return std::nullopt;
}
