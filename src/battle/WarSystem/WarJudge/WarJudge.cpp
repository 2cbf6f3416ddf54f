/*
 * Decides a battle by counting the commanders left on each side, and supplies the check that the
 * other judges run before their own rule.
 */
#include "battle/WarSystem/WarJudge/WarJudge.h"
#include "battle/GameUtils/GameTexts.h"

#include <utility>

#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"

WarJudge::WarJudge(std::shared_ptr<IWarBaseManager> manager) : wbManager(std::move(manager))
{
    // The counts below are read without a null check, so the pointer must never stay empty.
    if (!wbManager) wbManager = std::make_shared<NullWarBaseManager>();
}

std::string WarJudge::GetTargetStr() const
{
    return Format(ILocalization::Current().Get(GameTexts::WAR_GOAL_KILL_COMMANDER), COLOR_HEX_STR_BLACK_TEXT);
}

void WarJudge::UpdateWarProgress(std::int64_t) {}

bool WarJudge::JudgeWar(std::int64_t)
{
    return JudgeByWarBases();
}

bool WarJudge::JudgeByWarBases()
{
    // Both sides are counted before deciding: 0 and 1 give OPPONENT_WIN, 1 and 0 PLAYER_WIN, 0 and
    // 0 DRAW.
    const bool playerLost = wbManager->PlayerWarBaseCount() <= 0;
    const bool opponentLost = wbManager->OpponentWarBaseCount() <= 0;
    if (!playerLost && !opponentLost) return false;
    if (playerLost && opponentLost)
        SetResult(WarResultType::DRAW);
    else if (playerLost)
        SetResult(WarResultType::OPPONENT_WIN);
    else
        SetResult(WarResultType::PLAYER_WIN);
    return true;
}
