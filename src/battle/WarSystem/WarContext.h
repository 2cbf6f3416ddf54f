#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "battle/WarSystem/BattleType.h"
#include "battle/WarSystem/WarResultType.h"
#include "battle/WarSystem/WarType.h"

class IAttackController;
class IBulletsManager;
class IMagicManager;
class IPlayerItemManager;
class IPlayerManager;
class IStrategyManager;
class ITroopsManager;
class IWarBaseManager;
class IWarHud;
class IWarInputController;
class ObjManager;
class ScoreManager;
class WarJudge;
class WarScene;
class WarSceneRecord;

// The battle's clock as its managers read it: the tick clock (TickManager) in a battle, a clock set
// by hand in a test.
class IWarClock {
public:
    virtual ~IWarClock() = default;
    virtual std::int64_t CurTick() const = 0;
    // Seconds of battle time so far.
    virtual float WarTime() const = 0;
    // This frame's battle time at the battle's speed; 0 while a due tick waits for the previous one.
    virtual float ScaledWarDeltaTime() const = 0;
};

// The battle controller as its managers reach it: WarManager in a battle, a fake in a test.
class IWarControl {
public:
    virtual ~IWarControl() = default;
    // The battle has entered play at least once.
    virtual bool WarStarted() const = 0;
    virtual bool IsPlaying() const = 0;
    // The army selection is shown (its preview formations and troops stand on the field).
    virtual bool IsSelectingCohorts() const = 0;
    virtual void Pause() = 0;
    // The first result stands; NONE is ignored.
    virtual void SetWarResultType(WarResultType result) = 0;
};

// What the battle's managers reach of each other, of the battlefield, the clock, the controller and
// the object pool: the one way they reach them (none looks another up through a global). The
// controller (WarManager) fills one per battle scene and hands it to every manager when it sets up a
// battle, before any other call of that battle; members it learns later (the battlefield, the HUD)
// appear in the same context as the set-up goes on, and its teardown empties it. Tests fill their
// own with fakes and hand it in the same way. Nothing in it is owned: the controller (or the test)
// keeps everything alive while the context names it.
//
// An empty manager member reads as the null manager, no clock as tick 0, no controller as a battle
// not started, no score or object pool as nothing to count or borrow. Main thread only.
struct WarContext {
    // --- the managers ---
    ITroopsManager* troops = nullptr;
    IStrategyManager* strategies = nullptr;
    IWarBaseManager* warBases = nullptr;
    IPlayerManager* players = nullptr;
    IPlayerItemManager* playerItems = nullptr;
    IMagicManager* magic = nullptr;
    IBulletsManager* bullets = nullptr;
    IAttackController* attack = nullptr;
    ScoreManager* score = nullptr;
    WarJudge* judge = nullptr;
    IWarHud* hud = nullptr;
    // The battle's tap dispatcher, where a selected command item takes the battlefield's taps.
    IWarInputController* input = nullptr;

    // --- the battlefield, the clock, the controller and the object pool ---
    WarScene* scene = nullptr;
    const IWarClock* clock = nullptr;
    IWarControl* control = nullptr;
    // Where scene objects are borrowed; none makes no objects (headless rigs).
    ObjManager* objs = nullptr;

    // --- the battle's settings ---
    // The battle's scene record; null before it is read.
    const WarSceneRecord* record = nullptr;
    // The map's name ("Campaign 3"), which names its opponent script.
    std::string mapName;
    BattleType battleType = BattleType::CAMPAIGN;
    WarType warType = WarType::NORMAL;
    int warValue = 0;
    bool enableReinforce = true;
    // Spells can be cast in this battle.
    bool magicSystemEnabled = false;
    // The local player fights on the player side (the reward effect shows for the other side's deaths).
    bool localPlayerIsPlayerSide = true;

    // The managers, never null.
    ITroopsManager& Troops() const;
    IStrategyManager& Strategies() const;
    IWarBaseManager& WarBases() const;
    IPlayerManager& Players() const;
    IPlayerItemManager& PlayerItems() const;
    IMagicManager& Magic() const;
    IBulletsManager& Bullets() const;
    IAttackController& Attack() const;
    IWarInputController& Input() const;

    std::int64_t CurTick() const { return clock != nullptr ? clock->CurTick() : 0; }
    float WarTime() const { return clock != nullptr ? clock->WarTime() : 0.0f; }
    float ScaledDeltaTime() const { return clock != nullptr ? clock->ScaledWarDeltaTime() : 0.0f; }
    bool WarStarted() const { return control != nullptr && control->WarStarted(); }
    bool IsPlaying() const { return control != nullptr && control->IsPlaying(); }
    bool IsSelectingCohorts() const { return control != nullptr && control->IsSelectingCohorts(); }

    // The context of nothing: every member empty.
    static const WarContext& None();
};

// A part of the battle that works in a context handed in from outside: every battle manager.
class WarContextUser {
public:
    // Kept until the next one; null leaves it with none.
    void SetWarContext(std::shared_ptr<const WarContext> context) { warContext = std::move(context); }
    const WarContext& Context() const { return warContext ? *warContext : WarContext::None(); }
    // For what outlives a call and may outlive its manager (commanders, spells, opponent trees).
    const std::shared_ptr<const WarContext>& SharedContext() const { return warContext; }

private:
    std::shared_ptr<const WarContext> warContext;
};
