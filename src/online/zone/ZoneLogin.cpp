/*
 * Turns the zone login reply into session fields and picks the zone to enter. Apply fills a
 * ZoneLoginReply and updates the ConfigServer registry on the way; its szs text, oldest login
 * first, is what ChooseZone expects and reads from the end. When no remembered zone is in the zone
 * table, CurrentZone searches that table.
 */
#include "online/zone/ZoneLogin.h"

#include <algorithm>
#include <vector>

#include "base/Format.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "record/LogicData.h"
#include "record/MathUtil.h"

namespace zr::zone {

namespace {

std::string Text(const DataRef& re, std::string_view key)
{
    return re->GetString(key).value_or("");
}

DataRef Member(const DataRef& re, std::string_view key)
{
    return re->ContainsKey(key) ? re->GetDataBase(key) : DataRef();
}

// Keeps empty parts: "a||b" gives "a", "", "b", and an empty text gives one empty part. min turns
// a missing separator into the end of the text, and the next start then lies past it and ends the
// loop.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

// A reply that is not an object leaves out as it was.
bool ZoneLoginReply::Apply(const DataRef& re, ZoneLoginReply& out)
{
    if (!MathUtil::IsObject(re)) {
        OnlineLog::Debug(LogLevel::Error, "http_user_login re is null");
        return false;
    }
    {
        // The two values are removed from a clone because re is still read for them below and is
        // kept in http_user_login_data.
        const DataRef shown = re->CloneToken(nullptr);
        shown->RemoveValue("sessionId");
        shown->RemoveValue("pwd");
        OnlineLog::Debug(LogLevel::Info, Format("http_user_login re:{0}", shown->ToString(Formatting::None)));
    }
    out.mUID = Text(re, "uid");
    out.mSessionid = Text(re, "sessionId");
    out.mUserCode = Text(re, "user_code");
    out.zones_user_num = Member(re, "zones_user_num");
    out.member_check = re->GetInt("member", 0);
    out.isBind = re->GetInt("bind", 0) == 1;
    out.forbid = re->GetInt("forbid", 0);
    out.isInWhiteList = re->GetInt("test", 0) == 1;
    out.bindAccountId = Text(re, "bindAccountId");
    out.ip = Text(re, "user_ip");
    out.zone_login = Member(re, "zone_login");
    out.username = Text(re, "username");
    out.pwd = Text(re, "pwd");
    cfg::ConfigServer::service_info = Member(re, "service_info");
    cfg::ConfigServer::service_zone_list = Member(re, "service_zone_list");
    // Needs out.zone_login, so it has to follow that assignment.
    out.szs = FormatServerZones(out.zone_login, Text(re, "zones"));
    out.times = cfg::ConfigServer::getServerTimer();
    out.tel = Text(re, "tel");
    out.http_user_login_data = re;
    out.ucoin = re->GetLong("ucoin");
    cfg::ConfigServer::getAllZonesData(out.isInWhiteList);
    return true;
}

// Login times 200 for "18001" and 100 for "18003" give "|18003|18001", then "18003|18001".
std::string FormatServerZones(const DataRef& zoneLogin, const std::string& szs)
{
    std::string text;
    const auto keys = MathUtil::IsObject(zoneLogin) ? zoneLogin->Keys() : nullptr;
    if (keys && !keys->empty()) {
        struct ZoneSort {
            std::string id;
            std::int64_t time;
        };
        std::vector<ZoneSort> zones;
        for (const std::string& id : *keys) {
            const DataRef entry = zoneLogin->GetDataBase(id);
            // An entry that is not an object counts as time 0 and so sorts before zones with a
            // positive login time.
            zones.push_back({id, MathUtil::IsObject(entry) ? entry->GetLong("login_time") : 0});
        }
        // The stable sort keeps zones with equal times in key order.
        std::stable_sort(zones.begin(), zones.end(),
                         [](const ZoneSort& a, const ZoneSort& b) { return a.time < b.time; });
        for (const ZoneSort& zone : zones) text += "|" + zone.id;
    } else {
        text = szs;
    }
    if (!text.empty() && text.front() == '|') text.erase(0, 1);
    return text;
}

std::string CurrentZone(const std::string& currZone, const std::string& sessionZone)
{
    // currZone is taken without looking it up in the zone table; sessionZone has to be found
    // there.
    if (!currZone.empty()) return currZone;
    if (!sessionZone.empty() && cfg::ConfigServer::getZone(sessionZone)) return sessionZone;
    const DataRef table = cfg::ConfigServer::zone();
    const auto keys = table->Keys();
    if (!keys) return {};
    const double now = cfg::ConfigServer::getServerTimer();
    std::string firstUnmerged;
    for (const std::string& id : *keys) {
        const DataRef record = table->GetDataBase(id);
        const std::vector<DataRef> items = MathUtil::IsArray(record) ? record->Children() : std::vector<DataRef>{};
        const auto merged = static_cast<std::size_t>(cfg::ZonePos::kMerged);
        // A record too short to have the merged slot, or one that is not an array, counts as
        // unmerged.
        if (items.size() > merged && MathUtil::parseInt(items[merged]) != 0) continue;
        if (now >= cfg::ConfigServer::OpeningTime(record)) return id;
        // Remembers a zone that has not opened yet, in case none has: with A merged, B opening
        // later and C open, C is returned; were C closed too, B would be.
        if (firstUnmerged.empty()) firstUnmerged = id;
    }
    return firstUnmerged;
}

std::string ChooseZone(const std::string& szs)
{
    if (!szs.empty()) {
        const std::vector<std::string> ids = Split(szs, '|');
        // Walks backwards for the latest login: "18001|18003" tries "18003" first. Neither the
        // merged flag nor the opening time is looked at here.
        for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
            if (!id->empty() && cfg::ConfigServer::getZone(*id)) return *id;
        }
    }
    return CurrentZone({}, {});
}

}  // namespace zr::zone
