/*
 * Sums in 64 bits and clamps, so a score already at its limit does not raise the re-sort flag.
 */
#include "battle/WarScene/SituationPosInfo.h"

#include "base/NumberCast.h"

void SituationPosInfo::AddScore(std::int32_t delta)
{
    const std::int64_t sum = static_cast<std::int64_t>(Score) + delta;
    const std::int32_t score = NumberCast::ClampToInt32(sum);
    if (score == Score) return;
    Score = score;
    if (ScoreChanged != nullptr) *ScoreChanged = true;
}
