#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "online/cfg/ZoneData.h"
#include "online/web/WebRequestUtil.h"
#include "record/DataRef.h"

class LogicData;
class SArray;

namespace zr::cfg {

// The configuration registry: packaged tables "Config/{0}.json", loaded on first use and kept for
// the run (every caller gets the same record), the message texts of "return_msg", and the
// process-wide JSON parse entry.
//
// Parse, ParseData and ParseArray serialise on one lock, since building records is not safe from
// two threads at once (the request layer's workers parse replies). Only an object or an array
// document is a table: empty text logs "ParseData json is empty or null", text that does not parse
// as the kind asked for (a top-level scalar included) logs "invalid json:{0} exp:{1}" with the file
// name and the reader's message, and both give none; nothing throws.
//
// The tables and the message dictionary are main-thread state.
class ConfigServer {
public:
    ConfigServer() = delete;

    // An array record for text starting with "[" (after white space), else an object record.
    static DataRef Parse(std::string_view json, std::string_view storeType = {}, std::string_view fileName = {});
    static std::shared_ptr<LogicData> ParseData(std::string_view json, std::string_view storeType = {},
                                                std::string_view fileName = {});
    static std::shared_ptr<SArray> ParseArray(std::string_view json, std::string_view storeType = {},
                                              std::string_view fileName = {});

    // The table named str; none when it is not packaged or does not parse (tried again next time).
    static DataRef GetConfig(std::string_view str, bool showLog = false);
    static std::string getConfigPath(std::string_view str);
    static DataRef GetConfigIml(std::string_view path);

    // The language's message table: always "return_msg".
    static DataRef initLan();
    // Refills zr::utils::Tools::sMsgDic from the message table, in the table's key order.
    static void InitMsgIml();

    static DataRef system_simple() { return GetConfig("system_simple"); }
    static DataRef return_msg() { return GetConfig("return_msg"); }
    static DataRef pay_config() { return GetConfig("pay_config"); }
    static DataRef pay_voucher_config() { return GetConfig("pay_voucher_config"); }

    // --- zones and the server clock (main thread) ---
    static constexpr std::string_view kZonePath = "Config/zone.json";

    // The zone table; a new empty object record when there is none (not remembered).
    static DataRef zone();
    // Installs a downloaded zone table, replacing any; a record that is not an object removes it.
    static void SetHttpZone(const DataRef& data);
    // The zone's record, or none.
    static DataRef getZone(std::string_view zoneId);
    // Position 0 of the zone's record; the id and " zone ban" for a zone the table lacks.
    static std::string getServerName(std::string_view zoneId);
    // The forbid-new window in ms: "forbid_new_pf" of the platform, else "forbid_new", in minutes.
    static double getForbidNewTime();
    // Rebuilds sAllZonesArr: public unmerged zones listed from "sever_showtime_client" minutes
    // before their opening (every unmerged zone when seesAllZones), latest opening first, the two
    // latest open ones forceEnter, at most "sever_shownum" of them.
    static void getAllZonesData(bool seesAllZones);
    // The opening time of a zone record (position 2) in ms; 0 when missing.
    static double OpeningTime(const DataRef& zoneRecord);
    // A time of 0 or less is ignored; otherwise the server clock is that time now.
    static void checkServerTime(double serverTime);
    // The server time now in ms: the device clock until the first setting.
    static double getServerTimer();
    static std::int32_t deviation();

    // --- the notice table (main thread) ---
    // Set only by a caller that knows a notice address; empty, the packaged table is used.
    static inline std::string notice_url;
    // The last notice address fetched.
    static inline std::string tempReqUrl;

    // The table cached as text under path (PersistentDataPath + path + ".txt", else the packaged
    // text), kept once read; none for an empty or malformed text (not remembered).
    static DataRef GetConfigInCache(std::string_view path);
    static DataRef parseCachedConfig(std::string_view cached, std::string_view path);
    // "Cache/notice_en" in the international region (URLTool::Area 2), else "Cache/notice".
    static std::string notice_cache();
    // With an address set, the downloaded or cached notice when there is one; else the packaged
    // table "notice" ("notice_en" in the international region).
    static DataRef notice();
    // Fetches the notice from notice_url (nothing without one); a failed or unreadable answer
    // leaves the notice in use as it is.
    static void reqNotice();
    static void webReqReturn(const WebRequestUtil::Reply& reply);

    // Installs the registry as the runtime's configuration source (start-up, before any worker).
    static void Install();

    static inline DataRef service_info;
    static inline DataRef service_zone_list;
    static inline std::vector<ZoneData> sAllZonesArr;
    static inline double serverNow = 0.0;
    static inline double runGameStartTimer = 0.0;

    // Forgets every loaded table and the clock; for tests.
    static void ClearForTest();
    // Holds table as the table named name; for tests.
    static void SetConfigForTest(std::string_view name, const DataRef& table);

private:
    static inline std::recursive_mutex obj;
    static inline std::map<std::string, DataRef, std::less<>> allConfig;
    static inline std::map<std::string, DataRef, std::less<>> cachedConfig;
};

// The platform id, sent as "pf" and as the login channel.
class ConfigApp {
public:
    ConfigApp() = delete;

    static inline const std::string pf = "taptap";
};

}  // namespace zr::cfg
