// TroopsManager: deploying troops in blocks and one by one.
#include <algorithm>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "base/MyRandom.h"
#include "base/NumberCast.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "engine/core/Log.h"

namespace {

// Rows of a block of `units` (3 columns): ceil(units / 3), at most MAX_UNITS_PER_COLS.
int BlockRows(int units)
{
    // Worked values: 7 units give 3 rows, 9 give 3, 22 give 8, and 24 or more stay at 8. Units
    // beyond the 24 cells of a full block are placed by going over the same cells again in the
    // block form of CreateTroop.
    if (units >= 27) return TroopsManager::MAX_UNITS_PER_COLS;
    if (units % 3 != 0 && units < 24) return units / 3 + 1;
    if (units < 27 && units >= 24) return TroopsManager::MAX_UNITS_PER_COLS;
    return units / 3;
}

// Moves [lo, hi] inside [minBound, maxBound] keeping its size; cuts it when it is larger.
void ShiftInside(int& lo, int& hi, int minBound, int maxBound)
{
    // Both ends move together, so [-2, 1] inside [0, 7] becomes [0, 3]. A range that is too large,
    // such as [-1, 9], first becomes [0, 10], then [-3, 7], and the last line cuts it to [0, 7].
    if (lo < minBound) {
        hi += minBound - lo;
        lo = minBound;
    }
    if (hi > maxBound) {
        lo -= hi - maxBound;
        hi = maxBound;
    }
    lo = std::max(lo, minBound);
}

engine::Ref<engine::GameObject> BorrowBody(ObjManager* pool)
{
    // A null result is not an error here: both callers pass it on to ResetDatas and deploy the
    // troop all the same.
    if (pool == nullptr || !pool->IsPreloaded(ObjType::TROOP_OBJ)) return nullptr;
    return pool->BorrowObj(ObjType::TROOP_OBJ);
}

}  // namespace

int TroopsManager::CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int r, int c, int units,
                               bool ignoreSpace)
{
    WarScene* scene = CurWarScene();
    if (scene == nullptr || GetTroopDataByType(type) == nullptr) {
        engine::Log::Error(Format("TroopsManager.CreateTroop: no battlefield or no data for {0}", EnumName(type)));
        return CREATE_TROOP_INVALID_BLOCK;
    }
    const OccupiedAreaInfo* area = scene->GetOccupiedAreaInfoByPos(r, c);
    if (area == nullptr || !scene->CheckAreaIsOccupiedByCamp(r, c, isPlayer)) return CREATE_TROOP_AREA_NOT_OWN;
    // Each query covers one cell, so the code below judges a block by its corners.
    const auto own = [&](int row, int col) { return scene->CheckAreaIsOccupiedByCamp(row, col, isPlayer); };

    // A single unit skips all the block fitting and keeps the entrance cell, whose area has just
    // been checked.
    int minRow = r, maxRow = r, minCol = c, maxCol = c;
    if (units > 1) {
        const int rows = BlockRows(units);
        minCol = c - 1;
        maxCol = c + 1;
        // With 7 units at row 10, column 5, the block is rows 9 to 11 and columns 4 to 6. An even
        // row count puts the extra row on the low side: 4 rows give 8 to 11.
        minRow = r - rows / 2;
        maxRow = minRow + rows - 1;
        // A block over the battlefield's edge snaps to the edge of the entrance cell's area. Both
        // ends are set again each time to keep the block's size.
        if (minCol < scene->MinWarCol()) {
            minCol = area->MinCol;
            maxCol = minCol + 2;
        } else if (c + 1 > scene->MaxWarCol()) {
            maxCol = area->MaxCol;
            minCol = maxCol - 2;
        }
        if (minRow < scene->MinWarRow()) {
            minRow = area->MinRow;
            maxRow = minRow + rows - 1;
        } else if (maxRow > scene->MaxWarRow()) {
            maxRow = area->MaxRow;
            minRow = maxRow - rows + 1;
        }
        // The low corner is pulled into the area with as little movement as possible: rows alone
        // if that is enough, then columns, then both. Rows and columns that are already fine keep
        // their place around the entrance.
        if (!own(minRow, minCol)) {
            if (minRow < area->MinRow && own(area->MinRow, minCol)) {
                minRow = area->MinRow;
                maxRow = minRow + rows - 1;
            } else if (minCol < area->MinCol) {
                minCol = area->MinCol;
                maxCol = minCol + 2;
                if (!own(minRow, area->MinCol)) {
                    minRow = area->MinRow;
                    maxRow = minRow + rows - 1;
                }
            } else {
                minRow = area->MinRow;
                minCol = area->MinCol;
                maxCol = minCol + 2;
                maxRow = minRow + rows - 1;
            }
        }
        // The same for the high corner, starting from the block as the low corner left it. This
        // pass has the last word: in an area of rows 4 to 5 with the ground beyond not held, a
        // 3-row block goes to 4 to 6 and then back to 3 to 5, which the corner test below refuses.
        if (!own(maxRow, maxCol)) {
            if (maxRow > area->MaxRow && own(area->MaxRow, maxCol)) {
                maxRow = area->MaxRow;
                minRow = maxRow - rows + 1;
            } else if (maxCol > area->MaxCol) {
                maxCol = area->MaxCol;
                minCol = maxCol - 2;
                if (!own(maxRow, area->MaxCol)) {
                    maxRow = area->MaxRow;
                    minRow = maxRow - rows + 1;
                }
            } else {
                maxRow = area->MaxRow;
                maxCol = area->MaxCol;
                minCol = maxCol - 2;
                minRow = maxRow - rows + 1;
            }
        }
        // Never past the grid edge.
        ShiftInside(minRow, maxRow, scene->MinWarRow(), scene->MaxWarRow());
        ShiftInside(minCol, maxCol, scene->MinWarCol(), scene->MaxWarCol());
        // A block that still reaches ground the side does not hold does not fit.
        if (!own(minRow, minCol) || !own(maxRow, maxCol) || !own(minRow, maxCol) || !own(maxRow, minCol)) {
            return CREATE_TROOP_AREA_NOT_OWN;
        }
    }
    return CreateTroop(playerId, isPlayer, type, minRow, maxRow, minCol, maxCol, units, ignoreSpace);
}

int TroopsManager::CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int minRow, int maxRow, int minCol,
                               int maxCol, int units, bool ignoreSpace)
{
    // This shared pointer keeps the data alive through the whole loop and is handed to each troop.
    std::shared_ptr<const TroopData> data = GetSharedTroopDataByType(type);
    if (!data) {
        engine::Log::Error(Format("TroopsManager.CreateTroop: troop type {0} has no data", EnumName(type)));
        return CREATE_TROOP_INVALID_BLOCK;
    }
    if (minRow > maxRow || minCol > maxCol) {
        engine::Log::Error(Format("TroopsManager.CreateTroop: empty block rows {0}..{1}, cols {2}..{3}", minRow, maxRow,
                                  minCol, maxCol));
        return CREATE_TROOP_INVALID_BLOCK;
    }
    WarScene* scene = CurWarScene();
    if (scene == nullptr) {
        engine::Log::Error(Format("TroopsManager.CreateTroop: no battlefield for {0}", EnumName(type)));
        return CREATE_TROOP_INVALID_BLOCK;
    }
    ShiftInside(minRow, maxRow, scene->MinWarRow(), scene->MaxWarRow());
    ShiftInside(minCol, maxCol, scene->MinWarCol(), scene->MaxWarCol());
    // The block was in order before the shift, so this catches a battlefield whose own bounds are
    // inverted.
    if (minRow > maxRow || minCol > maxCol) return CREATE_TROOP_INVALID_BLOCK;
    // The whole group is weighed before the first unit is placed, so a lack of space leaves
    // nothing half deployed.
    if (!ignoreSpace) {
        const std::int64_t used = isPlayer ? playerTotalSpace : opponentTotalSpace;
        if (used + static_cast<std::int64_t>(units) * data->BattleSpace > maxBattleSpacePerSide) {
            return CREATE_TROOP_NO_SPACE;
        }
    }
    // The loop below compares the count after placing a unit, so zero or negative units would
    // never match and must leave here. Coming after the block checks, it still lets an invalid
    // block be reported.
    if (units <= 0) return CREATE_TROOP_DONE;

    const std::int64_t t = CurTick();
    // m and k stagger the first move and attack ticks so that neighbours do not all act on one
    // tick. With TicksPerGrid 4 the units first move at t, t+1, t+2, t+3, then t again.
    std::int64_t m = 0;
    std::int64_t k = 0;
    int placed = 0;
    // The player side fills from the highest column down, the opponent from the lowest up: columns
    // 4 to 6 are filled as 6, 5, 4 or as 4, 5, 6.
    const int firstCol = isPlayer ? maxCol : minCol;
    const int colStep = isPlayer ? -1 : 1;
    const int cols = maxCol - minCol + 1;
    // Each pass covers the whole block once, and more units than cells start another: 27 units on
    // 24 cells put the last three on the first three rows of the first column filled. The stagger
    // carries on across passes.
    while (true) {
        for (int ci = 0; ci < cols; ++ci) {
            const int col = firstCol + ci * colStep;
            for (int row = minRow; row <= maxRow; ++row) {
                Troop* troop = BorrowTroopInstance();
                // Running out of instances ends the group early; the units already placed stay and
                // the result is still done.
                if (troop == nullptr) return CREATE_TROOP_DONE;
                // ResetDatas comes before DeployTroop because it gives the reused instance its id,
                // side, data and body.
                troop->ResetDatas(CreateNewTroopId(), playerId, isPlayer, data, BorrowBody(Context().objs));
                DeployTroop(*troop, row, col, t + m, t + k, false);
                if (++placed == units) return CREATE_TROOP_DONE;
                // The comparison with >= keeps the offset at 0 for an interval of 1 or less.
                if (++m >= data->BaseAttr.TicksPerGrid) m = 0;
                if (++k >= data->BaseAttr.AttackInterval) k = 0;
            }
        }
    }
}

void TroopsManager::CreateAndDeployTroops(std::int32_t playerId, bool isPlayer, TroopType type, int r, int c)
{
    std::shared_ptr<const TroopData> data = GetSharedTroopDataByType(type);
    if (!data) {
        engine::Log::Error(
            Format("TroopsManager.CreateAndDeployTroops: troop type {0} has no data; not deployed", EnumName(type)));
        return;
    }
    Troop* troop = BorrowTroopInstance();
    if (troop == nullptr) return;
    troop->ResetDatas(CreateNewTroopId(), playerId, isPlayer, data, BorrowBody(Context().objs));
    const std::int64_t t = CurTick();
    const int p = NumberCast::ClampToInt32(data->BaseAttr.TicksPerGrid);
    const int q = NumberCast::ClampToInt32(data->BaseAttr.AttackInterval);
    // Before the battle's first tick the draws are the ticks themselves and start from 1. Later
    // they are offsets from the current tick and start from 0: at tick 50 a move draw of 3 means
    // tick 53. The move is drawn before the attack in both branches, and swapping them would
    // change which value of the random stream each one gets.
    if (t <= 0) {
        const int move = MyRandom::Range(1, p - 1);
        const int attack = MyRandom::Range(1, q - 1);
        DeployTroop(*troop, r, c, move, attack, false);
    } else {
        const int move = MyRandom::Range(0, p - 1);
        const int attack = MyRandom::Range(0, q - 1);
        DeployTroop(*troop, r, c, t + move, t + attack, false);
    }
}

int TroopsManager::FieldableTroops(bool isPlayer) const
{
    int standing = isPlayer ? inWarPlayerTroops.size : inWarOpponentTroops.size;
    // Dying troops of both sides share one list, so they are sorted by side here. They still hold
    // their instances until they are cleared.
    for (const Troop* troop : dyingTroopsList) {
        if (troop->IsPlayer() == isPlayer) ++standing;
    }
    // Zero means no type found yet, which cannot clash with a real value because types of zero or
    // negative space are skipped.
    std::int32_t smallest = 0;
    for (const auto& [type, data] : troopDataDict) {
        // Units that take no space (obstacles) are the scene record's; they set no bound.
        if (!data || data->BattleSpace <= 0) continue;
        if (smallest == 0 || data->BattleSpace < smallest) smallest = data->BattleSpace;
    }
    if (smallest == 0) return standing;
    // Deployments check the space, so past the record's troops a side holds at most this many.
    const std::int64_t bySpace = std::max<std::int64_t>(maxBattleSpacePerSide, 0) / smallest;
    // With a maximum of 200 and a smallest unit of 3, a side can field 66; if 70 already stand,
    // the answer is 70. The reserve limit caps just the share worked out from space, never the
    // troops already there.
    return std::max(standing, NumberCast::ClampToInt32(std::min<std::int64_t>(bySpace, MAX_RESERVED_TROOPS_PER_SIDE)));
}

void TroopsManager::ReserveForDeployments()
{
    const int player = FieldableTroops(true);
    const int opponent = FieldableTroops(false);
    // Instances in play count as well as pooled ones. For 66 troops a side and 100 instances made,
    // 32 are added; a negative result means there are enough, and none are given up.
    const int missing = player + opponent - static_cast<int>(allTroops.size());
    if (missing > 0) AddTroopInstances(missing);
    const int instances = static_cast<int>(allTroops.size());
    inWarPlayerTroops.Allocate(player);
    inWarOpponentTroops.Allocate(opponent);
    // One list serves both sides, so it needs room for all of them dying in the same tick.
    dyingTroopsList.Allocate(player + opponent);
    troopInstances.Allocate(instances);
    // Ids only grow: room for every instance to be deployed once more.
    troopsDict.reserve(static_cast<std::size_t>(nextTroopId) + static_cast<std::size_t>(instances) + 1);
    ObjManager* objs = Context().objs;
    // Bodies are needed just for the pooled instances, since deployed troops asked for theirs when
    // they were created.
    if (objs != nullptr && objs->IsPreloaded(ObjType::TROOP_OBJ))
        objs->Reserve(ObjType::TROOP_OBJ, troopInstances.size);
}
