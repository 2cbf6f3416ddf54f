// The zone table, the visible-zone list and the server clock of the registry.
#include <algorithm>

#include "base/Debuger.h"
#include "base/Format.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "record/LogicData.h"
#include "record/MathUtil.h"
#include "runtime/utils/Date.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "runtime/zr/utils/Tools.h"

namespace zr::cfg {

namespace {

// Gives none for a record that is not an array or is too short, so callers need a single null
// check. The position must not be negative.
DataRef Position(const DataRef& zoneRecord, int position)
{
    if (!MathUtil::IsArray(zoneRecord)) return nullptr;
    const std::vector<DataRef> items = zoneRecord->Children();
    return position < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(position)] : DataRef();
}

// A missing item, an object or an array reads as 0, so a zone without a public flag counts as not
// public and one without a merged flag as unmerged.
std::int32_t IntAt(const DataRef& zoneRecord, int position)
{
    const DataRef item = Position(zoneRecord, position);
    if (!item || MathUtil::IsObject(item) || MathUtil::IsArray(item)) return 0;
    return MathUtil::parseInt(item);
}

// What the runtime's helpers read of the registry.
class ConfigServerSource : public ServerConfigSource {
public:
    DataRef GetConfig(std::string_view name) const override { return ConfigServer::GetConfig(name); }
    double getServerTimer() const override { return ConfigServer::getServerTimer(); }
    DataRef getZone(std::string_view zid) const override { return ConfigServer::getZone(zid); }
    DataRef Parse(std::string_view text) const override { return ConfigServer::Parse(text); }
};

}  // namespace

DataRef ConfigServer::zone()
{
    DataRef table = GetConfigIml(kZonePath);
    return MathUtil::IsObject(table) ? table : DataRef(LogicData::CreateEmpty());
}

void ConfigServer::SetHttpZone(const DataRef& data)
{
    if (MathUtil::IsObject(data)) {
        // Shares its key with GetConfigIml, so the downloaded table hides the packaged one; after
        // the erase below, the next zone() loads the packaged one again.
        allConfig.insert_or_assign(std::string(kZonePath), data);
    } else {
        allConfig.erase(std::string(kZonePath));
    }
}

DataRef ConfigServer::getZone(std::string_view zoneId)
{
    const DataRef table = zone();
    if (!table->ContainsKey(zoneId)) return nullptr;
    DataRef record = table->GetDataBase(zoneId);
    return MathUtil::IsArray(record) ? record : DataRef();
}

std::string ConfigServer::getServerName(std::string_view zoneId)
{
    const DataRef record = getZone(zoneId);
    if (!record) return std::string(zoneId) + " zone ban";
    const DataRef name = Position(record, ZonePos::kName);
    // A known zone whose name is not a string gives empty text, unlike an unknown one: "12" then
    // gives "12 zone ban".
    return name && MathUtil::IsString(name) ? name->StringValue().value_or("") : std::string();
}

double ConfigServer::getForbidNewTime()
{
    const DataRef simple = system_simple();
    if (!MathUtil::IsObject(simple)) return 0.0;
    const DataRef perPlatform = simple->ContainsKey("forbid_new_pf") ? simple->GetDataBase("forbid_new_pf") : DataRef();
    // The presence of the platform's entry decides, not its value, so a 0 there overrides
    // "forbid_new". An entry of 30 minutes gives 1800000 ms.
    if (MathUtil::IsObject(perPlatform) && perPlatform->ContainsKey(ConfigApp::pf)) {
        return perPlatform->GetDouble(ConfigApp::pf, 0.0) * 60000.0;
    }
    return simple->GetDouble("forbid_new", 0.0) * 60000.0;
}

double ConfigServer::OpeningTime(const DataRef& zoneRecord)
{
    const DataRef opening = Position(zoneRecord, ZonePos::kOpening);
    // An opening of 0 counts as long past, so such a zone is open and sorts behind those with
    // later times.
    return opening ? zr::utils::Tools::getTimeStamp(opening) : 0.0;
}

void ConfigServer::getAllZonesData(bool seesAllZones)
{
    sAllZonesArr.clear();
    const DataRef simple = system_simple();
    const bool hasSimple = MathUtil::IsObject(simple);
    const double showBefore = hasSimple ? simple->GetDouble("sever_showtime_client", 0.0) : 0.0;
    const std::int32_t showNum = hasSimple ? simple->GetInt("sever_shownum", 0) : 0;
    const double now = getServerTimer();
    const DataRef table = zone();
    const auto keys = table->Keys();
    for (const std::string& id : keys ? *keys : std::vector<std::string>{}) {
        const DataRef record = table->GetDataBase(id);
        if (!seesAllZones && IntAt(record, ZonePos::kPublic) == 0) continue;
        // Merged zones are left out even when seesAllZones is set.
        if (IntAt(record, ZonePos::kMerged) > 0) {
            if (Debuger::enableForTest) OnlineLog::Debug(LogLevel::Info, Format("2 zone key:{0} iglore", id));
            continue;
        }
        const double tms = OpeningTime(record);
        // With showBefore at 30, a zone is listed from 1800000 ms before its opening.
        if (seesAllZones || now >= tms - showBefore * 60000.0) sAllZonesArr.push_back(ZoneData{id, record, tms, false});
    }
    // The stable sort keeps zones with equal openings in the table's key order.
    std::stable_sort(sAllZonesArr.begin(), sAllZonesArr.end(),
                     [](const ZoneData& a, const ZoneData& b) { return a.tms > b.tms; });
    // Zones not yet open are passed over without being counted. With openings 500, 300, 200 and
    // 100 and now at 400, the zones of 300 and 200 are marked.
    int opened = 0;
    for (ZoneData& zoneData : sAllZonesArr) {
        if (opened >= 2) break;
        if (now >= zoneData.tms) {
            zoneData.forceEnter = true;
            ++opened;
        }
    }
    // The cut comes after the marking and counts unopened zones too: a limit of 2 in that example
    // keeps 500 and 300. A limit of 0 or less keeps the whole list.
    if (showNum > 0 && static_cast<std::size_t>(showNum) < sAllZonesArr.size()) {
        sAllZonesArr.resize(static_cast<std::size_t>(showNum));
    }
}

void ConfigServer::checkServerTime(double serverTime)
{
    if (serverTime <= 0.0) return;
    serverNow = serverTime;
    // Both values must be set together, since getServerTimer adds the device time passed since
    // this moment. A server time of 1000000 set at device time 400000 reads 1005000 when the
    // device reaches 405000.
    runGameStartTimer = runtime::utils::Date::getTime();
}

double ConfigServer::getServerTimer()
{
    return serverNow + (runtime::utils::Date::getTime() - runGameStartTimer);
}

std::int32_t ConfigServer::deviation()
{
    const DataRef simple = system_simple();
    return MathUtil::IsObject(simple) ? simple->GetInt("deviation", 0) : 0;
}

void ConfigServer::Install()
{
    // The source holds no state and forwards to the static registry, so tables replaced later show
    // through it without another Install.
    ServerConfigSource::SetCurrent(std::make_shared<ConfigServerSource>());
}

}  // namespace zr::cfg
