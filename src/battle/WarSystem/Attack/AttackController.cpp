/*
 * Turns an aim into a projectile and a landed projectile into hits. A target id is resolved to a
 * living unit and a cell to aim at; firing hands the shot unchanged to the projectile manager, and
 * no unit is hit until DoAttack receives the landed bullet. DoAttack picks a handler by attack
 * style, which reads the landing cell's units from the scene and lets them apply the hit
 * themselves. The terrain styles first adjust the bullet's own attack and damage. The battle
 * context must be set before aiming, firing or landing, while the formulas are static and need
 * none.
 */
#include "battle/WarSystem/Attack/AttackController.h"

#include <algorithm>
#include <utility>

#include "base/Format.h"
#include "base/NumberCast.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Bullets/Bullet.h"
#include "battle/WarSystem/Bullets/BulletData.h"
#include "battle/WarSystem/Interfaces/ITroop.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/WarIdManager.h"
#include "engine/core/Log.h"

namespace {

using NumberCast::ClampToInt32;

// The enemy or friend list of a cell shrinks when a hit unit dies and leaves it; the walk from
// the last to the first stays on units not yet hit.
template <class Hit>
void HitFromLastToFirst(const WarScene::AttackableItemList& items, Hit hit)
{
    for (int i = items.size - 1; i >= 0; --i) {
        // One hit may remove several units, and the size is read afresh each time. With 5 units,
        // if the hit on index 4 takes two away, the size is 3, so index 3 is skipped and the walk
        // goes on at 2.
        if (i >= items.size) continue;
        if (IAttackableItem* item = items[i]) hit(*item);
    }
}

}  // namespace

AttackController::AttackController()
{
    SetupAttackStyleHandlers();
}

// The enum value is the index into a table of four slots, so a further style needs a larger table
// as well as an entry here. A slot left unset stays null, which DoAttack reports.
void AttackController::SetupAttackStyleHandlers()
{
    attackStyleHandlerDict[static_cast<std::size_t>(AttackStyle::NORMAL_SINGLE)] =
        &AttackController::AttackStyleHandler_NormalSingle;
    attackStyleHandlerDict[static_cast<std::size_t>(AttackStyle::SINGLE_GRID)] =
        &AttackController::AttackStyleHandler_SingleGrid;
    attackStyleHandlerDict[static_cast<std::size_t>(AttackStyle::ENV_MAGIC_SINGLE_GRID)] =
        &AttackController::AttackStyleHandler_EnvMagicSingleGrid;
    attackStyleHandlerDict[static_cast<std::size_t>(AttackStyle::ENV_HEAL_SINGLE_GRID)] =
        &AttackController::AttackStyleHandler_EnvHealGrid;
}

// --- aiming and firing ---

IAttackableItem* AttackController::GetAttackableItemById(std::int32_t targetId) const
{
    // The id's range alone tells which manager to ask. A dying unit counts as gone, so nobody aims
    // at it.
    switch (WarIdManager::GetAttackableKindById(targetId)) {
        case WarIdManager::AttackableKind::TROOP: {
            ITroop* troop = Context().Troops().GetTroopById(targetId);
            if (troop == nullptr || troop->IsDying()) return nullptr;
            return troop;
        }
        case WarIdManager::AttackableKind::WAR_BASE: {
            // The manager keeps its own handle, so the commander outlives this call.
            const std::shared_ptr<IWarBase> warBase = Context().WarBases().GetWarBaseById(targetId);
            if (!warBase || warBase->IsDying()) return nullptr;
            return warBase.get();
        }
        case WarIdManager::AttackableKind::NONE:
            break;
    }
    return nullptr;
}

bool AttackController::UpdateAttackInfos(WarUtils::WarPos sourcePos, std::int32_t targetId,
                                         WarUtils::WarPos& attackTargetPos)
{
    const IAttackableItem* target = GetAttackableItemById(targetId);
    if (target == nullptr) return false;
    // The target chooses the cell that suits the attacker's position. When there is no target,
    // attackTargetPos keeps its old value, so the result must be tested before it is used.
    attackTargetPos = target->GetTheBestAttackTargetPos(sourcePos);
    return true;
}

void AttackController::TryToAttack(BulletType bulletType, int attack, int damage, int attackPeriod, int chongjili,
                                   int strikeLevel, WarUtils::WarPos sourcePos, engine::Vector3 sourceWorldPos,
                                   WarUtils::WarPos targetPos, int colorId, bool isPlayer)
{
    Bullets().CreateBullet(bulletType, attack, damage, attackPeriod, chongjili, strikeLevel, sourcePos, sourceWorldPos,
                           targetPos, colorId, isPlayer);
}

bool AttackController::IsAttackableItem(int pfPoint)
{
    return pfPoint > MIN_ATTACKABLE_PF_POINT_EXCLUSIVE && pfPoint <= MAX_ATTACKABLE_PF_POINT;
}

// --- landing ---

void AttackController::DoAttack(Bullet& bullet)
{
    const auto style = static_cast<std::size_t>(bullet.AttackStyle());
    // As an unsigned value a negative style becomes very large, so one comparison covers both ends
    // of the range. The null test catches a style that has a slot but no handler.
    if (style >= attackStyleHandlerDict.size() || attackStyleHandlerDict[style] == nullptr) {
        engine::Log::Error(Format("AttackController: projectile with unknown attack style {0}", style));
        return;
    }
    (this->*attackStyleHandlerDict[style])(bullet);
}

void AttackController::AttackStyleHandler_NormalSingle(Bullet& bullet)
{
    const WarScene* scene = Scene();
    if (scene == nullptr) return;
    const WarScene::AttackableItemList& enemies =
        scene->GetAttackableEnemyItemListInPos(bullet.TargetPos(), bullet.IsPlayer());
    // Only the first unit in the list is hit. The cell is read on landing, so whoever stands there
    // then takes the hit, and an empty cell means the shot does nothing.
    if (enemies.size > 0 && enemies[0] != nullptr) enemies[0]->BeAttacked(bullet);
}

void AttackController::AttackStyleHandler_SingleGrid(Bullet& bullet)
{
    const WarScene* scene = Scene();
    if (scene == nullptr) return;
    // The same bullet is passed to each enemy in the cell, so its attack is not divided among
    // them.
    HitFromLastToFirst(scene->GetAttackableEnemyItemListInPos(bullet.TargetPos(), bullet.IsPlayer()),
                       [&bullet](IAttackableItem& item) { item.BeAttacked(bullet); });
}

void AttackController::AttackStyleHandler_EnvMagicSingleGrid(Bullet& bullet)
{
    const WarScene* scene = Scene();
    if (scene == nullptr) return;
    // Added once, before the walk. Inside it the bonus would pile up on the shared bullet: with a
    // bonus of 5, the third unit would face 15.
    AddEnvBonus(bullet, *scene);
    HitFromLastToFirst(scene->GetAttackableEnemyItemListInPos(bullet.TargetPos(), bullet.IsPlayer()),
                       [&bullet](IAttackableItem& item) { item.BeMagiced(bullet); });
}

void AttackController::AttackStyleHandler_EnvHealGrid(Bullet& bullet)
{
    const WarScene* scene = Scene();
    if (scene == nullptr) return;
    AddEnvBonus(bullet, *scene);
    const WarScene::AttackableItemList& friends =
        scene->GetAttackableFriendItemListInPos(bullet.TargetPos(), bullet.IsPlayer());
    // Walks forward, unlike the hits: a heal does not lower life, so it does not make units die
    // and drop out of the list.
    for (int i = 0; i < friends.size; ++i) {
        if (IAttackableItem* item = friends[i]) item->BeHeal(bullet);
    }
}

void AttackController::AddEnvBonus(Bullet& bullet, const WarScene& scene) const
{
    // Without its data the projectile's kind is unknown, so no terrain bonus can be looked up.
    if (bullet.Data() == nullptr) return;
    const WarUtils::WarPos cell = bullet.TargetPos();
    const int bonus = scene.GetPosEnvAttackAddByBulletType(cell.Row, cell.Col, bullet.Data()->MType);
    // The sum is made in 64 bits and then clamped: 2147483640 + 10 gives 2147483647 and does not
    // wrap to a negative attack. The bullet itself is changed, so a second call would add the
    // bonus again.
    bullet.SetAttack(ClampToInt32(static_cast<std::int64_t>(bullet.Attack()) + bonus));
    bullet.SetDamage(ClampToInt32(static_cast<std::int64_t>(bullet.Damage()) + bonus));
}

// --- the hit formulas ---

std::int32_t AttackController::NormalHurt(std::int64_t value, std::int64_t defense, std::int64_t period)
{
    // Products of two values within 32 bits cannot overflow 64 bits; anything wider is clamped first.
    const std::int64_t perPeriod = std::max<std::int64_t>(std::int64_t{ClampToInt32(value)} - ClampToInt32(defense), 1);
    // The floor of 1 applies before the period: value 50 against defense 70 over a period of 3
    // gives 1 * 3 = 3, and 80 against 50 over 2 gives 60. A period of 0 still gives 0.
    return ClampToInt32(ClampToInt32(period) * perPeriod);
}

std::int32_t AttackController::MagicHurt(std::int64_t value, std::int64_t period)
{
    // There is no floor of 1 as in NormalHurt, so a value of 0 does no harm.
    return ClampToInt32(std::int64_t{ClampToInt32(value)} * ClampToInt32(period));
}

std::int32_t AttackController::HealedLive(std::int64_t live, std::int64_t heal, std::int64_t cap)
{
    const std::int64_t current = ClampToInt32(live);
    const std::int64_t healed = std::min<std::int64_t>(current + ClampToInt32(heal), ClampToInt32(cap));
    // Life 90 healed by 20 with a cap of 100 gives 100. Life 120 with the same cap gives healed =
    // 100, and the maximum keeps it at 120.
    return ClampToInt32(std::max(current, healed));
}
