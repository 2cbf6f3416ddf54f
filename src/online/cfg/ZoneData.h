#pragma once

#include <string>

#include "record/DataRef.h"

namespace zr::cfg {

// One zone of the visible list: its id, its record of the zone table, its opening time (ms) and
// whether it is one of the two latest zones already open.
struct ZoneData {
    std::string id;
    DataRef arr;
    double tms = 0.0;
    bool forceEnter = false;
};

// Positions of a zone record that the client reads.
struct ZonePos {
    static constexpr int kName = 0;
    static constexpr int kAddress = 1;
    static constexpr int kOpening = 2;
    static constexpr int kMerged = 8;
    static constexpr int kPublic = 11;
    static constexpr int kAddressList = 12;
    static constexpr int kDecoys = 13;
};

}  // namespace zr::cfg
