/*
 * Names the states the machines move through and turns them into text for logs. FSMTable uses the
 * values as row numbers and also stores them as transition targets in eight-bit cells, with -1
 * meaning no transition. The values must therefore stay gapless from 0 and below the limit the
 * table asserts. Enumerators, count and name list have to change together.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The states of every state machine in the game; each machine uses its own group of them.
enum class FSMState : std::int32_t {
    // The value curState and nextState hold by default in FSMMachine, so NextState reads NORMAL
    // until a first transition.
    NORMAL = 0,
    UI_WND_READY = 1,
    UI_WND_DISPLAY = 2,
    UI_WND_HIDE = 3,
    UI_MSG_SHOW = 4,
    UI_MSG_FADE_OUT = 5,
    UI_MSG_HIDE = 6,
    WAR_SERVER_WAITING_CLIENTS = 7,
    WAR_SERVER_WAR_PREPARE = 8,
    WAR_SERVER_WAR_LOADING = 9,
    WAR_SERVER_WAR_PLAYING = 10,
    WAR_SERVER_END = 11,
    WAR_CLIENT_STANDBY = 12,
    WAR_CLIENT_SELECT_COHORTS = 13,
    WAR_CLIENT_READY_TO_WAR = 14,
    WAR_CLIENT_WAR_PLAYING = 15,
    WAR_CLIENT_END = 16,
    WAR_SELECT_COHORTS = 17,
    WAR_LOAD_LEVEL = 18,
    WAR_READY = 19,
    WAR_PLAY = 20,
    WAR_PAUSE = 21,
    WAR_GOING_TO_END = 22,
    WAR_MAGIC_ITEMS_REWARDS = 23,
    WAR_RESULT = 24,
    WAR_END = 25,
    WAR_WAIT_TO_START = 26,
    WAR_QUICK_TIPS_AFTER_WAR = 27,
    BULLET_FLYING = 28,
    BULLET_END = 29,
    STRATEGY_MASSING = 30,
    STRATEGY_MOVING = 31,
    STRATEGY_DEFENCE = 32,
    STRATEGY_END = 33,
    ITEM_WAITING_CMD = 34,
    ITEM_CMD_READY = 35,
    ITEM_CMD_PROCESSING = 36,
    ITEM_FAILED = 37,
    TROOP_ANIMS_INIT = 38,
    TROOP_ANIMS_IDLE = 39,
    TROOP_ANIMS_ATTACK = 40,
};

// How many values the enumeration has; they run from 0 without gaps.
inline constexpr std::size_t kFSMStateCount = 41;
// Looks at the last enumerator only; a state appended after TROOP_ANIMS_ATTACK has to take its
// place here, or the check keeps passing with the old count.
static_assert(static_cast<std::size_t>(FSMState::TROOP_ANIMS_ATTACK) + 1 == kFSMStateCount);

// The enumerator's name ("UI_WND_READY"), or its number for a value outside the list.
inline std::string ToString(FSMState value)
{
    // Position is the state's value: entry 1 must be "UI_WND_READY". A swapped pair would compile
    // and put wrong names in the logs.
    static constexpr std::array<std::string_view, kFSMStateCount> kNames = {
        "NORMAL",
        "UI_WND_READY",
        "UI_WND_DISPLAY",
        "UI_WND_HIDE",
        "UI_MSG_SHOW",
        "UI_MSG_FADE_OUT",
        "UI_MSG_HIDE",
        "WAR_SERVER_WAITING_CLIENTS",
        "WAR_SERVER_WAR_PREPARE",
        "WAR_SERVER_WAR_LOADING",
        "WAR_SERVER_WAR_PLAYING",
        "WAR_SERVER_END",
        "WAR_CLIENT_STANDBY",
        "WAR_CLIENT_SELECT_COHORTS",
        "WAR_CLIENT_READY_TO_WAR",
        "WAR_CLIENT_WAR_PLAYING",
        "WAR_CLIENT_END",
        "WAR_SELECT_COHORTS",
        "WAR_LOAD_LEVEL",
        "WAR_READY",
        "WAR_PLAY",
        "WAR_PAUSE",
        "WAR_GOING_TO_END",
        "WAR_MAGIC_ITEMS_REWARDS",
        "WAR_RESULT",
        "WAR_END",
        "WAR_WAIT_TO_START",
        "WAR_QUICK_TIPS_AFTER_WAR",
        "BULLET_FLYING",
        "BULLET_END",
        "STRATEGY_MASSING",
        "STRATEGY_MOVING",
        "STRATEGY_DEFENCE",
        "STRATEGY_END",
        "ITEM_WAITING_CMD",
        "ITEM_CMD_READY",
        "ITEM_CMD_PROCESSING",
        "ITEM_FAILED",
        "TROOP_ANIMS_INIT",
        "TROOP_ANIMS_IDLE",
        "TROOP_ANIMS_ATTACK",
    };
    // Checked as a signed number before indexing, so a stray value such as -1 or 41 is printed as
    // that number instead of reading outside the array.
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) return std::to_string(index);
    return std::string(kNames[static_cast<std::size_t>(index)]);
}
