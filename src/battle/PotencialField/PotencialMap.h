#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/MFList.h"
#include "battle/PotencialField/PotencialGrid.h"
#include "battle/PotencialField/SlotPool.h"
#include "battle/WarSystem/WarUtils.h"

class DataReport;

// An integer influence grid: rows x cols cells, the outer paddingRows / paddingCols of which form
// a margin around the displayed area. The battlefield's attack maps (no margin) take the stamps of
// the other side's units; the troop attack pattern and the formation slot maps are maps too.
//
// Cells are stored flat, row by row. Reads and writes name a row first, then a column. Stamps and
// removals skip cells outside the map; point reads outside answer 0; the other cell accesses log
// and answer the default entry or an empty list.
//
// The map remembers where each id's stamp went (its footprint and its slot in every cell), so a
// removal or a move goes straight to the entries instead of searching each cell. Whatever the
// record cannot describe (a second stamp of an id, single entries, a removal of another footprint)
// takes the cell-by-cell path, whose result the record's path reproduces exactly.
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
    // Set-up for a battle: room in every cell for perCell stamps, and records for that many stamps
    // of cellsPerStamp cells at once. From then on the cells, and their growth past perCell, take
    // their memory from the map's own pool, so a battle's ticks stamp without allocating.
    void ReserveStamps(std::size_t perCell, std::size_t stamps = 0, std::size_t cellsPerStamp = 0);
    // Stamps subMap's displayed cells centred on (row, col) under id (for an even size the centre
    // is the cell just below and right of the middle). A pattern cell without entries stamps
    // MIN_PF_POINT, whose weight 2000 dominates.
    void UpdateMap(std::int32_t id, int row, int col, const PotencialMap& subMap, bool isFullMap);
    // Removes id from the footprint of a width x height stamp centred on (row, col).
    void RemoveSubMap(std::int32_t id, int row, int col, int width, int height, bool isFullMap);
    // RemoveSubMap of subMap's footprint centred on (fromRow, fromCol), then UpdateMap centred on
    // (toRow, toCol). The cells both footprints cover keep their slot and take the new value.
    void MoveSubMap(std::int32_t id, int fromRow, int fromCol, int toRow, int toCol, const PotencialMap& subMap,
                    bool isFullMap);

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
    // Cells clipped to the map: rows top .. bottom - 1, columns left .. right - 1; empty as all 0.
    struct Rect {
        // Columns from .. to - 1 of one row.
        struct Span {
            int from;
            int to;
        };

        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;

        std::size_t Count() const
        {
            return static_cast<std::size_t>(bottom - top) * static_cast<std::size_t>(right - left);
        }
        // The cell's place in a row-by-row walk of the rectangle.
        std::size_t Offset(int row, int col) const
        {
            return static_cast<std::size_t>(row - top) * static_cast<std::size_t>(right - left) +
                   static_cast<std::size_t>(col - left);
        }
        // The columns of this rectangle's row that other covers too; when none, {right, right}.
        Span Overlap(const Rect& other, int row) const
        {
            if (row < other.top || row >= other.bottom) return {right, right};
            const int from = std::max(left, other.left);
            const int to = std::min(right, other.right);
            return from < to ? Span{from, to} : Span{right, right};
        }
        friend bool operator==(const Rect&, const Rect&) = default;
    };

    // Where one id's stamp went: the cells it covers and its slot in each, row by row.
    struct Stamp {
        Rect cells;
        std::vector<std::int32_t> slots;
    };

    // An id with a stamp record, or with entries no record describes (kUnrecorded).
    struct StampKey {
        std::int32_t id = PotencialGrid::kReservedId;
        std::int32_t stamp = 0;
    };
    static constexpr std::int32_t kUnrecorded = -1;

    // The cells and the pool their slots come from once ReserveStamps ran (else the heap). A
    // copy's cells take theirs from the heap; the pool outlives the cells it serves.
    struct Cells {
        Cells() = default;
        Cells(const Cells& other) : grids(other.grids) {}
        Cells(Cells&&) noexcept = default;
        Cells& operator=(const Cells& other)
        {
            if (this != &other) *this = Cells(other);
            return *this;
        }
        Cells& operator=(Cells&& other) noexcept;
        ~Cells() = default;

        std::unique_ptr<SlotPool> pool;
        std::vector<PotencialGrid> grids;
    };

    void InitMap();
    bool InGrid(int row, int col) const { return row >= 0 && row < mRows && col >= 0 && col < mCols; }
    std::size_t Index(int row, int col) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(mCols) + static_cast<std::size_t>(col);
    }
    PotencialGrid& Cell(int row, int col) { return mCells.grids[Index(row, col)]; }
    const PotencialGrid& Cell(int row, int col) const { return mCells.grids[Index(row, col)]; }

    // The footprint of a height x width stamp whose top left cell is (top, left), clipped.
    Rect Clip(std::int64_t top, std::int64_t left, int height, int width, bool isFullMap) const;
    // Every cell's current point and its weight, row by row (a pattern's values, built once after
    // a change).
    const std::vector<PotencialGrid::Weighed>& Values() const;
    void Changed() { mValuesKnown = false; }

    // The cell-by-cell rules, for what the stamp records do not describe.
    void StampCellByCell(std::int32_t id, int top, int left, const PotencialMap& subMap, bool isFullMap);
    void RemoveCellByCell(std::int32_t id, const Rect& cells);
    void StampRecorded(std::int32_t id, int top, int left, const Rect& cells, const PotencialMap& subMap);

    // The stamp records by id (open addressing over a power-of-two table).
    static bool Recordable(std::int32_t id) { return id != 0 && id != PotencialGrid::kReservedId; }
    int FindKey(std::int32_t id) const;
    void InsertKey(std::int32_t id, std::int32_t stamp);
    void EraseKey(int key);
    void GrowKeys(std::size_t size);
    std::int32_t NewStamp();
    void DropStamp(int key);
    void MarkUnrecorded(std::int32_t id);

    Cells mCells;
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

    mutable std::vector<PotencialGrid::Weighed> mValues;
    mutable bool mValuesKnown = false;

    std::vector<Stamp> mStamps;
    std::vector<std::int32_t> mFreeStamps;
    std::vector<StampKey> mKeys;
    std::size_t mKeyCount = 0;
    // The slots of a moving stamp's new footprint, swapped with the stamp's own.
    std::vector<std::int32_t> mMovedSlots;
};
