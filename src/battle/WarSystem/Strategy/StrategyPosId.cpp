/*
 * Packs a slot's row and column offset from the formation's centre into one integer and turns such
 * ids back into grid cells. CalStrategyPosId checks the distance and passes it to Encode, while
 * GetWarPosByStrategyPosId goes the other way. Input out of range is logged and answered with a
 * fallback value.
 */
#include "battle/WarSystem/Strategy/StrategyPosId.h"

#include "base/Format.h"
#include "engine/core/Log.h"

// The low eight bits hold the column, the rest the row: (2, -1) gives 512 | 255 = 767. The failure
// result 0 is also the id of the centre, so callers that must tell them apart ask CanEncode first.
std::int32_t StrategyPosId::Encode(std::int32_t dRow, std::int32_t dCol)
{
    if (!CanEncode(dRow, dCol)) {
        engine::Log::Error(
            Format("StrategyPosId: offset ({0}, {1}) cannot be encoded; the column offset must lie "
                   "within -128 to 127",
                   dRow, dCol));
        return 0;
    }
    // Multiplying keeps the sign of a negative row offset in the upper bits.
    return dRow * 256 | (dCol & 0xFF);
}

std::int32_t StrategyPosId::CalStrategyPosId(std::int32_t row, std::int32_t col, std::int32_t centerRow,
                                             std::int32_t centerCol)
{
    // Subtracted in 64 bits so that distant cells cannot overflow before the range test; the casts
    // below rely on that test.
    const std::int64_t dRow = static_cast<std::int64_t>(row) - centerRow;
    const std::int64_t dCol = static_cast<std::int64_t>(col) - centerCol;
    if (dRow < MIN_ROW_OFFSET || dRow > MAX_ROW_OFFSET || dCol < MIN_COL_OFFSET || dCol > MAX_COL_OFFSET) {
        engine::Log::Error(Format("StrategyPosId: cell ({0}, {1}) lies too far from the centre ({2}, {3})", row, col,
                                  centerRow, centerCol));
        return 0;
    }
    return Encode(static_cast<std::int32_t>(dRow), static_cast<std::int32_t>(dCol));
}

WarUtils::WarPos StrategyPosId::GetWarPosByStrategyPosId(std::int32_t strategyPosId, std::int32_t centerRow,
                                                         std::int32_t centerCol)
{
    const std::int64_t row = static_cast<std::int64_t>(centerRow) + DecodeRow(strategyPosId);
    const std::int64_t col = static_cast<std::int64_t>(centerCol) + DecodeCol(strategyPosId);
    if (row < INT32_MIN || row > INT32_MAX || col < INT32_MIN || col > INT32_MAX) {
        engine::Log::Error(Format("StrategyPosId: slot {0} around ({1}, {2}) lies outside the grid range",
                                  strategyPosId, centerRow, centerCol));
        return {centerRow, centerCol};
    }
    return {static_cast<std::int32_t>(row), static_cast<std::int32_t>(col)};
}
