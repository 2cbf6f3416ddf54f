/*
 * Keeps an influence map as a row-major grid of cells and stamps, moves and removes whole sub maps
 * on it under a unit id. The first stamp of an id is recorded: mKeys leads from the id to a record
 * in mStamps with the cells covered and the slot used in each, so a later move or removal goes
 * straight to the entries. Changes that a record cannot describe mark the id unrecorded, and its
 * cells are then searched one by one. Maps can also be built from JSON data or as a rotated copy
 * of another map.
 */
#include "battle/PotencialField/PotencialMap.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "base/Format.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/DataReport.h"
#include "engine/core/Log.h"

namespace {

// Products of grid indices and matrix entries, narrowed like 32-bit arithmetic instead of
// overflowing.
int Narrow(std::int64_t value)
{
    // Keeps the low 32 bits: a product of 65536 * 65536 comes out as 0.
    return static_cast<int>(static_cast<std::int32_t>(value));
}

int Mul(int a, int b)
{
    return Narrow(static_cast<std::int64_t>(a) * b);
}

int MulAdd(int a, int b, int c, int d)
{
    return Narrow(static_cast<std::int64_t>(a) * b + static_cast<std::int64_t>(c) * d);
}

// Spreads neighbouring ids over the key table.
std::uint32_t MixId(std::int32_t id)
{
    auto x = static_cast<std::uint32_t>(id);
    // The table index is taken from the low bits alone, so the shifts fold the high bits down into
    // them. Unsigned arithmetic lets the products wrap without undefined behaviour.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A whole number in the 32-bit range, or none.
std::optional<std::int32_t> WholeInt(const nlohmann::ordered_json& value)
{
    if (value.is_number_integer()) {
        // Unsigned numbers are tested on their own because a value above the signed 64-bit range
        // would turn negative if read as std::int64_t and could slip through the range check
        // below.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
            return static_cast<std::int32_t>(number);
        }
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

}  // namespace

PotencialMap::PotencialMap(int rows, int cols, int paddingRows, int paddingCols)
{
    if (rows < 0 || cols < 0 || paddingRows < 0 || paddingCols < 0) {
        engine::Log::Error(Format("PotencialMap: size {0} x {1} with margins {2}, {3} has a negative value, taken as 0",
                                  rows, cols, paddingRows, paddingCols));
    }
    mRows = std::max(rows, 0);
    mCols = std::max(cols, 0);
    mPaddingRows = std::max(paddingRows, 0);
    mPaddingCols = std::max(paddingCols, 0);
    mMinRow = mPaddingRows;
    mMinCol = mPaddingCols;
    // Both limits are inclusive: 10 rows with a margin of 2 give rows 2 to 7, and 6 displayed
    // rows. Margins that use up the whole map put the maximum below the minimum, and ValidPos then
    // refuses every position unless isFullMap is set.
    mMaxRow = mRows - mPaddingRows - 1;
    mMaxCol = mCols - mPaddingCols - 1;
    mDisplayedRows = Narrow(static_cast<std::int64_t>(mRows) - 2 * static_cast<std::int64_t>(mPaddingRows));
    mDisplayedCols = Narrow(static_cast<std::int64_t>(mCols) - 2 * static_cast<std::int64_t>(mPaddingCols));
    InitMap();
}

PotencialMap::Cells& PotencialMap::Cells::operator=(Cells&& other) noexcept
{
    if (this != &other) {
        // The old cells give their slots back before their pool goes.
        grids = {};
        // The cells hold a plain pointer to the pool. Moving the unique_ptr leaves the pool at its
        // address, so the cells taken over on the next line still point at living memory.
        pool = std::move(other.pool);
        grids = std::move(other.grids);
    }
    return *this;
}

void PotencialMap::ReserveStamps(std::size_t perCell, std::size_t stamps, std::size_t cellsPerStamp)
{
    // The pool is made on the first call only; later calls just enlarge the room inside it. With
    // 100 cells and perCell 8 it is sized for 3200 slots, of which the cells reserve 800 at once.
    if (!mCells.pool) {
        // Besides the reserved slots, three times as much for the cells that outgrow them: the
        // fronts pass over a part of the field only.
        auto pool = std::make_unique<SlotPool>(4 * mCells.grids.size() * std::max<std::size_t>(perCell, 1) *
                                               sizeof(PotencialGrid::Slot));
        // Declared after the pool, so if copying a cell throws, the new cells are destroyed before
        // the memory they live in.
        std::vector<PotencialGrid> grids;
        grids.reserve(mCells.grids.size());
        // Assigned, not copied: each cell keeps the pool, its room and the same slots.
        for (const PotencialGrid& cell : mCells.grids) grids.emplace_back(pool.get(), perCell) = cell;
        mCells.grids = std::move(grids);
        mCells.pool = std::move(pool);
    }
    for (PotencialGrid& cell : mCells.grids) cell.Reserve(perCell);
    mStamps.reserve(stamps);
    // New records go straight to the free list, with room for their slots already taken, so
    // NewStamp can hand them out without allocating.
    while (mStamps.size() < stamps) {
        mFreeStamps.push_back(static_cast<std::int32_t>(mStamps.size()));
        mStamps.emplace_back().slots.reserve(cellsPerStamp);
    }
    mMovedSlots.reserve(cellsPerStamp);
    // The size must be a power of two because searches wrap with a bit mask, and at least twice
    // the stamps to match the half-full limit in InsertKey. Ten stamps need 20 keys and get 32.
    std::size_t keys = 16;
    while (keys < 2 * stamps) keys *= 2;
    if (keys > mKeys.size()) GrowKeys(keys);
}

void PotencialMap::InitMap()
{
    // Cleared first because resize alone would keep the entries of cells that already exist. The
    // new cells start with just the default entry.
    mCells.grids.clear();
    mCells.grids.resize(static_cast<std::size_t>(mRows) * static_cast<std::size_t>(mCols));
}

bool PotencialMap::ValidPos(int row, int col, bool isFullMap) const
{
    if (isFullMap) return InGrid(row, col);
    return row >= mMinRow && row <= mMaxRow && col >= mMinCol && col <= mMaxCol;
}

std::int32_t PotencialMap::GetPointByPos(int row, int col, bool isFullMap) const
{
    // Outside the allowed area the answer is 0 and nothing is logged, unlike an empty cell inside
    // it, which reads MIN_PF_POINT.
    if (!ValidPos(row, col, isFullMap)) return 0;
    return Cell(row, col).GetCurPoint();
}

const std::vector<PotencialGrid::Weighed>& PotencialMap::Values() const
{
    if (!mValuesKnown) {
        mValues.resize(mCells.grids.size());
        // Reading the point also refreshes a dirty cell. A cell with only the default entry reads
        // -2000 and is held here with weight 2000, so stamping such a sub map adds {id, 2000,
        // -2000} to the target cell.
        for (std::size_t i = 0; i < mCells.grids.size(); ++i)
            mValues[i] = PotencialGrid::Weigh(mCells.grids[i].GetCurPoint());
        mValuesKnown = true;
    }
    return mValues;
}

// Cuts a footprint down to the part on the map, with bottom and right exclusive. On a full 10 x 10
// map, top -2, left 3 and size 5 x 5 give rows 0 to 2 and columns 3 to 7, that is {0, 3, 3, 8}. A
// footprint wholly outside becomes Rect{}, so two such footprints compare equal.
PotencialMap::Rect PotencialMap::Clip(std::int64_t top, std::int64_t left, int height, int width, bool isFullMap) const
{
    const std::int64_t minRow = isFullMap ? 0 : mMinRow;
    const std::int64_t maxRow = isFullMap ? mRows - 1 : mMaxRow;
    const std::int64_t minCol = isFullMap ? 0 : mMinCol;
    const std::int64_t maxCol = isFullMap ? mCols - 1 : mMaxCol;
    const std::int64_t rowFrom = std::max(top, minRow);
    const std::int64_t rowTo = std::min(top + height - 1, maxRow);
    const std::int64_t colFrom = std::max(left, minCol);
    const std::int64_t colTo = std::min(left + width - 1, maxCol);
    if (rowFrom > rowTo || colFrom > colTo) return {};
    return {static_cast<int>(rowFrom), static_cast<int>(colFrom), static_cast<int>(rowTo + 1),
            static_cast<int>(colTo + 1)};
}

void PotencialMap::UpdateMap(std::int32_t id, int row, int col, std::int32_t point)
{
    if (!ValidPos(row, col, false)) return;
    Changed();
    // The entry added next is in no stamp record. Left recorded, the id would later be removed by
    // its record alone and this entry would stay behind.
    MarkUnrecorded(id);
    Cell(row, col).AddItemById(id, point);
}

void PotencialMap::UpdateMap(std::int32_t id, int row, int col, const PotencialMap& subMap, bool isFullMap)
{
    const int h = subMap.mDisplayedRows;
    const int w = subMap.mDisplayedCols;
    if (w <= 0 || h <= 0) return;
    Changed();
    // Centres the sub map on (row, col). With row 10, a height of 5 covers rows 8 to 12 and a
    // height of 4 covers rows 8 to 11.
    const int top = Narrow(static_cast<std::int64_t>(row) - h / 2);
    const int left = Narrow(static_cast<std::int64_t>(col) - w / 2);
    // The recorded path uses AddNew, which does not look for duplicates, so it is open only to an
    // id without a key. A map stamped onto itself changes while it is read, and the cell-by-cell
    // path reads each point at the moment it is needed.
    if (!Recordable(id) || &subMap == this || FindKey(id) >= 0) {
        // A second stamp of the id meets its own entries: the cells refuse the repeats one by one.
        MarkUnrecorded(id);
        StampCellByCell(id, top, left, subMap, isFullMap);
        return;
    }
    StampRecorded(id, top, left, Clip(top, left, h, w, isFullMap), subMap);
}

void PotencialMap::StampRecorded(std::int32_t id, int top, int left, const Rect& cells, const PotencialMap& subMap)
{
    // Taken before the reference to the record below, since NewStamp may grow mStamps and move its
    // elements.
    const std::int32_t index = NewStamp();
    InsertKey(id, index);
    Stamp& stamp = mStamps[static_cast<std::size_t>(index)];
    stamp.cells = cells;
    // A recycled record still holds the slots of its former stamp; clearing drops them but keeps
    // the capacity.
    stamp.slots.clear();
    const std::vector<PotencialGrid::Weighed>& values = subMap.Values();
    for (int r = cells.top; r < cells.bottom; ++r) {
        const PotencialGrid::Weighed* line =
            values.data() + static_cast<std::size_t>(r - top) * static_cast<std::size_t>(subMap.mCols);
        // Slots are pushed row by row, left to right, and removal and moving walk them in that
        // same order. When the stamp starts at top -2, the first target row is 0 and line points
        // at row 2 of the sub map.
        PotencialGrid* cell = &Cell(r, cells.left);
        for (int c = cells.left; c < cells.right; ++c, ++cell) stamp.slots.push_back(cell->AddNew(id, line[c - left]));
    }
}

void PotencialMap::StampCellByCell(std::int32_t id, int top, int left, const PotencialMap& subMap, bool isFullMap)
{
    const int h = subMap.mDisplayedRows;
    const int w = subMap.mDisplayedCols;
    for (int i = 0; i < h; ++i) {
        const std::int64_t targetRow = static_cast<std::int64_t>(top) + i;
        // top was narrowed to int and may lie near its limit, so the sum is formed in 64 bits and
        // rows that do not fit an int are skipped before the cast.
        if (targetRow < std::numeric_limits<int>::min() || targetRow > std::numeric_limits<int>::max()) continue;
        for (int j = 0; j < w; ++j) {
            const std::int64_t targetCol = static_cast<std::int64_t>(left) + j;
            if (targetCol < std::numeric_limits<int>::min() || targetCol > std::numeric_limits<int>::max()) continue;
            const int r = static_cast<int>(targetRow);
            const int c = static_cast<int>(targetCol);
            if (!ValidPos(r, c, isFullMap)) continue;
            Cell(r, c).AddItemById(id, subMap.GetPointByPos(i, j, true));
        }
    }
}

void PotencialMap::RemoveSubMap(std::int32_t id, int row, int col, int width, int height, bool isFullMap)
{
    if (width <= 0 || height <= 0) return;
    Changed();
    const Rect cells = Clip(static_cast<std::int64_t>(row) - height / 2, static_cast<std::int64_t>(col) - width / 2,
                            height, width, isFullMap);
    const int key = FindKey(id);
    const std::int32_t index = key >= 0 ? mKeys[static_cast<std::size_t>(key)].stamp : kUnrecorded;
    // An id without a key ends up here too. The search then visits the given cells, and marks them
    // dirty even where the id is not found.
    if (index == kUnrecorded) {
        RemoveCellByCell(id, cells);
        return;
    }
    const Stamp& stamp = mStamps[static_cast<std::size_t>(index)];
    // Equal footprints mean that the k-th recorded slot belongs to the k-th cell in row order, so
    // no cell has to be searched.
    if (stamp.cells == cells) {
        std::size_t k = 0;
        for (int r = cells.top; r < cells.bottom; ++r) {
            PotencialGrid* cell = &Cell(r, cells.left);
            for (int c = cells.left; c < cells.right; ++c, ++cell) cell->RemoveAt(stamp.slots[k++]);
        }
        DropStamp(key);
        return;
    }
    // Another footprint than the one stamped: what it leaves behind is no longer on record.
    const bool coversStamp =
        stamp.cells == Rect{} || (cells.top <= stamp.cells.top && cells.left <= stamp.cells.left &&
                                  cells.bottom >= stamp.cells.bottom && cells.right >= stamp.cells.right);
    // A removal that covers the whole stamp leaves the id no entries, so its key can go and the
    // next stamp is recorded again. Removing rows 1 to 3 of a stamp on rows 0 to 4 leaves entries
    // that a fresh stamp would meet, so the id has to be marked instead.
    RemoveCellByCell(id, cells);
    if (coversStamp) {
        DropStamp(key);
    } else {
        MarkUnrecorded(id);
    }
}

void PotencialMap::RemoveCellByCell(std::int32_t id, const Rect& cells)
{
    for (int r = cells.top; r < cells.bottom; ++r) {
        for (int c = cells.left; c < cells.right; ++c) Cell(r, c).RemoveItemById(id);
    }
}

void PotencialMap::MoveSubMap(std::int32_t id, int fromRow, int fromCol, int toRow, int toCol,
                              const PotencialMap& subMap, bool isFullMap)
{
    const int h = subMap.mDisplayedRows;
    const int w = subMap.mDisplayedCols;
    if (w <= 0 || h <= 0) return;
    const Rect from =
        Clip(static_cast<std::int64_t>(fromRow) - h / 2, static_cast<std::int64_t>(fromCol) - w / 2, h, w, isFullMap);
    const int key = FindKey(id);
    const std::int32_t index = key >= 0 ? mKeys[static_cast<std::size_t>(key)].stamp : kUnrecorded;
    // The record can be used only if it describes exactly the footprint being left. Otherwise the
    // move is a plain removal followed by a stamp, which sort out the record themselves.
    if (index == kUnrecorded || &subMap == this || mStamps[static_cast<std::size_t>(index)].cells != from) {
        RemoveSubMap(id, fromRow, fromCol, w, h, isFullMap);
        UpdateMap(id, toRow, toCol, subMap, isFullMap);
        return;
    }
    Changed();
    // Removing then adding the id leaves a cell both footprints cover with the id in the slot it
    // had (the add takes the slot the removal just vacated) and marked dirty: rewritten in place.
    // Only the cells one footprint covers alone gain or lose the entry.
    Stamp& stamp = mStamps[static_cast<std::size_t>(index)];
    const int top = Narrow(static_cast<std::int64_t>(toRow) - h / 2);
    const int left = Narrow(static_cast<std::int64_t>(toCol) - w / 2);
    const Rect to = Clip(top, left, h, w, isFullMap);
    const std::vector<PotencialGrid::Weighed>& values = subMap.Values();
    // The new slots are gathered in a scratch list because the old ones are still read, both for
    // the shared cells and for the removals further down.
    mMovedSlots.resize(to.Count());
    std::int32_t* moved = mMovedSlots.data();
    for (int r = to.top; r < to.bottom; ++r) {
        const PotencialGrid::Weighed* line =
            values.data() + static_cast<std::size_t>(r - top) * static_cast<std::size_t>(subMap.mCols);
        PotencialGrid* cells = &Cell(r, 0);
        // Splits row r into the part before the shared columns, the shared part and the part after
        // it, written left to right so the new list stays in row order. A 5-wide stamp moving from
        // columns 3 to 7 to columns 4 to 8 rewrites 4 to 7, adds to 8 and later removes from 3.
        const Rect::Span shared = to.Overlap(from, r);
        for (int c = to.left; c < shared.from; ++c) *moved++ = cells[c].AddNew(id, line[c - left]);
        if (shared.from < shared.to) {
            const std::int32_t* kept = stamp.slots.data() + from.Offset(r, shared.from);
            for (int c = shared.from; c < shared.to; ++c, ++kept) {
                cells[c].RewriteAt(*kept, line[c - left]);
                *moved++ = *kept;
            }
        }
        for (int c = shared.to; c < to.right; ++c) *moved++ = cells[c].AddNew(id, line[c - left]);
    }
    // Removal can come after the additions because no cell gets both: those covered by both
    // footprints were rewritten and are passed over here. old advances over them as well, to stay
    // in step with the cells.
    const std::int32_t* old = stamp.slots.data();
    for (int r = from.top; r < from.bottom; ++r) {
        PotencialGrid* cells = &Cell(r, 0);
        const Rect::Span shared = from.Overlap(to, r);
        for (int c = from.left; c < from.right; ++c, ++old) {
            if (c < shared.from || c >= shared.to) cells[c].RemoveAt(*old);
        }
    }
    stamp.cells = to;
    // The swap hands the old list back as scratch space, so its capacity serves the next move.
    stamp.slots.swap(mMovedSlots);
}

// --- stamp records ---

int PotencialMap::FindKey(std::int32_t id) const
{
    // With no keys the table may have no elements, and the mask would then be useless. Otherwise
    // the search ends, since InsertKey keeps at least half of the table empty and an empty place
    // stops it.
    if (mKeyCount == 0 || !Recordable(id)) return -1;
    const std::size_t mask = mKeys.size() - 1;
    for (std::size_t i = MixId(id) & mask;; i = (i + 1) & mask) {
        if (mKeys[i].id == id) return static_cast<int>(i);
        if (mKeys[i].id == PotencialGrid::kReservedId) return -1;
    }
}

void PotencialMap::InsertKey(std::int32_t id, std::int32_t stamp)
{
    // The id must not be in the table yet, because the insertion does not look for it. A table of
    // 16 takes 8 keys; the ninth makes 2 * 9 exceed 16 and doubles it to 32. Growing moves the
    // keys, so an index from FindKey does not outlast an insertion.
    if (2 * (mKeyCount + 1) > mKeys.size()) GrowKeys(std::max<std::size_t>(16, 2 * mKeys.size()));
    const std::size_t mask = mKeys.size() - 1;
    std::size_t i = MixId(id) & mask;
    while (mKeys[i].id != PotencialGrid::kReservedId) i = (i + 1) & mask;
    mKeys[i] = StampKey{id, stamp};
    ++mKeyCount;
}

void PotencialMap::GrowKeys(std::size_t size)
{
    std::vector<StampKey> old = std::exchange(mKeys, std::vector<StampKey>(size));
    // Reset because InsertKey counts the keys again as they go in. They are inserted anew, not
    // copied, since the larger mask changes their home places.
    mKeyCount = 0;
    for (const StampKey& key : old) {
        if (key.id != PotencialGrid::kReservedId) InsertKey(key.id, key.stamp);
    }
}

void PotencialMap::EraseKey(int key)
{
    // Backward-shift deletion: later keys of the same run move up so no search stops early.
    const std::size_t mask = mKeys.size() - 1;
    auto hole = static_cast<std::size_t>(key);
    for (std::size_t next = (hole + 1) & mask; mKeys[next].id != PotencialGrid::kReservedId; next = (next + 1) & mask) {
        // With the hole at 3 and next at 5, a key whose home is 4 stays, while one whose home is 3
        // moves up. In a table of 16 with the hole at 14 and next at 1, homes 15, 0 and 1 stay.
        const std::size_t home = MixId(mKeys[next].id) & mask;
        // The key at next may fill the hole unless its home lies cyclically in (hole, next].
        const bool stays = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!stays) {
            mKeys[hole] = mKeys[next];
            hole = next;
        }
    }
    // The hole has moved along with the shifted keys, so it is the last vacated place that is
    // emptied, not necessarily the one passed in.
    mKeys[hole] = StampKey{};
    --mKeyCount;
}

std::int32_t PotencialMap::NewStamp()
{
    if (!mFreeStamps.empty()) {
        // The record freed last is reused first. Its cells and slots are still the old ones, and
        // the caller has to overwrite them.
        const std::int32_t index = mFreeStamps.back();
        mFreeStamps.pop_back();
        return index;
    }
    mStamps.emplace_back();
    return static_cast<std::int32_t>(mStamps.size() - 1);
}

void PotencialMap::DropStamp(int key)
{
    // Read before EraseKey, which overwrites this place in the table. The key must have a record:
    // kUnrecorded on the free list would later be handed out as an index.
    mFreeStamps.push_back(mKeys[static_cast<std::size_t>(key)].stamp);
    EraseKey(key);
}

void PotencialMap::MarkUnrecorded(std::int32_t id)
{
    // FindKey answers -1 for such ids as well, so without this test they would be inserted again
    // on each call.
    if (!Recordable(id)) return;
    const int key = FindKey(id);
    if (key < 0) {
        InsertKey(id, kUnrecorded);
        return;
    }
    StampKey& found = mKeys[static_cast<std::size_t>(key)];
    if (found.stamp != kUnrecorded) mFreeStamps.push_back(found.stamp);
    // The key stays in the table with no record behind it. UpdateMap finds it and keeps to the
    // cell-by-cell path, even after RemoveSubMap has taken the entries away.
    found.stamp = kUnrecorded;
}

const PotencialGrid* PotencialMap::GetGrid(int row, int col) const
{
    if (!InGrid(row, col)) {
        engine::Log::Error(
            Format("PotencialMap: cell ({0}, {1}) is outside the {2} x {3} map", row, col, mRows, mCols));
        return nullptr;
    }
    return &Cell(row, col);
}

PotencialItem PotencialMap::GetCurItem(int row, int col) const
{
    const PotencialGrid* grid = GetGrid(row, col);
    // Outside the map this answers the default entry, whose point is -2000, after GetGrid has
    // logged the position; GetPointByPos answers 0 there.
    return grid != nullptr ? grid->GetCurItem() : PotencialGrid::DEFAULT_PF_ITEM;
}

MFList<std::int32_t> PotencialMap::GetItemIdsByPoint(int row, int col, std::int32_t point) const
{
    const PotencialGrid* grid = GetGrid(row, col);
    return grid != nullptr ? grid->GetItemIdsByPoint(point) : MFList<std::int32_t>{};
}

PotencialMap PotencialMap::CreateMapByHashtable(std::int32_t id, const Json& options)
{
    DataReport report;
    PotencialMap map = CreateMapByHashtable(id, options, "influence map", "", report);
    report.LogErrors();
    return map;
}

PotencialMap PotencialMap::CreateMapByHashtable(std::int32_t id, const Json& options, std::string_view file,
                                                std::string_view path, DataReport& report)
{
    const std::string prefix = path.empty() ? std::string() : std::string(path) + ".";
    const std::string fileName(file);
    if (!options.is_object()) {
        report.Add(fileName, std::string(path), "must be an object with rows, cols and data");
        return {};
    }
    std::optional<std::int32_t> rows;
    std::optional<std::int32_t> cols;
    // Both sizes are checked before giving up, and data is looked at as well, so one load reports
    // the problems of all three.
    for (const char* key : {"rows", "cols"}) {
        const auto found = options.find(key);
        std::optional<std::int32_t> value;
        if (found == options.end()) {
            report.Add(fileName, prefix + key, "is missing");
        } else if (value = WholeInt(*found); !value || *value < 1) {
            report.Add(fileName, prefix + key,
                       "must be a whole number of at least 1, found " + DataRecordReader::Describe(*found));
            value.reset();
        } else if (*value > WarUtils::MAX_FIELD_SIDE) {
            report.Add(fileName, prefix + key,
                       Format("must be at most {0} (the longest battlefield side), found {1}", WarUtils::MAX_FIELD_SIDE,
                              *value));
            value.reset();
        }
        (std::string_view(key) == "rows" ? rows : cols) = value;
    }
    const auto data = options.find("data");
    if (data == options.end() || !data->is_array()) {
        report.Add(fileName, prefix + "data", data == options.end() ? "is missing" : "must be an array of rows");
        return {};
    }
    if (!rows || !cols) return {};
    // Only a shortage is an error; surplus rows, and surplus numbers in a row, are ignored.
    if (data->size() < static_cast<std::size_t>(*rows)) {
        report.Add(fileName, prefix + "data", Format("must have {0} rows, found {1}", *rows, data->size()));
        return {};
    }

    // The data is checked whole before the map is allocated, so its size is one the data holds.
    bool clean = true;
    for (int r = 0; r < *rows; ++r) {
        const Json& line = (*data)[static_cast<std::size_t>(r)];
        const std::string rowPath = Format("{0}data[{1}]", prefix, r);
        if (!line.is_array() || line.size() < static_cast<std::size_t>(*cols)) {
            report.Add(fileName, rowPath, Format("must be an array of {0} whole numbers", *cols));
            clean = false;
            continue;
        }
        for (int c = 0; c < *cols; ++c) {
            const Json& cell = line[static_cast<std::size_t>(c)];
            if (!WholeInt(cell)) {
                report.Add(fileName, Format("{0}[{1}]", rowPath, c),
                           "must be a whole number, found " + DataRecordReader::Describe(cell));
                clean = false;
            }
        }
    }
    if (!clean) return {};

    PotencialMap map(*rows, *cols, 0, 0);
    for (int r = 0; r < *rows; ++r) {
        const Json& line = (*data)[static_cast<std::size_t>(r)];
        // The map has no margins, so each position passes ValidPos, and WholeInt has a value
        // because the cells were checked above. These entries are single updates, which leave the
        // id unrecorded in the new map.
        for (int c = 0; c < *cols; ++c) map.UpdateMap(id, r, c, *WholeInt(line[static_cast<std::size_t>(c)]));
    }
    return map;
}

PotencialMap PotencialMap::CopyAndRotateMap(const PotencialMap& targetMap, int r00, int r01, int r10, int r11)
{
    if (targetMap.mRows <= 0 || targetMap.mCols <= 0)
        return PotencialMap(0, 0, targetMap.mPaddingRows, targetMap.mPaddingCols);
    int rows = targetMap.mRows;
    int cols = targetMap.mCols;
    int rowOffset = 0;
    int colOffset = 0;
    ReCalRowsAndColsAfterRotate(rows, cols, rowOffset, colOffset, r00, r01, r10, r11);
    PotencialMap rotated(rows, cols, targetMap.mPaddingRows, targetMap.mPaddingCols);
    bool folded = false;
    std::vector<bool> written(rotated.mCells.grids.size(), false);
    for (int row = 0; row < targetMap.mRows; ++row) {
        for (int col = 0; col < targetMap.mCols; ++col) {
            const WarUtils::WarPos to = RotatePos({row, col}, rowOffset, colOffset, r00, r01, r10, r11);
            // A matrix other than a quarter turn or mirror can send a cell off the grid or two
            // cells to one place. The first is skipped, in the second the later source cell wins,
            // and either way the map is still returned with one error logged. Target cells that
            // nothing lands on keep the default entry.
            if (!rotated.InGrid(to.Row, to.Col)) {
                folded = true;
                continue;
            }
            const std::size_t index = rotated.Index(to.Row, to.Col);
            if (written[index]) folded = true;
            written[index] = true;
            rotated.mCells.grids[index] = PotencialGrid::CopyFrom(targetMap.Cell(row, col));
        }
    }
    // The copied entries came in cell by cell.
    for (const PotencialGrid& cell : rotated.mCells.grids) {
        for (const PotencialItem& item : cell.Items()) rotated.MarkUnrecorded(item.Id);
    }
    if (folded) {
        engine::Log::Error(
            Format("PotencialMap: rotation ({0}, {1}, {2}, {3}) does not map the {4} x {5} grid one to one", r00, r01,
                   r10, r11, targetMap.mRows, targetMap.mCols));
    }
    return rotated;
}

void PotencialMap::CalPosCoordAfterRotate(int x, int y, int& new_x, int& new_y, int r00, int r01, int r10, int r11)
{
    new_x = MulAdd(x, r00, y, r01);
    new_y = MulAdd(x, r10, y, r11);
}

// Takes rows and cols as the old size and overwrites them with the size of the rotated bounding
// box, with the offsets that bring its lowest row and column to 0. Columns act as x and rows as y.
// For 2 rows, 3 columns and the matrix (0, -1, 1, 0), new rows run from 0 to 2 and new columns
// from -1 to 0, giving 3 x 2 with offsets 0 and 1.
void PotencialMap::ReCalRowsAndColsAfterRotate(int& rows, int& cols, int& rowOffset, int& colOffset, int r00, int r01,
                                               int r10, int r11)
{
    const int lastRow = Narrow(static_cast<std::int64_t>(rows) - 1);
    const int lastCol = Narrow(static_cast<std::int64_t>(cols) - 1);
    const int cornerRows[4] = {0, 0, lastRow, lastRow};
    const int cornerCols[4] = {0, lastCol, 0, lastCol};
    std::int64_t minRow = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxRow = std::numeric_limits<std::int64_t>::min();
    std::int64_t minCol = minRow;
    std::int64_t maxCol = maxRow;
    // Four corners are enough, because a linear map takes its extremes over a rectangle at the
    // corners.
    for (int k = 0; k < 4; ++k) {
        const std::int64_t newCol = static_cast<std::int64_t>(Mul(r00, cornerCols[k])) + Mul(r01, cornerRows[k]);
        const std::int64_t newRow = static_cast<std::int64_t>(Mul(r10, cornerCols[k])) + Mul(r11, cornerRows[k]);
        minRow = std::min(minRow, newRow);
        maxRow = std::max(maxRow, newRow);
        minCol = std::min(minCol, newCol);
        maxCol = std::max(maxCol, newCol);
    }
    rows = Narrow(maxRow - minRow + 1);
    cols = Narrow(maxCol - minCol + 1);
    rowOffset = Narrow(-minRow);
    colOffset = Narrow(-minCol);
}

WarUtils::WarPos PotencialMap::RotatePos(WarUtils::WarPos pos, int rowOffset, int colOffset, int r00, int r01, int r10,
                                         int r11)
{
    // The offsets must come from ReCalRowsAndColsAfterRotate with the same matrix. In the 2 x 3
    // example there, row 1, column 2 gives column 1 + 0 - 1 = 0 and row 0 + 2 + 0 = 2, the bottom
    // left cell of the 3 x 2 result.
    const int col = Narrow(static_cast<std::int64_t>(colOffset) + r00 * static_cast<std::int64_t>(pos.Col) +
                           r01 * static_cast<std::int64_t>(pos.Row));
    const int row = Narrow(static_cast<std::int64_t>(rowOffset) + r10 * static_cast<std::int64_t>(pos.Col) +
                           r11 * static_cast<std::int64_t>(pos.Row));
    return {row, col};
}
