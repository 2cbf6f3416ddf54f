/*
 * Builds one small battle around the real PlayerItemManager, MagicManager and PlayerManager, with
 * fakes for troops, formations, war bases, bullets and attack lookups. The fakes answer from
 * public maps and flags that a test sets, and keep the requests they get in public vectors that a
 * test reads. SetUp prepares data, players and scene; StartBattle then fills the shared WarContext
 * and creates the items, so a test calls it before Tap or RunTick. A tap hands a cell to the item
 * manager, and RunTick takes the resulting records and carries them out. TearDown removes the
 * process-wide services that SetUp installed.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ClientEventManager.h"
#include "battle/BattleTestData.h"
#include "battle/RecordingWarRequest.h"
#include "battle/WarSceneFixture.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Magic/MagicManager.h"
#include "battle/WarSystem/PlayerItems/IPlayerItemHud.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/Players/PlayerManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/support/ManualWar.h"
#include "battle/support/RecordingManagers.h"

// Troops as the troop cards see them: data per type, battle space per side, scripted answers.
class ItemTroops : public RecordingTroopsManager {
public:
    ItemTroops(std::shared_ptr<CallLog> log, std::shared_ptr<CellChangeCounter> counter)
        : RecordingTroopsManager(std::move(log), std::move(counter))
    {
    }

    using RecordingTroopsManager::CreateTroop;

    // Answers a pointer into datas, which stays good until that entry is erased, as a std::map
    // does not move its nodes. A type without an entry answers null.
    const TroopData* GetTroopDataByType(TroopType type) const override
    {
        const auto found = datas.find(type);
        return found == datas.end() ? nullptr : &found->second;
    }
    // Looks only at the space of the side asked about and ignores the type. An exact fit counts:
    // 100 units fit into a space of 100, 101 do not.
    bool CheckHaveEnoughBattleSpace(bool isPlayer, TroopType, std::int32_t units) const override
    {
        return (isPlayer ? playerSpace : opponentSpace) >= units;
    }
    // Records the request and uses up no space, so a test that wants a side to run out must lower
    // playerSpace or opponentSpace itself.
    int CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int row, int col, std::int32_t units,
                    bool ignoreSpace) override
    {
        creates.push_back({playerId, isPlayer, type, row, col, units, ignoreSpace});
        return createAnswer;
    }

    struct Create {
        std::int32_t playerId;
        bool isPlayer;
        TroopType type;
        int row;
        int col;
        std::int32_t units;
        bool ignoreSpace;
    };
    std::map<TroopType, TroopData> datas;
    std::int32_t playerSpace = 100;
    std::int32_t opponentSpace = 100;
    int createAnswer = 0;
    std::vector<Create> creates;
};

// Formations by id as the formation cards see them.
class ItemStrategies : public RecordingStrategyManager {
public:
    ItemStrategies(std::shared_ptr<CallLog> log, std::shared_ptr<CellChangeCounter> counter)
        : RecordingStrategyManager(std::move(log), std::move(counter))
    {
    }

    // The calls below change only moves, dismissals and controlled; the other fields stay as the
    // test sets them.
    struct Formation {
        bool living = true;
        bool massing = false;
        float live = 1.0f;
        TroopType missing = TroopType::DEFAULT;
        bool controlled = false;
        std::vector<WarUtils::WarPos> moves;
        int dismissals = 0;
    };

    // The call is recorded before the answer is chosen, so a refused creation shows up in
    // createCalls too. With createAnswer other than 0 the id is set to 0 and no formation is made.
    // Otherwise the ids run 7, 8, 9 and so on, and the formation takes newMassing as it is at that
    // moment.
    int CreateStrategy(std::int32_t, bool, StrategyType type, int row, int col, StrategyOrientation orientation,
                       std::int32_t& strategyId) override
    {
        createCalls.push_back({type, row, col, orientation});
        if (createAnswer != 0) {
            strategyId = 0;
            return createAnswer;
        }
        strategyId = nextId++;
        formations[strategyId] = Formation{};
        formations[strategyId].massing = newMassing;
        return 0;
    }
    void RegisterStrategyType(StrategyType type, std::int32_t playerId) override
    {
        registered.emplace_back(type, playerId);
    }
    const StrategyData* GetStrategyDataByType(StrategyType type) const override
    {
        const auto found = datas.find(type);
        return found == datas.end() ? nullptr : &found->second;
    }
    // An id that was never created counts as not living, without any error.
    bool IsStrategyLiving(std::int32_t id) const override
    {
        const Formation* formation = Find(id);
        return formation && formation->living;
    }
    bool IsStrategyMassing(std::int32_t id) const override
    {
        const Formation* formation = Find(id);
        return formation && formation->massing;
    }
    // An unknown id answers 0, the same as a known formation whose live is 0.
    float GetStrategyNormalizedLive(std::int32_t id) const override
    {
        const Formation* formation = Find(id);
        return formation ? formation->live : 0.0f;
    }
    TroopType DetectMissingFreeTroopsType(std::int32_t id) const override
    {
        const Formation* formation = Find(id);
        return formation ? formation->missing : TroopType::DEFAULT;
    }
    // One answer for every id and cell, known or not. MoveStrategy does not look at this flag, so
    // a move that comes in anyway is still recorded.
    bool TryToMoveStrategy(std::int32_t, int, int) const override { return moveAllowed; }
    void MoveStrategy(std::int32_t id, int row, int col) override
    {
        if (Formation* formation = Find(id)) formation->moves.push_back({row, col});
    }
    bool TryToDismissStrategy(std::int32_t) const override { return dismissAllowed; }
    // Counts the calls, so a double dismissal shows as 2. It leaves living as it was; a test that
    // wants the formation gone clears that flag through Find.
    void DismissStrategy(std::int32_t id) override
    {
        if (Formation* formation = Find(id)) ++formation->dismissals;
    }
    void StartStrategyBeControlledByPlayer(std::int32_t id) override
    {
        if (Formation* formation = Find(id)) formation->controlled = true;
    }
    void EndStrategyBeControlledByPlayer(std::int32_t id) override
    {
        if (Formation* formation = Find(id)) formation->controlled = false;
    }

    // The pointer stays valid while more formations are created, as std::map nodes keep their
    // place.
    Formation* Find(std::int32_t id)
    {
        const auto found = formations.find(id);
        return found == formations.end() ? nullptr : &found->second;
    }
    const Formation* Find(std::int32_t id) const
    {
        const auto found = formations.find(id);
        return found == formations.end() ? nullptr : &found->second;
    }

    struct CreateCall {
        StrategyType type;
        int row;
        int col;
        StrategyOrientation orientation;
    };
    std::map<StrategyType, StrategyData> datas;
    std::map<std::int32_t, Formation> formations;
    std::vector<std::pair<StrategyType, std::int32_t>> registered;
    std::vector<CreateCall> createCalls;
    int createAnswer = 0;
    // Copied into each formation as it is created; changing it later does not reach the ones that
    // exist.
    bool newMassing = false;
    bool moveAllowed = true;
    bool dismissAllowed = true;
    // The first id handed out. It has to differ from 0, which CreateStrategy gives for a refused
    // creation.
    std::int32_t nextId = 7;
};

// Commanders by id: alive ones take moves and report their live.
class ItemWarBases : public RecordingWarBaseManager {
public:
    using RecordingWarBaseManager::RecordingWarBaseManager;

    // A refused move is not recorded, so an empty moves means that none got through, not that none
    // was asked for.
    bool SetupWarBaseMoveTarget(std::int32_t id, WarUtils::WarPos cell) override
    {
        if (!alive.contains(id)) return false;
        moves.emplace_back(id, cell);
        return true;
    }
    // Answers nullopt for a missing commander, which keeps it apart from one that is present with
    // a live of 0.
    std::optional<float> GetWarBaseNormalizedLive(std::int32_t id) const override
    {
        const auto found = alive.find(id);
        if (found == alive.end()) return std::nullopt;
        return found->second;
    }

    // Normalized live by war base id. The key alone makes a commander alive, whatever its value,
    // so a test ends one by erasing the key.
    std::map<std::int32_t, float> alive;
    std::vector<std::pair<std::int32_t, WarUtils::WarPos>> moves;
};

// Keeps the shots asked for and accepts each of them. The two integers and the vector that
// CreateBullet leaves unnamed are not recorded, so a test cannot check them here.
class ItemBullets : public NullBulletsManager {
public:
    struct Shot {
        BulletType type;
        int attack;
        int damage;
        int period;
        WarUtils::WarPos from;
        WarUtils::WarPos target;
        int colorId;
        bool isPlayer;
    };
    using NullBulletsManager::RegisterBulletType;
    // The using line above keeps the base class's overloads of this name visible, which the
    // override would otherwise hide. Only the first colour of the list is kept.
    void RegisterBulletType(BulletType type, const MFList<std::int32_t>& colorIds) override
    {
        registered.emplace_back(type, colorIds.Get(0));
    }
    bool CreateBullet(BulletType type, int attack, int damage, int period, int, int, WarUtils::WarPos from,
                      engine::Vector3, WarUtils::WarPos target, int colorId, bool isPlayer) override
    {
        shots.push_back({type, attack, damage, period, from, target, colorId, isPlayer});
        return true;
    }
    std::vector<Shot> shots;
    std::vector<std::pair<BulletType, int>> registered;
};

// Units by id: each known id offers its own cell; unknown ids are no unit.
class ItemAttackController : public IAttackController {
public:
    // Writes attackTargetPos only for a known id, so the caller's position is untouched when the
    // answer is false. The first position is ignored, which means distance plays no part.
    bool UpdateAttackInfos(WarUtils::WarPos, std::int32_t targetId, WarUtils::WarPos& attackTargetPos) override
    {
        const auto found = unitCells.find(targetId);
        if (found == unitCells.end()) return false;
        attackTargetPos = found->second;
        return true;
    }
    std::map<std::int32_t, WarUtils::WarPos> unitCells;
};

// One battle's command items over a 12 x 20 battlefield (player side holds columns 15 .. 19, the
// opponent columns 0 .. 4): player 0 (controlled) with the army below, player 1 the computer.
// Ticks run the command part of the pipeline: take, process, per-tick states, magic, button state.
class PlayerItemsRig : public WarSceneFixture {
protected:
    // Tests reach the items by these ids. TROOP_ITEM and FORMATION_ITEM match the order of the two
    // entries in army, so the two places belong together.
    static constexpr std::int32_t WB_ITEM = 0;
    static constexpr std::int32_t TROOP_ITEM = 1;
    static constexpr std::int32_t FORMATION_ITEM = 2;
    static constexpr std::int32_t FIRE_ITEM = 3;
    static constexpr std::int32_t ROCK_ITEM = 4;
    static constexpr std::int32_t HEAL_ITEM = 5;
    // Column 17 lies in the player's 15 .. 19, while column 9 lies between the areas of both
    // sides.
    static constexpr WarUtils::WarPos OWN_CELL{5, 17};
    static constexpr WarUtils::WarPos NEUTRAL_CELL{5, 9};

    void SetUp() override
    {
        WarSceneFixture::SetUp();
        // The event manager and the score manager are shared by the whole process, so both are
        // reset here and again in TearDown, and no test sees the points or events of another.
        ClientEventManager::ResetForTest();
        IPlayerItemHud::Install(hud);
        IWarProfile::Install(profile);
        IWarRequest::Install(request);
        ScoreManager::ResetInstance();
        ScoreManager::Instance().ResetScores(nullptr);

        TroopData swordsman;
        swordsman.MType = TroopType::SWORDSMAN;
        swordsman.Units = 5;
        swordsman.Score = 30;
        swordsman.Name = "Swordsman";
        troops->datas[TroopType::SWORDSMAN] = swordsman;
        StrategyData square;
        square.Name = "Square";
        square.DeployCost = 300;
        strategies->datas[StrategyType::SQUARE_CLOSE_SWORDSMAN] = square;

        {
            // The inner block ends the life of assets right after LoadDatas, so it covers that
            // load and nothing later.
            ScopedBattleTestAssets assets(BattleTestDataFolder() / "players");
            magic->LoadDatas();  // ROCK has no file: logged, disabled
        }
        // The lambda reads clockSeconds at each call, so a test moves magic's time by assigning to
        // that member. RunTick does not advance it.
        magic->SetClock([this] { return clockSeconds; });

        scene = Make(PlainBackground(12, 20));
        scene->InitOccupiedAreaEffect();

        // The three flags are player side, computer and controlled. A player has to exist before
        // its colour, war base type and items are set by id.
        players->CreateNewPlayer(0, true, false, true);
        players->SetupColorForPlayer(0, 0);
        players->SetPlayerWBType(0, TroopType::WB_ARMS);
        players->SetPlayerItems(0, army);
        players->CreateNewPlayer(1, false, true, false);
        players->SetupColorForPlayer(1, 1);
        players->SetPlayerWBType(1, TroopType::WB_ARMS);
        // ResetWarPlayersAndLoadAIDatas below works with troops, strategies and the map name, so
        // these come first; StartBattle fills in the rest.
        context->troops = troops.get();
        context->strategies = strategies.get();
        // There is no script for this name, so no types are registered for the computer player.
        context->mapName = "no such map";
        players->SetWarContext(context);
        players->ResetWarPlayersAndLoadAIDatas();
        // The war players come into being with the reset above, so the war base can be set only
        // after it. The id must match the key in alive, or the commander takes no moves. The 0.75
        // is what the tests see as the bar of its button.
        players->SetWarPlayerWarBase(0, 50001);
        warBases->alive[50001] = 0.75f;
    }

    // The items are cleared while the hud, profile and request are still installed, and the base
    // fixture goes last, the reverse of SetUp.
    void TearDown() override
    {
        items->Clear();
        IPlayerItemHud::Install(nullptr);
        IWarProfile::Install(nullptr);
        IWarRequest::Install(nullptr);
        ScoreManager::ResetInstance();
        ClientEventManager::ResetForTest();
        WarSceneFixture::TearDown();
    }

    // Creates the items; magicEnabled as from the third campaign battle on.
    void StartBattle(bool magicEnabled = true, bool enableReinforce = true)
    {
        // The context gets plain pointers; the rig's shared pointers own the objects. All of them
        // are set afresh here, so a test may still exchange a manager between SetUp and this call,
        // but not after it.
        context->troops = troops.get();
        context->strategies = strategies.get();
        context->warBases = warBases.get();
        context->players = players.get();
        context->playerItems = items.get();
        context->magic = magic.get();
        context->bullets = bullets.get();
        context->attack = attackCtrl.get();
        context->score = &ScoreManager::Instance();
        context->scene = scene.get();
        context->clock = &clock;
        context->control = &control;
        context->enableReinforce = enableReinforce;
        context->magicSystemEnabled = magicEnabled;
        // Both managers get the filled context before they reset and apply their data.
        items->SetWarContext(context);
        magic->SetWarContext(context);
        items->Reset();
        items->ApplyWarDatas();
        magic->Reset();
        magic->ApplyWarDatas();
    }

    // The next tick's command work, in the pipeline's order; answers the records it carried out.
    WarCommandRecordList RunTick()
    {
        // This also advances the clock that the context points at, since tick refers to
        // clock.tick.
        ++tick;
        WarCommandRecordList records = items->GetItemNotificationsByTick();
        items->ProcessItems(records);
        items->UpdatePlayerItems_OnTick(tick);
        magic->Update_PerTick(tick);
        items->UpdatePlayerItemsUI_PerTick();
        return records;
    }

    // Selects the item only if another one is current, so repeated taps with one item make no
    // further selection call. The answer tells whether the cell was accepted; the command itself
    // is carried out by RunTick.
    bool Tap(std::int32_t itemId, WarUtils::WarPos cell)
    {
        if (items->CurSelectedItemId() != itemId) items->OnSelectedPlayerItem(itemId);
        return items->ProcessInputCell(cell);
    }

    int Points(bool isPlayer = true) const { return ScoreManager::Instance().GetCommandPoint(isPlayer); }
    // Drops the side of each message and keeps the order in which they were shown.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& [text, side] : messages->shown) texts.push_back(text);
        return texts;
    }
    PlayerItem* Item(std::int32_t itemId) const { return items->GetPlayerItemById(itemId); }

    std::vector<std::string> army{"TROOP_SWORDSMAN", "FORMATION_SQUARE_CLOSE_SWORDSMAN"};
    ManualWarClock clock;
    ManualWarControl control;
    // Another name for the clock's counter, not a counter of its own. The clock is declared first,
    // so it exists when the reference is bound.
    std::int64_t& tick = clock.tick;
    std::shared_ptr<WarContext> context = std::make_shared<WarContext>();
    double clockSeconds = 0.0;
    // The log and the counter stand before the fakes built from them, because members are
    // initialised in the order of declaration. Moved below, they would reach the fakes
    // uninitialised.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<CellChangeCounter> counter = std::make_shared<CellChangeCounter>();
    std::shared_ptr<ItemTroops> troops = std::make_shared<ItemTroops>(log, counter);
    std::shared_ptr<ItemStrategies> strategies = std::make_shared<ItemStrategies>(log, counter);
    std::shared_ptr<ItemWarBases> warBases = std::make_shared<ItemWarBases>(log);
    std::shared_ptr<ItemBullets> bullets = std::make_shared<ItemBullets>();
    std::shared_ptr<ItemAttackController> attackCtrl = std::make_shared<ItemAttackController>();
    std::shared_ptr<HeadlessPlayerItemHud> hud = std::make_shared<HeadlessPlayerItemHud>();
    std::shared_ptr<MemoryWarProfile> profile = std::make_shared<MemoryWarProfile>();
    std::shared_ptr<RecordingWarRequest> request = std::make_shared<RecordingWarRequest>();
    std::shared_ptr<PlayerItemManager> items = std::make_shared<PlayerItemManager>();
    std::shared_ptr<MagicManager> magic = std::make_shared<MagicManager>();
    std::shared_ptr<PlayerManager> players = std::make_shared<PlayerManager>();
    // Empty until SetUp makes it.
    std::shared_ptr<WarScene> scene;
};
