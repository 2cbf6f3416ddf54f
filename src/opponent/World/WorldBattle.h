/*
 * Answers a computer opponent's questions about a running battle and passes on its orders, behind
 * the World interface. A caller fills a Collaborators bundle, by hand or from a WarContext through
 * FromContext, and the constructor takes it as the object's one piece of state. The const methods
 * only ask; the others spend points, create troops and strategies, or show something. Strategies
 * are reached by id: CreateStrategy gives one out, and the status, massing, move and dismiss calls
 * take it.
 */
#pragma once

#include <functional>
#include <memory>

#include "opponent/World/World.h"

class ILocalization;
class ITroopsManager;
class IWarBaseManager;
class IWarMessages;
class IWarParticles;
class ScoreManager;
class WarScene;
struct WarContext;

// The computer opponent's world over the running battle: the troop, formation and commander
// managers, the score manager, the tick clock and the controller's started flag, war type and
// battlefield. Everything comes in through the one constructor; a missing member reads as an empty
// battle (no battlefield, no troops, no points, tick 0).
class WorldBattle final : public World {
public:
    struct Collaborators {
        std::shared_ptr<ITroopsManager> troops;
        std::shared_ptr<IStrategyManager> strategies;
        std::shared_ptr<IWarBaseManager> warBases;
        // A plain pointer keeps nothing alive, so whoever fills the bundle must make sure the
        // score manager outlives the WorldBattle.
        ScoreManager* score = nullptr;
        std::shared_ptr<WarScene> scene;
        // Empty unless set, and calling an empty std::function throws, so it has to be tested
        // before each call. The same holds for warStarted.
        std::function<std::int64_t()> curTick;
        std::function<bool()> warStarted;
        // A plain value, not a callback like the tick and the started flag: a later change at its
        // source does not show here.
        WarType warType = WarType::NORMAL;
        // Presentation.
        std::shared_ptr<IWarMessages> messages;
        std::shared_ptr<IWarParticles> particles;
        std::shared_ptr<ILocalization> localization;

        // What the battle controller hands its managers: the context's managers, score, clock,
        // controller and battlefield (the members point into the context and keep it alive), and the
        // installed HUD, effects and language lookup. No context: an empty battle.
        static Collaborators FromContext(const std::shared_ptr<const WarContext>& context);
    };

    explicit WorldBattle(Collaborators collaborators);

    bool WarStarted() const override;
    WarType CurWarType() const override { return c.warType; }
    std::int64_t CurTick() const override;

    Rect WarRect() const override;
    bool HasAnyEnemyInPos(bool isPlayer, int row, int col) const override;
    int EnemyCountInPos(bool isPlayer, int row, int col) const override;
    int BuildingCountInPos(int row, int col) const override;

    std::optional<Area> AreaByIndex(int areaIndex) const override;
    std::optional<Area> AreaByPos(int row, int col) const override;
    bool IsAreaOccupiedByCamp(int areaIndex, bool isPlayer) const override;
    // The camp flag comes last here but first in HasAnyEnemyInPos, and bool and int convert
    // silently. NearestOwnArea(true, 3, 4) compiles and means row 1, column 3, player camp.
    std::optional<Area> NearestOwnArea(int row, int col, bool isPlayer) const override;
    std::optional<Area> SafestArea(bool isPlayer) const override;

    // The optional keeps "no score" apart from a score of 0, so test it before use.
    std::optional<std::int32_t> SituationScore(int situationRow, int situationCol) const override;
    std::optional<Situation> HighestScoreSituation() const override;
    std::optional<Situation> LowestScoreSituation() const override;
    // Cells and situations share the WarPos type, so the compiler does not notice when one is
    // passed for the other.
    WarPos SituationOfCell(WarPos cell) const override;
    Rect SituationBoundary(int situationRow, int situationCol) const override;

    bool TryToUseCommandPoint(bool isPlayer, int points) override;
    void ReturnCommandPoint(bool isPlayer, int points) override;
    bool CheckCommandPoint(bool isPlayer, int points) const override;

    const TroopData* TroopDataByType(TroopType type) const override;
    void CreateAndDeployTroops(std::int32_t playerId, bool isPlayer, TroopType type, int row, int col) override;
    int CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int entranceRow, int entranceCol, int units,
                    bool ignoreSpace) override;
    // Both row limits come before both column limits. This overload takes nine arguments and the
    // single-entrance one seven, which is what tells them apart.
    int CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int minRow, int maxRow, int minCol,
                    int maxCol, int units, bool ignoreSpace) override;
    std::int32_t ActiveTroopsCount(bool isPlayer) const override;
    std::int32_t FreeTroopsCount(bool isPlayer) const override;
    std::int32_t ActiveTroopsCountByType(TroopType type, bool isPlayer) const override;
    std::int32_t FreeTroopsCountByType(TroopType type, bool isPlayer) const override;
    std::int32_t CurAIOpponentWaves() const override;
    std::int32_t TotalAIOpponentWaves() const override;
    void IncreaseAIWaves() override;

    std::shared_ptr<IWarBase> WarBaseByPlayerId(std::int32_t playerId) const override;
    std::shared_ptr<IWarBase> ActiveWarBaseByCamp(bool isPlayer) const override;

    const StrategyData* StrategyDataByType(StrategyType type) const override;
    // Gives two results: the returned int, and the strategy's id through strategyId, which the
    // later strategy calls need.
    int CreateStrategy(std::int32_t playerId, bool isPlayer, StrategyType type, int row, int col,
                       StrategyOrientation orientation, std::int32_t& strategyId) override;
    std::optional<StrategyStatus> GetStrategyStatus(std::int32_t strategyId) const override;
    std::int32_t GetStrategyDemandTroopsCount(std::int32_t strategyId, TroopType type) const override;
    bool CanFinishMassingByFreeTroops(std::int32_t strategyId) const override;
    bool CanFinishMassingByCommandPoints(std::int32_t strategyId, int troopsUnitsPerGroup) const override;
    void MoveStrategy(std::int32_t strategyId, int row, int col) override;
    bool DismissStrategy(std::int32_t strategyId) override;

    bool HasWarWindow() const override;
    void ShowWarMsg(const std::string& msg, bool isPlayer) override;
    std::string Localize(std::string_view key) const override;
    void CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX,
                        float scaleY) override;

private:
    Collaborators c;
};
