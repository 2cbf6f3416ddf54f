/*
 * Sets up a small battlefield for combat tests, with the real commander, projectile and attack
 * code on top of fake troops and players. SetUp builds the scene, fills a shared WarContext with
 * pointers to the parts and hands that context to the three real managers. Tests then steer time
 * through the tick and chance through a fixed random table, and call RunBulletsTick to let
 * projectiles land. Troops that take part in landings stand in the scene's cell lists and leave
 * them on death or destruction.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/MFList.h"
#include "base/MyRandom.h"
#include "battle/WarSceneFixture.h"
#include "battle/WarSystem/Attack/AttackController.h"
#include "battle/WarSystem/Bullets/Bullet.h"
#include "battle/WarSystem/Bullets/BulletsManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/WarBase/WarBaseManager.h"
#include "battle/support/ManualWar.h"

// A troop that records the hits it takes and can die of them: it then leaves its cell, as a real
// troop does, so the landing's walk over the cell list is put to the test.
struct HitTroop : FakeTroop {
    // Enters the scene's cell list at once. The list then holds a pointer to this object, so the
    // scene has to outlive the troop.
    HitTroop(std::int32_t id, bool isPlayer, WarScene* scene, WarUtils::WarPos at, std::int32_t live = 1000)
        : FakeTroop(id, isPlayer), scene(scene), live(live)
    {
        pos = at;
        scene->AddTroopToScenePos(this, at.Row, at.Col);
    }
    ~HitTroop() override
    {
        // A troop that died has already left its cell, and the flag prevents a second removal.
        if (inCell) scene->RemoveTroopFromScenePos(this, pos.Row, pos.Col);
    }
    // Defense counts here: an attack of 30 over a period of 5 against defense 0 hurts for 150.
    void BeAttacked(const Bullet& bullet) override
    {
        ++attacked;
        Hurt(AttackController::NormalHurt(bullet.Attack(), defense, bullet.AttackPeriod()));
    }
    // Takes the hurt without passing the defense, unlike an ordinary blow.
    void BeMagiced(const Bullet& bullet) override
    {
        ++magiced;
        Hurt(AttackController::MagicHurt(bullet.Attack(), bullet.AttackPeriod()));
    }
    // Sets the live directly instead of going through Hurt, so lastHurt keeps the value of the
    // last real hit.
    void BeHeal(const Bullet& bullet) override
    {
        ++healed;
        live = AttackController::HealedLive(live, AttackController::MagicHurt(bullet.Attack(), bullet.AttackPeriod()),
                                            baseLive);
    }
    void Hurt(std::int32_t h)
    {
        live -= h;
        lastHurt = h;
        // A further deadly hit in the same tick still lowers the live and sets lastHurt, but the
        // dying flag keeps it from removing the troop twice.
        if (live <= 0 && !dying) {
            dying = true;
            inCell = false;
            scene->RemoveTroopFromScenePos(this, pos.Row, pos.Col);
        }
    }

    WarScene* scene;
    bool inCell = true;
    std::int32_t live;
    // Stays at 1000 when the constructor is given another live, so a test can start with a wounded
    // troop and heal it.
    std::int32_t baseLive = 1000;
    std::int32_t defense = 0;
    int attacked = 0;
    int magiced = 0;
    int healed = 0;
    std::int32_t lastHurt = 0;
};

// Troop lookups and the movement lists the commanders walk by.
class FakeTroopsManager : public NullTroopsManager {
public:
    FakeTroopsManager()
    {
        // The key is ten times the row step plus the column step of the list's first offset: -11
        // starts with {-1, -1} and 9 with {1, -1}. The other offsets are the ways around, in order
        // of preference, so their order decides where a blocked commander goes.
        lists[-1].Add({{0, -1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}});
        lists[-11].Add({{-1, -1}, {0, -1}, {-1, 0}});
        lists[-10].Add({{-1, 0}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}});
        lists[-9].Add({{-1, 1}, {-1, 0}, {0, 1}});
        lists[1].Add({{0, 1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}});
        lists[11].Add({{1, 1}, {0, 1}, {1, 0}});
        lists[10].Add({{1, 0}, {1, 1}, {1, -1}, {0, 1}, {0, -1}});
        lists[9].Add({{1, -1}, {1, 0}, {0, -1}});
    }
    ITroop* GetTroopById(std::int32_t id) const override
    {
        // Looks up with find, because operator[] would add a null entry for an unknown id and
        // cannot be used in a const method.
        const auto found = troops.find(id);
        return found != troops.end() ? found->second : nullptr;
    }
    const MFList<WarUtils::WarPos>& GetMovementCheckPointList(std::int32_t key) const override
    {
        // Static, so that the reference returned for an unknown key stays valid after the call.
        static const MFList<WarUtils::WarPos> none;
        const auto found = lists.find(key);
        return found != lists.end() ? found->second : none;
    }

    // Borrowed pointers: the test that enters a troop keeps it alive.
    std::map<std::int32_t, ITroop*> troops;
    std::map<std::int32_t, MFList<WarUtils::WarPos>> lists;
};

// Players by side with their commander types; records what the commanders manager tells it.
class FakePlayerManager : public NullPlayerManager {
public:
    struct Player {
        std::int32_t id;
        bool isPlayer;
        TroopType wbType;
        bool controlled = false;
        std::int32_t colorId = 0;
    };

    std::vector<std::int32_t> GetSidePlayerIdsList(bool isPlayer) const override
    {
        std::vector<std::int32_t> ids;
        for (const Player& player : players) {
            // Removed players drop out of the side lists here, although their rows stay in
            // players.
            if (player.isPlayer == isPlayer && !IsRemoved(player.id)) ids.push_back(player.id);
        }
        return ids;
    }
    TroopType GetPlayerWBType(std::int32_t playerId) const override
    {
        for (const Player& player : players) {
            if (player.id == playerId) return player.wbType;
        }
        // Reached for an unknown id. A removed player still gives its own type, since removal does
        // not erase the row.
        return TroopType::DEFAULT;
    }
    bool IsControlled(std::int32_t playerId) const override
    {
        for (const Player& player : players) {
            if (player.id == playerId) return player.controlled;
        }
        return false;
    }
    std::int32_t MainColorId(std::int32_t playerId) const override
    {
        for (const Player& player : players) {
            if (player.id == playerId) return player.colorId;
        }
        return 0;
    }
    void SetWarPlayerWarBase(std::int32_t playerId, std::int32_t warBaseId) override
    {
        // A second commander for the same player replaces the first, so the map shows the latest
        // one.
        warBaseOfPlayer[playerId] = warBaseId;
    }
    // Notes the id instead of erasing the player, so a test can see who was removed, in what order
    // and whether it happened twice.
    void RemoveWarPlayerByPlayerId(std::int32_t playerId) override { removed.push_back(playerId); }
    bool IsRemoved(std::int32_t playerId) const
    {
        for (const std::int32_t id : removed) {
            if (id == playerId) return true;
        }
        return false;
    }

    std::vector<Player> players;
    std::map<std::int32_t, std::int32_t> warBaseOfPlayer;
    std::vector<std::int32_t> removed;
};

// A battlefield with the real commanders manager, projectile manager and attack rules bound to it,
// a controllable tick and a fixed random table.
class CombatFixture : public WarSceneFixture {
protected:
    using WarPos = WarUtils::WarPos;

    // Fire spells landing here gain 30 (the fixture's terrain table).
    static constexpr WarPos FOREST_CELL{6, 6};

    void SetUp() override
    {
        WarSceneFixture::SetUp();
        WarSceneRecord::Background background = PlainBackground(12, 12);
        // The terrain has to be in the background before Make turns it into the scene.
        background.EnvironmentItems[FOREST_CELL.Row][FOREST_CELL.Col] = WarTerrainType::FOREST;
        scene = std::shared_ptr<WarScene>(Make(background));
        clock.scaledDeltaTime = 0.05f;
        warBases = std::make_shared<WarBaseManager>();
        bullets = std::make_shared<BulletsManager>();
        attack = std::make_shared<AttackController>();
        // The context gets plain pointers, while the fixture's shared pointers keep the objects
        // alive.
        context->scene = scene.get();
        context->clock = &clock;
        context->troops = troops.get();
        context->players = players.get();
        context->warBases = warBases.get();
        context->bullets = bullets.get();
        context->attack = attack.get();
        // The three managers share one context object, so a pointer that a test changes in it
        // later is seen by all of them.
        warBases->SetWarContext(context);
        bullets->SetWarContext(context);
        attack->SetWarContext(context);
        // Fills the stream with zeros, so a test that sets no table still gets the same draws on
        // each run.
        UseRandomTable({});
    }

    void TearDown() override
    {
        // The pointers are checked because SetUp may have stopped before creating the managers.
        // Commanders and projectiles are cleared while the scene still exists.
        if (warBases) warBases->ClearAllWarBase();
        if (bullets) bullets->Clear();
        // A static value, which would otherwise carry a position into the next test.
        WarBaseManager::LAST_DEAD_WARBASE_WORLD_POS = engine::Vector3::zero();
        scene.reset();
        WarSceneFixture::TearDown();
    }

    // The stream's draws return values in order (the table's slot 0 is never read first).
    static void UseRandomTable(std::vector<long long> draws)
    {
        // With draws {3, 7} the table becomes 0, 3, 7 and then zeros up to 100 entries, so the
        // first draw gives 3. A longer list is used whole, without zeros after it.
        std::vector<long long> table{0};
        table.insert(table.end(), draws.begin(), draws.end());
        while (table.size() < 100) table.push_back(0);
        // Also sets the stream back to its start, which lets tests read the number of draws
        // straight from the index.
        MyRandom::UpdateRandomSeeds(std::span<const long long>(table.data(), table.size()));
    }

    // Gives commanders of any type the same numbers, so differences in a test come from the type
    // and from whether it can move.
    static WarBaseData CommanderData(TroopType type, bool canMove = true)
    {
        WarBaseData data;
        data.MType = type;
        data.CanMove = canMove;
        data.BType = BulletType::NORMAL_SINGLE_NO_MAT_BULLET;
        data.Score = 50;
        data.BaseAttr.Attack = 20;
        data.BaseAttr.Defense = 5;
        data.BaseAttr.BuildingDamage = 7;
        data.BaseAttr.TicksPerGrid = 4;
        data.BaseAttr.Live = 500;
        data.BaseAttr.AttackInterval = 5;
        data.BaseAttr.AttackRange = 5;
        // Comes to 400. It is written out as numbers and does not follow when a test changes the
        // other attributes.
        data.BaseAttr.AttackablePFPoint = 500 - 20 * 5;
        return data;
    }

    // Sets four fields and leaves the rest at their defaults, so a test that needs a flying look
    // adds it afterwards.
    static BulletData Projectile(BulletType type, AttackStyle style, int flightSpeed, bool allowError)
    {
        BulletData data;
        data.MType = type;
        data.AttackStyle = style;
        data.FlightSpeed = flightSpeed;
        data.AllowError = allowError;
        return data;
    }

    // Every kind: direct blows, error-prone arrows (speed 2), and the three spells.
    void ApplyProjectiles()
    {
        BulletData::Table table;
        table[BulletType::NORMAL_SINGLE_NO_MAT_BULLET] =
            Projectile(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, AttackStyle::NORMAL_SINGLE, 0, false);
        table[BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET] =
            Projectile(BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, AttackStyle::NORMAL_SINGLE, 2, true);
        table[BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET] =
            Projectile(BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET, AttackStyle::ENV_MAGIC_SINGLE_GRID, 0, false);
        table[BulletType::ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET] =
            Projectile(BulletType::ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET, AttackStyle::SINGLE_GRID, 0, false);
        table[BulletType::ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET] =
            Projectile(BulletType::ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET, AttackStyle::ENV_HEAL_SINGLE_GRID, 0, false);
        // Shuffles the aim error list and so uses seven random draws. Load a random table before
        // this call to control the shuffle, or after it to control the shots.
        bullets->ApplyWarDatas(std::move(table));
    }

    // One tick of the projectile step.
    void RunBulletsTick()
    {
        // Landings come first and DestroyBullets then clears away what has landed, so the counts
        // are right after this call. The tick itself is not moved; the test does that.
        bullets->UpdateBulletsFSM_PerTick(tick);
        bullets->DestroyBullets();
    }

    ManualWarClock clock;
    // A reference into the clock, so writing the tick moves the time the managers see. It must be
    // declared after the clock, since members are set up in that order.
    std::int64_t& tick = clock.tick;
    std::shared_ptr<WarContext> context = std::make_shared<WarContext>();
    std::shared_ptr<WarScene> scene;
    std::shared_ptr<FakeTroopsManager> troops = std::make_shared<FakeTroopsManager>();
    std::shared_ptr<FakePlayerManager> players = std::make_shared<FakePlayerManager>();
    std::shared_ptr<WarBaseManager> warBases;
    std::shared_ptr<BulletsManager> bullets;
    std::shared_ptr<AttackController> attack;
};
