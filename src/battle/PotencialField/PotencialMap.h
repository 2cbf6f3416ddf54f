#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/MFList.h"
#include "battle/PotencialField/PotencialGrid.h"
#include "battle/WarSystem/WarUtils.h"

class DataReport;

// An integer influence grid: rows x cols cells, the outer paddingRows / paddingCols of which form
// a margin around the displayed area. The battlefield's attack maps (no margin) take the stamps of
// the other side's units; the troop attack pattern and the formation slot maps are maps too.
//
// Cells are stored flat, row by row. Reads and writes name a row first, then a column. Stamps and
// removals skip cells outside the map; point reads outside answer 0; the other cell accesses log
// and answer the default entry or an empty list.
class PotencialMap {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::int32_t MIN_PF_POINT = PotencialGrid::MIN_PF_POINT;
    static constexpr std::int32_t MAX_RANGE = 99999;

    // A map without cells.
    PotencialMap() = default;
    // Negative sizes and margins count as 0 (logged). Margins as wide as the map leave it IsZero.
    PotencialMap(int rows, int cols, int paddingRows, int paddingCols);

    int Rows() const { return mRows; }
    int Cols() const { return mCols; }
    int PaddingRows() const { return mPaddingRows; }
    int PaddingCols() const { return mPaddingCols; }
    int MinRow() const { return mMinRow; }
    int MinCol() const { return mMinCol; }
    int MaxRow() const { return mMaxRow; }
    int MaxCol() const { return mMaxCol; }
    int DisplayedRows() const { return mDisplayedRows; }
    int DisplayedCols() const { return mDisplayedCols; }
    bool IsZero() const { return mDisplayedCols <= 0 || mDisplayedRows <= 0; }

    // isFullMap: inside the whole grid; else inside the displayed area.
    bool ValidPos(int row, int col, bool isFullMap) const;
    // The cell's current point, 0 outside.
    std::int32_t GetPointByPos(int row, int col, bool isFullMap) const;

    // One entry at a cell of the displayed area; elsewhere nothing.
    void UpdateMap(std::int32_t id, int row, int col, std::int32_t point);
    // Room in every cell for that many stamps (set-up), so a battle's ticks stamp without allocating.
    void ReserveStamps(std::size_t perCell);
    // Stamps subMap's displayed cells centred on (row, col) under id (for an even size the centre
    // is the cell just below and right of the middle). A pattern cell without entries stamps
    // MIN_PF_POINT, whose weight 2000 dominates.
    void UpdateMap(std::int32_t id, int row, int col, const PotencialMap& subMap, bool isFullMap);
    // Removes id from the footprint of a width x height stamp centred on (row, col).
    void RemoveSubMap(std::int32_t id, int row, int col, int width, int height, bool isFullMap);

    PotencialItem GetCurItem(int row, int col) const;
    MFList<std::int32_t> GetItemIdsByPoint(int row, int col, std::int32_t point) const;
    // The cell itself; null (logged) outside the grid.
    const PotencialGrid* GetGrid(int row, int col) const;

    // A map of options "rows" x "cols" without margin, data[r][c] entered under id. Malformed
    // options are reported and give an empty map.
    static PotencialMap CreateMapByHashtable(std::int32_t id, const Json& options);
    static PotencialMap CreateMapByHashtable(std::int32_t id, const Json& options, std::string_view file,
                                             std::string_view path, DataReport& report);
    // A copy turned by the matrix (r00, r01, r10, r11), margins kept. A matrix that folds cells onto
    // one another (not a quarter-turn or a mirror) keeps the later cell and logs.
    static PotencialMap CopyAndRotateMap(const PotencialMap& targetMap, int r00, int r01, int r10, int r11);

    // --- grid rotations: (row, col) goes to column r00 * col + r01 * row, row r10 * col + r11 * row ---

    static void CalPosCoordAfterRotate(int x, int y, int& new_x, int& new_y, int r00, int r01, int r10, int r11);
    // The size of the rotated grid and the offsets that keep every rotated index non-negative.
    static void ReCalRowsAndColsAfterRotate(int& rows, int& cols, int& rowOffset, int& colOffset, int r00, int r01,
                                            int r10, int r11);
    static WarUtils::WarPos RotatePos(WarUtils::WarPos pos, int rowOffset, int colOffset, int r00, int r01, int r10,
                                      int r11);

private:
    void InitMap();
    bool InGrid(int row, int col) const { return row >= 0 && row < mRows && col >= 0 && col < mCols; }
    std::size_t Index(int row, int col) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(mCols) + static_cast<std::size_t>(col);
    }

    std::vector<PotencialGrid> mCells;
    int mRows = 0;
    int mCols = 0;
    int mPaddingRows = 0;
    int mPaddingCols = 0;
    int mMinRow = 0;
    int mMinCol = 0;
    int mMaxRow = -1;
    int mMaxCol = -1;
    int mDisplayedRows = 0;
    int mDisplayedCols = 0;
};
