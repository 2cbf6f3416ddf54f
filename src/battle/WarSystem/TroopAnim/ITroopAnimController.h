#pragma once

#include "battle/WarSystem/WarUtils.h"

// The two movements of a unit's figure (troop or commander): the attack lunge toward a target cell
// and the hit shake of its background plate. A small state machine its owner advances every frame
// while the unit is alive; it never influences the battle (its jitter uses the platform random).
class ITroopAnimController {
public:
    static constexpr float ATK_INTERVAL = 0.1f;
    static constexpr int TOTAL_ATK_ANIM_TIMES = 2;
    static constexpr float ATK_ANIM_DIST = 0.8f;
    static constexpr int TOTAL_SHAKE_ANIM_TIMES = 4;
    static constexpr float SHAKE_DIST = 0.16f;
    static constexpr float SHAKE_ANGLES = 15.0f;
    static constexpr float SHAKE_INTERVAL = 0.04f;

    virtual ~ITroopAnimController() = default;

    // When the unit enters the battle: -1 for the player side, 1 for the opponent side (the lunge
    // used on the own cell). Restores body and plate, ends any shake, goes idle.
    virtual void Reset(float defaultATKDir) = 0;
    // After each shot: lunges toward the centre of that cell.
    virtual void PlayAttack(WarUtils::WarPos targetWarPos) = 0;
    // An attack attempt found no target.
    virtual void StopAttack() = 0;
    // On every hurt (never on a heal): the plate shows its hurt look and jitters.
    virtual void Hurt() = 0;
    // One frame.
    virtual void UpdateAnims() = 0;
    // True when the offset points into the unit's own cell (both components below 0.8).
    virtual bool IsAttackingStandingPos(float dirX, float dirY) const = 0;
    // Restores the body and the plate.
    virtual void ResetAll() = 0;
};

// Shows nothing and keeps no state (units without a figure).
class NullTroopAnimController final : public ITroopAnimController {
public:
    void Reset(float) override {}
    void PlayAttack(WarUtils::WarPos) override {}
    void StopAttack() override {}
    void Hurt() override {}
    void UpdateAnims() override {}
    bool IsAttackingStandingPos(float dirX, float dirY) const override
    {
        return (dirX < 0 ? -dirX : dirX) < ATK_ANIM_DIST && (dirY < 0 ? -dirY : dirY) < ATK_ANIM_DIST;
    }
    void ResetAll() override {}
};
