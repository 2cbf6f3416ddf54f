/*
 * Adds a time limit to the commander rule: days become an end tick, which both the progress and
 * the verdict are measured against.
 */
#include "battle/WarSystem/WarJudge/WarJudge_Assault.h"
#include "battle/GameUtils/GameTexts.h"

#include <algorithm>
#include <utility>

#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/WarSystem/WarUtils.h"

WarJudge_Assault::WarJudge_Assault(int value, std::shared_ptr<IWarBaseManager> manager) : WarJudge(std::move(manager))
{
    warValue = value;
    // Widened before multiplying, so the product is computed in 64 bits. With 8 ticks a day, 3
    // days end at tick 24 and tick 12 reads as 0.5.
    endTick = static_cast<std::int64_t>(value) * WarUtils::TICKS_PER_WAR_DAY;
}

std::string WarJudge_Assault::GetTargetStr() const
{
    return Format(ILocalization::Current().Get(GameTexts::STAR_DESC_V_IN_DAYS), COLOR_HEX_STR_BLACK_TEXT,
                  COLOR_HEX_STR_RED_TEXT, WarUtils::GetTimeStrFromDays(warValue));
}

void WarJudge_Assault::UpdateWarProgress(std::int64_t tick)
{
    if (endTick <= 0) {
        warProgress = 0.0f;
        return;
    }
    const double progress = static_cast<double>(tick) / static_cast<double>(endTick);
    warProgress = static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

bool WarJudge_Assault::JudgeWar(std::int64_t tick)
{
    // Commanders go first: one killed on the very last tick still decides the battle instead of a
    // draw.
    if (JudgeByWarBases()) return true;
    if (tick < endTick) return false;
    warProgress = 1.0f;
    SetResult(WarResultType::DRAW);
    return true;
}
