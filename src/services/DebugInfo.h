#pragma once

#include <nlohmann/json.hpp>

// A record of the developer switches, serialisable to JSON; missing members keep their defaults.
struct DebugInfo {
    bool showMouselog = false;
    bool disableGuide = false;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DebugInfo, showMouselog, disableGuide)
};
