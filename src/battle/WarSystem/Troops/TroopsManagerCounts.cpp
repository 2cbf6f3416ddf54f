// TroopsManager: the statistics and queries, and what the troops read of the running battle.
#include "battle/WarSystem/Troops/TroopsManager.h"

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/WarIdManager.h"
#include "engine/core/Log.h"

// --- counts and queries ---

void TroopsManager::IncreaseFreeTroopsCount(const Troop& troop)
{
    // The record is null for a type with no entry in troopsUsageDict. The side total still moves
    // then, so the sum over the types can be lower than the side's count.
    TroopsUsageInfos* usage = UsageOf(troop.MTroopType());
    if (troop.IsPlayer()) {
        ++playerFreeTroopsCount;
        if (usage != nullptr) ++usage->PlayerFreeCount;
    } else {
        ++opponentFreeTroopsCount;
        if (usage != nullptr) ++usage->OpponentFreeCount;
    }
}

// Undoes one IncreaseFreeTroopsCount. Just the free counters move, not the active or use counts,
// and nothing stops them at zero, so the calls must pair up per troop.
void TroopsManager::DecreaseFreeTroopCount(const Troop& troop)
{
    TroopsUsageInfos* usage = UsageOf(troop.MTroopType());
    if (troop.IsPlayer()) {
        --playerFreeTroopsCount;
        if (usage != nullptr) --usage->PlayerFreeCount;
    } else {
        --opponentFreeTroopsCount;
        if (usage != nullptr) --usage->OpponentFreeCount;
    }
}

Troop* TroopsManager::GetTroopById(std::int32_t id) const
{
    // Ids are the base plus a running number, so the difference is the slot in troopsDict: base +
    // 5 reads slot 5. Zero and negative differences are turned away before the unsigned cast, and
    // a slot inside the range may still hold null.
    const std::int64_t n = static_cast<std::int64_t>(id) - WarIdManager::TROOP_BASE_ID;
    if (n <= 0 || static_cast<std::uint64_t>(n) >= troopsDict.size()) return nullptr;
    return troopsDict[static_cast<std::size_t>(n)];
}

// The pointer is borrowed from troopDataDict and does not keep the data alive. Code that holds on
// to the data takes GetSharedTroopDataByType instead.
const TroopData* TroopsManager::GetTroopDataByType(TroopType type) const
{
    auto found = troopDataDict.find(type);
    return found != troopDataDict.end() ? found->second.get() : nullptr;
}

std::shared_ptr<const TroopData> TroopsManager::GetSharedTroopDataByType(TroopType type) const
{
    auto found = troopDataDict.find(type);
    return found != troopDataDict.end() ? found->second : nullptr;
}

std::int32_t TroopsManager::GetBattleSpaceByTroopType(TroopType type) const
{
    const TroopData* data = GetTroopDataByType(type);
    if (data == nullptr) {
        engine::Log::Error(Format("TroopsManager: no data for troop type {0}", std::string(EnumName(type))));
        return 0;
    }
    return data->BattleSpace;
}

bool TroopsManager::CheckHaveEnoughBattleSpace(bool isPlayer, TroopType type, std::int32_t units) const
{
    const TroopData* data = GetTroopDataByType(type);
    if (data == nullptr) return false;
    const std::int64_t used = isPlayer ? playerTotalSpace : opponentTotalSpace;
    // Filling the side exactly is allowed: with 90 used and a maximum of 105, three units of 5
    // pass and four do not. The product is taken in 64 bits so a large unit count cannot overflow.
    // The block form of CreateTroop applies the same test and must stay in step with it.
    return used + static_cast<std::int64_t>(units) * data->BattleSpace <= maxBattleSpacePerSide;
}

std::int32_t TroopsManager::GetFreeTroopsCountByTroopType(TroopType type, bool isPlayer) const
{
    const TroopsUsageInfos* usage = UsageOf(type);
    if (usage == nullptr) return 0;
    return isPlayer ? usage->PlayerFreeCount : usage->OpponentFreeCount;
}

std::int32_t TroopsManager::GetActiveTroopsCountByTroopType(TroopType type, bool isPlayer) const
{
    const TroopsUsageInfos* usage = UsageOf(type);
    if (usage == nullptr) return 0;
    return isPlayer ? usage->PlayerActiveCount : usage->OpponentActiveCount;
}

std::int32_t TroopsManager::IncreaseAIWaves()
{
    // The count stops at the total: with a total of 3, four calls from 0 return 1, 2, 3 and 3.
    if (curAIOpponentWaves < totalAIOpponentWaves) ++curAIOpponentWaves;
    return curAIOpponentWaves;
}

bool TroopsManager::CheckIfOnlyUsedSpecialTroopByCamp(TroopType specialType, bool isPlayer) const
{
    // The use counts rise with each deployment and do not fall when a troop is destroyed, so a
    // single dead troop of another type is enough to fail the test. Buildings and types without
    // data are passed over.
    for (const TroopType type : troopTypeList) {
        if (type == specialType) continue;
        const TroopData* data = GetTroopDataByType(type);
        if (data == nullptr || data->IsBuilding) continue;
        const TroopsUsageInfos* usage = UsageOf(type);
        if (usage != nullptr && (isPlayer ? usage->PlayerUse : usage->OpponentUse) > 0) return false;
    }
    // Having used nothing else is not enough: a side that deployed no troop at all gets false.
    const TroopsUsageInfos* special = UsageOf(specialType);
    return special != nullptr && (isPlayer ? special->PlayerUse : special->OpponentUse) > 0;
}

void TroopsManager::GetManOfMatchInfos(TroopType& troopType, bool& isPlayer) const
{
    bool any = false;
    std::int32_t best = 0;
    TroopType bestType = TroopType::DEFAULT;
    bool bestIsPlayer = true;
    // Every non-building type with data is a candidate, even with zero uses, so a result can come
    // back before anything was deployed.
    for (const TroopType type : troopTypeList) {
        const TroopData* data = GetTroopDataByType(type);
        if (data == nullptr || data->IsBuilding) continue;
        const TroopsUsageInfos* usage = UsageOf(type);
        // The player side is looked at first, and an equal count of the same type does not replace
        // it. With types valued 4 and 7 both used five times, 7 wins in either list order.
        for (const bool side : {true, false}) {
            const std::int32_t use = usage == nullptr ? 0 : (side ? usage->PlayerUse : usage->OpponentUse);
            // A tie goes to the type with the larger value; within a type the player side keeps it.
            if (!any || use > best || (use == best && static_cast<int>(type) > static_cast<int>(bestType))) {
                any = true;
                best = use;
                bestType = type;
                bestIsPlayer = side;
            }
        }
    }
    // Without a candidate both output arguments keep the caller's values.
    if (!any) return;
    troopType = bestType;
    isPlayer = bestIsPlayer;
}

const TroopsManager::TroopsUsageInfos* TroopsManager::GetUsageInfos(TroopType type) const
{
    return UsageOf(type);
}

TroopsManager::TroopsUsageInfos* TroopsManager::UsageOf(TroopType type)
{
    // The returned pointer goes into a map node, so adding other types leaves it valid; erasing
    // the entry or clearing the map does not.
    auto found = troopsUsageDict.find(type);
    return found != troopsUsageDict.end() ? &found->second : nullptr;
}

const TroopsManager::TroopsUsageInfos* TroopsManager::UsageOf(TroopType type) const
{
    auto found = troopsUsageDict.find(type);
    return found != troopsUsageDict.end() ? &found->second : nullptr;
}

// --- the battle ---

std::int32_t TroopsManager::MainColorIdOf(std::int32_t playerId) const
{
    const IPlayerManager* players = Context().players;
    return players != nullptr ? players->MainColorId(playerId) : 0;
}
