/*
 * Holds one leaf's parameter record, already read, against the limits of its battle and reports
 * what does not fit through the leaf's reader. CheckRecordAgainstScene finds the record's kind by
 * dynamic_cast and passes its fields to a SceneCheck, which tests them with AIScriptLimits and
 * words the problem under a script key. Nothing is returned and a problem does not end the checks,
 * so one record can yield several. A record kind without a branch passes with no check here.
 */
#include "opponent/AI/AIScriptSceneChecks.h"

#include <string>

namespace {

// The valid indexes as text for a message: a count of 5 gives "0..4", and a count of 0 or less
// gives "none", because "0..-1" would read like a range.
std::string Range(std::int32_t count)
{
    return count > 0 ? "0.." + std::to_string(count - 1) : "none";
}

// Keeps references to the reader and the limits, so it must not outlive either; it is made on the
// stack for one record, or for one element of a record's array.
class SceneCheck {
public:
    SceneCheck(const DataRecordReader& params, const AIScriptLimits& limits) : in(params), limits(limits) {}

    // rowKey names the cell's row key; the message names both values.
    void Cell(const char* rowKey, std::int32_t row, std::int32_t col, const char* what = "cell")
    {
        if (limits.IsCell(row, col)) return;
        in.Problem(rowKey, std::string("the ") + what + " (" + std::to_string(row) + ", " + std::to_string(col) +
                               ") lies outside the battlefield (rows " + Range(limits.rows) + ", columns " +
                               Range(limits.cols) + ")");
    }

    // Both corners are cells of the rectangle, so each must lie on the battlefield, and equal
    // minimum and maximum make a single row or column. Order is tested apart from the bounds, so
    // one rectangle can give up to four problems. On 10 rows and 10 columns, (5, 2) to (3, 12)
    // gives two: the second corner lies outside, and maxRow 3 is below minRow 5.
    void Rect(std::int32_t minRow, std::int32_t minCol, std::int32_t maxRow, std::int32_t maxCol)
    {
        Cell("minRow", minRow, minCol, "corner");
        Cell("maxRow", maxRow, maxCol, "corner");
        if (minRow > maxRow)
            in.Problem("maxRow",
                       "must not be below minRow (" + std::to_string(minRow) + "), found " + std::to_string(maxRow));
        if (minCol > maxCol)
            in.Problem("maxCol",
                       "must not be below minCol (" + std::to_string(minCol) + "), found " + std::to_string(maxCol));
    }

    void Area(const char* key, std::int32_t index)
    {
        if (limits.IsArea(index)) return;
        in.Problem(key,
                   "must be an occupied area index (" + Range(limits.areaCount) + "), found " + std::to_string(index));
    }

    void SituationCell(std::int32_t row, std::int32_t col)
    {
        if (limits.IsSituationCell(row, col)) return;
        in.Problem("row", "the situation cell (" + std::to_string(row) + ", " + std::to_string(col) +
                              ") lies outside the situation grid (rows " + Range(limits.situationRows) + ", columns " +
                              Range(limits.situationCols) + ")");
    }

    // A type that is read must be a unit type the battle registers; absentAllowed: DEFAULT is the
    // reading of an absent key (count every type).
    void Troop(const char* key, TroopType type, bool absentAllowed = false)
    {
        // DEFAULT is settled before the lookup, so absentAllowed alone decides about it, whatever
        // troopTypes holds.
        if (type == TroopType::DEFAULT) {
            if (!absentAllowed) in.Problem(key, "must name a troop type, found \"DEFAULT\"");
            return;
        }
        if (limits.troopTypes.count(type) != 0) return;
        in.Problem(key, "names " + std::string(EnumName(type)) +
                            ", which the battle does not register (neither the script's \"items\" nor the scene's "
                            "troops list it)");
    }

    // Takes the reader to report through, because the entries of a formation group share one
    // SceneCheck while each problem belongs to its own element.
    void Strategy(const DataRecordReader& where, const char* key, StrategyType type, bool absentAllowed = false)
    {
        if (type == StrategyType::NONE) {
            if (!absentAllowed) where.Problem(key, "must name a formation type, found \"NONE\"");
            return;
        }
        if (limits.strategyTypes.count(type) != 0) return;
        where.Problem(key, "names " + std::string(EnumName(type)) +
                               ", which the battle does not register (neither the script's \"items\" nor the "
                               "scene's formations list it)");
    }
    void Strategy(const char* key, StrategyType type, bool absentAllowed = false)
    {
        Strategy(in, key, type, absentAllowed);
    }

    // Type and units are checked for every send. After that the returns follow the order in which
    // a destination wins: the warbase area, then an area index, then the cells. Values of a
    // destination that is passed over are not checked, so a start cell outside the battlefield
    // goes unreported when an area index is given.
    void Send(const Params_Send_Troops_Into_War& r, bool toFormation)
    {
        Troop("troopType", r.SendTroopType);
        if (r.Units < 0) in.Problem("units", "must not be negative, found " + std::to_string(r.Units));
        if (r.IsSendingIntoWarbaseArea) return;
        // A key that is written counts as a choice even when its value is negative: "areaIndex":
        // -1 is reported by Area, while a negative index without the key moves on to the cells.
        if (r.AreaIndex >= 0 || in.Has("areaIndex")) {
            Area("areaIndex", r.AreaIndex);
            return;
        }
        // The reinforcing send goes to the area nearest its formation instead of the cell.
        if (toFormation) return;
        Cell("startRow", r.StartRow, r.StartCol, "entry cell");
        // A negative end row or column means that no block is given, which leaves the entry cell
        // as the only one to check.
        if (r.EndRow < 0 || r.EndCol < 0) return;
        Cell("endRow", r.EndRow, r.EndCol, "block's end");
        // The end belongs to the block, so a start and end on the same cell hold one cell and
        // pass. From (3, 4) to (3, 2) the end column lies left of the start, and the block is
        // reported under "endRow", as it is for a wrong row.
        if (r.EndRow < r.StartRow || r.EndCol < r.StartCol) {
            in.Problem("endRow", "the block from (" + std::to_string(r.StartRow) + ", " + std::to_string(r.StartCol) +
                                     ") to (" + std::to_string(r.EndRow) + ", " + std::to_string(r.EndCol) +
                                     ") holds no cell; its end must not be above or left of its start");
        }
    }

    const DataRecordReader& in;
    const AIScriptLimits& limits;
};

}  // namespace

// The record's kind picks the branch; the action is asked only where one kind serves several
// meanings, as with positions, indexes and sends.
void CheckRecordAgainstScene(AIActionType action, const AIParamsRecord& record, const DataRecordReader& params,
                             const AIScriptLimits& limits)
{
    SceneCheck check(params, limits);
    using A = AIActionType;
    // The first matching cast wins, and a cast to a base also matches the records derived from it.
    // A kind that derives from another one in this chain must therefore be tested before its base,
    // or its own branch is never reached.
    if (const auto* r = dynamic_cast<const Params_Map_Pos*>(&record)) {
        // For these two actions the pair counts in the situation grid, otherwise on the
        // battlefield. With 20 battlefield rows and 4 situation rows, row 10 passes as a cell and
        // fails as a situation cell.
        if (action == A::WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT ||
            action == A::WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT) {
            check.SituationCell(r->Row, r->Col);
        } else {
            check.Cell("row", r->Row, r->Col);
        }
    } else if (const auto* r = dynamic_cast<const Params_Index*>(&record)) {
        // Under another action the index need not mean an area, so it is left alone here.
        if (action == A::CHECK_AREA_IS_OCCUPIED || action == A::WAITING_UNTIL_AREA_IS_OCCUPIED) {
            check.Area("index", r->Index);
        }
    } else if (const auto* r = dynamic_cast<const Params_Map_Rect*>(&record)) {
        check.Rect(r->MinRow, r->MinCol, r->MaxRow, r->MaxCol);
    } else if (const auto* r = dynamic_cast<const Params_Wave_Coming_Hints*>(&record)) {
        // The array is opened again only to place each problem on the element at fault. The
        // record's list and the array are walked with the same i, so the message lands on the
        // right element only while the record keeps the script's order and leaves no entry out.
        const std::optional<DataRecordReader> areas = params.Array("areas", false);
        for (std::size_t i = 0; areas && i < r->ComingAreaIndexes.size(); ++i) {
            const std::int32_t index = r->ComingAreaIndexes[i];
            if (limits.IsArea(index)) continue;
            areas->Element(static_cast<int>(i))
                .ProblemHere("must be an occupied area index (" + Range(limits.areaCount) + "), found " +
                             std::to_string(index));
        }
    } else if (const auto* r = dynamic_cast<const Params_Deploy_Troops*>(&record)) {
        check.Troop("troopType", r->DeployTroopType);
        check.Cell("startRow", r->StartRow, r->StartCol, "start cell");
    } else if (const auto* r = dynamic_cast<const Params_Send_Troops_Into_War*>(&record)) {
        check.Send(*r, action == A::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST);
    } else if (const auto* r = dynamic_cast<const Params_Troops_Count*>(&record)) {
        check.Troop("type", r->MTroopType);
    } else if (const auto* r = dynamic_cast<const Params_Troops_Count_For_Camp*>(&record)) {
        // Unlike the plain count above, the two camp counts accept DEFAULT.
        check.Troop("type", r->MTroopType, true);
    } else if (const auto* r = dynamic_cast<const Params_Troops_Count_In_Rect_For_Camp*>(&record)) {
        check.Troop("type", r->MTroopType, true);
        check.Rect(r->MinRow, r->MinCol, r->MaxRow, r->MaxCol);
    } else if (const auto* r = dynamic_cast<const Params_Create_Strategy*>(&record)) {
        check.Strategy("type", r->CreateStrategyType);
        check.Cell("row", r->InitRow, r->InitCol);
    } else if (const auto* r = dynamic_cast<const Params_Create_Strategy_Group*>(&record)) {
        const std::optional<DataRecordReader> infos = params.Array("infos", false);
        for (std::size_t i = 0; infos && i < r->CreateStrategyInfos.size(); ++i) {
            const DataRecordReader info = infos->Element(static_cast<int>(i));
            const CreateStrategyInfosStruct& entry = r->CreateStrategyInfos[i];
            check.Strategy(info, "type", entry.CreateStrategyType);
            // Cell reports through the reader its SceneCheck was made with, so a bad cell gets a
            // second SceneCheck on the entry's own reader. Using check here would put the problem
            // on the whole record and not say which entry is wrong.
            if (!limits.IsCell(entry.InitRow, entry.InitCol)) {
                SceneCheck(info, limits).Cell("row", entry.InitRow, entry.InitCol);
            }
        }
    } else if (const auto* r = dynamic_cast<const Params_Reform_Strategy*>(&record)) {
        check.Strategy("type", r->ReformStrategyType);
        check.Cell("row", r->InitRow, r->InitCol);
    } else if (const auto* r = dynamic_cast<const Params_Strategy_Move_To_Target*>(&record)) {
        check.Cell("row", r->Row, r->Col, "move target");
    } else if (const auto* r = dynamic_cast<const Params_Strategy_Massing*>(&record)) {
        // NONE passes here, while creating or reforming a formation needs a named type.
        check.Strategy("type", r->TargetStrategyType, true);
    } else if (const auto* r = dynamic_cast<const Params_Strategy_Mop_up_Rect*>(&record)) {
        check.Rect(r->MinRow, r->MinCol, r->MaxRow, r->MaxCol);
    } else if (const auto* r = dynamic_cast<const Params_Situation_Rect_Score*>(&record)) {
        check.SituationCell(r->SituationRow, r->SituationCol);
    } else if (const auto* r = dynamic_cast<const Params_Occupied_Area_Troops_Count*>(&record)) {
        check.Area("areaIndex", r->AreaIndex);
    }
}
