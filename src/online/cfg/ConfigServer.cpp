/*
 * Loads, parses and keeps JSON tables, and fetches the online notice. Packaged tables go through
 * GetConfigIml into allConfig, while notice texts go through parseCachedConfig into cachedConfig,
 * and both are parsed by ParseData under the shared lock. A fetched notice arrives in
 * webReqReturn, which puts it where notice() looks first. The lock covers parsing alone, not the
 * two maps.
 */
#include "online/cfg/ConfigServer.h"
#include "base/Format.h"
#include "online/core/OnlineLog.h"
#include "online/core/URLTool.h"

#include <exception>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "record/DProperty.h"
#include "record/LogicData.h"
#include "record/SArray.h"
#include "runtime/net/Loader.h"
#include "runtime/zr/utils/Tools.h"
#include "services/JsonUtil.h"

namespace zr::cfg {

namespace {

constexpr std::string_view kEmpty = "ParseData json is empty or null";

// Text of nothing but white space has no first character and counts as not an array, so Parse
// hands it to ParseData.
bool StartsWithBracket(std::string_view json)
{
    const std::size_t first = json.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && json[first] == '[';
}

// Under the parse lock: none for empty text, and none with the reader's message for text that is
// not a document of the kind asked for.
template <class Record>
std::shared_ptr<Record> ParseKind(std::recursive_mutex& lock, std::string_view json, std::string_view fileName)
{
    // The mutex comes in as a parameter because it is a private member of ConfigServer, out of
    // reach for a free function.
    std::lock_guard held(lock);
    if (json.empty()) {
        OnlineLog::Debug(LogLevel::Error, kEmpty);
        return nullptr;
    }
    try {
        return Record::parse(json);
    } catch (const std::exception& error) {
        OnlineLog::Debug(LogLevel::Error, Format("invalid json:{0} exp:{1}", fileName, error.what()));
        return nullptr;
    }
}

}  // namespace

DataRef ConfigServer::Parse(std::string_view json, std::string_view storeType, std::string_view fileName)
{
    // ParseArray and ParseData take the same mutex again on this thread, which works because it is
    // recursive; a plain mutex would deadlock here.
    std::lock_guard lock(obj);
    if (json.empty()) {
        OnlineLog::Debug(LogLevel::Error, kEmpty);
        return nullptr;
    }
    if (StartsWithBracket(json)) return ParseArray(json, storeType, fileName);
    return ParseData(json, storeType, fileName);
}

std::shared_ptr<LogicData> ConfigServer::ParseData(std::string_view json, std::string_view /*storeType*/,
                                                   std::string_view fileName)
{
    return ParseKind<LogicData>(obj, json, fileName);
}

std::shared_ptr<SArray> ConfigServer::ParseArray(std::string_view json, std::string_view /*storeType*/,
                                                 std::string_view fileName)
{
    return ParseKind<SArray>(obj, json, fileName);
}

std::string ConfigServer::getConfigPath(std::string_view str)
{
    return "Config/" + std::string(str) + ".json";
}

DataRef ConfigServer::GetConfig(std::string_view str, bool /*showLog*/)
{
    return GetConfigIml(getConfigPath(str));
}

DataRef ConfigServer::GetConfigIml(std::string_view path)
{
    if (const auto found = allConfig.find(path); found != allConfig.end()) return found->second;
    const std::optional<std::string> text = runtime::net::Loader::Load(path);
    if (!text) return nullptr;
    // ParseData accepts object documents, so a packaged table whose top level is an array gives
    // none. Failures return before the emplace, which is why a later call tries again.
    DataRef table = ParseData(*text, {}, path);
    if (!table) return nullptr;
    allConfig.emplace(std::string(path), table);
    return table;
}

DataRef ConfigServer::initLan()
{
    return return_msg();
}

// Clears the dictionary first, so a table that is missing or not an object leaves it empty. The
// first text stored for a name wins, and a property without a string value is stored as empty
// text.
void ConfigServer::InitMsgIml()
{
    auto& dictionary = zr::utils::Tools::sMsgDic;
    dictionary.clear();
    const auto fill = [&dictionary](const DataRef& table) {
        const auto* record = dynamic_cast<const LogicData*>(table.get());
        if (record == nullptr) return;
        for (const auto& property : record->Properties()) {
            const std::string name(property->Name());
            if (dictionary.contains(name)) continue;
            dictionary.emplace(name, record->GetString(name).value_or(""));
        }
    };
    fill(initLan());
    fill(return_msg());
}

DataRef ConfigServer::parseCachedConfig(std::string_view cached, std::string_view path)
{
    // Leaves before ParseData would log the empty text as an error.
    if (cached.empty()) return nullptr;
    return ParseData(cached, {}, path);
}

DataRef ConfigServer::GetConfigInCache(std::string_view path)
{
    if (const auto found = cachedConfig.find(path); found != cachedConfig.end()) return found->second;
    DataRef table = parseCachedConfig(JsonUtil::LoadTextFile(path, ".txt"), path);
    if (table) cachedConfig.emplace(std::string(path), table);
    return table;
}

// The result is both the file path and the key in cachedConfig, so each of the two regional
// notices has its own entry.
std::string ConfigServer::notice_cache()
{
    return URLTool::Area == 2 ? "Cache/notice_en" : "Cache/notice";
}

DataRef ConfigServer::notice()
{
    // Without an address the cache is passed over, even if it holds a notice from an earlier
    // fetch.
    if (!notice_url.empty()) {
        if (DataRef cached = GetConfigInCache(notice_cache())) return cached;
    }
    return GetConfig(URLTool::Area == 2 ? "notice_en" : "notice");
}

void ConfigServer::reqNotice()
{
    if (notice_url.empty()) return;
    // The salt keeps caches on the way from answering an older notice.
    const long long salt = static_cast<long long>(engine::Random::Range(0, 100000000)) +
                           static_cast<long long>(engine::Time::realtimeSinceStartupAsDouble());
    // The address must have no query of its own, since one is appended here. A random 1234 at 56.7
    // seconds gives 1290, the seconds being cut to 56.
    tempReqUrl = notice_url + "?ramdon=" + std::to_string(salt);
    WebRequestUtil::Req(tempReqUrl, &ConfigServer::webReqReturn, WebRequestUtil::kGetTimeoutSeconds);
}

void ConfigServer::webReqReturn(const WebRequestUtil::Reply& reply)
{
    if (!reply.ok() || reply.text.empty()) return;
    const std::string cache = notice_cache();
    // Only a notice that reads replaces the one in use.
    DataRef table = parseCachedConfig(reply.text, cache);
    if (!table) return;
    // Saved under the path and extension GetConfigInCache reads, so a later run can find it.
    JsonUtil::SaveTextFile(cache, reply.text, ".txt");
    // An emplace would keep the older notice already held under this key.
    cachedConfig.insert_or_assign(cache, table);
}

void ConfigServer::ClearForTest()
{
    allConfig.clear();
    cachedConfig.clear();
    notice_url.clear();
    tempReqUrl.clear();
    sAllZonesArr.clear();
    // With both clock values at 0, getServerTimer gives the device clock again.
    serverNow = 0.0;
    runGameStartTimer = 0.0;
}

}  // namespace zr::cfg

namespace zr::cfg {

void ConfigServer::SetConfigForTest(std::string_view name, const DataRef& table)
{
    // Uses the key GetConfig looks up, so the table is found before the loader is asked. A null
    // table is found as well and makes GetConfig return none.
    allConfig.insert_or_assign(getConfigPath(name), table);
}

}  // namespace zr::cfg
