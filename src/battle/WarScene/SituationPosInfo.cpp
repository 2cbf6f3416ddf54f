#include "battle/WarScene/SituationPosInfo.h"

#include "base/NumberCast.h"

void SituationPosInfo::AddScore(std::int32_t delta)
{
    const std::int64_t sum = static_cast<std::int64_t>(Score) + delta;
    Score = NumberCast::ClampToInt32(sum);
}
