/*
 * Feeds tables, zones, a server time and login data to code that reads them through
 * ServerConfigSource and LoginSessionSource. A test creates OnlineStandIns, which makes one fake
 * of each the current source, and then fills their public members; lookups read these on each
 * call, so later changes count at once. The destructor sets both sources to null instead of
 * putting earlier ones back, so two instances must not overlap.
 */
#pragma once

// Stand-ins for the online layer's registry, server clock and login session.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "record/DataBase.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "runtime/zr/login/LoginSessionSource.h"

class FakeServerConfig : public zr::cfg::ServerConfigSource {
public:
    DataRef GetConfig(std::string_view name) const override
    {
        // The map is keyed by std::string and its default ordering cannot search by a view, so a
        // key is built first. An unknown name gives an empty DataRef.
        const auto found = tables.find(std::string(name));
        return found != tables.end() ? found->second : DataRef();
    }
    double getServerTimer() const override { return now; }
    DataRef getZone(std::string_view zid) const override
    {
        const auto found = zones.find(std::string(zid));
        return found != zones.end() ? found->second : DataRef();
    }
    DataRef Parse(std::string_view text) const override { return Json(text); }

    // "system_simple" from JSON text.
    void SetSystemSimple(std::string_view json) { tables["system_simple"] = Json(json); }
    static DataRef Json(std::string_view text) { return DataBase::Parse(text, nullptr); }

    std::map<std::string, DataRef> tables;
    std::map<std::string, DataRef> zones;
    double now = 0.0;
};

class FakeLoginSession : public zr::login::LoginSessionSource {
public:
    std::string recommendServer() const override { return recommended; }
    DataRef zone_login() const override { return zoneLogin; }

    std::string recommended;
    DataRef zoneLogin;
};

// Installs both stand-ins for one test and removes them afterwards.
struct OnlineStandIns {
    OnlineStandIns()
    {
        zr::cfg::ServerConfigSource::SetCurrent(config);
        zr::login::LoginSessionSource::SetCurrent(login);
    }
    ~OnlineStandIns()
    {
        zr::cfg::ServerConfigSource::SetCurrent(nullptr);
        zr::login::LoginSessionSource::SetCurrent(nullptr);
    }
    // A copy would clear both sources when destroyed, while the first instance is still in use.
    OnlineStandIns(const OnlineStandIns&) = delete;
    OnlineStandIns& operator=(const OnlineStandIns&) = delete;

    std::shared_ptr<FakeServerConfig> config = std::make_shared<FakeServerConfig>();
    std::shared_ptr<FakeLoginSession> login = std::make_shared<FakeLoginSession>();
};
