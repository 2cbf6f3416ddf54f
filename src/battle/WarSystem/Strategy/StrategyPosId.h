#pragma once

#include <cstdint>

#include "battle/WarSystem/WarUtils.h"

// A formation cell is named by its offset (dRow, dCol) from the formation's centre cell, packed as
// (dRow << 8) | (dCol & 0xFF): the signed row offset above the lowest eight bits, the column offset
// as a signed byte in them. (0, 0) is 0, (-1, 0) is -256, (0, -1) is 255, (2, -3) is 765.
class StrategyPosId {
public:
    static constexpr std::int32_t MIN_COL_OFFSET = -128;
    static constexpr std::int32_t MAX_COL_OFFSET = 127;
    // Keeps dRow << 8 inside 32 bits.
    static constexpr std::int32_t MIN_ROW_OFFSET = -(1 << 23);
    static constexpr std::int32_t MAX_ROW_OFFSET = (1 << 23) - 1;

    StrategyPosId() = delete;

    static constexpr bool CanEncode(std::int32_t dRow, std::int32_t dCol)
    {
        return dRow >= MIN_ROW_OFFSET && dRow <= MAX_ROW_OFFSET && dCol >= MIN_COL_OFFSET && dCol <= MAX_COL_OFFSET;
    }
    // An offset outside the encodable range is logged and encodes as 0 (the centre).
    static std::int32_t Encode(std::int32_t dRow, std::int32_t dCol);
    static constexpr std::int32_t DecodeRow(std::int32_t id) { return id >> 8; }
    static constexpr std::int32_t DecodeCol(std::int32_t id) { return static_cast<std::int8_t>(id & 0xFF); }

    // The slot id of cell (row, col) in a formation centred at (centerRow, centerCol).
    static std::int32_t CalStrategyPosId(std::int32_t row, std::int32_t col, std::int32_t centerRow,
                                         std::int32_t centerCol);
    // The cell of a slot for a formation centred there.
    static WarUtils::WarPos GetWarPosByStrategyPosId(std::int32_t strategyPosId, std::int32_t centerRow,
                                                     std::int32_t centerCol);
};
