/*
 * Runs one spell effect from its cast to its end, driven by a call per tick. Construction fixes
 * the end tick, the first volley tick and the map to search, then starts a particle emitter. A due
 * tick asks that map for the unit ids at the cell and creates a bullet for each id that still
 * resolves. Reaching the end tick just raises a flag; the owner must still call Destory, which
 * stops the emitter.
 */
#include "battle/WarSystem/Magic/Magic.h"

#include <utility>

#include "battle/Presentation/IWarParticles.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"

Magic::Magic(WarPos cell, std::int32_t playerId, bool isPlayer, std::int32_t mainColorId, const MagicData& magicData,
             std::int64_t curTick, std::shared_ptr<const WarContext> warContext)
    : data(magicData),
      startPos(cell),
      playerId(playerId),
      isPlayer(isPlayer),
      endTick(curTick + magicData.BaseAttr.Live),
      // Hurting spells search the caster side's own map, which holds the other side's units; a
      // heal searches the other map, which holds the caster's own.
      usePlayerAttackMap(magicData.MType == MagicType::HEAL ? !isPlayer : isPlayer),
      nextActionTick(curTick + magicData.BaseAttr.AttackInterval),
      mMainColorId(mainColorId),
      context(std::move(warContext))
{
    // Needs startPos, data and context, so it runs after the initializers; without a scene no
    // effect appears.
    ShowEffect();
}

void Magic::Update_PerTick(std::int64_t tick)
{
    if (isEnd) return;
    // Compared with equality, and the next tick moves on only after a match, so ticks must arrive
    // one by one: a skipped volley tick would silence the later volleys too.
    if (tick == nextActionTick) {
        TryToAttack(tick);
        nextActionTick += data.BaseAttr.AttackInterval;
    }
    // Checked after the volley so that one due on the last tick still goes out: cast on tick 100
    // with interval 10 and Live 30, it fires on 110, 120 and 130 and ends on 130.
    if (tick >= endTick) End();
}

void Magic::TryToAttack(std::int64_t)
{
    const WarContext& battle = context ? *context : WarContext::None();
    if (battle.scene == nullptr) return;
    const PotencialMap& attackMap =
        usePlayerAttackMap ? battle.scene->PlayerAttackMap() : battle.scene->OpponentAttackMap();
    const MFList<std::int32_t> targetIds =
        attackMap.GetItemIdsByPoint(startPos.Row, startPos.Col, data.BaseAttr.AttackablePFPoint);
    // Counted before the loop, so a volley that finds no unit still counts.
    ++volleyCount;
    WarPos target = startPos;
    for (const std::int32_t id : targetIds) {
        // An id that names no unit any more sends nothing.
        if (!battle.Attack().UpdateAttackInfos(startPos, id, target)) continue;
        battle.Bullets().CreateBullet(data.BType, data.BaseAttr.Attack, data.BaseAttr.BuildingDamage,
                                      static_cast<int>(data.BaseAttr.AttackInterval), data.BaseAttr.Chongjili,
                                      data.BaseAttr.StrikeLevel, startPos, engine::Vector3(0.0f, 0.0f, 0.0f), target,
                                      mMainColorId, isPlayer);
        ++bulletCount;
    }
}

void Magic::Destory()
{
    isEnd = true;
    HideEffect();
}

void Magic::ShowEffect()
{
    // Stops an emitter already running, whose handle the assignment below would otherwise
    // overwrite and lose.
    HideEffect();
    const WarScene* scene = context ? context->scene : nullptr;
    if (scene == nullptr) return;
    effectParticle = IWarParticles::Instance()->CreateEmitterParticle(
        scene->ConvertScenePosToWorldPos(startPos, EFFECT_DEPTH), data.Effect);
}

void Magic::HideEffect()
{
    // Handle 0 means no emitter, which makes repeated calls harmless.
    if (effectParticle == 0) return;
    IWarParticles::Instance()->StopParticle(effectParticle);
    effectParticle = 0;
}
