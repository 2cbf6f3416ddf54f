#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"
#include "opponent/AI/AIParamsType.h"
#include "opponent/BehaviourTree/BehaviourRecord.h"

// The typed parameter records of a script's "params" objects, one kind per "pType", read once
// when the tree is built (AIParams). Numbers absent from the script read as 0, flags as false;
// each field's script key is beside it. Read-only afterwards, except the entry area that one send
// action keeps.
class AIParamsRecord : public BehaviourRecord {
public:
    virtual AIParamsType Type() const = 0;
};

template <AIParamsType K>
class AIParamsRecordOf : public AIParamsRecord {
public:
    static constexpr AIParamsType kType = K;
    AIParamsType Type() const override { return K; }
};

struct Params_Index : AIParamsRecordOf<AIParamsType::INDEX> {
    std::int32_t Index = 0;  // "index"
};

struct Params_Int_Num : AIParamsRecordOf<AIParamsType::INT_NUM> {
    std::int32_t IntNum = 0;  // "int"
};

struct Params_Int_Array : AIParamsRecordOf<AIParamsType::INT_ARRAY> {
    std::vector<std::int32_t> IntArray;  // "int_array"
};

struct Params_Map_Pos : AIParamsRecordOf<AIParamsType::MAP_POS> {
    std::int32_t Row = 0;  // "row"
    std::int32_t Col = 0;  // "col"
};

struct Params_Map_Rect : AIParamsRecordOf<AIParamsType::MAP_RECT> {
    std::int32_t MinRow = 0;
    std::int32_t MinCol = 0;
    std::int32_t MaxRow = 0;
    std::int32_t MaxCol = 0;
};

struct Params_Camp : AIParamsRecordOf<AIParamsType::CAMP> {
    bool Camp = false;  // "camp"
};

struct Params_Tutorial_Desc : AIParamsRecordOf<AIParamsType::TUTORIAL_DESC> {
    std::optional<std::string> Desc;  // "desc"
};

struct Params_Tutorial_Indicator : AIParamsRecordOf<AIParamsType::TUTORIAL_INDICATOR> {
    std::int32_t Orientation = 0;     // "orientation"
    std::optional<std::string> Desc;  // "desc"
    std::int32_t WarMapRow = 0;       // "mapRow"
    std::int32_t WarMapCol = 0;       // "mapCol"
};

struct Params_Ticks : AIParamsRecordOf<AIParamsType::TICKS> {
    std::int64_t Ticks = 0;  // "ticks"
};

struct Params_Check_Ticks : AIParamsRecordOf<AIParamsType::CHECK_TICKS> {
    std::int64_t Ticks = 0;      // "ticks"
    bool IsGreaterThan = false;  // "greaterThan"
};

struct Params_Wave_Coming_Hints : AIParamsRecordOf<AIParamsType::WAVE_COMING_HINTS> {
    std::int32_t Seconds = 0;                     // "sec"
    std::vector<std::int32_t> ComingAreaIndexes;  // "areas"
};

struct Params_Deploy_Troops : AIParamsRecordOf<AIParamsType::DEPLOY_TROOPS> {
    TroopType DeployTroopType = TroopType::DEFAULT;  // "troopType"
    std::int32_t StartRow = 0;                       // "startRow"
    std::int32_t StartCol = 0;                       // "startCol"
    // "map": one row of flags per row of cells from (StartRow, StartCol); true = one unit there.
    std::vector<std::vector<bool>> DeployMap;
};

// Where troops enter: with "random": 1 the own commander's area; else "areaIndex" when present;
// else the cell (StartRow, StartCol), or the block to (EndRow, EndCol) when both ends are given
// (-1 when absent). AreaIndex is -1 when the cell or block is used, 0 with "random": 1.
struct Params_Send_Troops_Into_War : AIParamsRecordOf<AIParamsType::SEND_TROOPS_INTO_WAR> {
    TroopType SendTroopType = TroopType::DEFAULT;  // "troopType"
    std::int32_t Units = 0;                        // "units"
    bool IsSendingIntoWarbaseArea = false;         // "random"
    std::int32_t AreaIndex = 0;                    // "areaIndex"
    // The area the reinforcing send chose last, by index; -1 until it chooses one.
    std::int32_t OccupiedAreaInfo = -1;
    std::int32_t StartRow = 0;  // "startRow"
    std::int32_t StartCol = 0;  // "startCol"
    std::int32_t EndRow = 0;    // "endRow"
    std::int32_t EndCol = 0;    // "endCol"
    bool IgnoreSpace = false;   // "ignoreSpace"
    bool IsConsumeCMD = false;  // "consumeCMD"
};

struct Params_Troops_Count : AIParamsRecordOf<AIParamsType::TROOPS_COUNT> {
    TroopType MTroopType = TroopType::DEFAULT;  // "type"
    std::int32_t Count = 0;                     // "count"
};

struct Params_Troops_Count_For_Camp : AIParamsRecordOf<AIParamsType::TROOPS_COUNT_FOR_CAMP> {
    TroopType MTroopType = TroopType::DEFAULT;  // "type", may be absent
    std::int32_t Count = 0;                     // "count"
    bool IsPlayer = false;                      // "isPlayer"
    bool IsGreaterThan = false;                 // "isGreaterThan"
};

struct Params_Troops_Count_In_Rect_For_Camp : AIParamsRecordOf<AIParamsType::TROOPS_COUNT_IN_RECT_FOR_CAMP> {
    TroopType MTroopType = TroopType::DEFAULT;  // "type", may be absent
    std::int32_t MinRow = 0;
    std::int32_t MinCol = 0;
    std::int32_t MaxRow = 0;
    std::int32_t MaxCol = 0;
    std::int32_t Count = 0;      // "count"
    bool IsPlayer = false;       // "isPlayer"
    bool IsGreaterThan = false;  // "isGreaterThan"
};

struct Params_Enough_Troops_In_Strategies : AIParamsRecordOf<AIParamsType::ENOUGH_TROOPS_IN_STRATEGIES> {
    std::vector<std::int32_t> IndexArray;  // "index_array"
    std::int32_t TroopsCount = 0;          // "troopsCount"
};

struct Params_WB_Follow_Target : AIParamsRecordOf<AIParamsType::WB_FOLLOW_TARGET> {
    std::int32_t StrategyIndex = 0;  // "strategyIndex"
    std::int32_t RowOffset = 0;      // "rowOffset"
    std::int32_t ColOffset = 0;      // "colOffset"
};

struct Params_Create_Strategy : AIParamsRecordOf<AIParamsType::CREATE_STRATEGY> {
    StrategyType CreateStrategyType = StrategyType::NONE;  // "type"
    bool IsConsumeCMD = false;                             // "consumeCMD"
    std::int32_t InitRow = 0;                              // "row"
    std::int32_t InitCol = 0;                              // "col"
};

// One formation of a group: "type", "row", "col".
struct CreateStrategyInfosStruct {
    StrategyType CreateStrategyType = StrategyType::NONE;
    std::int32_t InitRow = 0;
    std::int32_t InitCol = 0;
};

struct Params_Create_Strategy_Group : AIParamsRecordOf<AIParamsType::CREATE_STRATEGIES_GROUP> {
    std::vector<CreateStrategyInfosStruct> CreateStrategyInfos;  // "infos"
    bool IsConsumeCMD = false;                                   // "consumeCMD"
};

struct Params_Reform_Strategy : AIParamsRecordOf<AIParamsType::REFORM_STRATEGY> {
    std::int32_t Index = 0;                                // "index"
    StrategyType ReformStrategyType = StrategyType::NONE;  // "type"
    bool IsConsumeCMD = false;                             // "consumeCMD"
    std::int32_t InitRow = 0;                              // "row"
    std::int32_t InitCol = 0;                              // "col"
};

struct Params_Strategy_Move : AIParamsRecordOf<AIParamsType::STRATEGY_MOVE> {
    std::int32_t RowOffset = 0;      // "rowOffset"
    std::int32_t ColOffset = 0;      // "colOffset"
    std::int32_t StrategyIndex = 0;  // "index"
};

struct Params_Strategy_Move_To_Target : AIParamsRecordOf<AIParamsType::STRATEGY_MOVE_TO_TARGET> {
    std::int32_t Row = 0;            // "row"
    std::int32_t Col = 0;            // "col"
    std::int32_t StrategyIndex = 0;  // "index"
};

struct Params_Strategy_Dangrous : AIParamsRecordOf<AIParamsType::STRATEGY_DANGEROUS> {
    std::int32_t DangrousCount = 0;  // "dangerous"
    std::int32_t StrategyIndex = 0;  // "index"
};

struct Params_Strategy_Massing : AIParamsRecordOf<AIParamsType::STRATEGY_MASSING> {
    std::int32_t Index = 0;                                // "index"
    std::int32_t TroopsUnits = 0;                          // "units"
    StrategyType TargetStrategyType = StrategyType::NONE;  // "type", may be absent
};

struct Params_Strategy_Mop_up_Rect : AIParamsRecordOf<AIParamsType::STRATEGY_MOP_UP_RECT> {
    std::int32_t MinRow = 0;
    std::int32_t MinCol = 0;
    std::int32_t MaxRow = 0;
    std::int32_t MaxCol = 0;
    std::int32_t Index = 0;  // "index"
};

struct Params_Strategy_Mop_up_Another_Strategy_Rect
    : AIParamsRecordOf<AIParamsType::STRATEGY_MOP_UP_ANOTHER_STRATEGY_RECT> {
    std::int32_t MinRow = 0;
    std::int32_t MinCol = 0;
    std::int32_t MaxRow = 0;
    std::int32_t MaxCol = 0;
    std::int32_t StrategyIndex = 0;        // "strategy"
    std::int32_t TargetStrategyIndex = 0;  // "targetStrategy"
};

struct Params_Strategy_Follow_Target : AIParamsRecordOf<AIParamsType::STRATEGY_FOLLOW_TARGET> {
    std::int32_t FollowingIndex = 0;  // "followingIndex"
    std::int32_t FollowedIndex = 0;   // "followedIndex"
    std::int32_t RowOffset = 0;       // "rowOffset"
    std::int32_t ColOffset = 0;       // "colOffset"
};

struct Params_Strategy_Rect_Is_Dangerous : AIParamsRecordOf<AIParamsType::STRATEGY_RECT_IS_DANGEROUS> {
    std::int32_t StrategyIndex = 0;  // "index"
    std::int32_t MinRow = 0;
    std::int32_t MinCol = 0;
    std::int32_t MaxRow = 0;
    std::int32_t MaxCol = 0;
    std::int32_t DangerousCount = 0;  // "dangerousCount"
};

struct Params_Swap_Strategy_Index : AIParamsRecordOf<AIParamsType::SWAP_STRATEGY_INDEX> {
    std::int32_t Index_1 = 0;  // "index_1"
    std::int32_t Index_2 = 0;  // "index_2"
};

// "row" and "col" name a cell of the situation grid.
struct Params_Situation_Rect_Score : AIParamsRecordOf<AIParamsType::SITUATION_RECT_SCORE> {
    std::int32_t SituationRow = 0;  // "row"
    std::int32_t SituationCol = 0;  // "col"
    std::int32_t Score = 0;         // "score"
    bool IsGreaterThan = false;     // "greaterThan"
};

struct Params_Occupied_Area_Troops_Count : AIParamsRecordOf<AIParamsType::OCCUPIED_AREA_TROOPS_COUNT> {
    std::int32_t AreaIndex = 0;    // "areaIndex"
    bool IsPlayer = false;         // "isPlayer"
    std::int32_t TroopsCount = 0;  // "count"
    bool IsGreaterThan = false;    // "greaterThan"
};
