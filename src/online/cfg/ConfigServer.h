#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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

    // Forgets every loaded table; for tests.
    static void ClearForTest();

private:
    static inline std::recursive_mutex obj;
    static inline std::map<std::string, DataRef, std::less<>> allConfig;
};

// The platform id, sent as "pf" and as the login channel.
class ConfigApp {
public:
    ConfigApp() = delete;

    static inline const std::string pf = "taptap";
};

}  // namespace zr::cfg
