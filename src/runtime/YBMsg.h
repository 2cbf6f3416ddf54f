#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

// The game server's method names (YBMsgNames.def; each value is its own name) and the request
// layer's per-method send cooldown. The cooldown clock is monotonic, so moving the device clock
// drops no request; a reading earlier than the recorded one counts as outside the cooldown.
class YBMsg {
public:
    YBMsg() = delete;

#define YB_MSG(ident, value) static constexpr std::string_view ident = value;
#include "runtime/YBMsgNames.def"
#undef YB_MSG

    static std::span<const std::string_view> All();

    static constexpr double send_cd = 200.0;
    static constexpr double fight_send_cd = 2000.0;

    // True while msg with ex is in its cooldown (logs "msg:{0} in send cd"); the first sight of a
    // key records it and passes.
    static bool IsInCd(std::string_view msg, std::int32_t ex);
    static void SetCd(std::string_view msg, std::int32_t ex);
    // Registers a cooldown for the key once (-1: fight_send_cd).
    static void AddFightCd(std::string_view msg, std::int32_t ex, std::int32_t cd = -1);
    // The fight methods' cooldowns; nothing in the game calls it.
    static void Init();

    static const std::map<std::string, double, std::less<>>& keepCd()
    {
        return sKeepCd;
    }
    static const std::map<std::string, double, std::less<>>& fightCd()
    {
        return sFightCd;
    }
    // Tests: forget every key.
    static void Reset();

private:
    static std::string Key(std::string_view msg, std::int32_t ex);

    static inline std::map<std::string, double, std::less<>> sKeepCd;
    static inline std::map<std::string, double, std::less<>> sFightCd;
};
