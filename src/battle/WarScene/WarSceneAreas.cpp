// WarScene: the capturable areas and the situation grid.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "base/Format.h"
#include "base/NumberCast.h"
#include "battle/WarScene/WarScene.h"
#include "engine/core/Log.h"

namespace {

// A count of areas along one side of the grid: at least 1 and at most the cells there, so that an
// area is never empty and nothing is divided by zero.
int GuardAreaCount(int count, int cells, const char* key)
{
    // std::clamp needs its upper bound to be no lower than its lower one, so a side of 0 cells is
    // taken as 1 here. On a side of 8 cells a count of 12 becomes 8 and a count of -3 becomes 1.
    const int guarded = std::clamp(count, 1, std::max(cells, 1));
    if (guarded != count) {
        engine::Log::Error(Format("WarScene: background.{0} {1} does not fit a side of {2} cells; {3} used", key, count,
                                  cells, guarded));
    }
    return guarded;
}

using NumberCast::ClampToInt32;

}  // namespace

// --- situation grid ---

void WarScene::UpdateSituationDatas(int sRectHeight, int sRectWidth)
{
    if (sRectHeight < 1 || sRectWidth < 1) {
        engine::Log::Error(
            Format("WarScene: a situation rectangle of {0} x {1} cells is not supported; at least 1 x 1 used",
                   sRectHeight, sRectWidth));
    }
    situationRectHeight = std::max(sRectHeight, 1);
    situationRectWidth = std::max(sRectWidth, 1);
    // Rounds up so that leftover rows still get a rectangle: 50 rows at a height of 8 give (50 +
    // 7) / 8 = 7 rectangles, the last of which holds just rows 48 and 49.
    situationRows = (sceneRows + situationRectHeight - 1) / situationRectHeight;
    situationCols = (sceneCols + situationRectWidth - 1) / situationRectWidth;
    situationMap.clear();
    situationMap.reserve(static_cast<std::size_t>(situationRows) * static_cast<std::size_t>(situationCols));
    for (int row = 0; row < situationRows; ++row) {
        for (int col = 0; col < situationCols; ++col) situationMap.emplace_back(row, col);
    }
    // The sorted list holds pointers into situationMap, so it is rebuilt after the map is filled.
    // Growing the map later would leave these pointers dangling.
    sortedSituationPosInfos.Clear();
    for (SituationPosInfo& info : situationMap) {
        // Every rectangle gets the address of the same flag in this scene, so the scene must not
        // move in memory while the rectangles are in use.
        info.ScoreChanged = &situationScoreChanged;
        sortedSituationPosInfos.Add(&info);
    }
    situationScoreChanged = true;
    // Comes last, because pointers to the old rectangles are invalid by now and the new ones have
    // their final addresses.
    RelinkCells();
}

SituationPosInfo* WarScene::SituationAt(int situationRow, int situationCol)
{
    // std::as_const selects the const overload; without it this method would call itself without
    // end. Casting the const away is allowed because this object is not const here.
    return const_cast<SituationPosInfo*>(std::as_const(*this).SituationAt(situationRow, situationCol));
}

const SituationPosInfo* WarScene::SituationAt(int situationRow, int situationCol) const
{
    // Both coordinates are tested on their own, since a column past the end would otherwise land
    // in the next row. With 7 columns, (2, 3) is element 2 * 7 + 3 = 17.
    if (situationRow < 0 || situationRow >= situationRows || situationCol < 0 || situationCol >= situationCols)
        return nullptr;
    return &situationMap[static_cast<std::size_t>(situationRow) * static_cast<std::size_t>(situationCols) +
                         static_cast<std::size_t>(situationCol)];
}

int WarScene::GetSituationScore(int situationRow, int situationCol) const
{
    const SituationPosInfo* info = SituationAt(situationRow, situationCol);
    if (info == nullptr) {
        engine::Log::Error(
            Format("WarScene.GetSituationScore: rectangle ({0}, {1}) is outside the {2} x {3} situation grid",
                   situationRow, situationCol, situationRows, situationCols));
        // A score of 0 is also a possible real score, so a caller cannot tell the two apart from
        // the result.
        return 0;
    }
    return info->Score;
}

// Reads the end of the list in its present order and does not sort here, so the answer relies on
// the list being in ascending score order. Null when no grid has been built.
const SituationPosInfo* WarScene::GetTheHighestScoreSituationPosInfo() const
{
    return sortedSituationPosInfos.size > 0 ? sortedSituationPosInfos[sortedSituationPosInfos.size - 1] : nullptr;
}

const SituationPosInfo* WarScene::GetTheLowestScoreSituationPosInfo() const
{
    return sortedSituationPosInfos.size > 0 ? sortedSituationPosInfos[0] : nullptr;
}

WarUtils::WarPos WarScene::CalSituationRectByWarPos(WarPos warPos) const
{
    // Whole division maps a block of cells to one rectangle: at a height of 8, rows 0 to 7 give 0
    // and row 8 gives 1. The result is not checked against the grid; SituationAt returns null for
    // one outside it.
    return {warPos.Row / situationRectHeight, warPos.Col / situationRectWidth};
}

void WarScene::GetSituationBoundary(int situationRow, int situationCol, int& minRow, int& minCol, int& maxRow,
                                    int& maxCol) const
{
    // Computed in 64 bits so that a large index cannot overflow before it is clamped. The bounds
    // are inclusive and not cut to the battlefield: at a height of 8, row 6 spans 48 to 55 even if
    // the scene has 50 rows.
    const std::int64_t top = static_cast<std::int64_t>(situationRow) * situationRectHeight;
    const std::int64_t left = static_cast<std::int64_t>(situationCol) * situationRectWidth;
    minRow = ClampToInt32(top);
    minCol = ClampToInt32(left);
    maxRow = ClampToInt32(top + situationRectHeight - 1);
    maxCol = ClampToInt32(left + situationRectWidth - 1);
}

// Orders by ascending score, with null counting as 0. The scores are compared and not subtracted,
// as a difference of two 32-bit values could overflow.
int WarScene::CompareSituationPos(const SituationPosInfo* left, const SituationPosInfo* right)
{
    const std::int32_t a = left != nullptr ? left->Score : 0;
    const std::int32_t b = right != nullptr ? right->Score : 0;
    return a < b ? -1 : (a > b ? 1 : 0);
}

// --- areas ---

void WarScene::InitOccupiedAreaDatas()
{
    // The flag is static, so a value left from an earlier scene would otherwise carry over into
    // this one.
    OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea = false;
    occupiedAreaRows = GuardAreaCount(warSceneBGInfos.OAreaRows, sceneRows, "OAreaRows");
    occupiedAreaCols = GuardAreaCount(warSceneBGInfos.OAreaCols, sceneCols, "OAreaCols");
    // The guarded counts are at least 1, so these divisions are defined. With 50 rows and 4 area
    // rows the height is 12, and 2 rows are left over.
    occupiedAreaHeight = sceneRows / occupiedAreaRows;
    occupiedAreaWidth = sceneCols / occupiedAreaCols;
    if (sceneRows % occupiedAreaRows != 0 || sceneCols % occupiedAreaCols != 0) {
        engine::Log::Error(
            Format("WarScene: a {0} x {1} grid is not a whole multiple of {2} x {3} areas; the last area row "
                   "and column take the remainder",
                   sceneRows, sceneCols, occupiedAreaRows, occupiedAreaCols));
    }

    // Clear has to run while the old areas still exist, so it precedes emptying the vector.
    ClearAllOccupiedArea();
    occupiedAreaMap.clear();
    occupiedAreaMap.reserve(static_cast<std::size_t>(occupiedAreaRows) * static_cast<std::size_t>(occupiedAreaCols));
    const int lastRow = occupiedAreaRows - 1;
    const int lastCol = occupiedAreaCols - 1;
    for (int i = 0; i < occupiedAreaRows; ++i) {
        for (int j = 0; j < occupiedAreaCols; ++j) {
            const int minRow = i * occupiedAreaHeight;
            // The last row runs to the edge of the scene: 50 rows in 4 areas give 0-11, 12-23,
            // 24-35 and 36-49. The std::max keeps the range from turning backwards when the scene
            // has no rows, where sceneRows - 1 is -1.
            const int maxRow = i == lastRow ? std::max(sceneRows - 1, minRow) : (i + 1) * occupiedAreaHeight - 1;
            const int minCol = j * occupiedAreaWidth;
            const int maxCol = j == lastCol ? std::max(sceneCols - 1, minCol) : (j + 1) * occupiedAreaWidth - 1;
            // The first column starts with the opponent (2), the last with the player (1), and the
            // columns between belong to neither (0).
            const int camp = j == 0 ? 2 : (j == lastCol ? 1 : 0);
            occupiedAreaMap.emplace_back(camp, minRow, maxRow, minCol, maxCol, localUserCamp, areaServices.get());
        }
    }
    // Seeds both lists from the starting layout, so that the nearest and safest searches have
    // areas to look at before the first UpdateOccupiedArea.
    playerOccupiedAreaPosList.Clear();
    opponentOccupiedAreaPosList.Clear();
    for (int i = 0; i < occupiedAreaRows; ++i) {
        playerOccupiedAreaPosList.Add(WarPos(i, lastCol));
        opponentOccupiedAreaPosList.Add(WarPos(i, 0));
    }
    RelinkCells();
}

WarUtils::WarPos WarScene::AreaPosOfCell(int row, int col) const
{
    if (occupiedAreaHeight <= 0 || occupiedAreaWidth <= 0) return {0, 0};
    // The std::min folds the leftover cells into the last area: at a height of 12 with 4 area
    // rows, row 49 gives 4 and is brought back to 3. A negative cell is not caught here, so
    // callers check the cell first.
    return {std::min(row / occupiedAreaHeight, occupiedAreaRows - 1),
            std::min(col / occupiedAreaWidth, occupiedAreaCols - 1)};
}

OccupiedAreaInfo* WarScene::AreaAt(int areaRow, int areaCol)
{
    return const_cast<OccupiedAreaInfo*>(std::as_const(*this).AreaAt(areaRow, areaCol));
}

const OccupiedAreaInfo* WarScene::AreaAt(int areaRow, int areaCol) const
{
    if (areaRow < 0 || areaRow >= occupiedAreaRows || areaCol < 0 || areaCol >= occupiedAreaCols) return nullptr;
    const std::size_t index = static_cast<std::size_t>(areaRow) * static_cast<std::size_t>(occupiedAreaCols) +
                              static_cast<std::size_t>(areaCol);
    // The size is tested as well because InitOccupiedAreaDatas sets the new counts before it
    // refills the vector.
    return index < occupiedAreaMap.size() ? &occupiedAreaMap[index] : nullptr;
}

// Works on the areas that InitOccupiedAreaDatas made, so that must run first. Each area sets up
// its object and is then put back to its starting camp.
void WarScene::InitOccupiedAreaEffect()
{
    OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea = false;
    for (OccupiedAreaInfo& area : occupiedAreaMap) {
        area.InitAreaObj();
        area.UpdateAreaCamp(area.InitCamp(), false, 0);
    }
}

void WarScene::UpdateOccupiedArea(std::int64_t tick)
{
    // The lists are rebuilt in row and column order on each tick, so their order before the
    // shuffle depends on the areas alone and not on the previous shuffle.
    playerOccupiedAreaPosList.Clear();
    opponentOccupiedAreaPosList.Clear();
    for (int i = 0; i < occupiedAreaRows; ++i) {
        for (int j = 0; j < occupiedAreaCols; ++j) {
            OccupiedAreaInfo* area = AreaAt(i, j);
            if (area == nullptr) continue;
            area->UpdateAreaPerTick(tick);
            // The camp is read after the area's own update, so a capture made in this tick already
            // counts.
            if (area->CurCamp() == 1) {
                playerOccupiedAreaPosList.Add(WarPos(i, j));
            } else if (area->CurCamp() == 2) {
                opponentOccupiedAreaPosList.Add(WarPos(i, j));
            }
        }
    }
    // Two random draws per list of two or more areas, player side first: part of the battle's
    // deterministic sequence.
    playerOccupiedAreaPosList.Shuffle(1);
    opponentOccupiedAreaPosList.Shuffle(1);
}

void WarScene::HighlightAllMyOccupiedArea()
{
    OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea = true;
    // The lists are as of the last UpdateOccupiedArea, or of the starting layout before it.
    for (WarPos pos : localUserCamp == 1 ? playerOccupiedAreaPosList : opponentOccupiedAreaPosList) {
        if (OccupiedAreaInfo* area = AreaAt(pos.Row, pos.Col)) area->Highlight();
    }
}

void WarScene::UnhighlightAllMyOccupiedArea()
{
    OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea = false;
    for (WarPos pos : localUserCamp == 1 ? playerOccupiedAreaPosList : opponentOccupiedAreaPosList) {
        if (OccupiedAreaInfo* area = AreaAt(pos.Row, pos.Col)) area->Unhighlight();
    }
}

void WarScene::ClearAllOccupiedArea()
{
    for (OccupiedAreaInfo& area : occupiedAreaMap) area.Clear();
}

// Shared check behind the cell-based queries; operation is the public method's name, so the log
// points at the call that failed.
const OccupiedAreaInfo* WarScene::AreaOfCell(int row, int col, const char* operation) const
{
    if (!CheckScenePosIsValid(row, col) || occupiedAreaMap.empty()) {
        engine::Log::Error(
            Format("WarScene.{0}: cell ({1}, {2}) is outside the {3} x {4} battlefield or there are no "
                   "areas",
                   operation, row, col, sceneRows, sceneCols));
        return nullptr;
    }
    const WarPos area = AreaPosOfCell(row, col);
    return AreaAt(area.Row, area.Col);
}

const OccupiedAreaInfo* WarScene::AreaOfIndex(int areaIndex, const char* operation) const
{
    // The column test protects the division below. Indices run row by row: with 5 columns, area 13
    // is row 2, column 3.
    if (areaIndex < 0 || occupiedAreaCols <= 0 || static_cast<std::size_t>(areaIndex) >= occupiedAreaMap.size()) {
        engine::Log::Error(
            Format("WarScene.{0}: area {1} is outside the {2} areas", operation, areaIndex, occupiedAreaMap.size()));
        return nullptr;
    }
    return AreaAt(areaIndex / occupiedAreaCols, areaIndex % occupiedAreaCols);
}

OccupiedAreaInfo* WarScene::GetOccupiedAreaInfoByPos(int row, int col)
{
    return const_cast<OccupiedAreaInfo*>(AreaOfCell(row, col, "GetOccupiedAreaInfoByPos"));
}

OccupiedAreaInfo* WarScene::GetOccupiedAreaInfoByIndex(int areaIndex)
{
    return const_cast<OccupiedAreaInfo*>(AreaOfIndex(areaIndex, "GetOccupiedAreaInfoByIndex"));
}

bool WarScene::CheckAreaIsOccupiedByCamp(int row, int col, bool isPlayer) const
{
    const OccupiedAreaInfo* area = AreaOfCell(row, col, "CheckAreaIsOccupiedByCamp");
    // An invalid cell gives false for either side, so false does not prove that the other side
    // holds the area.
    return area != nullptr && area->CheckIsOccupiedByCamp(isPlayer);
}

bool WarScene::CheckAreaIsOccupiedByCamp(int areaIndex, bool isPlayer) const
{
    const OccupiedAreaInfo* area = AreaOfIndex(areaIndex, "CheckAreaIsOccupiedByCamp");
    return area != nullptr && area->CheckIsOccupiedByCamp(isPlayer);
}

OccupiedAreaInfo* WarScene::GetNearestCampOccupiedOccupiedAreaInfoByPos(int row, int col, bool isPlayer)
{
    OccupiedAreaInfo* own =
        const_cast<OccupiedAreaInfo*>(AreaOfCell(row, col, "GetNearestCampOccupiedOccupiedAreaInfoByPos"));
    if (own == nullptr) return nullptr;
    // The area's current camp is asked directly, ahead of the lists, which are refreshed once per
    // tick.
    if (own->CheckIsOccupiedByCamp(isPlayer)) return own;
    const MFList<WarPos>& list = isPlayer ? playerOccupiedAreaPosList : opponentOccupiedAreaPosList;
    if (list.size <= 0) return nullptr;
    const WarPos cellArea = AreaPosOfCell(row, col);
    int bestIndex = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int k = 0; k < list.size; ++k) {
        const WarPos pos = list[k];
        // The distance is counted in areas, not cells.
        const int distance = CalSceneDistance(pos.Row, pos.Col, cellArea.Row, cellArea.Col);
        // A strict comparison keeps the first of equally near areas, so the shuffle of the lists
        // decides ties.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestIndex = k;
        }
        // The cell's own area was ruled out above, so a direct neighbour ends the search.
        if (distance == 1) break;
    }
    if (bestIndex < 0) return nullptr;
    return AreaAt(list[bestIndex].Row, list[bestIndex].Col);
}

OccupiedAreaInfo* WarScene::GetTheSafestOccupiedByCamp(bool isPlayer)
{
    const MFList<WarPos>& list = isPlayer ? playerOccupiedAreaPosList : opponentOccupiedAreaPosList;
    OccupiedAreaInfo* best = nullptr;
    for (WarPos pos : list) {
        OccupiedAreaInfo* area = AreaAt(pos.Row, pos.Col);
        if (area == nullptr) continue;
        const std::int32_t count = isPlayer ? area->PlayerTroopsCount : area->OpponentTroopsCount;
        const std::int32_t bestCount =
            best == nullptr ? 0 : (isPlayer ? best->PlayerTroopsCount : best->OpponentTroopsCount);
        // The first area is taken whatever its count, so a side whose areas are all empty still
        // gets one. On equal counts the earlier one stays: 3, 5, 5 picks the second. An empty list
        // gives null.
        if (best == nullptr || count > bestCount) best = area;
    }
    return best;
}
