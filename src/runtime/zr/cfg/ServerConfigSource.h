#pragma once

#include <memory>
#include <string_view>

#include "record/DataRef.h"

namespace zr::cfg {

// What the runtime's text and time helpers read of the configuration registry and the server
// clock. The online layer's ConfigServer implements it and installs itself with SetCurrent;
// without one, no table is held and the server clock is the device clock.
class ServerConfigSource {
public:
    virtual ~ServerConfigSource() = default;

    // The configuration table name ("system_simple", "zone"); none when the registry lacks it.
    virtual DataRef GetConfig(std::string_view name) const = 0;
    // The server time now in Unix milliseconds.
    virtual double getServerTimer() const = 0;
    // The zone record of zid in the zone table; none when there is no such zone.
    virtual DataRef getZone(std::string_view zid) const = 0;
    // The process-wide JSON parse entry; none (logged) for text that is not JSON.
    virtual DataRef Parse(std::string_view text) const = 0;

    static std::shared_ptr<ServerConfigSource> Current() { return sCurrent; }
    static void SetCurrent(std::shared_ptr<ServerConfigSource> source) { sCurrent = std::move(source); }

    // "system_simple", or none.
    static DataRef SystemSimple();
    // The registry's clock, else the device clock.
    static double ServerNow();
    // "deviation" of "system_simple" in minutes, 0 when absent.
    static std::int32_t Deviation();
    // The registry's parse, else the record's own JSON reading.
    static DataRef ParseJson(std::string_view text);

private:
    static inline std::shared_ptr<ServerConfigSource> sCurrent;
};

}  // namespace zr::cfg
