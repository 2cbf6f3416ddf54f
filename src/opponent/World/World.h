#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/Presentation/WarParticleType.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Strategy/StrategyOrientation.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarType.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Vector3.h"

// The battle as the computer opponent sees it: the one door through which its actions read the
// battlefield and act on troops, formations, commanders and command points. The real one
// (WorldBattle) forwards to the battle's managers; tests use a small fake.
//
// Everything is looked up when asked and answered by value: formations by id, areas and situation
// rectangles by index or cell, commanders as the battle's shared handles. A bad index or cell
// answers none (or 0 / false) and changes nothing. Random draws are not made here: the actions
// take them from MyRandom in the order of the tick, the same stream the battle uses.
//
// Presentation (the HUD message, effects) never feeds back into the battle's outcome.
class World {
public:
    using WarPos = WarUtils::WarPos;
    using StrategyStatus = IStrategyManager::StrategyStatus;

    // Rows and columns, bounds included; empty when MinRow > MaxRow or MinCol > MaxCol.
    struct Rect {
        int MinRow = 0;
        int MinCol = 0;
        int MaxRow = -1;
        int MaxCol = -1;
    };

    // One occupied area, copied at the call.
    struct Area {
        int Index = -1;
        int MinRow = 0;
        int MaxRow = 0;
        int MinCol = 0;
        int MaxCol = 0;
        std::int32_t PlayerTroopsCount = 0;
        std::int32_t OpponentTroopsCount = 0;
        engine::Vector3 CenterWorldPos;
        float Width = 0.0f;
        float Height = 0.0f;
    };

    // One situation rectangle: its place in the situation grid and its balance score (positive
    // where the player side dominates).
    struct Situation {
        WarPos SituationPos;
        std::int32_t Score = 0;
    };

    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    virtual ~World() = default;

    // --- the battle ---
    virtual bool WarStarted() const = 0;
    virtual WarType CurWarType() const = 0;
    virtual std::int64_t CurTick() const = 0;

    // --- the battlefield ---
    // The war rows and columns; empty without a battlefield.
    virtual Rect WarRect() const = 0;
    bool CheckWarPosIsValid(int row, int col) const
    {
        const Rect war = WarRect();
        return row >= war.MinRow && row <= war.MaxRow && col >= war.MinCol && col <= war.MaxCol;
    }
    virtual bool HasAnyEnemyInPos(bool isPlayer, int row, int col) const = 0;
    virtual int EnemyCountInPos(bool isPlayer, int row, int col) const = 0;
    virtual int BuildingCountInPos(int row, int col) const = 0;

    // --- occupied areas (numbered row by row over the area grid) ---
    virtual std::optional<Area> AreaByIndex(int areaIndex) const = 0;
    virtual std::optional<Area> AreaByPos(int row, int col) const = 0;
    // False for a bad index.
    virtual bool IsAreaOccupiedByCamp(int areaIndex, bool isPlayer) const = 0;
    // The side's area holding the cell, else its nearest one; none when it holds none.
    virtual std::optional<Area> NearestOwnArea(int row, int col, bool isPlayer) const = 0;
    // Of the side's areas, the one with most of its own troops; none when it holds none.
    virtual std::optional<Area> SafestArea(bool isPlayer) const = 0;

    // --- situation rectangles ---
    // None outside the situation grid.
    virtual std::optional<std::int32_t> SituationScore(int situationRow, int situationCol) const = 0;
    virtual std::optional<Situation> HighestScoreSituation() const = 0;
    virtual std::optional<Situation> LowestScoreSituation() const = 0;
    virtual WarPos SituationOfCell(WarPos cell) const = 0;
    virtual Rect SituationBoundary(int situationRow, int situationCol) const = 0;

    // --- command points ---
    virtual bool TryToUseCommandPoint(bool isPlayer, int points) = 0;
    virtual void ReturnCommandPoint(bool isPlayer, int points) = 0;
    virtual bool CheckCommandPoint(bool isPlayer, int points) const = 0;

    // --- troops ---
    // Null when the type has no data in this battle.
    virtual const TroopData* TroopDataByType(TroopType type) const = 0;
    // One unit on the cell, nothing paid, no area or space check.
    virtual void CreateAndDeployTroops(std::int32_t playerId, bool isPlayer, TroopType type, int row, int col) = 0;
    // The troops manager's answers: 0 made, 1 not the side's area, 2 no space, other refusals.
    virtual int CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int entranceRow, int entranceCol,
                            int units, bool ignoreSpace) = 0;
    virtual int CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int minRow, int maxRow, int minCol,
                            int maxCol, int units, bool ignoreSpace) = 0;
    virtual std::int32_t ActiveTroopsCount(bool isPlayer) const = 0;
    virtual std::int32_t FreeTroopsCount(bool isPlayer) const = 0;
    virtual std::int32_t ActiveTroopsCountByType(TroopType type, bool isPlayer) const = 0;
    virtual std::int32_t FreeTroopsCountByType(TroopType type, bool isPlayer) const = 0;
    virtual std::int32_t CurAIOpponentWaves() const = 0;
    virtual std::int32_t TotalAIOpponentWaves() const = 0;
    virtual void IncreaseAIWaves() = 0;

    // --- commanders ---
    virtual std::shared_ptr<IWarBase> WarBaseByPlayerId(std::int32_t playerId) const = 0;
    // The side's first commander that is not dying; null when none.
    virtual std::shared_ptr<IWarBase> ActiveWarBaseByCamp(bool isPlayer) const = 0;

    // --- formations, by id ---
    // Null when the type has no data in this battle.
    virtual const StrategyData* StrategyDataByType(StrategyType type) const = 0;
    // 0 and the new id, or a refusal with id -1 and nothing made.
    virtual int CreateStrategy(std::int32_t playerId, bool isPlayer, StrategyType type, int row, int col,
                               StrategyOrientation orientation, std::int32_t& strategyId) = 0;
    virtual std::optional<StrategyStatus> GetStrategyStatus(std::int32_t strategyId) const = 0;
    virtual std::int32_t GetStrategyDemandTroopsCount(std::int32_t strategyId, TroopType type) const = 0;
    virtual bool CanFinishMassingByFreeTroops(std::int32_t strategyId) const = 0;
    virtual bool CanFinishMassingByCommandPoints(std::int32_t strategyId, int troopsUnitsPerGroup) const = 0;
    // Ignored by a formation that cannot take the order now.
    virtual void MoveStrategy(std::int32_t strategyId, int row, int col) = 0;
    // Whether the formation took the dismissal now.
    virtual bool DismissStrategy(std::int32_t strategyId) = 0;

    // --- presentation only ---
    // False without a battle HUD (the army selection preview).
    virtual bool HasWarWindow() const = 0;
    virtual void ShowWarMsg(const std::string& msg, bool isPlayer) = 0;
    virtual std::string Localize(std::string_view key) const = 0;
    virtual void CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX,
                                float scaleY) = 0;
};
