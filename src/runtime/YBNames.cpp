/*
 * Builds the tables of event and method names from the .def lists and keeps the send cooldowns.
 * IsInCd compares the clock with the time recorded for a key, but records only the first sight of
 * that key; SetCd is what starts the cooldown again for later sends.
 */
#include "base/Debuger.h"
#include "base/Format.h"
#include "runtime/YBEvent.h"
#include "runtime/YBMsg.h"
#include "runtime/utils/ProfilerRecorder.h"

namespace {

constexpr std::string_view kEvents[] = {
#define YB_EVENT(ident, value) value,
#include "runtime/YBEventNames.def"
#undef YB_EVENT
};

constexpr std::string_view kMethods[] = {
#define YB_MSG(ident, value) value,
#include "runtime/YBMsgNames.def"
#undef YB_MSG
};

}  // namespace

std::span<const std::string_view> YBEvent::All()
{
    return kEvents;
}
std::span<const std::string_view> YBMsg::All()
{
    return kMethods;
}

std::string YBMsg::Key(std::string_view msg, std::int32_t ex)
{
    // Method pk_user with ex 0 gives "pk_user_0", so each ex of a method has its own cooldown.
    return Format("{0}_{1}", std::string(msg), ex);
}

bool YBMsg::IsInCd(std::string_view msg, std::int32_t ex)
{
    const std::string key = Key(msg, ex);
    const double now = runtime::utils::ProfilerRecorder::getTime();
    const auto last = sKeepCd.find(key);
    if (last == sKeepCd.end()) {
        sKeepCd.emplace(key, now);
        return false;
    }
    const auto special = sFightCd.find(key);
    // A registered cooldown replaces send_cd.
    const double cd = special != sFightCd.end() ? special->second : send_cd;
    const double since = now - last->second;
    // With 1000 recorded and a cooldown of 200, a reading of 1199 is held back and 1200 passes;
    // 900 gives -100 and passes too.
    if (since >= 0.0 && since < cd) {
        Debuger::LogErrorFormat("msg:{0} in send cd", key);
        return true;
    }
    return false;
}

void YBMsg::SetCd(std::string_view msg, std::int32_t ex)
{
    sKeepCd.insert_or_assign(Key(msg, ex), runtime::utils::ProfilerRecorder::getTime());
}

void YBMsg::AddFightCd(std::string_view msg, std::int32_t ex, std::int32_t cd)
{
    sFightCd.emplace(Key(msg, ex), cd == -1 ? fight_send_cd : static_cast<double>(cd));
}

void YBMsg::Init()
{
    for (std::string_view msg :
         {pve_combat, grab_mining, attack_country_boss, club_alien_join, club_alien_join_v1, pk_user, legend_combat}) {
        AddFightCd(msg, 0);
    }
    // Registered for ex 1 only; the same method with another ex falls back to send_cd.
    AddFightCd(drink_pk, 1);
    for (std::string_view msg : {pk_bless, climb, elephant_combat, pk_npc_captain_fight, pk_npc_fight})
        AddFightCd(msg, 0);
    AddFightCd(hero_catch_pk, 1);
    AddFightCd(occupy_estate, 1);
    for (std::string_view msg : {dw_follow_fight, w_follow_fight, dw_fight_review, get_arena_log}) AddFightCd(msg, 0);
    AddFightCd(do_ftask, 1, 1000);
}

void YBMsg::Reset()
{
    sKeepCd.clear();
    sFightCd.clear();
}
