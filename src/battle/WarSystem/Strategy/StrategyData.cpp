/*
 * Turns one JSON record into the description of a formation type: its troop types, counts,
 * bonuses, sounds and one slot map per orientation. Load fetches the file and hands it to Read,
 * which runs the Init steps in a fixed order, because the slot map needs the troop type list and
 * the slot count is needed after it. Problems are collected on the reader rather than stopping at
 * the first, and a record that added one is dropped. The file describes the LEFT map; the others
 * are rotated from it and share its fill order, so a fill position means the same slot and troop
 * type in each orientation.
 */
#include "battle/WarSystem/Strategy/StrategyData.h"

#include <algorithm>
#include <set>
#include <vector>

#include "base/Format.h"
#include "battle/PotencialField/PotencialMap.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/Strategy/StrategyPosId.h"
#include "engine/core/Log.h"

namespace {

// Offsets of a map this size stay inside a slot id's signed column byte in every orientation.
constexpr std::int32_t kMaxMapSide = 255;

// Rotations of the base (LEFT) map, as (r00, r01, r10, r11) on (column, row), with the index of
// the orientation's "meshOrientation" entry.
struct Rotation {
    // LEFT has no entry because it is the base map itself; its mesh flag, index 0, is read
    // directly in InitMapInfos.
    StrategyOrientation orientation;
    std::int32_t r00, r01, r10, r11;
    int meshIndex;
};
// RIGHT negates both axes, which is a half turn; UP and DOWN are the two opposite quarter turns.
constexpr Rotation kRotations[] = {
    {StrategyOrientation::RIGHT, -1, 0, 0, -1, 1},
    {StrategyOrientation::UP, 0, -1, 1, 0, 2},
    {StrategyOrientation::DOWN, 0, 1, -1, 0, 3},
};

// The base map as the file gives it, kept while the record is built.
struct BaseMap {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::vector<std::vector<std::int32_t>> posMap;
    std::vector<std::vector<std::int32_t>> typeMap;
    // The two step grids stay empty unless the standing movement is on, so they may be indexed
    // only under HasDefenceTacticalOperation.
    std::vector<std::vector<std::int32_t>> mtRows;
    std::vector<std::vector<std::int32_t>> mtCols;
};

// Reports only the first mismatch of a grid and then gives up on it. A grid that passes can be
// indexed with any row below rows and any column below cols without further checks.
bool HasShape(const DataRecordReader& infos, std::string_view key, const std::vector<std::vector<std::int32_t>>& grid,
              std::int32_t rows, std::int32_t cols)
{
    if (static_cast<std::int64_t>(grid.size()) != rows) {
        infos.Problem(key, Format("must hold rows ({0}) lists, found {1}", rows, grid.size()));
        return false;
    }
    for (std::size_t r = 0; r < grid.size(); ++r) {
        if (static_cast<std::int64_t>(grid[r].size()) != cols) {
            infos.Problem(Format("{0}[{1}]", key, r),
                          Format("must hold cols ({0}) values, found {1}", cols, grid[r].size()));
            return false;
        }
    }
    return true;
}

}  // namespace

// The path ends in the enumerator's name, so renaming a StrategyType value also changes the
// resource that is looked up.
std::string StrategyData::ResourcePath(StrategyType strategyType)
{
    return std::string(STRATEGY_DATA_PATH) + std::string(EnumName(strategyType));
}

// Translates a fill position into the slot id of this orientation. The position is the same in all
// orientations while the id differs, so callers should keep the position across a turn and look
// the id up again.
std::optional<std::int32_t> StrategyData::StrategyMapInfos::GetPosIdByIndex(int posIndex) const
{
    if (posIndex < 0 || posIndex >= StrategyPosList.size) {
        engine::Log::Error(
            Format("StrategyData: fill position {0} lies outside 0 to {1}", posIndex, StrategyPosList.size - 1));
        return std::nullopt;
    }
    return StrategyPosList[posIndex];
}

// An id that is no slot gives null without a log entry, unlike the other lookups here. The pointer
// refers into this object's own table and must not outlive it.
const StrategyData::ImportantStrategyPos* StrategyData::StrategyMapInfos::GetPos(std::int32_t posId) const
{
    const auto it = StrategyPosDict.find(posId);
    return it == StrategyPosDict.end() ? nullptr : &it->second;
}

const StrategyData::StrategyMapInfos* StrategyData::GetMapInfos(StrategyOrientation orientation) const
{
    const auto it = MapInfosDict.find(orientation);
    if (it == MapInfosDict.end()) {
        engine::Log::Error(Format("StrategyData {0}: no slot map for orientation {1}", EnumName(MType),
                                  static_cast<int>(orientation)));
        return nullptr;
    }
    return &it->second;
}

// InitAttrs adds an entry only for types listed in troopTypes whose bonus object could be read, so
// asking for a type outside the formation logs an error and returns null.
const StrategyData::AttrAddInfos* StrategyData::GetAttrAddInfos(TroopType troopType) const
{
    const auto it = TroopTypeRefsAttrAddInfosDict.find(troopType);
    if (it == TroopTypeRefsAttrAddInfosDict.end()) {
        engine::Log::Error(
            Format("StrategyData {0}: no attribute bonus for {1}", EnumName(MType), EnumName(troopType)));
        return nullptr;
    }
    return &it->second;
}

// Takes a fill position, not a slot id. DEFAULT is a usable failure value because InitAttrs
// refuses it as a listed type, so no real slot carries it.
TroopType StrategyData::GetTroopTypeByPosIndex(int posIndex) const
{
    if (posIndex < 0 || posIndex >= mPosTroopTypeList.size) {
        engine::Log::Error(Format("StrategyData {0}: fill position {1} lies outside 0 to {2}", EnumName(MType),
                                  posIndex, mPosTroopTypeList.size - 1));
        return TroopType::DEFAULT;
    }
    return mPosTroopTypeList[posIndex];
}

// Zero until InitMapInfos has built the slots; InitRendererInfos uses that to tell whether it can
// check positions.
int StrategyData::SlotCount() const
{
    return mPosTroopTypeList.size;
}

// Returns whether this call added no problem. It carries on after a bad field so that a single
// load can report several of them.
bool StrategyData::InitAttrs(const DataRecordReader& options)
{
    const int before = options.ProblemCount();
    if (const auto types = options.Array("troopTypes", true)) {
        if (types->Size() == 0) types->ProblemHere("must name at least one troop type");
        for (int i = 0; i < types->Size(); ++i) {
            const std::optional<TroopType> type = types->EnumElement<TroopType>(i);
            if (!type) continue;
            if (*type == TroopType::DEFAULT || IsWarBaseTroopType(*type)) {
                types->Element(i).ProblemHere("must be a troop type, found \"" + std::string(EnumName(*type)) + "\"");
            } else if (InfluenceTroopTypeList.Contains(*type)) {
                types->Element(i).ProblemHere("repeats \"" + std::string(EnumName(*type)) + "\"");
            } else {
                // The order of this list is part of the data format: typeMap names a type by its
                // position here counted from 1, and quantityRequired gives its counts in the same
                // order.
                InfluenceTroopTypeList.Add(*type);
            }
        }
    }

    MassingFinishedCount = options.Int("massingFinishedCount");
    // Zero would complete massing at once, possibly with no troops at all.
    if (MassingFinishedCount < 1) {
        options.Problem("massingFinishedCount", Format("must be at least 1, found {0}", MassingFinishedCount));
    }
    // The formation counts as too small when its held troops are at or below this number: with 3,
    // four troops are enough and three are not. Zero is allowed and leaves only the empty
    // formation as too small.
    DismissCount = options.Int("dismissCount");
    if (DismissCount < 0) options.Problem("dismissCount", Format("must not be negative, found {0}", DismissCount));

    if (InfluenceTroopTypeList.size >= 2) {
        if (const auto quantities = options.IntList("quantityRequired", true)) {
            if (static_cast<int>(quantities->size()) != InfluenceTroopTypeList.size) {
                options.Problem("quantityRequired", Format("must hold one count per troop type ({0}), found {1}",
                                                           InfluenceTroopTypeList.size, quantities->size()));
            } else {
                for (int i = 0; i < InfluenceTroopTypeList.size; ++i) {
                    const std::int32_t quantity = (*quantities)[static_cast<std::size_t>(i)];
                    if (quantity < 0) {
                        options.Problem(Format("quantityRequired[{0}]", i),
                                        Format("must not be negative, found {0}", quantity));
                    }
                    QuantityRequiredRefsTroopTypeDict[InfluenceTroopTypeList[i]] = quantity;
                }
            }
        }
    } else if (InfluenceTroopTypeList.size == 1) {
        // With one type there is nothing to divide, so quantityRequired is not read and the type
        // must supply the whole count: a massingFinishedCount of 12 requires 12 of it.
        QuantityRequiredRefsTroopTypeDict[InfluenceTroopTypeList[0]] = MassingFinishedCount;
    }

    // Only the exact value 1 switches the flag on; any other number counts as off. While it is off
    // the interval is not read and stays 0, so the file need not give one.
    HasDefenceTacticalOperation = options.Int("hasDefenceTacticalOperation") == 1;
    DefenceTacticalOperationInterval =
        HasDefenceTacticalOperation ? options.Int64("defenceTacticalOperationInterval") : 0;
    if (HasDefenceTacticalOperation && DefenceTacticalOperationInterval < 1) {
        options.Problem("defenceTacticalOperationInterval",
                        Format("must be at least 1 while the standing movement is on, found {0}",
                               DefenceTacticalOperationInterval));
    }
    NeedResetAttackTick = options.Int("needResetAttackTick") == 1;

    if (const auto adds = options.Object("attrAdds", true)) {
        // Driven by the accepted type list, not by the keys in the file, so a bonus under the name
        // of an unlisted type is not read.
        for (int i = 0; i < InfluenceTroopTypeList.size; ++i) {
            const TroopType type = InfluenceTroopTypeList[i];
            const auto perType = adds->Object(EnumName(type), true);
            if (!perType) continue;
            const auto add = perType->Object("normalTroopAttrAdd", true);
            if (!add) continue;
            AttrAddInfos infos;
            infos.NormalTroopAttrAdd.LoadDiffDatas(*add);
            TroopTypeRefsAttrAddInfosDict[type] = infos;
        }
    }

    DeployCost = options.Int("deployCost");
    if (DeployCost < 0) options.Problem("deployCost", Format("must not be negative, found {0}", DeployCost));
    return options.ProblemCount() == before;
}

// Checks everything first and builds afterwards: no member is written until the last check has
// passed, so a failed call leaves no half-filled slot map. InitAttrs must have run, since the type
// list, the massing count and the movement flag are used here.
bool StrategyData::InitMapInfos(const DataRecordReader& options)
{
    const auto infos = options.Object("strategyPosInfos", true);
    std::vector<std::int32_t> mesh;
    if (const auto orientation = options.IntList("meshOrientation", true)) {
        if (orientation->size() != 4) {
            options.Problem("meshOrientation",
                            Format("must hold 4 flags (LEFT, RIGHT, UP, DOWN), found {0}", orientation->size()));
        } else {
            mesh = *orientation;
        }
    }
    if (!infos) return false;
    // Counted after meshOrientation was read, so a fault in those flags does not hide faults in
    // the grids. The mesh size test ahead of the build still stops it in that case.
    const int before = options.ProblemCount();

    BaseMap base;
    const auto rows = infos->RequiredInt("rows");
    const auto cols = infos->RequiredInt("cols");
    for (const auto& [key, value] : {std::pair{"rows", rows}, std::pair{"cols", cols}}) {
        // A side of 255 halves to 127, which gives offsets from -127 to 127.
        if (value && (*value < 1 || *value > kMaxMapSide)) {
            infos->Problem(key, Format("must be 1 to {0}, found {1}", kMaxMapSide, *value));
        }
    }
    auto posMap = infos->IntGrid("posMap", true);
    auto typeMap = infos->IntGrid("typeMap", true);
    std::optional<std::vector<std::vector<std::int32_t>>> mtRows;
    std::optional<std::vector<std::vector<std::int32_t>>> mtCols;
    if (HasDefenceTacticalOperation) {
        mtRows = infos->IntGrid("mtRowsMap", true);
        mtCols = infos->IntGrid("mtColsMap", true);
    }
    if (options.ProblemCount() != before || !rows || !cols || !posMap || !typeMap) return false;
    base.rows = *rows;
    base.cols = *cols;
    // HasShape stands to the left of && in the calls that follow, so each grid is checked and
    // reported even when an earlier one failed.
    bool shaped = HasShape(*infos, "posMap", *posMap, base.rows, base.cols);
    shaped = HasShape(*infos, "typeMap", *typeMap, base.rows, base.cols) && shaped;
    if (HasDefenceTacticalOperation) {
        if (!mtRows || !mtCols) return false;
        shaped = HasShape(*infos, "mtRowsMap", *mtRows, base.rows, base.cols) && shaped;
        shaped = HasShape(*infos, "mtColsMap", *mtCols, base.rows, base.cols) && shaped;
    }
    if (!shaped) return false;
    base.posMap = std::move(*posMap);
    base.typeMap = std::move(*typeMap);
    if (HasDefenceTacticalOperation) {
        base.mtRows = std::move(*mtRows);
        base.mtCols = std::move(*mtCols);
    }

    // Integer halves fix the centre cell that slot ids are measured from: 5 rows give offsets -2
    // to 2, and 4 rows give -2 to 1.
    const std::int32_t halfRows = base.rows / 2;
    const std::int32_t halfCols = base.cols / 2;
    // Marks in ascending order, each with its cell.
    std::map<std::int32_t, WarUtils::WarPos> marks;
    for (std::int32_t i = 0; i < base.rows; ++i) {
        for (std::int32_t j = 0; j < base.cols; ++j) {
            const std::int32_t mark = base.posMap[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (mark <= 0) continue;
            const std::string cell = Format("[{0}][{1}]", i, j);
            // The first cell with a mark keeps it. The repeated cell skips the type and step
            // checks below.
            if (!marks.emplace(mark, WarUtils::WarPos(i, j)).second) {
                infos->Problem("posMap" + cell, Format("repeats the mark {0}", mark));
                continue;
            }
            const std::int32_t typeIndex = base.typeMap[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (typeIndex < 1 || typeIndex > InfluenceTroopTypeList.size) {
                infos->Problem("typeMap" + cell, Format("must be a troop type position 1 to {0}, found {1}",
                                                        InfluenceTroopTypeList.size, typeIndex));
            }
            if (HasDefenceTacticalOperation) {
                const std::int32_t stepRow = base.mtRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
                const std::int32_t stepCol = base.mtCols[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
                // Widened to 64 bits so that a huge step in the file cannot overflow before the
                // range test. For example, slot (1, 2) with step (0, -1) leads to (1, 1), which
                // must hold a positive mark; a step of (0, 0) leads back to the slot itself and
                // passes.
                const std::int64_t toRow = static_cast<std::int64_t>(i) + stepRow;
                const std::int64_t toCol = static_cast<std::int64_t>(j) + stepCol;
                const bool onSlot = toRow >= 0 && toRow < base.rows && toCol >= 0 && toCol < base.cols &&
                                    base.posMap[static_cast<std::size_t>(toRow)][static_cast<std::size_t>(toCol)] > 0;
                if (!onSlot) {
                    infos->Problem("mtRowsMap" + cell + ", mtColsMap" + cell,
                                   Format("the step ({0}, {1}) from slot ({2}, {3}) does not land on "
                                          "a slot",
                                          stepRow, stepCol, i, j));
                }
            }
        }
    }
    if (marks.empty()) infos->Problem("posMap", "must mark at least one slot");
    // Each slot is booked by one troop, so a count above the number of slots could not be reached.
    // An empty map is left out because it has already been reported.
    if (!marks.empty() && MassingFinishedCount > static_cast<std::int32_t>(marks.size())) {
        options.Problem("massingFinishedCount",
                        Format("must not exceed the {0} slots, found {1}", marks.size(), MassingFinishedCount));
    }
    if (options.ProblemCount() != before || mesh.size() != 4) return false;

    StrategyMapInfos left;
    left.Rows = base.rows;
    left.Cols = base.cols;
    left.isLeftMesh = mesh[0] == 1;
    // Indexing creates an empty position list for each type, so a type that no slot uses still has
    // an entry.
    for (int i = 0; i < InfluenceTroopTypeList.size; ++i) TroopTypeRefsPosIndexDict[InfluenceTroopTypeList[i]];
    // The map yields marks in ascending order, and k numbers them without gaps: marks 10, 20 and
    // 35 become fill positions 0, 1 and 2. Only the order of the marks matters, not their values.
    for (int k = 0; const auto& [mark, cell] : marks) {
        const std::int32_t id = StrategyPosId::Encode(cell.Row - halfRows, cell.Col - halfCols);
        const std::size_t r = static_cast<std::size_t>(cell.Row);
        const std::size_t c = static_cast<std::size_t>(cell.Col);
        const TroopType type = InfluenceTroopTypeList[base.typeMap[r][c] - 1];
        left.StrategyPosList.Add(id);
        TroopTypeRefsPosIndexDict[type].Add(k);
        mPosTroopTypeList.Add(type);
        ImportantStrategyPos pos{id, 0, 0};
        if (HasDefenceTacticalOperation) {
            pos.MTRow = base.mtRows[r][c];
            pos.MTCol = base.mtCols[r][c];
        }
        left.StrategyPosDict[id] = pos;
        ++k;
    }
    // Must be stored before the loop below, because CreateStrategyMapInfos reads the LEFT map back
    // from here.
    MapInfosDict[StrategyOrientation::LEFT] = std::move(left);

    for (const Rotation& rotation : kRotations) {
        CreateStrategyMapInfos(rotation.orientation, rotation.r00, rotation.r01, rotation.r10, rotation.r11,
                               mesh[static_cast<std::size_t>(rotation.meshIndex)] == 1);
    }
    return true;
}

// Walks the LEFT slots in fill order and appends in that order, so position k keeps its troop
// type. That is why the type list and the positions per type are stored once, not per orientation.
void StrategyData::CreateStrategyMapInfos(StrategyOrientation orientation, std::int32_t r00, std::int32_t r01,
                                          std::int32_t r10, std::int32_t r11, bool isLeftMesh)
{
    const StrategyMapInfos& left = MapInfosDict.at(StrategyOrientation::LEFT);
    int rows = left.Rows;
    int cols = left.Cols;
    int rowOffset = 0;
    int colOffset = 0;
    PotencialMap::ReCalRowsAndColsAfterRotate(rows, cols, rowOffset, colOffset, r00, r01, r10, r11);

    StrategyMapInfos rotated;
    rotated.Rows = rows;
    rotated.Cols = cols;
    rotated.isLeftMesh = isLeftMesh;
    // Taken from the base size, not from rows and cols, which now describe the rotated map. The
    // base ids were encoded around these halves, so adding them restores the cell: with 5 rows,
    // offset -1 is row 1.
    const std::int32_t halfRows = left.Rows / 2;
    const std::int32_t halfCols = left.Cols / 2;
    for (int k = 0; k < left.StrategyPosList.size; ++k) {
        const std::int32_t baseId = left.StrategyPosList[k];
        const WarUtils::WarPos baseCell(halfRows + StrategyPosId::DecodeRow(baseId),
                                        halfCols + StrategyPosId::DecodeCol(baseId));
        const WarUtils::WarPos cell = PotencialMap::RotatePos(baseCell, rowOffset, colOffset, r00, r01, r10, r11);
        // The id is made from the rotated cell, not by rotating the offset, because even sides are
        // not symmetric about the centre: 4 rows have offsets -2 to 1, and negating them would
        // give -1 to 2, outside the map.
        const std::int32_t id = StrategyPosId::Encode(cell.Row - rows / 2, cell.Col - cols / 2);
        const ImportantStrategyPos& baseStep = left.StrategyPosDict.at(baseId);
        int stepCol = 0;
        int stepRow = 0;
        // A step is a difference between cells, so it is turned without the row and column offsets
        // that positions need. The call takes column before row, while ImportantStrategyPos below
        // takes row before column.
        PotencialMap::CalPosCoordAfterRotate(baseStep.MTCol, baseStep.MTRow, stepCol, stepRow, r00, r01, r10, r11);
        rotated.StrategyPosList.Add(id);
        rotated.StrategyPosDict[id] = ImportantStrategyPos{id, stepRow, stepCol};
    }
    MapInfosDict[orientation] = std::move(rotated);
}

// The key is optional: leaving it out succeeds, but a value that cannot be read as a list of
// integers fails. Runs after InitMapInfos so that positions can be checked against the slots.
bool StrategyData::InitRendererInfos(const DataRecordReader& options)
{
    const auto keys = options.IntList("bgKeyPosList", false);
    if (!keys) return !options.Has("bgKeyPosList");
    const int slots = SlotCount();
    bool valid = true;
    if (keys->size() % 2 != 0) {
        options.Problem("bgKeyPosList", Format("must hold pairs of fill positions, found {0} values", keys->size()));
        valid = false;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const std::int32_t position = (*keys)[i];
        // Before the slot map is known there is nothing to check against.
        if (slots > 0 && (position < 0 || position >= slots)) {
            options.Problem(Format("bgKeyPosList[{0}]", i),
                            Format("must be a fill position 0 to {0}, found {1}", slots - 1, position));
            valid = false;
        }
        // Added even when out of range; the problem noted above makes Read discard the whole
        // record.
        BgKeyPosIndexList.Add(position);
    }
    return valid;
}

bool StrategyData::LoadEffectSounds(const DataRecordReader& options)
{
    const int before = options.ProblemCount();
    if (const auto sound = options.RequiredEnum<AudioType>("massingSound")) MassingSound = *sound;
    if (const auto sound = options.RequiredEnum<AudioType>("movingSound")) MovingSound = *sound;
    if (const auto sound = options.RequiredEnum<AudioType>("chargingSound")) ChargingSound = *sound;
    if (const auto sound = options.RequiredEnum<AudioType>("massSuccessSound")) MassSuccessSound = *sound;
    if (const auto sound = options.RequiredEnum<AudioType>("dismissSound")) DismissSound = *sound;
    return options.ProblemCount() == before;
}

// Compares problem counts from before and after, so problems already counted do not reject this
// record. The results of the steps are ignored on purpose of that final comparison, and later
// steps still run after a failed one, which is why they must cope with an empty type list or slot
// map.
std::optional<StrategyData> StrategyData::Read(StrategyType strategyType, const DataRecordReader& options)
{
    const int before = options.ProblemCount();
    if (!options.RequireObject("a JSON object")) return std::nullopt;
    StrategyData data;
    if (const auto name = options.RequiredString("name")) data.Name = *name;
    data.MType = strategyType;
    data.InitAttrs(options);
    data.InitMapInfos(options);
    data.InitRendererInfos(options);
    data.LoadEffectSounds(options);
    data.Desc = options.String("desc").value_or("");
    if (options.ProblemCount() != before) return std::nullopt;
    return data;
}

// An empty result means either that the file gave no JSON or that its record was rejected. The
// missing pointer is only passed on to DataFile::Load, so a rejected record does not change it
// here.
std::optional<StrategyData> StrategyData::Load(StrategyType strategyType, DataReport& report, bool* missing)
{
    const std::string path = ResourcePath(strategyType);
    const auto json = DataFile::Load(path, report, missing);
    if (!json) return std::nullopt;
    return Read(strategyType, DataRecordReader(*json, path, "", report));
}
