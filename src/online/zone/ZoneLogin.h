#pragma once

#include <cstdint>
#include <string>

#include "record/DataRef.h"

namespace zr::zone {

// The web-side session the zone login ("user_zone_login") answers: what the login flow keeps of
// the reply, and the remembered zones, oldest login first, as the text "18001|18003".
struct ZoneLoginReply {
    std::string mUID;
    std::string mSessionid;
    std::string mUserCode;
    std::string username;
    std::string pwd;
    std::string bindAccountId;
    std::string ip;
    std::string tel;
    DataRef zones_user_num;
    DataRef zone_login;
    DataRef http_user_login_data;
    std::int32_t member_check = 0;
    std::int32_t forbid = 0;
    std::int64_t ucoin = 0;
    bool isBind = false;
    bool isInWhiteList = false;
    std::string szs;
    // The server time (ms) when the reply was applied.
    double times = 0.0;

    // Reads the reply: none (with "http_user_login re is null") when it is not an object. Logs
    // the reply without its "sessionId" and "pwd"; stores "service_info" and "service_zone_list"
    // in the registry and rebuilds its visible-zone list.
    static bool Apply(const DataRef& re, ZoneLoginReply& out);
};

// "|"-joined zone ids of zone_login's members by "login_time", oldest first; szs when zone_login
// has no member. A leading "|" is dropped.
std::string FormatServerZones(const DataRef& zoneLogin, const std::string& szs);

// The current zone: currZone, else sessionZone when the zone table has it, else the first open
// unmerged zone of the table, else the first unmerged one, else empty.
std::string CurrentZone(const std::string& currZone, const std::string& sessionZone);

// The zone of the game login: the most recent remembered zone that the zone table holds, else
// CurrentZone of nothing; empty when there is none.
std::string ChooseZone(const std::string& szs);

}  // namespace zr::zone
