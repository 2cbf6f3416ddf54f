/*
 * Judges a wave battle from the troops manager's wave counters and the space the opponent's troops
 * take up, after the commander rule has had its say.
 */
#include "battle/WarSystem/WarJudge/WarJudge_Defense_Waves.h"
#include "battle/GameUtils/GameTexts.h"

#include <algorithm>
#include <utility>

#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"

WarJudge_Defense_Waves::WarJudge_Defense_Waves(int value, std::shared_ptr<IWarBaseManager> manager,
                                               std::shared_ptr<ITroopsManager> troops)
    : WarJudge(std::move(manager)), troopManager(std::move(troops))
{
    warValue = value;
    if (!troopManager) troopManager = std::make_shared<NullTroopsManager>();
}

std::string WarJudge_Defense_Waves::GetTargetStr() const
{
    return Format(ILocalization::Current().Get(GameTexts::WAR_GOAL_KILL_ALL), COLOR_HEX_STR_BLACK_TEXT);
}

void WarJudge_Defense_Waves::UpdateWarProgress(std::int64_t)
{
    const std::int32_t total = troopManager->TotalAIOpponentWaves();
    if (total <= 0) {
        warProgress = 0.0f;
        return;
    }
    // With 3 of 4 waves sent the progress is 0.75; it follows waves sent, not waves destroyed.
    const double progress = static_cast<double>(troopManager->CurAIOpponentWaves()) / static_cast<double>(total);
    warProgress = static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

bool WarJudge_Defense_Waves::JudgeWar(std::int64_t)
{
    if (JudgeByWarBases()) return true;
    // An empty field alone is no win: after 3 of 4 waves the next is still to come. With a total
    // of 0 this is true at once, and the opponent's space alone decides.
    const bool allWavesSent = troopManager->CurAIOpponentWaves() >= troopManager->TotalAIOpponentWaves();
    if (troopManager->OpponentTotalSpace() != 0 || !allWavesSent) return false;
    warProgress = 1.0f;
    SetResult(WarResultType::PLAYER_WIN);
    return true;
}
