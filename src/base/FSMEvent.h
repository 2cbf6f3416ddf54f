/*
 * Names the events that drive the state machines and turns them into text for logs. The numeric
 * values also serve as column numbers in FSMTable, whose rows are FSMState values, so the
 * enumerators, the count and the name list must change together. Several names, UI_MSG_SHOW and
 * WAR_READY among them, exist in FSMState too with other numbers; the scoped enumerations keep
 * them apart.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The events of every state machine in the game; each machine uses its own group of them.
enum class FSMEvent : std::int32_t {
    // Column 0 of FSMTable's target rows; a new event goes at the end with the next number, and
    // the count grows by one.
    UI_WND_SHOW = 0,
    UI_WND_HIDE = 1,
    UI_MSG_SHOW = 2,
    UI_MSG_FADE_OUT = 3,
    UI_MSG_HIDE = 4,
    WAR_SERVER_PREPARE_WAR = 5,
    WAR_SERVER_LOAD_WAR = 6,
    WAR_SERVER_PLAY_WAR = 7,
    WAR_SERVER_END = 8,
    WAR_CLIENT_SELECT_COHORTS = 9,
    WAR_CLIENT_READY_TO_WAR = 10,
    WAR_CLIENT_PLAY_WAR = 11,
    WAR_CLIENT_END = 12,
    WAR_LOAD = 13,
    WAR_READY = 14,
    WAR_START = 15,
    WAR_PAUSE = 16,
    WAR_RESUME = 17,
    WAR_GOING_TO_END = 18,
    WAR_MAGIC_ITEMS_REWARDS = 19,
    WAR_SHOW_RESULT = 20,
    WAR_END = 21,
    WAR_WAIT_TO_START = 22,
    WAR_SHOW_QUICK_TIPS_AFTER_WAR = 23,
    WAR_END_QUICK_TIPS = 24,
    BULLET_HIT = 25,
    STRATEGY_MOVE = 26,
    STRATEGY_DEFENCE = 27,
    STRATEGY_DISMISS = 28,
    ITEM_FAILED = 29,
    ITEM_RESET = 30,
    ITEM_CMD_READY = 31,
    ITEM_CMD_PROCESS = 32,
    ITEM_CMD_PROCESSED = 33,
    TROOP_ANIMS_ATTACK = 34,
    TROOP_ANIMS_STOP_ATTACK = 35,
    TROOP_ANIMS_RESET = 36,
};

// How many values the enumeration has; they run from 0 without gaps.
inline constexpr std::size_t kFSMEventCount = 37;
// Compares the count with the last enumerator only, so an event appended after it must be named
// here instead.
static_assert(static_cast<std::size_t>(FSMEvent::TROOP_ANIMS_RESET) + 1 == kFSMEventCount);

// The enumerator's name ("UI_WND_HIDE"), or its number for a value outside the list.
inline std::string ToString(FSMEvent value)
{
    // Indexed by value, so the order must follow the enumeration. A name too few would still
    // compile and leave an empty text at the end.
    static constexpr std::array<std::string_view, kFSMEventCount> kNames = {
        "UI_WND_SHOW",
        "UI_WND_HIDE",
        "UI_MSG_SHOW",
        "UI_MSG_FADE_OUT",
        "UI_MSG_HIDE",
        "WAR_SERVER_PREPARE_WAR",
        "WAR_SERVER_LOAD_WAR",
        "WAR_SERVER_PLAY_WAR",
        "WAR_SERVER_END",
        "WAR_CLIENT_SELECT_COHORTS",
        "WAR_CLIENT_READY_TO_WAR",
        "WAR_CLIENT_PLAY_WAR",
        "WAR_CLIENT_END",
        "WAR_LOAD",
        "WAR_READY",
        "WAR_START",
        "WAR_PAUSE",
        "WAR_RESUME",
        "WAR_GOING_TO_END",
        "WAR_MAGIC_ITEMS_REWARDS",
        "WAR_SHOW_RESULT",
        "WAR_END",
        "WAR_WAIT_TO_START",
        "WAR_SHOW_QUICK_TIPS_AFTER_WAR",
        "WAR_END_QUICK_TIPS",
        "BULLET_HIT",
        "STRATEGY_MOVE",
        "STRATEGY_DEFENCE",
        "STRATEGY_DISMISS",
        "ITEM_FAILED",
        "ITEM_RESET",
        "ITEM_CMD_READY",
        "ITEM_CMD_PROCESS",
        "ITEM_CMD_PROCESSED",
        "TROOP_ANIMS_ATTACK",
        "TROOP_ANIMS_STOP_ATTACK",
        "TROOP_ANIMS_RESET",
    };
    // The signed type keeps a negative value readable: -1 gives "-1", and 37, one past the last
    // event, gives "37".
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) return std::to_string(index);
    return std::string(kNames[static_cast<std::size_t>(index)]);
}
