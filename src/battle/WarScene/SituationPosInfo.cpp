#include "battle/WarScene/SituationPosInfo.h"

#include <algorithm>
#include <limits>

void SituationPosInfo::AddScore(std::int32_t delta)
{
    const std::int64_t sum = static_cast<std::int64_t>(Score) + delta;
    Score = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}
