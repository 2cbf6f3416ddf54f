/*
 * Tests the map made of such cells: the displayed area inside its margins, stamping a pattern
 * round a centre cell, removing and moving it, reading patterns from JSON and turning maps by a 2
 * x 2 matrix. Tables and worked cases fix the single rules. Two random runs then compare whole
 * maps. The first works out the ids of each cell from the units standing around it, and the second
 * plays the same steps on a ReferenceMap and demands the same entries in the same slot order.
 */
#include "battle/PotencialField/PotencialMap.h"

#include <array>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestJson.h"
#include "battle/BattlefieldFakes.h"
#include "battle/ReferenceCell.h"
#include "battle/WarSystem/DataReport.h"
#include "support/BrokenJson.h"
#include "support/LogCapture.h"

namespace {

using Json = nlohmann::ordered_json;
using WarPos = WarUtils::WarPos;

// The cells of map that hold an entry of id.
std::set<std::pair<int, int>> CellsHolding(const PotencialMap& map, std::int32_t id)
{
    std::set<std::pair<int, int>> cells;
    // Walks the margins too, so a stamp that strays into them is noticed.
    for (int r = 0; r < map.Rows(); ++r)
        for (int c = 0; c < map.Cols(); ++c)
            if (map.GetGrid(r, c)->HasItem(id)) cells.insert({r, c});
    return cells;
}

// Both ends are included: Rect(0, 1, 0, 1) holds four cells.
std::set<std::pair<int, int>> Rect(int minRow, int maxRow, int minCol, int maxCol)
{
    std::set<std::pair<int, int>> cells;
    for (int r = minRow; r <= maxRow; ++r)
        for (int c = minCol; c <= maxCol; ++c) cells.insert({r, c});
    return cells;
}

TEST(PotencialMapTest, MarginsShapeTheDisplayedArea)
{
    // The arguments are rows, columns, row margin and column margin. Ten rows less 2 on either
    // side leave 2 .. 7, and twelve columns less 3 on either side leave 3 .. 8, six of each.
    const PotencialMap map(10, 12, 2, 3);
    EXPECT_EQ(map.MinRow(), 2);
    EXPECT_EQ(map.MaxRow(), 7);
    EXPECT_EQ(map.MinCol(), 3);
    EXPECT_EQ(map.MaxCol(), 8);
    EXPECT_EQ(map.DisplayedRows(), 6);
    EXPECT_EQ(map.DisplayedCols(), 6);
    // The last argument tells whether the margins count, and (0, 0) is a margin cell.
    EXPECT_TRUE(map.ValidPos(0, 0, true));
    EXPECT_FALSE(map.ValidPos(0, 0, false));
    EXPECT_TRUE(PotencialMap().IsZero());
    // Two margins of 2 use up all 4 rows, so there is nothing to display and the map counts as
    // zero.
    EXPECT_TRUE(PotencialMap(4, 4, 2, 0).IsZero());
}

TEST(PotencialMapTest, StampFootprintIsClippedAndCentredBelowRightForEvenSizes)
{
    struct Row {
        const char* name;
        int patternRows;
        int patternCols;
        WarPos centre;
        std::set<std::pair<int, int>> footprint;
    };
    // A footprint starts at the centre minus half the size in whole numbers. For 4 x 4 at (5, 5)
    // that is 5 - 2 = 3, so it covers 3 .. 6, two cells before the centre and one after it. The 3
    // x 5 pattern at column 9 would cover columns 7 .. 11 and is cut off at 9.
    const Row rows[] = {
        {"3 x 3 at the corner", 3, 3, {0, 0}, Rect(0, 1, 0, 1)},
        {"4 x 4 in the middle", 4, 4, {5, 5}, Rect(3, 6, 3, 6)},
        {"3 x 5 at the right edge", 3, 5, {4, 9}, Rect(3, 5, 7, 9)},
        {"1 x 1", 1, 1, {2, 3}, Rect(2, 2, 3, 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PotencialMap map(10, 10, 0, 0);
        const PotencialMap pattern = UniformPattern(row.patternRows, row.patternCols, 400);
        map.UpdateMap(77, row.centre.Row, row.centre.Col, pattern, false);
        EXPECT_EQ(CellsHolding(map, 77), row.footprint);
        // The width comes before the height here, while the pattern is made with rows first. The 3
        // x 5 case catches a mix-up: a width of 3 round column 9 would start at 8 and leave column
        // 7 stamped.
        map.RemoveSubMap(77, row.centre.Row, row.centre.Col, pattern.DisplayedCols(), pattern.DisplayedRows(), false);
        EXPECT_TRUE(CellsHolding(map, 77).empty());
    }
}

TEST(PotencialMapTest, PatternCellWithoutWeightStampsTheHeaviestNegativePoint)
{
    const Json options = {{"rows", 3}, {"cols", 3}, {"data", {{0, 480, 480}, {480, 500, 480}, {480, 480, 480}}}};
    const PotencialMap pattern = PotencialMap::CreateMapByHashtable(10000000, options);
    // A 0 in the data cannot outweigh the default entry, whose weight is 0 too, so the cell reads
    // the default point.
    EXPECT_EQ(pattern.GetPointByPos(0, 0, true), -2000);
    EXPECT_EQ(pattern.GetPointByPos(1, 1, true), 500);

    PotencialMap map(6, 6, 0, 0);
    map.UpdateMap(3, 1, 1, 480);
    map.UpdateMap(8, 2, 2, pattern, false);
    // (1, 1) is the pattern's corner: -2000 (weight 2000) beats the +480 there.
    EXPECT_EQ(map.GetCurItem(1, 1), (PotencialItem{8, 2000, -2000}));
    EXPECT_EQ(map.GetCurItem(2, 2), (PotencialItem{8, 500, 500}));
}

TEST(PotencialMapTest, PointReadsOutsideAnswerZeroAndCellReadsLogAndAnswerTheDefault)
{
    LogCapture log;
    PotencialMap map(3, 3, 0, 0);
    EXPECT_EQ(map.GetPointByPos(-1, 0, true), 0);
    EXPECT_EQ(map.GetPointByPos(3, 0, false), 0);
    // Nothing may be logged up to here, as the next count expects exactly the three cell reads
    // below. The stamps after them must leave it at 3.
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(map.GetCurItem(3, 0), PotencialGrid::DEFAULT_PF_ITEM);
    EXPECT_EQ(map.GetItemIdsByPoint(0, -1, 0).size, 0);
    EXPECT_EQ(map.GetGrid(0, 3), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // Stamps off the map are skipped silently.
    map.UpdateMap(1, 7, 7, 300);
    map.UpdateMap(1, 7, 7, UniformPattern(3, 3, 300), false);
    // Size 3 round -5 covers -6 .. -4, which misses the map altogether.
    map.RemoveSubMap(1, -5, -5, 3, 3, false);
    EXPECT_EQ(log.Count(), 3);
}

TEST(PotencialMapTest, HashtableOptionsAreValidatedIntoTheReport)
{
    struct Row {
        const char* name;
        Json options;
        const char* problem;
    };
    // Each row breaks one rule, and problem is the text the report must contain for it. In a path
    // such as pattern.data[0][1] the first index is the row and the second the column. The list is
    // not const, because the last row gets its nested value afterwards.
    std::vector<Row> rows = {
        {"not an object", Json::array(), "must be an object"},
        {"no rows", {{"cols", 2}, {"data", {{1, 2}}}}, "pattern.rows: is missing"},
        {"zero cols",
         {{"rows", 1}, {"cols", 0}, {"data", {{1}}}},
         "pattern.cols: must be a whole number of at least 1"},
        {"short data", {{"rows", 2}, {"cols", 2}, {"data", {{1, 2}}}}, "must have 2 rows"},
        {"short row", {{"rows", 1}, {"cols", 3}, {"data", {{1, 2}}}}, "pattern.data[0]: must be an array of 3"},
        {"fraction", {{"rows", 1}, {"cols", 2}, {"data", {{1, 2.5}}}}, "pattern.data[0][1]: must be a whole number"},
        // Refused before rows x cols cells are allocated.
        {"cols past the longest side",
         {{"rows", 1}, {"cols", 2000000000}, {"data", {{1}}}},
         "pattern.cols: must be at most 1024 (the longest battlefield side), found 2000000000"},
        {"a cell nested past any stack",
         {{"rows", 1}, {"cols", 2}, {"data", {{1, 2}}}},
         "pattern.data[0][1]: must be a whole number, found a list of 1"},
    };
    // Moved in, as a copy would recurse.
    rows.back().options["data"][0][1] = DeepList<Json>(kOverflowingDepth);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh report for each row, so that the problem of an earlier row cannot satisfy the
        // check.
        DataReport report;
        const PotencialMap map =
            PotencialMap::CreateMapByHashtable(1, row.options, "DB/TroopDatas/AttackMap", "pattern", report);
        EXPECT_TRUE(map.IsZero());
        EXPECT_TRUE(report.Contains(row.problem)) << report.ToString();
    }
}

TEST(PotencialMapTest, FixturePatternFallsTwentyPerCellOfChessboardDistance)
{
    const PotencialMap pattern =
        PotencialMap::CreateMapByHashtable(10000000, ReadFixtureJson("DB/TroopDatas/AttackMap"));
    ASSERT_EQ(pattern.DisplayedRows(), 11);
    // The centre holds 500, and the distance is the larger of the row and column differences. (5,
    // 9) is 4 away: 500 - 4 * 20 = 420. (0, 0) is 5 away: 500 - 5 * 20 = 400.
    EXPECT_EQ(pattern.GetPointByPos(5, 5, true), 500);
    EXPECT_EQ(pattern.GetPointByPos(5, 9, true), 420);
    EXPECT_EQ(pattern.GetPointByPos(0, 0, true), 400);
}

TEST(PotencialMapTest, RotationsMapGridsOntoGridsOfTheTurnedSize)
{
    struct Row {
        const char* name;
        int r00, r01, r10, r11;
        int rows, cols, rowOffset, colOffset;
        WarPos corner;  // where (0, 0) of a 2 x 3 grid goes
    };
    // (row, col) goes to column r00 * col + r01 * row and row r10 * col + r11 * row.
    const Row rows[] = {
        {"identity", 1, 0, 0, 1, 2, 3, 0, 0, {0, 0}},
        {"half turn", -1, 0, 0, -1, 2, 3, 1, 2, {1, 2}},
        {"quarter turn", 0, -1, 1, 0, 3, 2, 0, 1, {0, 1}},
        {"other quarter turn", 0, 1, -1, 0, 3, 2, 2, 0, {2, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The sizes go in as those of the source grid and come back as those of the turned one.
        // The offsets are results only, and they start at -1, which no row expects, so one left
        // unwritten is noticed.
        int rowsOut = 2;
        int colsOut = 3;
        int rowOffset = -1;
        int colOffset = -1;
        // A turn can lead to negative positions, and the offsets shift them back to start at 0. In
        // the quarter turn the new column is -row, so rows 0 and 1 give columns 0 and -1, and the
        // column offset is 1. The new row is col, which runs 0 .. 2 and needs no shift.
        PotencialMap::ReCalRowsAndColsAfterRotate(rowsOut, colsOut, rowOffset, colOffset, row.r00, row.r01, row.r10,
                                                  row.r11);
        EXPECT_EQ(rowsOut, row.rows);
        EXPECT_EQ(colsOut, row.cols);
        EXPECT_EQ(rowOffset, row.rowOffset);
        EXPECT_EQ(colOffset, row.colOffset);
        EXPECT_EQ(PotencialMap::RotatePos({0, 0}, rowOffset, colOffset, row.r00, row.r01, row.r10, row.r11),
                  row.corner);
        // Every cell lands inside the rotated grid, each on its own cell.
        std::set<std::pair<int, int>> seen;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                const WarPos to =
                    PotencialMap::RotatePos({r, c}, rowOffset, colOffset, row.r00, row.r01, row.r10, row.r11);
                EXPECT_TRUE(to.Row >= 0 && to.Row < rowsOut && to.Col >= 0 && to.Col < colsOut);
                seen.insert({to.Row, to.Col});
            }
        }
        EXPECT_EQ(seen.size(), 6u);
    }
    int newX = 0;
    int newY = 0;
    // No offset is applied here, so the result may be negative: x = 0 * 2 - 1 * 3 = -3 and y = 1 *
    // 2 + 0 * 3 = 2.
    PotencialMap::CalPosCoordAfterRotate(2, 3, newX, newY, 0, -1, 1, 0);
    EXPECT_EQ(newX, -3);
    EXPECT_EQ(newY, 2);
}

TEST(PotencialMapTest, RotatedCopyMovesEveryCellWithItsEntries)
{
    const Json options = {{"rows", 2}, {"cols", 3}, {"data", {{1, 2, 3}, {4, 5, 6}}}};
    const PotencialMap map = PotencialMap::CreateMapByHashtable(9, options);
    // A half turn keeps the size and reverses the order of the cells, so the last value, 6, comes
    // first and the 1 comes last.
    const PotencialMap half = PotencialMap::CopyAndRotateMap(map, -1, 0, 0, -1);
    ASSERT_EQ(half.Rows(), 2);
    ASSERT_EQ(half.Cols(), 3);
    EXPECT_EQ(half.GetPointByPos(0, 0, true), 6);
    EXPECT_EQ(half.GetPointByPos(1, 2, true), 1);
    // The new row is the old column and the new column is 1 - row, so the turned rows read 4 1, 5
    // 2 and 6 3.
    const PotencialMap quarter = PotencialMap::CopyAndRotateMap(map, 0, -1, 1, 0);
    ASSERT_EQ(quarter.Rows(), 3);
    ASSERT_EQ(quarter.Cols(), 2);
    // (0, 0) -> row 0 col 1; (1, 2) -> row 2 col 0.
    EXPECT_EQ(quarter.GetPointByPos(0, 1, true), 1);
    EXPECT_EQ(quarter.GetPointByPos(2, 0, true), 6);
}

TEST(PotencialMapTest, FoldingMatrixIsLogged)
{
    LogCapture log;
    // With four ones both the new row and the new column are row + col, so (0, 1) and (1, 0) fall
    // on the same cell. This is logged as an error, yet the caller still gets a map with cells.
    const PotencialMap folded = PotencialMap::CopyAndRotateMap(UniformPattern(2, 2, 5), 1, 1, 1, 1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "does not map"));
    EXPECT_FALSE(folded.IsZero());
}

TEST(PotencialMapTest, RandomStampsAndRemovalsLeaveEveryCellAsItsEntriesSay)
{
    // Units stamp a 3 x 3 pattern and remove it again; after every step each cell holds exactly the
    // ids whose footprint covers it and its dominant entry is one of the heaviest (which one on a
    // tie is the cell's own rule, tested with the cell).
    const Json options = {{"rows", 3}, {"cols", 3}, {"data", {{420, 460, 420}, {460, 500, 460}, {420, 460, 420}}}};
    const PotencialMap pattern = PotencialMap::CreateMapByHashtable(10000000, options);
    std::mt19937 random(7);
    PotencialMap map(6, 7, 0, 0);
    // The centre of each unit now on the map; the expected content of every cell is worked out
    // from this alone.
    std::map<std::int32_t, WarPos> standing;
    for (int step = 0; step < 2000; ++step) {
        const std::int32_t id = 1 + static_cast<std::int32_t>(random() % 9);
        const auto found = standing.find(id);
        // An id that stands is removed and one that does not is stamped, so no id is stamped twice
        // and the rule for repeats stays out of this test.
        if (found != standing.end()) {
            map.RemoveSubMap(id, found->second.Row, found->second.Col, 3, 3, false);
            standing.erase(found);
        } else {
            // The centre is on the map, but its footprint may reach over the edge and be clipped.
            const WarPos at{static_cast<int>(random() % 6), static_cast<int>(random() % 7)};
            map.UpdateMap(id, at.Row, at.Col, pattern, false);
            standing[id] = at;
        }
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 7; ++c) {
                const PotencialGrid* cell = map.GetGrid(r, c);
                std::set<std::int32_t> expectedIds;
                std::int32_t heaviest = 0;
                for (const auto& [unit, pos] : standing) {
                    // A 3 x 3 footprint reaches one cell from its centre in each direction. Adding
                    // 1 turns the offset -1 .. 1 into the pattern's index 0 .. 2: the cell above
                    // and left of a unit reads (0, 0), which is 420.
                    if (std::abs(pos.Row - r) <= 1 && std::abs(pos.Col - c) <= 1) {
                        expectedIds.insert(unit);
                        heaviest = std::max(heaviest, pattern.GetPointByPos(r - pos.Row + 1, c - pos.Col + 1, true));
                    }
                }
                std::set<std::int32_t> heldIds;
                std::set<std::int32_t> heaviestIds;
                for (const PotencialItem& item : cell->Items()) {
                    // Id 0 belongs to the default entry, which is there without a stamp.
                    if (item.Id == 0) continue;
                    heldIds.insert(item.Id);
                    if (item.AbsValue == heaviest) heaviestIds.insert(item.Id);
                }
                ASSERT_EQ(heldIds, expectedIds) << "step " << step << " cell " << r << "," << c;
                const PotencialItem cur = cell->GetCurItem();
                ASSERT_EQ(cur.AbsValue, heaviest);
                // The pattern's points start at 420, so a heaviest of 0 means that no unit covers
                // the cell, and then the default entry must be the answer.
                if (heaviest > 0)
                    ASSERT_TRUE(heaviestIds.contains(cur.Id));
                else
                    ASSERT_EQ(cur, PotencialGrid::DEFAULT_PF_ITEM);
            }
        }
    }
}

// The map's rules applied cell by cell to reference cells: a stamp adds to every valid cell of its
// footprint, a removal removes from every valid cell of its footprint, a move is both.
class ReferenceMap {
public:
    explicit ReferenceMap(const PotencialMap& shape)
        : shape(shape), cells(static_cast<std::size_t>(shape.Rows() * shape.Cols()))
    {
    }

    // The cells lie row by row: with 9 columns, (2, 3) is cell 2 * 9 + 3 = 21. The range is not
    // checked, so callers pass only positions on the map.
    ReferenceCell& At(int r, int c) { return cells[static_cast<std::size_t>(r * shape.Cols() + c)]; }
    // Starts at the centre minus half the displayed size and adds row by row, skipping cells that
    // are not valid. It reads the pattern from index 0 over its displayed size, so it counts on a
    // pattern without margins.
    void Stamp(std::int32_t id, int row, int col, const PotencialMap& pattern, bool isFullMap)
    {
        const int top = row - pattern.DisplayedRows() / 2;
        const int left = col - pattern.DisplayedCols() / 2;
        for (int i = 0; i < pattern.DisplayedRows(); ++i)
            for (int j = 0; j < pattern.DisplayedCols(); ++j)
                if (shape.ValidPos(top + i, left + j, isFullMap))
                    At(top + i, left + j).Add(id, pattern.GetPointByPos(i, j, true));
    }
    // Works on the rectangle it is given, whether or not the unit was stamped there. Entries of
    // the id outside that rectangle stay.
    void Remove(std::int32_t id, int row, int col, int width, int height, bool isFullMap)
    {
        for (int r = row - height / 2; r < row - height / 2 + height; ++r)
            for (int c = col - width / 2; c < col - width / 2 + width; ++c)
                if (shape.ValidPos(r, c, isFullMap)) At(r, c).Remove(id);
    }
    // A single entry is confined to the displayed area; there is no full map choice as there is
    // for stamps.
    void Add(std::int32_t id, int row, int col, std::int32_t point)
    {
        if (shape.ValidPos(row, col, false)) At(row, col).Add(id, point);
    }

private:
    // Used for the size and the valid area only, never for entries. The map must outlive this
    // object, and a map assigned to it later must have the same shape.
    const PotencialMap& shape;
    std::vector<ReferenceCell> cells;
};

TEST(PotencialMapTest, RecordedStampsMatchCellByCellStampingEntryForEntry)
{
    // Units stamp, move (mostly one cell), leave, and now and then do what the stamp records do not
    // describe: a second stamp, a removal or a move of another footprint, a single entry. Every
    // cell must hold the same entries in the same slot order as the reference, with the same dirty
    // mark and dominant entry, whether the map was set up for a battle or not, and after copies.
    LogCapture quiet;  // repeated stamps are logged
    std::mt19937 random(13);
    auto pattern = [&random](int rows, int cols) {
        Json data = Json::array();
        for (int r = 0; r < rows; ++r) {
            Json line = Json::array();
            // Few distinct values, so ties are frequent; 0 stamps the heaviest point.
            for (int c = 0; c < cols; ++c) line.push_back(std::array{0, 300, 400, 400, -400}[random() % 5]);
            data.push_back(line);
        }
        return PotencialMap::CreateMapByHashtable(10000000, {{"rows", rows}, {"cols", cols}, {"data", data}});
    };
    // Drawn once, so both rounds below use the same two patterns. The 4 x 3 one brings in an even
    // side and a footprint that is not square.
    const PotencialMap patterns[] = {pattern(5, 5), pattern(4, 3)};
    // What was last stamped or moved for an id, with pattern as an index into patterns. It serves
    // to choose the next step and does not describe the cells, which may hold more entries of the
    // id after a second stamp.
    struct Standing {
        WarPos at;
        int pattern = 0;
        bool isFullMap = false;
    };
    for (const bool setUp : {false, true}) {
        SCOPED_TRACE(setUp ? "set up for a battle" : "plain");
        PotencialMap map(8, 9, 1, 2);
        // The expectations are the same in both rounds, so reserving must not change any entry,
        // slot or dirty mark.
        if (setUp) map.ReserveStamps(3, 2, 25);
        ReferenceMap reference(map);
        std::map<std::int32_t, Standing> standing;
        auto anywhere = [&random] {
            // Rows -3 .. 10 and columns -3 .. 11 on a map of 8 x 9, so that footprints are also
            // clipped or miss the map entirely.
            return WarPos{static_cast<int>(random() % 14) - 3, static_cast<int>(random() % 15) - 3};
        };
        for (int step = 0; step < 3000; ++step) {
            // About one step in fifty uses id 0, the id of the default entry, so that case is held
            // to the reference as well. The others use 1 .. 8.
            const std::int32_t id = random() % 50 == 0 ? 0 : 1 + static_cast<std::int32_t>(random() % 8);
            const auto found = standing.find(id);
            // Decides what a standing unit does: 0 stamps it again, 1 .. 10 move it, 11 .. 15 take
            // it away, 16 adds one entry, 17 copies the map, and 18 and 19 read cells. An id that
            // is not standing is stamped whatever was drawn.
            const unsigned choice = random() % 20;
            if (found == standing.end() || choice == 0) {
                // A stamp, or a second one of a unit already standing.
                const Standing next{anywhere(), static_cast<int>(random() % 2), random() % 3 == 0};
                map.UpdateMap(id, next.at.Row, next.at.Col, patterns[next.pattern], next.isFullMap);
                reference.Stamp(id, next.at.Row, next.at.Col, patterns[next.pattern], next.isFullMap);
                standing[id] = next;
            } else if (choice < 11) {
                // A move: mostly one cell; now and then a jump, from the wrong cell or another pattern.
                Standing& unit = found->second;
                // Each direction changes by -1, 0 or 1, so a move may also end where it began.
                WarPos to{unit.at.Row + static_cast<int>(random() % 3) - 1,
                          unit.at.Col + static_cast<int>(random() % 3) - 1};
                WarPos from = unit.at;
                int used = unit.pattern;
                if (choice == 8) to = anywhere();
                if (choice == 9) from = anywhere();
                if (choice == 10) used = 1 - used;
                const PotencialMap& moved = patterns[used];
                map.MoveSubMap(id, from.Row, from.Col, to.Row, to.Col, moved, unit.isFullMap);
                // A move must equal a removal at the old place followed by a stamp at the new one.
                // The order matters, as a vacated slot is the first to be reused, so stamping
                // first would give other slots.
                reference.Remove(id, from.Row, from.Col, moved.DisplayedCols(), moved.DisplayedRows(), unit.isFullMap);
                reference.Stamp(id, to.Row, to.Col, moved, unit.isFullMap);
                // Notes the target and the pattern used even if the move started from a wrong
                // cell. Entries it left behind stay in the cells, and later stamps of the id then
                // meet them as repeats.
                unit = Standing{to, used, unit.isFullMap};
            } else if (choice < 16) {
                // Leaving: the stamped footprint, or now and then another one.
                const Standing unit = found->second;
                const PotencialMap& stamped = patterns[unit.pattern];
                WarPos at = unit.at;
                int width = stamped.DisplayedCols();
                int height = stamped.DisplayedRows();
                // A random rectangle of 1 .. 6 cells a side. The unit is forgotten afterwards even
                // if some of its entries were not covered.
                if (choice == 15) {
                    at = anywhere();
                    width = 1 + static_cast<int>(random() % 6);
                    height = 1 + static_cast<int>(random() % 6);
                }
                map.RemoveSubMap(id, at.Row, at.Col, width, height, unit.isFullMap);
                reference.Remove(id, at.Row, at.Col, width, height, unit.isFullMap);
                standing.erase(found);
            } else if (choice == 16) {
                const WarPos at = anywhere();
                const std::int32_t point = (static_cast<std::int32_t>(random() % 7) - 3) * 100;
                // standing is not changed, so a later removal or move takes this entry out only if
                // its footprint happens to cover the cell.
                map.UpdateMap(id, at.Row, at.Col, point);
                reference.Add(id, at.Row, at.Col, point);
            } else if (choice == 17) {
                // The copy takes the place of the map in the same object, so reference still
                // refers to a living map. The comparison below then shows that slots and dirty
                // marks came along.
                map = PotencialMap(map);
            } else {
                // Reading a cell refreshes its dominant entry; both sides read the same cells.
                for (int k = 0; k < 4; ++k) {
                    const int r = static_cast<int>(random() % 8);
                    const int c = static_cast<int>(random() % 9);
                    ASSERT_EQ(map.GetCurItem(r, c), reference.At(r, c).Cur()) << "step " << step;
                }
            }
            // Compares the margins as well, but does not ask for the dominant entry: that would
            // refresh the cell and cover up a difference in the dirty marks.
            for (int r = 0; r < map.Rows(); ++r) {
                for (int c = 0; c < map.Cols(); ++c) {
                    const PotencialGrid* cell = map.GetGrid(r, c);
                    ReferenceCell& expected = reference.At(r, c);
                    ASSERT_EQ(cell->Items(), expected.Items()) << "step " << step << " cell " << r << "," << c;
                    ASSERT_EQ(cell->IsDirty(), expected.Dirty()) << "step " << step << " cell " << r << "," << c;
                }
            }
        }
        // The dominant entry of every cell is read only here, after the last step, when refreshing
        // the cells can no longer disturb the run.
        for (int r = 0; r < map.Rows(); ++r)
            for (int c = 0; c < map.Cols(); ++c) EXPECT_EQ(map.GetCurItem(r, c), reference.At(r, c).Cur());
    }
}

}  // namespace
