/*
 * Pins the arithmetic that packs a slot's row and column offset from its formation's centre into
 * one integer. The id is the row offset times 256 plus the low byte of the column offset, which is
 * read back as signed. The cases go through the raw encoder first, then through cells around a
 * centre, and last through offsets that do not fit.
 */
#include "battle/WarSystem/Strategy/StrategyPosId.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(StrategyPosIdTest, EncodesRowAboveAndSignedColumnByte)
{
    struct Case {
        std::int32_t dRow;
        std::int32_t dCol;
        std::int32_t id;
    };
    // For (2, -3) the column byte is 253, so the id is 512 + 253 = 765.
    const Case cases[] = {
        {0, 0, 0},    {-1, 0, -256}, {0, -1, 255},   {-1, -1, -1},  {1, 0, 256},
        {2, -3, 765}, {0, 127, 127}, {0, -128, 128}, {-3, 5, -763},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.dRow << ", " << c.dCol << ")");
        EXPECT_EQ(StrategyPosId::Encode(c.dRow, c.dCol), c.id);
        EXPECT_EQ(StrategyPosId::DecodeRow(c.id), c.dRow);
        EXPECT_EQ(StrategyPosId::DecodeCol(c.id), c.dCol);
    }
}

TEST(StrategyPosIdTest, SlotsAboveTheCentreAreNegativeAndLeftOfItInItsRowPositive)
{
    EXPECT_LT(StrategyPosId::CalStrategyPosId(4, 5, 5, 5), 0);
    EXPECT_LT(StrategyPosId::CalStrategyPosId(4, 6, 5, 5), 0);
    EXPECT_EQ(StrategyPosId::CalStrategyPosId(5, 4, 5, 5), 255);
}

TEST(StrategyPosIdTest, ASlotIdLeadsBackToItsCell)
{
    for (std::int32_t row = 0; row < 7; ++row) {
        for (std::int32_t col = 0; col < 7; ++col) {
            const std::int32_t id = StrategyPosId::CalStrategyPosId(row, col, 3, 4);
            EXPECT_EQ(StrategyPosId::GetWarPosByStrategyPosId(id, 3, 4), WarUtils::WarPos(row, col));
        }
    }
}

// A refused offset yields 0, which is also the centre's own id, so the result alone cannot show a
// refusal.
TEST(StrategyPosIdTest, ColumnOffsetsPastASignedByteAreRefused)
{
    LogCapture log;
    EXPECT_FALSE(StrategyPosId::CanEncode(0, 128));
    EXPECT_EQ(StrategyPosId::Encode(0, 128), 0);
    EXPECT_EQ(StrategyPosId::Encode(0, -129), 0);
    EXPECT_EQ(StrategyPosId::CalStrategyPosId(0, 200, 0, 0), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
