#include "battle/PotencialField/PotencialMap.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/Format.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/DataReport.h"
#include "engine/core/Log.h"

namespace {

// Products of grid indices and matrix entries, narrowed like 32-bit arithmetic instead of
// overflowing.
int Narrow(std::int64_t value)
{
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

// A whole number in the 32-bit range, or none.
std::optional<std::int32_t> WholeInt(const nlohmann::ordered_json& value)
{
    if (value.is_number_integer()) {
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
    mMaxRow = mRows - mPaddingRows - 1;
    mMaxCol = mCols - mPaddingCols - 1;
    mDisplayedRows = Narrow(static_cast<std::int64_t>(mRows) - 2 * static_cast<std::int64_t>(mPaddingRows));
    mDisplayedCols = Narrow(static_cast<std::int64_t>(mCols) - 2 * static_cast<std::int64_t>(mPaddingCols));
    InitMap();
}

void PotencialMap::ReserveStamps(std::size_t perCell)
{
    for (PotencialGrid& cell : mCells) cell.Reserve(perCell);
}

void PotencialMap::InitMap()
{
    mCells.clear();
    mCells.resize(static_cast<std::size_t>(mRows) * static_cast<std::size_t>(mCols));
}

bool PotencialMap::ValidPos(int row, int col, bool isFullMap) const
{
    if (isFullMap) return InGrid(row, col);
    return row >= mMinRow && row <= mMaxRow && col >= mMinCol && col <= mMaxCol;
}

std::int32_t PotencialMap::GetPointByPos(int row, int col, bool isFullMap) const
{
    if (!ValidPos(row, col, isFullMap)) return 0;
    return mCells[Index(row, col)].GetCurPoint();
}

void PotencialMap::UpdateMap(std::int32_t id, int row, int col, std::int32_t point)
{
    if (!ValidPos(row, col, false)) return;
    mCells[Index(row, col)].AddItemById(id, point);
}

void PotencialMap::UpdateMap(std::int32_t id, int row, int col, const PotencialMap& subMap, bool isFullMap)
{
    const int h = subMap.mDisplayedRows;
    const int w = subMap.mDisplayedCols;
    if (w <= 0 || h <= 0) return;
    const int top = Narrow(static_cast<std::int64_t>(row) - h / 2);
    const int left = Narrow(static_cast<std::int64_t>(col) - w / 2);
    for (int i = 0; i < h; ++i) {
        const std::int64_t targetRow = static_cast<std::int64_t>(top) + i;
        if (targetRow < std::numeric_limits<int>::min() || targetRow > std::numeric_limits<int>::max()) continue;
        for (int j = 0; j < w; ++j) {
            const std::int64_t targetCol = static_cast<std::int64_t>(left) + j;
            if (targetCol < std::numeric_limits<int>::min() || targetCol > std::numeric_limits<int>::max()) continue;
            const int r = static_cast<int>(targetRow);
            const int c = static_cast<int>(targetCol);
            if (!ValidPos(r, c, isFullMap)) continue;
            mCells[Index(r, c)].AddItemById(id, subMap.GetPointByPos(i, j, true));
        }
    }
}

void PotencialMap::RemoveSubMap(std::int32_t id, int row, int col, int width, int height, bool isFullMap)
{
    if (width <= 0 || height <= 0) return;
    const std::int64_t top = static_cast<std::int64_t>(row) - height / 2;
    const std::int64_t left = static_cast<std::int64_t>(col) - width / 2;
    for (std::int64_t r = top; r < top + height; ++r) {
        if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) continue;
        for (std::int64_t c = left; c < left + width; ++c) {
            if (c < std::numeric_limits<int>::min() || c > std::numeric_limits<int>::max()) continue;
            if (!ValidPos(static_cast<int>(r), static_cast<int>(c), isFullMap)) continue;
            mCells[Index(static_cast<int>(r), static_cast<int>(c))].RemoveItemById(id);
        }
    }
}

const PotencialGrid* PotencialMap::GetGrid(int row, int col) const
{
    if (!InGrid(row, col)) {
        engine::Log::Error(
            Format("PotencialMap: cell ({0}, {1}) is outside the {2} x {3} map", row, col, mRows, mCols));
        return nullptr;
    }
    return &mCells[Index(row, col)];
}

PotencialItem PotencialMap::GetCurItem(int row, int col) const
{
    const PotencialGrid* grid = GetGrid(row, col);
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
    std::vector<bool> written(rotated.mCells.size(), false);
    for (int row = 0; row < targetMap.mRows; ++row) {
        for (int col = 0; col < targetMap.mCols; ++col) {
            const WarUtils::WarPos to = RotatePos({row, col}, rowOffset, colOffset, r00, r01, r10, r11);
            if (!rotated.InGrid(to.Row, to.Col)) {
                folded = true;
                continue;
            }
            const std::size_t index = rotated.Index(to.Row, to.Col);
            if (written[index]) folded = true;
            written[index] = true;
            rotated.mCells[index] = PotencialGrid::CopyFrom(targetMap.mCells[targetMap.Index(row, col)]);
        }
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
    const int col = Narrow(static_cast<std::int64_t>(colOffset) + r00 * static_cast<std::int64_t>(pos.Col) +
                           r01 * static_cast<std::int64_t>(pos.Row));
    const int row = Narrow(static_cast<std::int64_t>(rowOffset) + r10 * static_cast<std::int64_t>(pos.Col) +
                           r11 * static_cast<std::int64_t>(pos.Row));
    return {row, col};
}
