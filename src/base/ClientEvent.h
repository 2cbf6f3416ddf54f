/*
 * Defines the ids that listeners register for and that events are fired with, and turns an id into
 * readable text. ToString uses the numeric value as a position in a name table, so the enumerators
 * and the table have to change together.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/CE_NetworkPlayerArg.h"

// The ids of the client event bus. CE_MAGIC_ITEMS_COUNT_UPDATE carries the magic item type and its
// new count; every other id is fired without an argument.
enum class ClientEvent : std::int32_t {
    // Values run from 0 without gaps because they double as table positions; a gap would shift
    // every later name.
    CE_MATCH_LIST_UPDATED = 0,
    CE_SPECIAL_ONLINE_PLAYER_STATUS_UPDATED = 1,
    CE_CLIENT_CONNECTED = 2,
    CE_CLIENT_DISCONNECTED = 3,
    CE_CONNECTED_TO_SERVER = 4,
    CE_DISCONNECTED_FROM_SERVER = 5,
    CE_DETECTED_A_CHEATING_ACTION = 6,
    CE_MATCH_START = 7,
    CE_MY_COHORTS_CHANGED = 8,
    CE_MY_COHORTS_READY = 9,
    CE_WAR_LOADED = 10,
    CE_LOCAL_TICK_INFOS_UPDATE = 11,
    CE_SERVER_TICK_INFOS_UPDATE = 12,
    CE_COHORTS_WNDS_STACK_CLEARED = 13,
    CE_CONTROLLED_COHORTS_CHANGED = 14,
    CE_MAGIC_ITEMS_COUNT_UPDATE = 15,
    CE_QUICK_TIPS_WND_OPEN = 16,
    CE_QUICK_TIPS_WND_CLOSED = 17,
    CE_GET_MAGIC_ITEMS_REWARDS_UI_CLOSED = 18,
    CE_PLAYER_NAME_CHANGED = 19,
};

// The enumerator's name, or its number for a value outside the list.
inline std::string ToString(ClientEvent value)
{
    // Same order as the enum. A missing entry still compiles and leaves an empty name at the end.
    static constexpr std::array<std::string_view, 20> kNames = {
        "CE_MATCH_LIST_UPDATED",
        "CE_SPECIAL_ONLINE_PLAYER_STATUS_UPDATED",
        "CE_CLIENT_CONNECTED",
        "CE_CLIENT_DISCONNECTED",
        "CE_CONNECTED_TO_SERVER",
        "CE_DISCONNECTED_FROM_SERVER",
        "CE_DETECTED_A_CHEATING_ACTION",
        "CE_MATCH_START",
        "CE_MY_COHORTS_CHANGED",
        "CE_MY_COHORTS_READY",
        "CE_WAR_LOADED",
        "CE_LOCAL_TICK_INFOS_UPDATE",
        "CE_SERVER_TICK_INFOS_UPDATE",
        "CE_COHORTS_WNDS_STACK_CLEARED",
        "CE_CONTROLLED_COHORTS_CHANGED",
        "CE_MAGIC_ITEMS_COUNT_UPDATE",
        "CE_QUICK_TIPS_WND_OPEN",
        "CE_QUICK_TIPS_WND_CLOSED",
        "CE_GET_MAGIC_ITEMS_REWARDS_UI_CLOSED",
        "CE_PLAYER_NAME_CHANGED",
    };
    const auto index = static_cast<std::int32_t>(value);
    // Checked while still signed, so a negative value is caught before the cast to size_t: -1
    // gives "-1", 20 gives "20", 19 gives the last name.
    if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) return std::to_string(index);
    return std::string(kNames[static_cast<std::size_t>(index)]);
}
