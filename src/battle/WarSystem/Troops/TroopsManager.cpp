/*
 * Runs the troops of both sides through a battle: their data, a pool of reusable instances,
 * deployment, updates and removal. RegisterTroopType gathers the types first, since ApplyWarDatas
 * prepares resources and usage counts from that list. DeployTroop then enters a troop in its
 * side's list, the counters and the id table, and DestroyTroop takes it out of all three and
 * returns it to the pool. The instances are owned by allTroops; the other lists hold plain
 * pointers into it and must be emptied before it is.
 */
#include "battle/WarSystem/Troops/TroopsManager.h"

#include <algorithm>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "base/MyRandom.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarMatManager.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Troops/TroopAttackMap.h"
#include "battle/WarSystem/WarIdManager.h"
#include "engine/core/Log.h"

namespace {

// Both capacities are only reserved up front to spare early reallocations; the containers may grow
// past them.
constexpr std::size_t kTickCountsCapacity = 32;
constexpr std::size_t kTroopIdsCapacity = 1024;

// The step lists are built in the fixed order of the keys.
constexpr std::int32_t kKeys[] = {-1, -11, -10, -9, 1, 11, 10, 9};

// A key is ten times the row direction plus the column direction: -9 is one row down in number and
// one column up. The direct step comes first, then those that stray from it; straight keys have
// five steps and diagonal ones three, and none of them leads away from the target.
MFList<WarUtils::WarPos> StepsOfKey(std::int32_t key)
{
    switch (key) {
        case -1:
            return {{0, -1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}};
        case -11:
            return {{-1, -1}, {0, -1}, {-1, 0}};
        case -10:
            return {{-1, 0}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}};
        case -9:
            return {{-1, 1}, {-1, 0}, {0, 1}};
        case 1:
            return {{0, 1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
        case 11:
            return {{1, 1}, {0, 1}, {1, 0}};
        case 10:
            return {{1, 0}, {1, 1}, {1, -1}, {0, 1}, {0, -1}};
        case 9:
            return {{1, -1}, {1, 0}, {0, -1}};
        default:
            return {};
    }
}

MFList<WarUtils::WarPos> EightNeighbours()
{
    return {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
}

// The list turned away from the target: the component along the key's axis negated.
MFList<WarUtils::WarPos> EscapeOf(std::int32_t key, const MFList<WarUtils::WarPos>& steps)
{
    MFList<WarUtils::WarPos> escape;
    // A straight key flips one axis and a diagonal key both. For key 1 the step (-1, 1) becomes
    // (-1, -1) while the sideways (1, 0) stays; for key 11 the step (0, 1) becomes (0, -1).
    const bool negRow = key == 10 || key == -10 || (key != 1 && key != -1);
    const bool negCol = key == 1 || key == -1 || (key != 10 && key != -10);
    for (const WarUtils::WarPos s : steps)
        escape.Add(WarUtils::WarPos(negRow ? -s.Row : s.Row, negCol ? -s.Col : s.Col));
    return escape;
}

std::string TypeName(TroopType type)
{
    return std::string(EnumName(type));
}

}  // namespace

TroopsManager::TroopsManager()
{
    expectedUpdatingPosTroopsCountRefsTickDict.reserve(kTickCountsCapacity);
}

TroopsManager::~TroopsManager()
{
    // Troops cancel their tick counts on the way out; the lists only point into allTroops.
    inWarPlayerTroops.Clear();
    inWarOpponentTroops.Clear();
    dyingTroopsList.Clear();
    troopInstances.Clear();
}

// Null when nothing is installed or the installed manager is of another class.
std::shared_ptr<TroopsManager> TroopsManager::Installed()
{
    return std::dynamic_pointer_cast<TroopsManager>(ITroopsManager::Instance());
}

// --- game load ---

void TroopsManager::LoadDatas()
{
    DataReport report;
    // When the template cannot be read, the attack pattern set earlier stays in place.
    if (std::optional<PotencialMap> map = TroopAttackMap::Load(report)) {
        SetTroopAttackMap(std::move(*map));
    } else {
        report.LogErrors();
    }
    troopDataDict.clear();
    for (const TroopInfos::PlayerTroop& entry : TroopInfos::Instance().PlayerTroopInfosList) {
        // Types without usable data get no entry, and RegisterTroopType later refuses a type that
        // has no data.
        if (std::shared_ptr<const TroopData> data = LoadTroopDataByType(entry.MType)) troopDataDict[entry.MType] = data;
    }
}

std::shared_ptr<const TroopData> TroopsManager::LoadTroopDataByType(TroopType type)
{
    DataReport report;
    bool missing = false;
    std::optional<TroopData> data = TroopData::Load(type, report, &missing);
    if (!data) {
        // A missing file is passed over silently; only a file that is there but broken is logged.
        if (!missing) report.LogErrors();
        return nullptr;
    }
    return std::make_shared<const TroopData>(std::move(*data));
}

// Passing null removes the type's entry.
void TroopsManager::SetTroopData(TroopType type, std::shared_ptr<const TroopData> data)
{
    if (data) {
        troopDataDict[type] = std::move(data);
    } else {
        troopDataDict.erase(type);
    }
}

void TroopsManager::SetTroopAttackMap(PotencialMap attackMap)
{
    // The copy for the manager has to be made before the argument is moved into the shared
    // pattern.
    troopAttackMap = attackMap;
    ITroopAttackPattern::Install(std::make_shared<FixedTroopAttackPattern>(std::move(attackMap)));
}

// --- battle life ---

void TroopsManager::Reset()
{
    // This must come first: DestroyTroop works through the side lists, the id table and the usage
    // counts, and the troops themselves die with allTroops below.
    ClearAllTroops();
    troopTypeList.Clear();
    playerTroopTypeList.Clear();
    opponentTroopTypeList.Clear();
    troopTypeRefsPlayerIdDict.clear();
    troopInstances.Clear();
    allTroops.clear();
    inWarPlayerTroops.Clear();
    inWarOpponentTroops.Clear();
    dyingTroopsList.Clear();
    troopsDict.clear();
    troopsDict.reserve(kTroopIdsCapacity);
    troopsUsageDict.clear();
    expectedUpdatingPosTroopsCountRefsTickDict.clear();
    curUpdatedPosTroopsCountOnCurTick = 0;
    troopIndexForUpdatingPerTick = 0;
    // Numbering from 1 leaves slot 0 of troopsDict unused, which fits DestroyTroop's refusal of
    // numbers below 1.
    nextTroopId = 1;
}

void TroopsManager::RegisterTroopType(TroopType type, bool isPlayer, std::int32_t playerId)
{
    if (!GetTroopDataByType(type)) {
        engine::Log::Error(
            Format("TroopsManager: troop type {0} has no data; dropped from player {1}", TypeName(type), playerId));
        return;
    }
    // A type fielded by several players is listed once, with each player id kept once, so that its
    // resources can be prepared in the colour of every one of them.
    auto found = troopTypeRefsPlayerIdDict.find(type);
    if (found != troopTypeRefsPlayerIdDict.end()) {
        if (!found->second.Contains(playerId)) found->second.Add(playerId);
    } else {
        troopTypeList.Add(type);
        troopTypeRefsPlayerIdDict[type] = MFList<int>{playerId};
    }
    MFList<TroopType>& sideList = isPlayer ? playerTroopTypeList : opponentTroopTypeList;
    if (!sideList.Contains(type)) sideList.Add(type);
}

void TroopsManager::SetupMaxTroopsPerSide(std::int32_t max)
{
    maxBattleSpacePerSide = max;
}

void TroopsManager::ApplyWarDatas()
{
    // Instances are appended to whatever the pool already holds, so a repeated call without Reset
    // or Clear enlarges it.
    PrepareTroopInstances();
    ResetTroopMovementCheckPointListSet();
    ApplyTroopsResource();
    ResetStatisticsDatas();
    if (Context().warType == WarType::DEFENCE_WAVES) {
        curAIOpponentWaves = 0;
        totalAIOpponentWaves = Context().warValue;
    }
}

void TroopsManager::ApplyTroopsResource()
{
    for (const TroopType type : troopTypeList) {
        auto found = troopTypeRefsPlayerIdDict.find(type);
        if (found != troopTypeRefsPlayerIdDict.end()) RequestLoadResourcesForTroopType(type, found->second);
    }
    RegisterWarMatForTroops();
}

void TroopsManager::RegisterWarMatForTroops()
{
    IWarMatManager& materials = *IWarMatManager::Instance();
    materials.RegisterCurWarMatType(WarMatType::BG_TROOP_NORMAL_MAT, {-5, -6, -7, 1, 2});
    materials.RegisterCurWarMatType(WarMatType::GET_REWARDS_PARTICLE_MAT, {Troop::REWARD_PARTICLE_COLOR_ID});
}

void TroopsManager::RequestLoadResourcesForTroopType(TroopType type, const MFList<int>& playerIds)
{
    const TroopData* data = GetTroopDataByType(type);
    if (data == nullptr) return;
    MFList<std::int32_t> colorIds;
    // The projectiles and the idle material are registered in the main colour of each player
    // fielding the type, so a type used by two players brings two entries.
    for (const int playerId : playerIds) colorIds.Add(MainColorIdOf(playerId));
    Context().Bullets().RegisterBulletType(data->BType, colorIds);
    IWarMatManager::Instance()->RegisterCurWarMatType(data->IdleMatType, colorIds.ToArray());
    IWarAudio::Current().RegisterWarEffectSounds(data->AttackEffectSound);
    IWarAudio::Current().RegisterWarEffectSounds(data->InjuredEffectSound);
}

void TroopsManager::ResetStatisticsDatas()
{
    playerTotalSpace = opponentTotalSpace = 0;
    playerFreeTroopsCount = opponentFreeTroopsCount = 0;
    playerActiveTroopsCount = opponentActiveTroopsCount = 0;
    // Every set-up starts without waves; a wave battle then sets its total.
    curAIOpponentWaves = totalAIOpponentWaves = 0;
    troopsUsageDict.clear();
    // Only types registered by now get a usage entry; DeployTroop and DestroyTroop pass over the
    // usage counts of a type without one.
    for (const TroopType type : troopTypeList) troopsUsageDict[type] = TroopsUsageInfos{};
}

// Rebuilds the step lists and draws new random orders. Any reference handed out by
// GetMovementCheckPointList or EscapeCheckPoints is invalid afterwards, because the dictionaries
// are cleared.
void TroopsManager::ResetTroopMovementCheckPointListSet()
{
    movementCheckPointListDict.clear();
    escapeCheckPointListDict.clear();
    for (const std::int32_t key : kKeys) movementCheckPointListDict[key] = StepsOfKey(key);
    // Key 0 has no direction to prefer, so the eight neighbours are shuffled. The draw happens
    // once per call, so the order then holds until the lists are next rebuilt.
    MFList<WarUtils::WarPos> onTarget = EightNeighbours();
    onTarget.Shuffle();
    movementCheckPointListDict[0] = onTarget;
    evacuationCheckPointList = EightNeighbours();
    // Troop planning gives ties to the earlier neighbour, so without the shuffle crowds would lean
    // toward the same side in every battle.
    evacuationCheckPointList.Shuffle();
    for (const std::int32_t key : kKeys) escapeCheckPointListDict[key] = EscapeOf(key, StepsOfKey(key));
    MFList<WarUtils::WarPos> escapeOnTarget = EightNeighbours();
    escapeOnTarget.Shuffle();
    escapeCheckPointListDict[0] = escapeOnTarget;
}

void TroopsManager::AddWBAttrsAdditionToExitsTroops()
{
    for (Troop* troop : inWarPlayerTroops) troop->AddWBAttrsAddition();
    for (Troop* troop : inWarOpponentTroops) troop->AddWBAttrsAddition();
}

void TroopsManager::DestroyListFromLast(MFList<Troop*>& list)
{
    // DestroyTroop removes the troop from the very list being walked. Going from the end keeps the
    // positions still to visit valid, and the test of i covers a list that shrank by more than
    // one.
    for (int i = list.size - 1; i >= 0; --i) {
        if (i < list.size) DestroyTroop(*list[i]);
    }
}

void TroopsManager::ClearAllTroops()
{
    DestroyListFromLast(inWarPlayerTroops);
    DestroyListFromLast(inWarOpponentTroops);
    // Troops that were dying are out of play already; back to the pool.
    for (int i = dyingTroopsList.size - 1; i >= 0; --i) DestroyTroop(*dyingTroopsList[i]);
    dyingTroopsList.Clear();
    // Set after the removals, since each of them subtracts its own space from the totals.
    playerTotalSpace = opponentTotalSpace = 0;
}

void TroopsManager::Clear()
{
    // The troops are returned while the tables they are looked up in still exist. Unlike Reset,
    // this leaves nextTroopId and the progress of the tick pass as they are.
    ClearAllTroops();
    troopsDict.clear();
    dyingTroopsList.Clear();
    inWarPlayerTroops.Clear();
    inWarOpponentTroops.Clear();
    troopTypeList.Clear();
    playerTroopTypeList.Clear();
    opponentTroopTypeList.Clear();
    troopTypeRefsPlayerIdDict.clear();
    troopsUsageDict.clear();
    expectedUpdatingPosTroopsCountRefsTickDict.clear();
    troopInstances.Clear();
    allTroops.clear();
}

// --- deployment ---

int TroopsManager::DeployTroop(Troop& troop, int entranceRow, int entranceCol, std::int64_t expectedMoveTick,
                               std::int64_t expectedAttackTick, bool)
{
    troop.SendIntoWar(entranceRow, entranceCol, expectedMoveTick, expectedAttackTick);
    TroopsUsageInfos* usage = UsageOf(troop.MTroopType());
    if (troop.IsPlayer()) {
        inWarPlayerTroops.Add(&troop);
        playerTotalSpace += troop.BattleSpace();
        // The active and free counts rise together here and fall together in DestroyTroop.
        ++playerActiveTroopsCount;
        ++playerFreeTroopsCount;
        if (usage != nullptr) usage->DeployNewPlayerTroop();
    } else {
        inWarOpponentTroops.Add(&troop);
        opponentTotalSpace += troop.BattleSpace();
        ++opponentActiveTroopsCount;
        ++opponentFreeTroopsCount;
        if (usage != nullptr) usage->DeployNewOpponentTroop();
    }
    // The table is indexed by the id's distance from the base. A troop with number 5 and a table
    // of 3 slots grows it to 6, with null in the gap.
    const std::int32_t n = troop.Id() - WarIdManager::TROOP_BASE_ID;
    if (n > 0) {
        if (static_cast<std::size_t>(n) >= troopsDict.size())
            troopsDict.resize(static_cast<std::size_t>(n) + 1, nullptr);
        // DestroyTroop accepts a troop only if it finds it in this slot.
        troopsDict[static_cast<std::size_t>(n)] = &troop;
    }
    return 0;
}

std::int32_t TroopsManager::CreateNewTroopId()
{
    // Numbers are not handed out again before Reset, so the id of a destroyed troop leads to an
    // empty slot and not to a newer troop.
    return WarIdManager::TROOP_BASE_ID + nextTroopId++;
}

// --- per tick ---

std::int32_t TroopsManager::GetUpdatingPosTroopsCountAtTick(std::int64_t tick) const
{
    for (const auto& [t, count] : expectedUpdatingPosTroopsCountRefsTickDict) {
        if (t == tick) return count;
    }
    return 0;
}

void TroopsManager::IncrUpdatingPosTroopsAtTick(std::int64_t tick)
{
    auto& counts = expectedUpdatingPosTroopsCountRefsTickDict;
    // The entries are kept in ascending tick order, which the binary search relies on. With
    // entries for 100 and 120, tick 110 is inserted between them with a count of 1.
    auto it = std::lower_bound(counts.begin(), counts.end(), tick,
                               [](const auto& entry, std::int64_t t) { return entry.first < t; });
    if (it != counts.end() && it->first == tick) {
        ++it->second;
    } else {
        counts.insert(it, {tick, 1});
    }
}

void TroopsManager::DecrUpdatingPosTroopsAtTick(std::int64_t tick)
{
    for (auto& [t, count] : expectedUpdatingPosTroopsCountRefsTickDict) {
        if (t == tick) {
            // The entry stays even at a count of 0 until DropUpdatingPosDataAtTick removes it; a
            // tick without an entry is ignored.
            --count;
            return;
        }
    }
}

void TroopsManager::DropUpdatingPosDataAtTick(std::int64_t tick)
{
    auto& counts = expectedUpdatingPosTroopsCountRefsTickDict;
    counts.erase(
        std::remove_if(counts.begin(), counts.end(), [tick](const auto& entry) { return entry.first == tick; }),
        counts.end());
}

// Updates the troops in portions. False means the limit of cell changes was reached and the pass
// is unfinished; calling again with the same tick goes on at the stored index. Neither the index
// nor the count of changes is reset here, so both must be set back before a new pass, and while
// the count stays at the limit each call advances by just one troop.
bool TroopsManager::UpdateTroops_OnTick(std::int64_t tick, std::int32_t limit)
{
    while (troopIndexForUpdatingPerTick < inWarPlayerTroops.size) {
        Troop* troop = inWarPlayerTroops[troopIndexForUpdatingPerTick];
        troop->Update_OnTick(tick);
        // The index moves on before the limit is tested; otherwise the next call would update the
        // same troop twice.
        ++troopIndexForUpdatingPerTick;
        if (curUpdatedPosTroopsCountOnCurTick >= limit) return false;
    }
    // One index spans both lists, players first: with 3 player troops, index 4 is the opponent at
    // position 1. A change in the size of the player list during a pass would shift this mapping.
    while (troopIndexForUpdatingPerTick - inWarPlayerTroops.size < inWarOpponentTroops.size) {
        Troop* troop = inWarOpponentTroops[troopIndexForUpdatingPerTick - inWarPlayerTroops.size];
        troop->Update_OnTick(tick);
        ++troopIndexForUpdatingPerTick;
        // Tested after every troop, the last one included: the next call then just answers true.
        if (curUpdatedPosTroopsCountOnCurTick >= limit) return false;
    }
    return true;
}

void TroopsManager::RegisterDyingTroop(Troop& troop)
{
    // The troop is only noted here and destroyed later by ClearDyingTroops, as removing it at once
    // would alter a side list that the tick pass may be walking by index.
    dyingTroopsList.Add(&troop);
}

void TroopsManager::ClearDyingTroops()
{
    for (int i = dyingTroopsList.size - 1; i >= 0; --i) DestroyTroop(*dyingTroopsList[i]);
    dyingTroopsList.Clear();
}

void TroopsManager::DestroyTroop(Troop& troop)
{
    const std::int32_t n = troop.Id() - WarIdManager::TROOP_BASE_ID;
    // A troop not in its slot is already out of play. The check makes a second call harmless, for
    // instance for a troop found both in a side list and among the dying: counters fall once and
    // the instance enters the pool once.
    if (n <= 0 || static_cast<std::size_t>(n) >= troopsDict.size() ||
        troopsDict[static_cast<std::size_t>(n)] != &troop) {
        return;
    }
    MFList<Troop*>& list = troop.IsPlayer() ? inWarPlayerTroops : inWarOpponentTroops;
    list.FastRemove(&troop);
    TroopsUsageInfos* usage = UsageOf(troop.MTroopType());
    if (troop.IsPlayer()) {
        playerTotalSpace -= troop.BattleSpace();
        --playerFreeTroopsCount;
        --playerActiveTroopsCount;
        if (usage != nullptr) usage->DestroyPlayerTroop();
    } else {
        opponentTotalSpace -= troop.BattleSpace();
        --opponentFreeTroopsCount;
        --opponentActiveTroopsCount;
        if (usage != nullptr) usage->DestroyOpponentTroop();
    }
    troopsDict[static_cast<std::size_t>(n)] = nullptr;
    // Dead runs when the troop is already gone from the list, the counters and the table. The
    // return to the pool comes last, because from then on the instance may be borrowed again.
    troop.Dead();
    ReturnTroopInstance(troop);
}

void TroopsManager::ShuffleInWarTroops()
{
    // Changes the order in which troops are updated within a side. In the middle of an unfinished
    // tick pass this would make the stored index skip some troops and repeat others.
    inWarPlayerTroops.Shuffle(2);
    inWarOpponentTroops.Shuffle(2);
}

void TroopsManager::UpdateTroops_PerFrame()
{
    for (Troop* troop : inWarPlayerTroops) troop->Update_OnWarUpdate();
    for (Troop* troop : inWarOpponentTroops) troop->Update_OnWarUpdate();
}

const MFList<WarUtils::WarPos>& TroopsManager::GetMovementCheckPointList(std::int32_t key) const
{
    auto found = movementCheckPointListDict.find(key);
    // An unknown key answers an empty list, so a caller looping over it finds no step instead of
    // failing.
    return found != movementCheckPointListDict.end() ? found->second : emptyCheckPoints;
}

const MFList<WarUtils::WarPos>& TroopsManager::EscapeCheckPoints(std::int32_t key) const
{
    auto found = escapeCheckPointListDict.find(key);
    return found != escapeCheckPointListDict.end() ? found->second : emptyCheckPoints;
}

// --- pool ---

void TroopsManager::PrepareTroopInstances()
{
    AddTroopInstances(FIRST_ALLOCATE_TROOP_INSTANCES_COUNT);
}

void TroopsManager::AllocateMoreTroopInstances()
{
    AddTroopInstances(DEFAULT_ALLOCATE_TROOPS);
}

void TroopsManager::AddTroopInstances(int count)
{
    for (int i = 0; i < count; ++i) {
        // Each troop is allocated on its own, so the growth of allTroops moves only the owning
        // pointers and the plain pointers held elsewhere stay valid.
        allTroops.push_back(std::make_unique<Troop>(*this));
        troopInstances.Add(allTroops.back().get());
    }
}

Troop* TroopsManager::BorrowTroopInstance()
{
    // The pool grows on demand, so a deployment larger than the prepared stock costs allocations
    // but is not refused here.
    if (troopInstances.size <= 0) AllocateMoreTroopInstances();
    return troopInstances.Pop();
}

void TroopsManager::ReturnTroopInstance(Troop& troop)
{
    // Performs no test for duplicates: an instance added twice could be borrowed as two troops at
    // once. DestroyTroop's slot check guards against that.
    troopInstances.Add(&troop);
}
