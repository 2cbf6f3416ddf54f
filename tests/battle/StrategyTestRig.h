/*
 * Puts a StrategyManager on a small battlefield whose time is driven by hand, so that a test can
 * step formations one tick at a time. The troops, the fake troops manager and the clock all share
 * one World, which holds the scene, the current tick and the count of cell changes. A test calls
 * Prepare before Create, adds troops, and then advances with Tick or Ticks. World.scene has to be
 * set before a troop is built, because construction, walking and destruction all go through it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/BattlefieldFakes.h"
#include "battle/WarSceneFixture.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Strategy/StrategyManager.h"
#include "battle/WarSystem/Troops/TroopData.h"

// A troop that walks the way the formation rules expect: SetMoveTarget books the cell and plans
// the change at now + half, AdjustPos makes it, StopMoveUntilTargetTick cancels the booking.
struct WalkingTroop : FakeTroop {
    // Shared by reference, so it must outlive the troops, the troops manager and the clock.
    // cellChanges counts finished cell changes, not bookings, and StrategyRig::Tick sets it back
    // to zero.
    struct World {
        WarScene* scene = nullptr;
        std::int64_t tick = 0;
        std::int32_t cellChanges = 0;
        std::int32_t stalePaths = 0;
    };

    // The troop enters the scene at once with target equal to pos, which means standing still with
    // nothing booked. Its pfTick of 0 lies before the rig's first tick, so a free troop asks to
    // join at the first tick it lives through.
    WalkingTroop(World& world, std::int32_t id, bool isPlayer, TroopType type, WarUtils::WarPos at,
                 std::int64_t ticksPerGrid = 2)
        : FakeTroop(id, isPlayer, 10, type), world(world), ticks(ticksPerGrid)
    {
        pos = at;
        target = at;
        world.scene->AddTroopToScenePos(this, at.Row, at.Col);
    }
    ~WalkingTroop() override { Leave(); }

    // Cancels the booking and gives up the cell, so the scene is told about both before the troop
    // goes away. onField makes this happen once: a test may call it early, and the destructor then
    // does nothing.
    void Leave()
    {
        if (!onField) return;
        CancelBooking();
        world.scene->RemoveTroopFromScenePos(this, pos.Row, pos.Col);
        onField = false;
    }

    void SetHandledByStrategyId(std::int32_t strategy) override { strategyId = strategy; }
    WarUtils::WarPos CurPos() const override { return pos; }
    // Values below 2, including zero and negative ones, count as one tick per cell.
    std::int64_t TicksPerGrid() const override { return ticks < 2 ? 1 : ticks; }
    // Moves only when tick equals sceneTick exactly, so a tick that is passed over is not made up
    // for later. Afterwards target equals pos, and a second call with the same tick does nothing.
    void AdjustPos(std::int64_t tick) override
    {
        if (tick != sceneTick || target == pos) return;
        CancelBooking();
        // The old cell is left before pos changes, because the scene has to be given the position
        // under which it holds the troop.
        world.scene->RemoveTroopFromScenePos(this, pos.Row, pos.Col);
        pos = target;
        world.scene->AddTroopToScenePos(this, pos.Row, pos.Col);
        ++world.cellChanges;
    }
    bool CheckIsNeedToUpdateMovementTarget(std::int64_t tick) const override { return tick == pfTick; }
    // The booking is cancelled before target is overwritten, since CancelBooking finds the booked
    // cell through target. A sceneTick of 0 means that no cell change is planned; the rig's ticks
    // begin at 1.
    void StopMoveUntilTargetTick(std::int64_t targetTick) override
    {
        CancelBooking();
        target = pos;
        pfTick = targetTick;
        sceneTick = 0;
        ++stops;
    }
    // Both durations count from world.tick: at tick 5 with usedTick 2 and halfUsedTick 1, the cell
    // changes at tick 6 and a new target is due at tick 7. An earlier booking is given up first,
    // so a troop holds at most one.
    void SetMoveTarget(WarUtils::WarPos to, std::int64_t usedTick, std::int64_t halfUsedTick) override
    {
        CancelBooking();
        const std::int64_t now = world.tick;
        // A target on the troop's own cell becomes a wait of usedTick ticks. It raises stops, not
        // moves, and books nothing.
        if (to == pos) {
            StopMoveUntilTargetTick(now + usedTick);
            return;
        }
        target = to;
        pfTick = now + usedTick;
        sceneTick = now + halfUsedTick;
        world.scene->BookPosForTroop(to.Row, to.Col, this);
        booked = true;
        ++moves;
    }
    void ResetNextAttackTick(std::int64_t tick) override { nextAttackTick = tick + attrs.AttackInterval; }
    void AddBaseAttrValues(const TroopAttribute& values) override { attrs = attrs + values; }
    void SubtractBaseAttrValues(const TroopAttribute& values) override { attrs = attrs - values; }
    void ResetBg(TroopBgType type) override { bg = type; }

    // The booked flag makes repeated calls harmless, so callers need not ask first.
    void CancelBooking()
    {
        if (!booked) return;
        world.scene->CancelBookPosForTroop(target.Row, target.Col, this);
        booked = false;
    }

    World& world;
    std::int64_t ticks;
    WarUtils::WarPos target;
    std::int64_t pfTick = 0;
    std::int64_t sceneTick = 0;
    bool booked = false;
    bool onField = true;
    std::int64_t nextAttackTick = -1;
    TroopBgType bg = TroopBgType::NORMAL;
    int stops = 0;
    int moves = 0;
};

// The troops manager as formations see it: the movement candidate lists, free counts over its
// troops, the side's registered types and a command-point score per type.
class FakeFormationTroops : public NullTroopsManager {
public:
    explicit FakeFormationTroops(WalkingTroop::World& world) : world(world)
    {
        using P = WarUtils::WarPos;
        // Each key is ten times the first number of the preferred step plus the second: step (-1,
        // 1) gives -10 + 1 = -9, and that step stands first in its list. A straight step has five
        // candidates, a diagonal one three, and key 0 has all eight neighbours.
        lists[-1] = {P(0, -1), P(1, -1), P(-1, -1), P(1, 0), P(-1, 0)};
        lists[-11] = {P(-1, -1), P(0, -1), P(-1, 0)};
        lists[-10] = {P(-1, 0), P(-1, -1), P(-1, 1), P(0, -1), P(0, 1)};
        lists[-9] = {P(-1, 1), P(-1, 0), P(0, 1)};
        lists[1] = {P(0, 1), P(-1, 1), P(1, 1), P(-1, 0), P(1, 0)};
        lists[11] = {P(1, 1), P(0, 1), P(1, 0)};
        lists[10] = {P(1, 0), P(1, 1), P(1, -1), P(0, 1), P(0, -1)};
        lists[9] = {P(1, -1), P(1, 0), P(0, -1)};
        lists[0] = {P(-1, -1), P(-1, 0), P(-1, 1), P(0, 1), P(1, 1), P(1, 0), P(1, -1), P(0, -1)};
    }

    // Registering a type again adds no duplicate to the side's list, but it sets the score back to
    // 10. The data is shared by both sides.
    void RegisterTroopType(TroopType type, bool isPlayer, std::int32_t) override
    {
        MFList<TroopType>& list = isPlayer ? playerTypes : opponentTypes;
        if (!list.Contains(type)) list.Add(type);
        TroopData& data = datas[type];
        data.MType = type;
        data.Score = 10;
    }
    // A troop is free while its strategyId is -1 and it is not dying. extraFree is added whatever
    // type and side is asked for, so a test can claim more free troops than it has built.
    std::int32_t GetFreeTroopsCountByTroopType(TroopType type, bool isPlayer) const override
    {
        std::int32_t count = 0;
        for (const WalkingTroop* troop : troops) {
            if (troop->type == type && troop->player == isPlayer && troop->strategyId == -1 && !troop->dying) ++count;
        }
        return count + extraFree;
    }
    std::int32_t CurUpdatedPosTroopsCountOnCurTick() const override { return world.cellChanges; }
    const MFList<TroopType>& PlayerTroopTypeList() const override { return playerTypes; }
    const MFList<TroopType>& OpponentTroopTypeList() const override { return opponentTypes; }
    // Gives null for a type that was not registered. The pointer stays valid while other types are
    // added, because std::map does not move its elements.
    const TroopData* GetTroopDataByType(TroopType type) const override
    {
        const auto it = datas.find(type);
        return it == datas.end() ? nullptr : &it->second;
    }
    const MFList<WarUtils::WarPos>& GetMovementCheckPointList(std::int32_t key) const override
    {
        // Static, so that the reference returned for an unknown key does not dangle.
        static const MFList<WarUtils::WarPos> none;
        const auto it = lists.find(key);
        return it == lists.end() ? none : it->second;
    }

    WalkingTroop::World& world;
    // Not owned; StrategyRig::troops holds the objects.
    std::vector<WalkingTroop*> troops;
    MFList<TroopType> playerTypes;
    MFList<TroopType> opponentTypes;
    std::map<TroopType, TroopData> datas;
    std::map<std::int32_t, MFList<WarUtils::WarPos>> lists;
    std::int32_t extraFree = 0;
};

// A formation file in the reader's format: one troop type, a block of rows x cols slots filled
// row by row (marks 1..n), the given counts; optional standing movement maps.
inline nlohmann::ordered_json FormationJson(int rows, int cols, int massingFinished, int dismiss,
                                            const std::string& troopType = "SWORDSMAN")
{
    using Json = nlohmann::ordered_json;
    Json posMap = Json::array();
    Json typeMap = Json::array();
    // Runs on across rows, so marks are unique in the block: 2 rows and 3 columns give
    // [[1,2,3],[4,5,6]], while typeMap has the same shape with 1 in each slot.
    int mark = 1;
    for (int r = 0; r < rows; ++r) {
        Json posRow = Json::array();
        Json typeRow = Json::array();
        for (int c = 0; c < cols; ++c) {
            posRow.push_back(mark++);
            typeRow.push_back(1);
        }
        posMap.push_back(posRow);
        typeMap.push_back(typeRow);
    }
    return {
        {"name", "Formation"},
        {"troopTypes", {troopType}},
        {"massingFinishedCount", massingFinished},
        {"dismissCount", dismiss},
        {"hasDefenceTacticalOperation", 0},
        {"attrAdds", {{troopType, {{"normalTroopAttrAdd", {{"attack", 3}, {"defense", 2}}}}}}},
        {"deployCost", 100},
        {"strategyPosInfos", {{"rows", rows}, {"cols", cols}, {"posMap", posMap}, {"typeMap", typeMap}}},
        {"meshOrientation", {1, 0, 1, 0}},
        {"bgKeyPosList", {0, cols - 1}},
        {"massingSound", "STRATEGY_MOVE_COMMON"},
        {"movingSound", "STRATEGY_MOVE_COMMON"},
        {"chargingSound", "ATTACK_COMMON"},
        {"massSuccessSound", "STRATEGY_MASSING_SUCCESS_COMMON"},
        {"dismissSound", "STRATEGY_DISMISS_COMMON"},
    };
}

// A failed read is recorded by EXPECT, which does not stop the test, and the result is then empty.
// Callers have to check it before taking the value.
inline std::optional<StrategyData> ReadFormation(const nlohmann::ordered_json& json,
                                                 StrategyType type = StrategyType::SQUARE_CLOSE_SWORDSMAN)
{
    DataReport report;
    std::optional<StrategyData> data =
        StrategyData::Read(type, DataRecordReader(json, StrategyData::ResourcePath(type), "", report));
    EXPECT_TRUE(data.has_value()) << report.ToString();
    return data;
}

// A 20 x 20 battlefield, a formation manager on it with controllable services, and troops that
// walk on it. The clock is world.tick; sounds are recorded.
class StrategyRig : public WarSceneFixture {
protected:
    using WarPos = WarUtils::WarPos;
    static constexpr std::int32_t PLAYER = 0;
    static constexpr std::int32_t OPPONENT = 1;

    void SetUp() override
    {
        WarSceneFixture::SetUp();
        scene = Make(PlainBackground(20, 20));
        world.scene = scene.get();
        troopsManager = std::make_shared<FakeFormationTroops>(world);
        // The context gets raw pointers; the rig keeps ownership of the scene, the troops manager,
        // the score and the clock.
        context->scene = scene.get();
        context->troops = troopsManager.get();
        context->score = &score;
        context->clock = &clock;
        StrategyServices services;
        // Captures the rig, so the manager must not outlive it.
        services.playSound = [this](AudioType sound, int, float) { sounds.push_back(sound); };
        services.playerCamp = [](std::int32_t playerId) -> std::optional<bool> { return playerId == PLAYER; };
        manager = std::make_unique<StrategyManager>(std::move(services));
        manager->SetWarContext(context);
        manager->Reset();
    }

    // Troops go before the scene, because each destructor takes its troop off the scene.
    void TearDown() override
    {
        manager.reset();
        troops.clear();
        scene.reset();
        WarSceneFixture::TearDown();
    }

    // Registers the data and the type for both camps, with its troop type on both sides.
    void Prepare(StrategyData data)
    {
        // Copied first, since data has been moved from by the time the type is registered.
        const StrategyType type = data.MType;
        for (int i = 0; i < data.InfluenceTroopTypeList.size; ++i) {
            troopsManager->RegisterTroopType(data.InfluenceTroopTypeList[i], true, PLAYER);
            troopsManager->RegisterTroopType(data.InfluenceTroopTypeList[i], false, OPPONENT);
        }
        manager->SetStrategyData(std::move(data));
        manager->RegisterStrategyType(type, PLAYER);
        manager->RegisterStrategyType(type, OPPONENT);
        manager->ApplyWarDatas();
    }

    // The returned reference survives later additions: the vector may move its pointers, but not
    // the troops they own.
    WalkingTroop& AddTroop(WarPos at, bool isPlayer = true, TroopType type = TroopType::SWORDSMAN,
                           std::int64_t ticksPerGrid = 2)
    {
        troops.push_back(std::make_unique<WalkingTroop>(world, nextTroopId++, isPlayer, type, at, ticksPerGrid));
        troopsManager->troops.push_back(troops.back().get());
        return *troops.back();
    }

    // A non-zero code fails the test without ending it. The lookup then uses whatever id holds,
    // which is -1 unless the manager wrote to it.
    Strategy* Create(int row, int col, bool isPlayer = true, StrategyType type = StrategyType::SQUARE_CLOSE_SWORDSMAN)
    {
        std::int32_t id = -1;
        const int code = manager->CreateStrategy(isPlayer ? PLAYER : OPPONENT, isPlayer, type, row, col,
                                                 isPlayer ? StrategyOrientation::LEFT : StrategyOrientation::RIGHT, id);
        EXPECT_EQ(code, 0);
        return manager->GetStrategyById(id);
    }

    // One battle tick of formations and then of the free troops (which ask to join).
    void Tick()
    {
        // The clock advances first, so formations and free troops work with the same tick number.
        ++world.tick;
        world.cellChanges = 0;
        manager->PrepareToUpdatePerTick();
        // The limit of 1 << 30 is far above the cell changes a test can cause, so it does not cut
        // the update short. The loop repeats until the manager reports that it is done.
        while (!manager->UpdateStrategyFSMMachine_PerTick(world.tick, 1 << 30)) {
        }
        for (auto& troop : troops) {
            // A troop that a formation released earlier in this tick already counts as free here.
            if (troop->strategyId != -1 || troop->dying) continue;
            troop->AdjustPos(world.tick);
            // Together the conditions mean pfTick <= tick: a troop whose walk ends at tick 7 stays
            // silent at 6 and asks at 7, with its cell change already made by AdjustPos.
            if (troop->CheckIsNeedToUpdateMovementTarget(world.tick) || troop->pfTick < world.tick)
                manager->RequestJoinStrategy(*troop);
        }
        manager->RemoveExpiredStrategy(world.tick);
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) Tick();
    }

    // The battle clock as the formations read it: the world's tick.
    class WorldClock : public IWarClock {
    public:
        explicit WorldClock(const WalkingTroop::World& world) : world(world) {}
        std::int64_t CurTick() const override { return world.tick; }
        // Time in seconds stands still; only the tick count moves.
        float WarTime() const override { return 0.0f; }
        float ScaledWarDeltaTime() const override { return 0.0f; }

    private:
        const WalkingTroop::World& world;
    };

    WalkingTroop::World world;
    WorldClock clock{world};
    std::shared_ptr<WarContext> context = std::make_shared<WarContext>();
    std::unique_ptr<WarScene> scene;
    std::shared_ptr<FakeFormationTroops> troopsManager;
    ScoreManager score;
    std::unique_ptr<StrategyManager> manager;
    std::vector<std::unique_ptr<WalkingTroop>> troops;
    std::vector<AudioType> sounds;
    std::int32_t nextTroopId = 10000001;
};
