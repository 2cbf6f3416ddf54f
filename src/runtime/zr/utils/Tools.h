#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/AnyValue.h"
#include "record/DataRef.h"
#include "record/runtime/Handler.h"
#include "runtime/zr/utils/ServerDate.h"

namespace zr::utils {

// The online layer's static toolbox: message texts by id with placeholders (ToolsMessages.cpp),
// time values (ToolsTime.cpp), record, number and material helpers (ToolsRecords.cpp).
// Main thread only.
class Tools {
public:
    using Args = std::vector<AnyValue>;
    using MsgTable = std::map<std::string, std::string, std::less<>>;

    Tools() = delete;

    // --- Message texts ---
    // Message id -> text; filled and refilled by the configuration registry only.
    static inline MsgTable sMsgDic;

    // The filled text of id; an absent id gives the empty text. args may be null; its records
    // and nulls are replaced in place by their plain values and the empty text.
    static std::string getMsgById(const NullableText& id, Args* args = nullptr);
    static std::string getMsgById(const NullableText& id, Args* args, bool showEmpty);
    // The record's text as id; a null or JSON-null record logs "id is null" and gives "".
    static std::string getMsgById(const DataRef& id, Args* args = nullptr, bool showEmpty = true);
    static std::string getMsgById(std::int32_t id, Args* args = nullptr);
    // An absent id gives the id itself, filled.
    static std::string getMsgById2(const NullableText& id, Args* args = nullptr);
    static std::string getMsgById2(std::int32_t id, Args* args = nullptr);
    static std::string getMsgByIdIml(const NullableText& id, bool showEmpty, Args* args);
    // Configured times converted, then each argument's placeholders filled in order.
    static std::string replaceMsg(const std::string& str, Args* args);
    // The message text of colour index ("color_info" of "system_simple").
    static std::string getColorInfo(std::int32_t index);
    static std::string getColorInfo(const NullableText& index);
    static std::string getTmpSprite(std::string_view src);

    // --- Time values ---
    static constexpr std::int32_t oneSecondMilli = 1000;
    static constexpr std::int32_t oneMinuteMilli = 60000;
    static constexpr double oneHourMilli = oneMinuteMilli * 60.0;
    static constexpr double oneDayMilli = oneHourMilli * 24.0;

    // Null or JSON null: 0; a number (or numeric text) record: the number; else the date-time
    // record's time value (TimeHelper::getTimeStamp).
    static double getTimeStamp(const DataRef& data);
    static double getTimeStamp(double value) { return value; }
    static double getTimeStamp(const std::string& des);
    static DataRef getTimeDate(double num);
    static std::string getTimeDateDes(double num, const NullableText& f);
    // Runs handler when the server clock moved at least ruler ms past star (or back before it)
    // and gives the server now; otherwise gives star unchanged.
    static double runAtTimer(double star, float ruler, const std::shared_ptr<runtime::utils::Handler>& handler);
    static inline ServerDate tempServer;

    // --- Records, numbers and materials ---
    static const std::vector<std::string> material_type;
    static const std::vector<std::string> material_type_icon;
    static const std::vector<std::string> material_type_icon2;
    static const std::vector<std::string> material_pay_index;
    static inline std::vector<std::string> temp;
    static inline NullableText URLexp;
    static inline float equipBoxTimes = 0.0f;

    template <class Map, class K, class V>
    static V getObjValue(const Map* obj, const K& key, V v)
    {
        if (obj == nullptr) return v;
        const auto found = obj->find(key);
        return found != obj->end() ? V(found->second) : v;
    }
    // Member key of obj when obj is an object record with that own member, else v.
    static DataRef getObjValue(const DataRef& obj, std::string_view key, const DataRef& v);
    // Element key when it is neither null nor JSON null, else v.
    static DataRef getObjValue(const DataRef& obj, std::int32_t key, const DataRef& v);
    static std::string A_B(const AnyValue& a, const AnyValue& b);
    static std::string A_B_C(const AnyValue& a, const AnyValue& b, const AnyValue& c);
    static std::string join(const AnyValue& a, const AnyValue& b);
    static std::string join(const AnyValue& a, const AnyValue& b, std::string_view sp2);
    // The merged zone id: "merge_zone" of the zone login's record for zid (the recommended zone
    // for an empty zid), else zid.
    static std::string getMyLoginZoneID(const NullableText& zid = std::string());
    // A null reference only: a JSON-null record is not null.
    static bool isNullObj(const DataRef& obj) { return !obj; }
    static bool isNullObj(const AnyValue& obj) { return obj.IsNone() || (obj.IsRecord() && !obj.AsRecord()); }
    static bool isNullString(const NullableText& str) { return !str || str->empty(); }
    // Every character but the blank (32).
    static NullableText removeBlankStr(const NullableText& src);
    static std::int32_t getDictLength(const DataRef& dict, bool isCheckMore = false);
    template <class Map>
    static std::int32_t getDictLength(const Map* dict, bool isCheckMore = false)
    {
        if (dict == nullptr) return 0;
        if (isCheckMore) return dict->empty() ? 0 : 1;
        return static_cast<std::int32_t>(dict->size());
    }

    // Fixed-point text with the fewest decimals (up to p, at least dotNum) within half a step.
    static std::string numberFormat(float value, std::int32_t p = 0, std::int32_t roundType = 0,
                                    std::int32_t dotNum = 0);
    static std::string percentFormat(float value, std::int32_t p = 0, bool addSign = false, std::int32_t roundType = 0,
                                     std::int32_t dotNum = 0);
    static std::string addSign(float value);
    static std::int32_t toCeil(float value);
    static std::string textSytle2(float num);
    static float formatScale(std::string_view str, std::int32_t sm, float fixedValue, float oriScale);
    // lo to hi - 1 outside except (a = b gives a). Draws are bounded: when every value is
    // excluded it logs "getRandom no value left:{0},{1}" and gives lo.
    static std::int32_t getRandom(std::int32_t a, std::int32_t b, const std::vector<std::int32_t>* except = nullptr);
    static std::int32_t getRandom(std::int32_t a, std::int32_t b, const DataRef& except);
    static void testRandom(std::int32_t a, std::int32_t b);
    static constexpr std::int32_t kMaxRandomDraws = 1000;
    static bool isMaterial(std::string_view id);
    static std::string GetMaterial(std::string_view id);
    static const std::map<std::string, std::string, std::less<>>& material_type_ui();
    static const std::map<std::string, std::string, std::less<>>& material_type_ui_bg();
    static std::string getViewObj_id(std::string_view name);
    static std::string getUniqueUrl(std::string_view url);
    static void pause() {}

    // The text of a value: numbers in their shortest decimal form, texts unchanged.
    static std::string ValueText(const AnyValue& value);
    // A record's plain value as text (any record kind, top-level values included); none for a null
    // or JSON-null record.
    static NullableText RecordText(const DataRef& record);
};

}  // namespace zr::utils
