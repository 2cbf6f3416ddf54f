/*
 * Turns one parsed battle JSON into a WarSceneRecord, going on after most problems so that one
 * pass reports many of them. Read compares the report's problem count before and after, and a
 * single new problem discards the whole record; helpers may therefore leave defaults or drop
 * entries as long as they report why. The background is read first because it yields the grid size
 * against which bans, troops, formations and commander positions are checked. While that size is
 * unknown, the bounds checks are skipped.
 */
#include "battle/WarSystem/WarSceneRecord.h"

#include <utility>

#include "base/Format.h"
#include "battle/GameUtils/TroopInfos.h"

namespace {

using Reader = DataRecordReader;

// Turns a value below minimum into an empty one after reporting it, so callers need only one test
// for "usable". An empty value passes through without a further problem here.
std::optional<std::int32_t> AtLeast(const Reader& reader, std::string_view key, std::int32_t minimum,
                                    std::optional<std::int32_t> value)
{
    if (value && *value < minimum) {
        reader.Problem(key, Format("must be at least {0}, found {1}", minimum, *value));
        return std::nullopt;
    }
    return value;
}

// A side of the battlefield grid, which the battle allocates cell by cell.
std::optional<std::int32_t> FieldSide(const Reader& reader, std::string_view key)
{
    const auto value = AtLeast(reader, key, 1, reader.RequiredInt(key));
    // A side of 1024 passes and 1025 is refused. A value below 1 is already empty at this point,
    // so one bad side does not get two range problems.
    if (value && *value > WarUtils::MAX_FIELD_SIDE) {
        reader.Problem(key, Format("must be at most {0} (the longest battlefield side), found {1}",
                                   WarUtils::MAX_FIELD_SIDE, *value));
        return std::nullopt;
    }
    return value;
}

// Every cell of map whose value is 1, placed at (startRow, startCol), must lie on the grid.
void CheckMarkedCells(const Reader& rule, std::int32_t startRow, std::int32_t startCol,
                      const std::vector<std::vector<std::int32_t>>& map, std::int32_t rows, std::int32_t cols)
{
    for (std::size_t r = 0; r < map.size(); ++r) {
        for (std::size_t c = 0; c < map[r].size(); ++c) {
            // Unmarked cells may hang over the edge: a map starting at row -1 is accepted when its
            // first line holds no 1.
            if (map[r][c] != 1) continue;
            // Added in 64 bits, because a start near the 32-bit limit plus the offset would
            // overflow a 32-bit sum.
            const std::int64_t row = static_cast<std::int64_t>(startRow) + static_cast<std::int64_t>(r);
            const std::int64_t col = static_cast<std::int64_t>(startCol) + static_cast<std::int64_t>(c);
            if (row < 0 || row >= rows || col < 0 || col >= cols) {
                rule.Problem("map", Format("marks cell ({0}, {1}) outside the {2} x {3} grid (map[{4}][{5}])", row, col,
                                           rows, cols, r, c));
                // One problem is enough for a misplaced map; going on could report nearly every
                // marked cell.
                return;
            }
        }
    }
}

// Reports both coordinates under the single key it is given and returns nothing; the caller learns
// of a failure from the changed problem count.
void CheckCell(const Reader& reader, std::string_view key, std::int32_t row, std::int32_t col, std::int32_t rows,
               std::int32_t cols)
{
    if (row < 0 || row >= rows || col < 0 || col >= cols) {
        reader.Problem(key, Format("cell ({0}, {1}) lies outside the {2} x {3} grid", row, col, rows, cols));
    }
}

// The battlefield size as far as it could be read. rows and cols mean something only when known is
// true; checking against the initial zeros would put every cell outside.
struct GridSize {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    bool known = false;
};

std::optional<WarSceneRecord::BanRule> ReadBanRule(const Reader& rule, GridSize grid)
{
    // Problem counts are compared rather than tested for zero, since earlier parts of the record
    // may already have reported some.
    const int before = rule.ProblemCount();
    if (!rule.RequireObject()) return std::nullopt;
    WarSceneRecord::BanRule ban;
    const auto banned = rule.RequiredInt("banned");
    if (banned && (*banned < -1 || *banned > 2)) {
        rule.Problem("banned", Format("must be -1, 0, 1 or 2, found {0}", *banned));
    }
    const auto camp = rule.RequiredInt("camp");
    if (camp && (*camp < 0 || *camp > 2)) rule.Problem("camp", Format("must be 0, 1 or 2, found {0}", *camp));
    const auto startRow = rule.RequiredInt("startRow");
    const auto startCol = rule.RequiredInt("startCol");
    auto map = rule.IntGrid("map", true);
    // The dereferences below rely on this test: a required value that could not be read has to
    // have raised the count. Testing once after all the reads lets one pass report several bad
    // fields of the same rule.
    if (rule.ProblemCount() != before) return std::nullopt;
    ban.Banned = *banned;
    ban.Camp = *camp;
    ban.StartRow = *startRow;
    ban.StartCol = *startCol;
    ban.Map = std::move(*map);
    if (grid.known) CheckMarkedCells(rule, ban.StartRow, ban.StartCol, ban.Map, grid.rows, grid.cols);
    // A second test, because the marked cells could be checked only after the start and map were
    // known to be present.
    if (rule.ProblemCount() != before) return std::nullopt;
    return ban;
}

// Collects the rules that pass and skips the others. A shortened list never reaches the battle,
// since the problem behind a skipped rule makes Read refuse the record.
std::vector<WarSceneRecord::BanRule> ReadBanList(const Reader& rules, std::string_view key, GridSize grid)
{
    std::vector<WarSceneRecord::BanRule> list;
    const auto array = rules.Array(key, true);
    if (!array) return list;
    for (int i = 0; i < array->Size(); ++i) {
        if (auto rule = ReadBanRule(array->Element(i), grid)) list.push_back(std::move(*rule));
    }
    return list;
}

void ReadBackground(const Reader& bg, WarSceneRecord::Background& out, GridSize& grid)
{
    const auto rows = FieldSide(bg, "rows");
    const auto cols = FieldSide(bg, "cols");
    const auto sRectHeight = AtLeast(bg, "sRectHeight", 1, bg.RequiredInt("sRectHeight"));
    const auto sRectWidth = AtLeast(bg, "sRectWidth", 1, bg.RequiredInt("sRectWidth"));
    // The area sizes are optional and fall back to 3 rows and 4 columns. An explicit 0 is refused
    // by the minimum of 1, which also keeps the remainder tests below from dividing by zero.
    const auto areaRows = AtLeast(
        bg, "OAreaRows", 1, std::optional(bg.Int("OAreaRows", WarSceneRecord::Background::DEFAULT_OCCUPIED_AREA_ROWS)));
    const auto areaCols = AtLeast(
        bg, "OAreaCols", 1, std::optional(bg.Int("OAreaCols", WarSceneRecord::Background::DEFAULT_OCCUPIED_AREA_COLS)));
    if (rows) out.Rows = *rows;
    if (cols) out.Cols = *cols;
    if (sRectHeight) out.SRectHeight = *sRectHeight;
    if (sRectWidth) out.SRectWidth = *sRectWidth;
    if (areaRows) out.OAreaRows = *areaRows;
    if (areaCols) out.OAreaCols = *areaCols;
    // Areas are whole blocks of cells: the area of a cell is (row / height, col / width).
    if (rows && areaRows && *rows % *areaRows != 0) {
        // With the default area height of 3, 9 rows pass and 10 are refused because 10 % 3 is 1.
        // The default counts here even when the record does not name OAreaRows.
        bg.Problem("rows", Format("must be a whole multiple of OAreaRows ({0}), found {1}", *areaRows, *rows));
    }
    if (cols && areaCols && *cols % *areaCols != 0) {
        bg.Problem("cols", Format("must be a whole multiple of OAreaCols ({0}), found {1}", *areaCols, *cols));
    }
    // Both sides are needed for a bounds check. A side that fails only the whole-multiple test
    // still counts as known, so cells are checked against it all the same.
    grid.known = rows.has_value() && cols.has_value();
    if (grid.known) {
        grid.rows = *rows;
        grid.cols = *cols;
    }

    // The grid is read even when the size is unknown, so that faults in its own form can still be
    // reported; only the comparison with rows and cols is skipped.
    if (const auto items = bg.IntGrid("environmentItems", true); items && grid.known) {
        const int before = bg.ProblemCount();
        // The cast brings the unsigned size into a signed type, so it is compared with grid.rows
        // without mixing signedness.
        if (static_cast<std::int64_t>(items->size()) != grid.rows) {
            bg.Problem("environmentItems", Format("must hold rows ({0}) lists, found {1}", grid.rows, items->size()));
        }
        // Does not run at all after a wrong number of lists, and stops after the first line with a
        // problem. Within that line the inner loop still reports each bad value.
        for (std::size_t r = 0; r < items->size() && bg.ProblemCount() == before; ++r) {
            const auto& line = (*items)[r];
            const std::string key = Format("environmentItems[{0}]", r);
            if (static_cast<std::int64_t>(line.size()) != grid.cols) {
                bg.Problem(key, Format("must hold cols ({0}) values, found {1}", grid.cols, line.size()));
                break;
            }
            for (std::size_t c = 0; c < line.size(); ++c) {
                if (line[c] < 0 || line[c] >= WAR_TERRAIN_TYPE_COUNT) {
                    bg.Problem(Format("{0}[{1}]", key, c), Format("must be a terrain number 0 to {0}, found {1}",
                                                                  WAR_TERRAIN_TYPE_COUNT - 1, line[c]));
                }
            }
        }
        // Converts only when the whole grid passed, so each number cast to WarTerrainType lies
        // within 0 to WAR_TERRAIN_TYPE_COUNT - 1.
        if (bg.ProblemCount() == before) {
            out.EnvironmentItems.reserve(items->size());
            for (const auto& line : *items) {
                std::vector<WarTerrainType>& terrain = out.EnvironmentItems.emplace_back();
                terrain.reserve(line.size());
                for (std::int32_t value : line) terrain.push_back(static_cast<WarTerrainType>(value));
            }
        }
    }

    // Comes after grid is filled in, because each rule's marked cells are checked against it.
    if (const auto rules = bg.Object("bannedRules", true)) {
        out.Bans.RowIn = ReadBanList(*rules, "ir", grid);
        out.Bans.ColIn = ReadBanList(*rules, "ic", grid);
        out.Bans.RowOut = ReadBanList(*rules, "or", grid);
        out.Bans.ColOut = ReadBanList(*rules, "oc", grid);
    }
}

void ReadStageInfos(const Reader& stage, WarSceneRecord::StageInfos& out)
{
    if (const auto ai = stage.RequiredEnum<TroopType>("aiWB")) {
        // Being a known TroopType name is not enough: an ordinary troop such as ARCHER is a member
        // too, but cannot be the opponent's commander.
        if (IsWarBaseTroopType(*ai))
            out.AiWB = *ai;
        else
            stage.Problem("aiWB", "must be a commander type (WB_ARMS, WB_ARCHER, WB_CAVALRY, WB_HIDDEN), found \"" +
                                      std::string(EnumName(*ai)) + "\"");
    }
    // The star values stay text; whether s1v and s2v suit their star types is not checked here.
    if (const auto s1 = stage.RequiredEnum<CampaignStarType>("s1")) out.S1 = *s1;
    if (const auto value = stage.RequiredString("s1v")) out.S1V = *value;
    if (const auto s2 = stage.RequiredEnum<CampaignStarType>("s2")) out.S2 = *s2;
    if (const auto value = stage.RequiredString("s2v")) out.S2V = *value;
}

// Reads one side's groups in file order. As with the ban rules, the problem count is tested twice
// for each entry: before the optionals are dereferenced, and again after the marked cells are
// checked.
std::vector<WarSceneRecord::TroopGroup> ReadTroopGroups(const Reader& troops, std::string_view key, GridSize grid)
{
    std::vector<WarSceneRecord::TroopGroup> groups;
    const auto list = troops.Array(key, true);
    if (!list) return groups;
    for (int i = 0; i < list->Size(); ++i) {
        const Reader entry = list->Element(i);
        const int before = entry.ProblemCount();
        if (!entry.RequireObject()) continue;
        WarSceneRecord::TroopGroup group;
        if (const auto type = entry.RequiredEnum<TroopType>("type")) {
            // Only catalogued troop types have data that a troop can be made from.
            if (TroopInfos::Instance().playerTroopDict.count(*type) == 0) {
                entry.Problem("type", "must be a troop type of the troop catalogue (" +
                                          std::string("PIKEMAN, ARCHER, PAVISER, SWORDSMAN, CAVALRY, OBSTACLE_DOOR, "
                                                      "OBSTACLE_WALL_FLOOR") +
                                          "), found \"" + std::string(EnumName(*type)) + "\"");
            }
            // Set even when the type was just refused; the count test below then drops the group.
            group.Type = *type;
        }
        const auto startRow = entry.RequiredInt("startRow");
        const auto startCol = entry.RequiredInt("startCol");
        auto map = entry.IntGrid("map", true);
        // Only the exact value 1 switches a flag on; a 2 counts as off and is not reported.
        group.CohortOnly = entry.Int("cohortOnly") == 1;
        group.CampaignOnly = entry.Int("campaignOnly") == 1;
        if (entry.ProblemCount() != before) continue;
        group.StartRow = *startRow;
        group.StartCol = *startCol;
        group.Map = std::move(*map);
        if (grid.known) CheckMarkedCells(entry, group.StartRow, group.StartCol, group.Map, grid.rows, grid.cols);
        if (entry.ProblemCount() == before) groups.push_back(std::move(group));
    }
    return groups;
}

// Reads one side's formation entries. Unlike the troop lists, the list is optional, so an absent
// one gives no placements.
std::vector<WarSceneRecord::FormationPlacement> ReadFormations(const Reader& formations, std::string_view key,
                                                               GridSize grid)
{
    std::vector<WarSceneRecord::FormationPlacement> placements;
    const auto list = formations.Array(key, false);
    if (!list) return placements;
    for (int i = 0; i < list->Size(); ++i) {
        const Reader entry = list->Element(i);
        const int before = entry.ProblemCount();
        if (!entry.RequireObject()) continue;
        WarSceneRecord::FormationPlacement placement;
        if (const auto type = entry.RequiredEnum<StrategyType>("type")) {
            // NONE is a valid StrategyType name, so reading the enum lets it through and it needs
            // a refusal of its own.
            if (*type == StrategyType::NONE) entry.Problem("type", "must name a formation, found \"NONE\"");
            placement.Type = *type;
        }
        const auto row = entry.RequiredInt("row");
        const auto col = entry.RequiredInt("col");
        if (entry.ProblemCount() != before) continue;
        placement.Row = *row;
        placement.Col = *col;
        // A column outside the grid is also reported under "row", with both coordinates in the
        // message.
        if (grid.known) CheckCell(entry, "row", placement.Row, placement.Col, grid.rows, grid.cols);
        if (entry.ProblemCount() == before) placements.push_back(placement);
    }
    return placements;
}

// Reads [row, col] pairs into positions: [3, 5] becomes row 3, column 5. A bad pair is reported
// and skipped while the rest are still checked.
std::vector<WarUtils::WarPos> ReadPosList(const Reader& infos, std::string_view key, GridSize grid)
{
    std::vector<WarUtils::WarPos> positions;
    const auto list = infos.Array(key, false);
    if (!list) return positions;
    for (int i = 0; i < list->Size(); ++i) {
        const Reader pair = list->Element(i);
        // The length is settled first so that elements 0 and 1 exist when they are read; [3] and
        // [3, 5, 7] are both refused.
        if (!pair.IsArray() || pair.Size() != 2) {
            pair.ProblemHere("must be a [row, col] pair, found " + Reader::Describe(pair.Value()));
            continue;
        }
        const auto row = pair.IntElement(0);
        const auto col = pair.IntElement(1);
        if (!row || !col) continue;
        if (grid.known && (*row < 0 || *row >= grid.rows || *col < 0 || *col >= grid.cols)) {
            pair.ProblemHere(
                Format("cell ({0}, {1}) lies outside the {2} x {3} grid", *row, *col, grid.rows, grid.cols));
            continue;
        }
        positions.emplace_back(*row, *col);
    }
    return positions;
}

void ReadWarBasePosInfos(const Reader& infos, WarSceneRecord::WarBasePosInfos& out, GridSize grid)
{
    out.PlayerPosList = ReadPosList(infos, "playerPosList", grid);
    out.OpponentPosList = ReadPosList(infos, "opponentPosList", grid);
    // Both columns go through the same steps, and the key then picks the field to fill. It is
    // compared as a string_view because comparing the bare pointers would compare addresses, not
    // text.
    for (const char* key : {"playerCol", "opponentCol"}) {
        const auto col = infos.RequiredInt(key);
        if (!col) continue;
        // On a grid 12 columns wide, 0 to 11 pass. An outside column is still stored below, which
        // does no harm because the problem refuses the record.
        if (grid.known && (*col < 0 || *col >= grid.cols)) {
            infos.Problem(key, Format("must be a column 0 to {0}, found {1}", grid.cols - 1, *col));
        }
        (std::string_view(key) == "playerCol" ? out.PlayerCol : out.OpponentCol) = *col;
    }
}

}  // namespace

std::optional<WarSceneRecord> WarSceneRecord::Read(const nlohmann::ordered_json& json, std::string_view name,
                                                   std::string_view file, DataReport& report)
{
    // The caller's report may already hold problems, so success means that none were added, not
    // that the report is empty.
    const int before = report.Count();
    const Reader record(json, std::string(file), "", report);
    // The one early exit: without an object there are no keys to read.
    if (!record.RequireObject("a JSON object")) return std::nullopt;

    WarSceneRecord out;
    out.Name = std::string(name);
    if (const auto type = record.RequiredEnum<WarType>("warType")) out.CurWarType = *type;
    out.WarValue = record.Int("warValue");
    // These two types use the value as a limit or wave count, so ASSAULT with 0 is refused while
    // NORMAL with 0 passes. An unreadable warType leaves the default NORMAL, and then only a
    // negative value is reported.
    const bool needsValue = out.CurWarType == WarType::ASSAULT || out.CurWarType == WarType::DEFENCE_WAVES;
    if (needsValue && out.WarValue < 1) {
        record.Problem("warValue",
                       Format("must be at least 1 for {0}, found {1}", EnumName(out.CurWarType), out.WarValue));
    } else if (out.WarValue < 0) {
        record.Problem("warValue", Format("must not be negative, found {0}", out.WarValue));
    }
    // Stored without a range check; EnableReinforce treats anything but 1 as off.
    out.Reinforce = record.Int("reinforce");
    out.MaxTroops = record.Int("maxTroops");
    if (out.MaxTroops < 0) record.Problem("maxTroops", Format("must not be negative, found {0}", out.MaxTroops));

    // Stays unknown when the background is absent or either side is bad. The background must be
    // read before the sections below, or their cells would go unchecked.
    GridSize grid;
    if (const auto bg = record.Object("background", true)) ReadBackground(*bg, out.BG, grid);
    if (const auto stage = record.Object("stageInfos", true)) ReadStageInfos(*stage, out.Stage);
    // Every battle can show the army selection, which shows these.
    if (const auto points = record.Object("pointsInfos", true)) {
        // The minimum is 0, so a side may start with no command points.
        const auto player =
            AtLeast(*points, "playerStartCommandPoint", 0, points->RequiredInt("playerStartCommandPoint"));
        const auto opponent =
            AtLeast(*points, "opponentStartCommandPoint", 0, points->RequiredInt("opponentStartCommandPoint"));
        if (player) out.Points.PlayerStartCommandPoint = *player;
        if (opponent) out.Points.OpponentStartCommandPoint = *opponent;
    }
    if (const auto troops = record.Object("troops", true)) {
        out.PlayerTroops = ReadTroopGroups(*troops, "player", grid);
        out.OpponentTroops = ReadTroopGroups(*troops, "opponent", grid);
    }
    // Battles without this object are valid and keep both formation lists empty.
    if (const auto formations = record.Object("formations", false)) {
        out.PlayerFormations = ReadFormations(*formations, "player", grid);
        out.OpponentFormations = ReadFormations(*formations, "opponent", grid);
    }
    if (const auto infos = record.Object("wbPosInfos", true)) ReadWarBasePosInfos(*infos, out.WBPosInfos, grid);
    if (const auto terrains = record.IntList("terrainList", false)) {
        // Reports each bad number instead of stopping at the first. The accepted ones stay plain
        // integers, unlike environmentItems, which are converted to WarTerrainType.
        for (std::size_t i = 0; i < terrains->size(); ++i) {
            const std::int32_t value = (*terrains)[i];
            if (value < 0 || value >= WAR_TERRAIN_TYPE_COUNT) {
                record.Problem(Format("terrainList[{0}]", i), Format("must be a terrain number 0 to {0}, found {1}",
                                                                     WAR_TERRAIN_TYPE_COUNT - 1, value));
            }
        }
        out.TerrainList = *terrains;
    }

    // The single gate for the whole record: one problem, even in a formation shown only in the
    // preview, refuses the battle.
    if (report.Count() != before) return std::nullopt;
    return out;
}
