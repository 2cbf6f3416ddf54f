#pragma once

#include "battle/WarSystem/WarBase/WarBase.h"

// An immobile commander (data "canMove" not 1): it never walks and counts as a building, so a
// projectile hurts it with its building damage.
class WarBase_NotMove : public WarBase {
public:
    using WarBase::WarBase;

    void TryToMove(std::int64_t tick) override;
    std::int32_t GetDamage(const Bullet& bullet) const override;
};
