/*
 * Turns the JSON options of a script node into the typed parameter record its action expects. Read
 * finds the kind under the type key, ReadKind fills the matching struct through a ParamsReader,
 * and ReportUnread then compares the keys present with the keys asked for. The reader's key list
 * is the state that links these steps, so reporting has to come last. Bad or missing fields take
 * fallbacks and the record is still made; without an object or a valid kind the result is null.
 * GetParams runs the same path but drops the problems found.
 */
#include "opponent/AI/AIParams.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reads the fields of one record kind and remembers which keys the kind reads, so that every
// other key can be reported as one nothing reads.
class ParamsReader {
public:
    // Keeps a reference to the options, so they must outlive the reader.
    ParamsReader(const DataRecordReader& options, AIParamsType type) : mOptions(options), mType(type) {}

    // The key is noted even when the script leaves it out, because the note means that the kind
    // knows the key. That lets a misspelt key be matched to the one it stands for.
    std::int32_t Int(std::string_view key, std::int32_t fallback = 0)
    {
        Read(key);
        return mOptions.Int(key, fallback);
    }
    // Tick values are read in 64 bits; going through Int would narrow them.
    std::int64_t Ticks(std::string_view key)
    {
        Read(key);
        return mOptions.Int64(key, 0);
    }
    // Just the number 1 sets a flag; 0, 2 or a missing key leave it false.
    bool Flag(std::string_view key) { return Int(key) == 1; }
    // Does not note the key, so a caller that only asks for presence must still read or accept it,
    // or it will be reported.
    bool Has(std::string_view key) const { return mOptions.Has(key); }
    // Marks a key the kind accepts without reading it in this form of the record.
    void Accept(std::string_view key) { Read(key); }

    // A missing text and an empty one stay apart: the first gives no value, the second an empty
    // string.
    std::optional<std::string> Text(std::string_view key)
    {
        Read(key);
        // Must come before the lookups below, since at() throws on a key that is not there.
        if (!mOptions.Has(key)) return std::nullopt;
        if (!mOptions.Value().at(std::string(key)).is_string()) return std::nullopt;
        return mOptions.Value().at(std::string(key)).get<std::string>();
    }

    // The fallback stands in when the name is missing or unknown, so the caller gets a usable
    // value either way.
    template <class E>
    E Enum(std::string_view key, E fallback)
    {
        Read(key);
        return mOptions.RequiredEnum<E>(key).value_or(fallback);
    }
    template <class E>
    E OptionalEnum(std::string_view key, E fallback)
    {
        // Leaving the key out is allowed here, so RequiredEnum is not asked at all, but the key is
        // still noted as known. A key that is present goes the strict way through Enum.
        if (!mOptions.Has(key)) {
            Read(key);
            return fallback;
        }
        return Enum<E>(key, fallback);
    }

    // A list that can't be read becomes an empty one, so the actions can loop over it without a
    // test for absence.
    std::vector<std::int32_t> RequiredList(std::string_view key)
    {
        Read(key);
        return mOptions.IntList(key, true).value_or(std::vector<std::int32_t>{});
    }

    // Rows keep their own lengths, and a cell is set only by 1: the row 1, 0, 2 becomes true,
    // false, false.
    std::vector<std::vector<bool>> FlagGrid(std::string_view key)
    {
        Read(key);
        std::vector<std::vector<bool>> grid;
        for (const auto& row : mOptions.IntGrid(key, true).value_or(std::vector<std::vector<std::int32_t>>{})) {
            // The reference is good until the next emplace_back on the grid, which may move the
            // rows; it is not used beyond its own pass.
            std::vector<bool>& flags = grid.emplace_back();
            flags.reserve(row.size());
            for (const std::int32_t value : row) flags.push_back(value == 1);
        }
        return grid;
    }

    std::vector<CreateStrategyInfosStruct> Infos(std::string_view key)
    {
        Read(key);
        std::vector<CreateStrategyInfosStruct> infos;
        const std::optional<DataRecordReader> list = mOptions.Array(key, true);
        if (!list) return infos;
        for (int i = 0; i < list->Size(); ++i) {
            const DataRecordReader element = list->Element(i);
            // An element that is not an object adds no entry. The test comes before emplace_back
            // so that no half-filled formation is left in the list.
            if (!element.RequireObject()) continue;
            CreateStrategyInfosStruct& info = infos.emplace_back();
            info.CreateStrategyType = element.RequiredEnum<StrategyType>("type").value_or(StrategyType::NONE);
            info.InitRow = element.Int("row");
            info.InitCol = element.Int("col");
            // Nested keys are checked here because ReportUnread walks the top level only. A new
            // field of a formation must be read above and also named in this condition.
            for (const auto& [member, value] : element.Value().items()) {
                if (member != "type" && member != "row" && member != "col") {
                    element.Problem(member, "is not read in a formation of \"infos\"; remove it");
                }
            }
        }
        return infos;
    }

    // Every key besides "pType" that the kind did not read.
    void ReportUnread() const
    {
        // Run it after all reads of the kind; a key not yet noted would be reported although the
        // kind uses it. The type key is exempt because AIParams::Read takes it from the options
        // directly, without this reader.
        for (const auto& [member, value] : mOptions.Value().items()) {
            if (member == AIParams::PARAMS_TYPE_KEY || Knows(member)) continue;
            std::string message = "is not read by a " + std::string(EnumName(mType)) + " record";
            if (const std::string like = LikeKey(member); !like.empty()) {
                message += "; write \"" + like + "\" instead";
            } else {
                message += "; remove it";
            }
            mOptions.Problem(member, std::move(message));
        }
    }

private:
    void Read(std::string_view key)
    {
        // Keeps the list free of repeats, as ReadSend accepts keys it may have read already.
        if (!Knows(key)) mKeys.emplace_back(key);
    }
    bool Knows(std::string_view key) const { return std::find(mKeys.begin(), mKeys.end(), key) != mKeys.end(); }

    // The key of this kind an unread key most likely means: the comparison flag is "isGreaterThan"
    // in some kinds and "greaterThan" in others, and case slips happen.
    std::string LikeKey(std::string_view key) const
    {
        // Both sides are compared in lower case without a leading "is": "isGreaterThan" and
        // "GreaterThan" both become "greaterthan". The prefix is cut after lowering so that "Is"
        // is caught too. The unsigned char parameter matters because tolower is undefined for
        // negative values.
        const auto lower = [](std::string_view text) {
            std::string out(text);
            std::transform(out.begin(), out.end(), out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (out.rfind("is", 0) == 0) out.erase(0, 2);
            return out;
        };
        // The first match in reading order wins, and an empty result makes the message ask for
        // removal instead.
        for (const std::string& known : mKeys) {
            if (lower(known) == lower(key)) return known;
        }
        return {};
    }

    const DataRecordReader& mOptions;
    AIParamsType mType;
    std::vector<std::string> mKeys;
};

// Takes four references of one type, so the call sites must keep the order minRow, minCol, maxRow,
// maxCol; a swap would compile unnoticed. A missing bound becomes 0.
void ReadRect(ParamsReader& in, std::int32_t& minRow, std::int32_t& minCol, std::int32_t& maxRow, std::int32_t& maxCol)
{
    minRow = in.Int("minRow");
    minCol = in.Int("minCol");
    maxRow = in.Int("maxRow");
    maxCol = in.Int("maxCol");
}

// Chooses one of three entry forms: the commander's area, a numbered area, or a cell or block.
// AIActions::SendTroops tells them apart by the values set here, so the -1 marks must agree on
// both sides.
std::unique_ptr<AIParamsRecord> ReadSend(ParamsReader& in)
{
    auto r = std::make_unique<Params_Send_Troops_Into_War>();
    r->SendTroopType = in.Enum("troopType", TroopType::DEFAULT);
    r->Units = in.Int("units");
    r->IsSendingIntoWarbaseArea = in.Flag("random");
    // "random" wins over the other entry keys; with it set, the area and cell fields keep the
    // values the struct was made with.
    if (!r->IsSendingIntoWarbaseArea) {
        if (in.Has("areaIndex")) {
            r->AreaIndex = in.Int("areaIndex");
        } else {
            // Marks the cell form. The end keys fall back to -1 instead of 0, since 0 would read
            // as a real row or column: start (3, 4) without ends is the single cell (3, 4), and
            // with ends 6 and 8 it is a block.
            r->AreaIndex = -1;
            r->StartRow = in.Int("startRow");
            r->EndRow = in.Int("endRow", -1);
            r->StartCol = in.Int("startCol");
            r->EndCol = in.Int("endCol", -1);
        }
    }
    // The entry keys of the other forms are part of the kind, though this form ignores them.
    for (const char* key : {"areaIndex", "startRow", "startCol", "endRow", "endCol"}) in.Accept(key);
    // These two apply to all three forms, so they are read outside the branch.
    r->IgnoreSpace = in.Flag("ignoreSpace");
    r->IsConsumeCMD = in.Flag("consumeCMD");
    return r;
}

// Each case must ask the reader for all keys its kind allows, as anything not asked for is
// reported as unread. There is no default label, which lets compilers that check enum switches
// warn about a kind without a case.
std::unique_ptr<AIParamsRecord> ReadKind(ParamsReader& in, AIParamsType type)
{
    switch (type) {
        case AIParamsType::INDEX: {
            auto r = std::make_unique<Params_Index>();
            r->Index = in.Int("index");
            return r;
        }
        case AIParamsType::INT_NUM: {
            auto r = std::make_unique<Params_Int_Num>();
            r->IntNum = in.Int("int");
            return r;
        }
        case AIParamsType::INT_ARRAY: {
            auto r = std::make_unique<Params_Int_Array>();
            r->IntArray = in.RequiredList("int_array");
            return r;
        }
        case AIParamsType::MAP_POS: {
            auto r = std::make_unique<Params_Map_Pos>();
            r->Row = in.Int("row");
            r->Col = in.Int("col");
            return r;
        }
        // CHECK_FIRST_PLAYER_POS_IN_RECT takes the bounds as inclusive, so giving just maxRow 5
        // and maxCol 7 covers rows 0 to 5 and columns 0 to 7.
        case AIParamsType::MAP_RECT: {
            auto r = std::make_unique<Params_Map_Rect>();
            ReadRect(in, r->MinRow, r->MinCol, r->MaxRow, r->MaxCol);
            return r;
        }
        case AIParamsType::CAMP: {
            auto r = std::make_unique<Params_Camp>();
            r->Camp = in.Flag("camp");
            return r;
        }
        case AIParamsType::TUTORIAL_DESC: {
            auto r = std::make_unique<Params_Tutorial_Desc>();
            r->Desc = in.Text("desc");
            return r;
        }
        case AIParamsType::TUTORIAL_INDICATOR: {
            auto r = std::make_unique<Params_Tutorial_Indicator>();
            r->Orientation = in.Int("orientation");
            r->Desc = in.Text("desc");
            r->WarMapRow = in.Int("mapRow");
            r->WarMapCol = in.Int("mapCol");
            return r;
        }
        case AIParamsType::TICKS: {
            auto r = std::make_unique<Params_Ticks>();
            r->Ticks = in.Ticks("ticks");
            return r;
        }
        case AIParamsType::CHECK_TICKS: {
            auto r = std::make_unique<Params_Check_Ticks>();
            r->Ticks = in.Ticks("ticks");
            // Spelt "greaterThan" here but "isGreaterThan" in the troop count kinds; LikeKey
            // bridges the two when a script mixes them up.
            r->IsGreaterThan = in.Flag("greaterThan");
            return r;
        }
        case AIParamsType::WAVE_COMING_HINTS: {
            auto r = std::make_unique<Params_Wave_Coming_Hints>();
            r->Seconds = in.Int("sec");
            r->ComingAreaIndexes = in.RequiredList("areas");
            return r;
        }
        case AIParamsType::DEPLOY_TROOPS: {
            auto r = std::make_unique<Params_Deploy_Troops>();
            r->DeployTroopType = in.Enum("troopType", TroopType::DEFAULT);
            r->StartRow = in.Int("startRow");
            r->StartCol = in.Int("startCol");
            // Grid positions are relative to startRow and startCol, and DEPLOY_TROOPS adds the
            // two.
            r->DeployMap = in.FlagGrid("map");
            return r;
        }
        case AIParamsType::SEND_TROOPS_INTO_WAR:
            return ReadSend(in);
        case AIParamsType::TROOPS_COUNT: {
            auto r = std::make_unique<Params_Troops_Count>();
            r->MTroopType = in.Enum("type", TroopType::DEFAULT);
            r->Count = in.Int("count");
            return r;
        }
        case AIParamsType::TROOPS_COUNT_FOR_CAMP: {
            auto r = std::make_unique<Params_Troops_Count_For_Camp>();
            // Optional because WAITING_FOR_CONSUMING_TROOPS_FOR_CAMP uses this kind and counts
            // without a type.
            r->MTroopType = in.OptionalEnum("type", TroopType::DEFAULT);
            r->Count = in.Int("count");
            r->IsPlayer = in.Flag("isPlayer");
            r->IsGreaterThan = in.Flag("isGreaterThan");
            return r;
        }
        case AIParamsType::TROOPS_COUNT_IN_RECT_FOR_CAMP: {
            auto r = std::make_unique<Params_Troops_Count_In_Rect_For_Camp>();
            // Optional as well: the building count tests read the rectangle, the count and the
            // flag, but no troop type.
            r->MTroopType = in.OptionalEnum("type", TroopType::DEFAULT);
            ReadRect(in, r->MinRow, r->MinCol, r->MaxRow, r->MaxCol);
            r->Count = in.Int("count");
            r->IsPlayer = in.Flag("isPlayer");
            r->IsGreaterThan = in.Flag("isGreaterThan");
            return r;
        }
        case AIParamsType::ENOUGH_TROOPS_IN_STRATEGIES: {
            auto r = std::make_unique<Params_Enough_Troops_In_Strategies>();
            // Required by the kind, although CHECK_ENOUGH_TROOPS_IN_STRATEGIES skips the list when
            // its context holds a single formation.
            r->IndexArray = in.RequiredList("index_array");
            r->TroopsCount = in.Int("troopsCount");
            return r;
        }
        case AIParamsType::WB_FOLLOW_TARGET: {
            auto r = std::make_unique<Params_WB_Follow_Target>();
            // Left out, it is slot 0. WB_SUPPRESS_FIRST_PLAYER shares the kind and uses just the
            // offsets.
            r->StrategyIndex = in.Int("strategyIndex");
            r->RowOffset = in.Int("rowOffset");
            r->ColOffset = in.Int("colOffset");
            return r;
        }
        case AIParamsType::CREATE_STRATEGY: {
            auto r = std::make_unique<Params_Create_Strategy>();
            r->CreateStrategyType = in.Enum("type", StrategyType::NONE);
            r->IsConsumeCMD = in.Flag("consumeCMD");
            r->InitRow = in.Int("row");
            r->InitCol = in.Int("col");
            return r;
        }
        case AIParamsType::CREATE_STRATEGIES_GROUP: {
            auto r = std::make_unique<Params_Create_Strategy_Group>();
            // The one kind with nested objects; their keys are checked inside Infos.
            r->CreateStrategyInfos = in.Infos("infos");
            r->IsConsumeCMD = in.Flag("consumeCMD");
            return r;
        }
        case AIParamsType::REFORM_STRATEGY: {
            auto r = std::make_unique<Params_Reform_Strategy>();
            r->Index = in.Int("index");
            r->ReformStrategyType = in.Enum("type", StrategyType::NONE);
            r->IsConsumeCMD = in.Flag("consumeCMD");
            r->InitRow = in.Int("row");
            r->InitCol = in.Int("col");
            return r;
        }
        case AIParamsType::STRATEGY_MOVE: {
            auto r = std::make_unique<Params_Strategy_Move>();
            r->RowOffset = in.Int("rowOffset");
            r->ColOffset = in.Int("colOffset");
            r->StrategyIndex = in.Int("index");
            return r;
        }
        case AIParamsType::STRATEGY_MOVE_TO_TARGET: {
            auto r = std::make_unique<Params_Strategy_Move_To_Target>();
            r->Row = in.Int("row");
            r->Col = in.Int("col");
            r->StrategyIndex = in.Int("index");
            return r;
        }
        case AIParamsType::STRATEGY_DANGEROUS: {
            auto r = std::make_unique<Params_Strategy_Dangrous>();
            r->DangrousCount = in.Int("dangerous");
            r->StrategyIndex = in.Int("index");
            return r;
        }
        case AIParamsType::STRATEGY_MASSING: {
            auto r = std::make_unique<Params_Strategy_Massing>();
            r->Index = in.Int("index");
            r->TroopsUnits = in.Int("units");
            // May be left out, and NONE then stands for no type given.
            r->TargetStrategyType = in.OptionalEnum("type", StrategyType::NONE);
            return r;
        }
        case AIParamsType::STRATEGY_MOP_UP_RECT: {
            auto r = std::make_unique<Params_Strategy_Mop_up_Rect>();
            ReadRect(in, r->MinRow, r->MinCol, r->MaxRow, r->MaxCol);
            r->Index = in.Int("index");
            return r;
        }
        case AIParamsType::STRATEGY_MOP_UP_ANOTHER_STRATEGY_RECT: {
            auto r = std::make_unique<Params_Strategy_Mop_up_Another_Strategy_Rect>();
            ReadRect(in, r->MinRow, r->MinCol, r->MaxRow, r->MaxCol);
            r->StrategyIndex = in.Int("strategy");
            r->TargetStrategyIndex = in.Int("targetStrategy");
            return r;
        }
        case AIParamsType::STRATEGY_FOLLOW_TARGET: {
            auto r = std::make_unique<Params_Strategy_Follow_Target>();
            r->FollowingIndex = in.Int("followingIndex");
            r->FollowedIndex = in.Int("followedIndex");
            r->RowOffset = in.Int("rowOffset");
            r->ColOffset = in.Int("colOffset");
            return r;
        }
        case AIParamsType::STRATEGY_RECT_IS_DANGEROUS: {
            auto r = std::make_unique<Params_Strategy_Rect_Is_Dangerous>();
            r->StrategyIndex = in.Int("index");
            ReadRect(in, r->MinRow, r->MinCol, r->MaxRow, r->MaxCol);
            r->DangerousCount = in.Int("dangerousCount");
            return r;
        }
        case AIParamsType::SWAP_STRATEGY_INDEX: {
            auto r = std::make_unique<Params_Swap_Strategy_Index>();
            // Both slots fall back to 0, so an omitted key names the first slot.
            r->Index_1 = in.Int("index_1");
            r->Index_2 = in.Int("index_2");
            return r;
        }
        case AIParamsType::SITUATION_RECT_SCORE: {
            auto r = std::make_unique<Params_Situation_Rect_Score>();
            r->SituationRow = in.Int("row");
            r->SituationCol = in.Int("col");
            r->Score = in.Int("score");
            r->IsGreaterThan = in.Flag("greaterThan");
            return r;
        }
        case AIParamsType::OCCUPIED_AREA_TROOPS_COUNT: {
            auto r = std::make_unique<Params_Occupied_Area_Troops_Count>();
            r->AreaIndex = in.Int("areaIndex");
            r->IsPlayer = in.Flag("isPlayer");
            r->TroopsCount = in.Int("count");
            r->IsGreaterThan = in.Flag("greaterThan");
            return r;
        }
    }
    // Only a number that matches no enumerator gets here; the caller then receives null.
    return nullptr;
}

}  // namespace

// For callers that want the record alone. The report is a local that ends with the call, which is
// fine because the record holds values of its own and no link to the reader or the report.
std::unique_ptr<BehaviourRecord> AIParams::GetParams(const Json* options)
{
    if (options == nullptr) return nullptr;
    DataReport ignored;
    return Read(DataRecordReader(*options, "", "", ignored));
}

std::unique_ptr<AIParamsRecord> AIParams::Read(const DataRecordReader& options)
{
    // Has to pass first, as the lookups that follow need an object with keys.
    if (!options.RequireObject()) return nullptr;
    const std::optional<AIParamsType> type = options.RequiredEnum<AIParamsType>(PARAMS_TYPE_KEY);
    if (!type) return nullptr;
    ParamsReader in(options, *type);
    // Reading before reporting is essential: this call fills the key list that ReportUnread checks
    // against.
    std::unique_ptr<AIParamsRecord> record = ReadKind(in, *type);
    in.ReportUnread();
    return record;
}
