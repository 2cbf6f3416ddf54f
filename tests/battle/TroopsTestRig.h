/*
 * Provides the battlefield, test doubles and shortcuts that troop tests build on, around a real
 * TroopsManager and a real WarScene. SetUp wires the doubles into one shared WarContext, and
 * MakeBattle then adds the scene and the manager, which must exist before troops can be deployed
 * or ticks run. Tests steer a battle through the clock's tick, the war type and value in the
 * context, and the table of random numbers. RunTick drives the manager's calls in the order they
 * depend on each other.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/MyRandom.h"
#include "battle/BattlefieldFakes.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSceneFixture.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "battle/WarSystem/WarType.h"
#include "battle/support/ManualWar.h"

// A commander standing somewhere with a walking target and additions for its troops.
struct TestCommander : FakeWarBase {
    // The target starts at the commander's own position. It is a plain field, so a test can move
    // it later without moving the commander.
    TestCommander(std::int32_t id, bool isPlayer, WarUtils::WarPos at) : FakeWarBase(id, isPlayer, at), target(at) {}
    WarUtils::WarPos TargetPos() const override { return target; }
    TroopAttribute GetTroopsAttrsAddition(TroopType type) const override
    {
        auto found = additions.find(type);
        // A type without an entry gets a default-made attribute, so tests list only the types they
        // want to strengthen.
        return found != additions.end() ? found->second : TroopAttribute{};
    }
    WarUtils::WarPos target;
    std::map<TroopType, TroopAttribute> additions;
};

class TestWarBaseManager : public NullWarBaseManager {
public:
    std::shared_ptr<IWarBase> GetWarBaseByPlayerId(std::int32_t playerId) const override
    {
        auto found = bases.find(playerId);
        // Null stands for a player without a commander, which is the case until AddCommander has
        // been called for that id.
        return found != bases.end() ? found->second : nullptr;
    }
    std::map<std::int32_t, std::shared_ptr<IWarBase>> bases;
};

// Aims at the troop's own cell and counts the shots; ids in `unknown` name no unit. Allocates
// nothing per shot.
class CountingAttackController : public IAttackController {
public:
    bool UpdateAttackInfos(WarUtils::WarPos, std::int32_t targetId, WarUtils::WarPos& attackTargetPos) override
    {
        // False means there is nothing to aim at: the id is the one marked as unknown, the manager
        // is gone, or it has no troop with that id. The output position is left untouched then.
        if (targetId == unknown) return false;
        const std::shared_ptr<TroopsManager> troops = manager.lock();
        if (Troop* target = troops ? troops->GetTroopById(targetId) : nullptr) {
            attackTargetPos = target->CurPos();
            return true;
        }
        return false;
    }
    void TryToAttack(BulletType, int attack, int, int attackPeriod, int, int, WarUtils::WarPos sourcePos,
                     engine::Vector3, WarUtils::WarPos targetPos, int, bool) override
    {
        ++shots;
        lastAttack = attack;
        lastPeriod = attackPeriod;
        lastSource = sourcePos;
        lastTarget = targetPos;
        // Records only while there is room, so a shot never makes the vector grow and allocate.
        // MakeBattle reserves the room; later shots still raise the counter but leave no tick.
        if (shotTicks.size() < shotTicks.capacity()) shotTicks.push_back(curTick ? *curTick : 0);
    }

    // Weak, so that this double does not keep a manager alive after the fixture has released or
    // replaced it.
    std::weak_ptr<TroopsManager> manager;
    const std::int64_t* curTick = nullptr;
    std::int32_t unknown = -1;
    int shots = 0;
    int lastAttack = 0;
    int lastPeriod = 0;
    WarUtils::WarPos lastSource;
    WarUtils::WarPos lastTarget;
    std::vector<std::int64_t> shotTicks;
};

// Troop data for tests, all other fields zero.
struct TroopSpec {
    TroopType type = TroopType::SWORDSMAN;
    std::int64_t ticksPerGrid = 2;
    std::int64_t attackInterval = 5;
    std::int32_t attack = 10;
    std::int32_t defense = 0;
    std::int32_t live = 100;
    std::int32_t range = 5;  // threshold 400: the fixture's pattern reaches the eight neighbours
    std::int32_t strikeLevel = 0;
    std::int32_t stability = 0;
    std::int32_t space = 1;
    bool building = false;
};

inline std::shared_ptr<const TroopData> MakeTroopData(const TroopSpec& spec)
{
    auto data = std::make_shared<TroopData>();
    data->MType = spec.type;
    data->IsBuilding = spec.building;
    data->BattleSpace = spec.space;
    data->Score = 3;
    data->KilledReward = 3;
    data->BaseAttr.TicksPerGrid = spec.ticksPerGrid;
    data->BaseAttr.AttackInterval = spec.attackInterval;
    data->BaseAttr.Attack = spec.attack;
    // Twice the normal attack, 20 for the default of 10, so a test can tell from the number which
    // of the two was used.
    data->BaseAttr.BuildingDamage = spec.attack * 2;
    data->BaseAttr.Defense = spec.defense;
    data->BaseAttr.Live = spec.live;
    data->BaseAttr.AttackRange = spec.range;
    // A longer range lowers the threshold: range 5 gives 500 - 20 * 5 = 400.
    data->BaseAttr.AttackablePFPoint = 500 - 20 * spec.range;
    data->BaseAttr.StrikeLevel = spec.strikeLevel;
    data->BaseAttr.Stability = spec.stability;
    return data;
}

// A battlefield with a real troops manager on it. Player id 0 is the player side, 1 the
// opponent; the battle stream is a fixed table.
class TroopsRig : public WarSceneFixture {
protected:
    static constexpr std::int32_t PLAYER = 0;
    static constexpr std::int32_t OPPONENT = 1;

    void SetUp() override
    {
        WarSceneFixture::SetUp();
        // The score manager is a single shared instance, so it is reset here and again in TearDown
        // to keep one test's points out of the next.
        ScoreManager::ResetInstance();
        SetStream(std::vector<long long>(100, 500));
        clock.scaledDeltaTime = 0.05f;
        // The context gets plain pointers, while the fixture's own members keep the objects alive.
        // Neither bases nor attack may be replaced during a test without setting these again.
        context->warBases = bases.get();
        context->attack = attack.get();
        context->score = &ScoreManager::Instance();
        context->clock = &clock;
        context->control = &control;
    }

    void TearDown() override
    {
        // Stays null in a test that never called MakeBattle. Otherwise the troops are cleared
        // while the scene they stand on still exists, which is why the scene is released after the
        // manager.
        if (troops) {
            troops->ClearAllTroops();
            troops->Clear();
        }
        troops.reset();
        scene.reset();
        ScoreManager::ResetInstance();
        WarSceneFixture::TearDown();
    }

    static void SetStream(const std::vector<long long>& values) { MyRandom::UpdateRandomSeeds(values); }

    // One area per side when areaCols is 2 (left: opponent, right: player).
    void MakeBattle(int rows, int cols, const std::vector<TroopSpec>& specs, int areaRows = 1, int areaCols = 2)
    {
        WarSceneRecord::Background background = PlainBackground(rows, cols);
        background.OAreaRows = areaRows;
        background.OAreaCols = areaCols;
        scene = std::shared_ptr<WarScene>(Make(background));
        scene->InitOccupiedAreaEffect();
        context->scene = scene.get();
        troops = std::make_shared<TroopsManager>();
        context->troops = troops.get();
        troops->SetWarContext(context);
        attack->manager = troops;
        attack->curTick = &tick;
        attack->shotTicks.reserve(64);
        // Data goes in before the types are registered below, because registering a type without
        // data drops it.
        for (const TroopSpec& spec : specs) troops->SetTroopData(spec.type, MakeTroopData(spec));
        troops->Reset();
        for (const TroopSpec& spec : specs) {
            troops->RegisterTroopType(spec.type, true, PLAYER);
            troops->RegisterTroopType(spec.type, false, OPPONENT);
        }
        troops->SetupMaxTroopsPerSide(1000);
        // Comes last, as it reads the war type and value from the context. A test that wants
        // others sets them before MakeBattle or calls this again.
        troops->ApplyWarDatas();
    }

    std::shared_ptr<TestCommander> AddCommander(std::int32_t playerId, WarUtils::WarPos target)
    {
        auto commander = std::make_shared<TestCommander>(50001 + playerId, playerId == PLAYER, target);
        // A second call for the same player replaces the earlier commander. The returned pointer
        // lets the test change its target or additions afterwards.
        bases->bases[playerId] = commander;
        return commander;
    }

    // One troop with first step and attack at the given ticks.
    Troop& Deploy(std::int32_t playerId, TroopType type, WarUtils::WarPos at, std::int64_t moveTick,
                  std::int64_t attackTick)
    {
        Troop* troop = troops->BorrowTroopInstance();
        troop->ResetDatas(troops->CreateNewTroopId(), playerId, playerId == PLAYER,
                          troops->GetSharedTroopDataByType(type), nullptr);
        // Goes past CreateTroop and its checks on area and space, so a troop can be put on any
        // cell a test needs. The ticks are passed in, so they need not be drawn.
        troops->DeployTroop(*troop, at.Row, at.Col, moveTick, attackTick, false);
        return *troop;
    }

    // The troop part of a tick as the tick pipeline runs it.
    void RunTick(std::int64_t t, bool shuffle = false)
    {
        tick = t;
        troops->SetCurUpdatedPosTroopsCountOnCurTick(0);
        troops->PrepareToUpdatePerTick();
        // The limit is far above the number of troops in these tests, so one call normally
        // finishes. The loop covers the case where the manager reports work left.
        while (!troops->UpdateTroops_OnTick(t, 1 << 20)) {
        }
        troops->DropUpdatingPosDataAtTick(t);
        // Dying troops are removed only after the update has finished, so the side lists keep
        // their order while it runs. The shuffle follows and is optional, as it takes numbers from
        // the stream.
        troops->ClearDyingTroops();
        if (shuffle) troops->ShuffleInWarTroops();
    }

    // The position in the stream, which SetStream puts back to zero. Without a fresh stream,
    // compare two readings.
    int Draws() const { return MyRandom::RandomSeedsIndex(); }

    // The battle has started and plays once the test says so.
    void Start() { control.started = control.playing = true; }

    ManualWarClock clock;
    std::int64_t& tick = clock.tick;
    ManualWarControl control;
    // Must stay above the two references below: members are initialised in the order they are
    // declared, and both bind to fields of this object. For the same reason the pointer must not
    // be given another context later.
    std::shared_ptr<WarContext> context = std::make_shared<WarContext>();
    WarType& warType = context->warType;
    int& warValue = context->warValue;
    std::shared_ptr<WarScene> scene;
    std::shared_ptr<TroopsManager> troops;
    std::shared_ptr<TestWarBaseManager> bases = std::make_shared<TestWarBaseManager>();
    std::shared_ptr<CountingAttackController> attack = std::make_shared<CountingAttackController>();
};
