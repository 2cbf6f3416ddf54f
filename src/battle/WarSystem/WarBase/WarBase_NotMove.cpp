/*
 * Makes the walking step empty and takes hit damage from bullet.Damage().
 */
#include "battle/WarSystem/WarBase/WarBase_NotMove.h"

#include "battle/WarSystem/Bullets/Bullet.h"

void WarBase_NotMove::TryToMove(std::int64_t) {}

std::int32_t WarBase_NotMove::GetDamage(const Bullet& bullet) const
{
    return bullet.Damage();
}
