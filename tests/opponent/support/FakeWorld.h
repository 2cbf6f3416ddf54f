/*
 * Plays the battle for the opponent's actions in unit tests. A test fills public state such as
 * units per cell, area owners, points and queued answers; the actions ask and order through the
 * World interface; the test then reads the recorded calls. Orders are mostly noted rather than
 * played out: creating troops changes no counts, and moving a formation changes its target but not
 * its cell. Making a FakeWorld also resets the random stream that the whole program shares, so
 * draws are predictable from that point.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/MFList.h"
#include "base/MyRandom.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "opponent/World/World.h"

// A commander the opponent's actions can steer: SetupMoveTarget keeps the battle's rule (nothing for
// the current target, else the cell clamped into the war area, the target age reset).
class FakeCommander : public IWarBase {
public:
    // The target starts at the commander's own cell, so an order to that cell does nothing.
    // targetIsOld starts true, so the target reads as long unchanged from the outset.
    FakeCommander(std::int32_t id, std::int32_t playerId, bool isPlayer, WarUtils::WarPos at)
        : id(id), playerId(playerId), isPlayer(isPlayer), pos(at), target(at)
    {
    }

    bool IsPlayer() const override { return isPlayer; }
    TroopType MTroopType() const override { return TroopType::WB_ARMS; }
    TroopType RelateEnvTroopType() const override { return TroopType::WB_ARMS; }
    void AddEnvEffect(const EnvironmentManager::EnvEffect&) override {}
    void RemoveEnvEffect(const EnvironmentManager::EnvEffect&) override {}
    WarUtils::WarPos GetTheBestAttackTargetPos(WarUtils::WarPos) const override { return pos; }
    std::int32_t Id() const override { return id; }
    std::int32_t Score() const override { return 0; }
    bool IsBuilding() const override { return false; }
    WarUtils::WarPos CurPos() const override { return pos; }
    std::int32_t PlayerId() const override { return playerId; }
    bool IsDying() const override { return dying; }
    WarUtils::WarPos TargetPos() const override { return target; }
    bool IsLongTimeSinceLastResetTargetPos() const override { return targetIsOld; }
    // Changes the target but not pos, which stays where the test put it, so a commander does not
    // arrive by itself.
    void SetupMoveTarget(WarUtils::WarPos cell) override
    {
        // The cell is compared before it is clamped. With the target at (11, 19), an order to (15,
        // 25) differs, is clamped to (11, 19) and is listed again.
        if (cell == target) return;
        target = WarUtils::WarPos(std::clamp(cell.Row, 0, maxRow), std::clamp(cell.Col, 0, maxCol));
        targetIsOld = false;
        targets.push_back(target);
    }

    std::int32_t id;
    std::int32_t playerId;
    bool isPlayer;
    WarUtils::WarPos pos;
    WarUtils::WarPos target;
    bool dying = false;
    bool targetIsOld = true;
    // These match ROWS - 1 and COLS - 1 of FakeWorld, which is declared further down; a new field
    // size has to be entered here too.
    int maxRow = 11;
    int maxCol = 19;
    // Every target set, in order.
    std::vector<WarUtils::WarPos> targets;
};

// The battle for the opponent's unit tests: a 12 x 20 war area in 3 x 4 areas of 4 x 5 cells (area
// index = area row x 4 + area column), a 3 x 4 grid of situation rectangles of the same size, units
// and buildings per cell, command points, troop and formation counts set by the test, and a record
// of every creation, move, dismissal, message and effect. Installs a fixed random table.
class FakeWorld : public World {
public:
    static constexpr int ROWS = 12;
    static constexpr int COLS = 20;
    static constexpr int AREA_ROWS = 3;
    static constexpr int AREA_COLS = 4;
    // ROWS and COLS must divide without remainder (12 / 3 = 4, 20 / 4 = 5), or the last cells
    // would map past the area grid.
    static constexpr int AREA_HEIGHT = ROWS / AREA_ROWS;
    static constexpr int AREA_WIDTH = COLS / AREA_COLS;
    // The situation lookups below use AREA_ROWS and AREA_COLS as their grid, so the rectangles
    // must keep the area's size.
    static constexpr int SITUATION_HEIGHT = AREA_HEIGHT;
    static constexpr int SITUATION_WIDTH = AREA_WIDTH;
    static constexpr std::int32_t PLAYER_ID = 0;
    static constexpr std::int32_t OPPONENT_ID = 1;
    static constexpr std::int32_t FIRST_STRATEGY_ID = 20000000;

    // camp is 0 for nobody, 1 for the player side and 2 for the opponent side, as
    // IsAreaOccupiedByCamp reads it.
    struct AreaState {
        int camp = 0;
        std::int32_t playerTroops = 0;
        std::int32_t opponentTroops = 0;
    };

    // A formation as the test wants it to appear: status is handed out as it stands, and the flags
    // choose the answers to the questions and orders about it.
    struct Formation {
        StrategyStatus status;
        // Read only while the formation is massing; a type that is not listed needs 0.
        std::map<TroopType, std::int32_t> demand;
        bool canFinishByFreeTroops = true;
        bool canFinishByCommandPoints = true;
        // Takes moves (not massing) and the dismissal when asked.
        bool takesMoves = true;
        bool takesDismiss = true;
    };

    struct Creation {
        std::int32_t playerId;
        bool isPlayer;
        StrategyType type;
        int row;
        int col;
        StrategyOrientation orientation;
        std::int32_t id;
    };

    // One entry per request, refused ones included. The entry form stores its cell as both minimum
    // and maximum.
    struct TroopCall {
        TroopType type;
        int minRow;
        int maxRow;
        int minCol;
        int maxCol;
        int units;
        bool ignoreSpace;
        // The entry form (one cell) or the block form.
        bool entry;
    };

    struct Particle {
        engine::Vector3 worldPos;
        WarParticleType type;
        int colorId;
        float scaleX;
        float scaleY;
    };

    // The stream reads the value after its position, so the draws come in the order 42, 999, 500, 3,
    // 0, 250, 61, 18, 777, 7, and round again.
    static constexpr std::array<long long, 10> kRandomTable{7, 42, 999, 500, 3, 0, 250, 61, 18, 777};

    FakeWorld()
    {
        // The stream is static, so a second world restarts it for the first one as well, and it
        // stays installed until something resets or replaces it.
        MyRandom::UpdateRandomSeeds(std::vector<long long>(kRandomTable.begin(), kRandomTable.end()));
        // Just these three types have data; TroopDataByType answers null for others unless a test
        // adds them.
        for (TroopType type : {TroopType::SWORDSMAN, TroopType::ARCHER, TroopType::CAVALRY}) {
            TroopData& data = troopDatas[type];
            data.MType = type;
            data.Score = 10;
        }
    }

    // The stream's position, counted in draws since the world was made.
    static int Draws() { return MyRandom::RandomSeedsIndex(); }

    // --- set-up helpers ---

    std::shared_ptr<FakeCommander> AddCommander(std::int32_t playerId, bool isPlayer, WarPos at)
    {
        auto commander = std::make_shared<FakeCommander>(50001 + static_cast<std::int32_t>(commanders.size()), playerId,
                                                         isPlayer, at);
        commanders.push_back(commander);
        return commander;
    }
    // Makes a formation that is either massing or standing, not both, and whose move target is its
    // own cell, so it has nowhere to go yet.
    std::int32_t AddFormation(WarPos cell, bool massing = false, std::int32_t troops = 4)
    {
        // The counter only grows, so ids run 20000000, 20000001 and so on without reuse.
        const std::int32_t id = FIRST_STRATEGY_ID + nextStrategyId++;
        Formation& formation = formations[id];
        formation.status.cell = cell;
        formation.status.moveTarget = cell;
        formation.status.isMassing = massing;
        formation.status.isStanding = !massing;
        formation.status.handlingTroopsCount = troops;
        return id;
    }
    // Throws on an unknown id instead of quietly adding an empty formation.
    Formation& At(std::int32_t id) { return formations.at(id); }
    // (5, 12) gives (5 / 4) x 4 + 12 / 5 = 1 x 4 + 2 = 6. The cell is not checked, so callers do
    // that first.
    static int AreaIndexOf(int row, int col) { return (row / AREA_HEIGHT) * AREA_COLS + col / AREA_WIDTH; }

    // --- World ---

    bool WarStarted() const override { return started; }
    WarType CurWarType() const override { return warType; }
    std::int64_t CurTick() const override { return tick; }

    Rect WarRect() const override { return {0, 0, ROWS - 1, COLS - 1}; }
    bool HasAnyEnemyInPos(bool isPlayerSide, int row, int col) const override
    {
        return EnemyCountInPos(isPlayerSide, row, col) > 0;
    }
    // isPlayerSide names the side that asks, so the units counted are the other side's: false
    // reads playerUnits.
    int EnemyCountInPos(bool isPlayerSide, int row, int col) const override
    {
        // The check has to come first: Cell(0, 20) is 20, the index of (1, 0), and a row past the
        // last would run off the array.
        if (!CheckWarPosIsValid(row, col)) return 0;
        return (isPlayerSide ? opponentUnits : playerUnits)[Cell(row, col)];
    }
    int BuildingCountInPos(int row, int col) const override
    {
        return CheckWarPosIsValid(row, col) ? buildings[Cell(row, col)] : 0;
    }

    // Builds a fresh copy from the index and the area's state. Index 5 is area row 1, column 1, so
    // rows 4..7 and columns 5..9, both ends included.
    std::optional<Area> AreaByIndex(int areaIndex) const override
    {
        if (areaIndex < 0 || areaIndex >= AREA_ROWS * AREA_COLS) return std::nullopt;
        const int areaRow = areaIndex / AREA_COLS;
        const int areaCol = areaIndex % AREA_COLS;
        Area area;
        area.Index = areaIndex;
        area.MinRow = areaRow * AREA_HEIGHT;
        area.MaxRow = area.MinRow + AREA_HEIGHT - 1;
        area.MinCol = areaCol * AREA_WIDTH;
        area.MaxCol = area.MinCol + AREA_WIDTH - 1;
        area.PlayerTroopsCount = areas[static_cast<std::size_t>(areaIndex)].playerTroops;
        area.OpponentTroopsCount = areas[static_cast<std::size_t>(areaIndex)].opponentTroops;
        // A cell measures 1.6 and y falls as rows grow. For index 5, x is (5 + 2.5) x 1.6 = 12 and
        // y is -(4 + 2) x 1.6 = -9.6. The 2.0f matters, as 5 / 2 in whole numbers would lose the
        // half cell.
        area.CenterWorldPos =
            engine::Vector3((area.MinCol + AREA_WIDTH / 2.0f) * 1.6f, -(area.MinRow + AREA_HEIGHT / 2.0f) * 1.6f, 0.0f);
        area.Width = AREA_WIDTH * 1.6f;
        area.Height = AREA_HEIGHT * 1.6f;
        return area;
    }
    std::optional<Area> AreaByPos(int row, int col) const override
    {
        if (!CheckWarPosIsValid(row, col)) return std::nullopt;
        return AreaByIndex(AreaIndexOf(row, col));
    }
    bool IsAreaOccupiedByCamp(int areaIndex, bool isPlayerSide) const override
    {
        if (areaIndex < 0 || areaIndex >= AREA_ROWS * AREA_COLS) return false;
        return areas[static_cast<std::size_t>(areaIndex)].camp == (isPlayerSide ? 1 : 2);
    }
    // The area holding the cell when the side holds it, else the first of its nearest in index order.
    std::optional<Area> NearestOwnArea(int row, int col, bool isPlayerSide) const override
    {
        if (!CheckWarPosIsValid(row, col)) return std::nullopt;
        const int own = AreaIndexOf(row, col);
        if (IsAreaOccupiedByCamp(own, isPlayerSide)) return AreaByIndex(own);
        int best = -1;
        int bestDistance = 0;
        for (int i = 0; i < AREA_ROWS * AREA_COLS; ++i) {
            if (!IsAreaOccupiedByCamp(i, isPlayerSide)) continue;
            // Steps between areas with a diagonal counted as one, so the larger of the row and
            // column gaps. From area 6 (row 1, column 2), area 0 is max(1, 2) = 2 away and area 11
            // is max(1, 1) = 1, so 11 wins.
            const int distance =
                std::max(std::abs(i / AREA_COLS - own / AREA_COLS), std::abs(i % AREA_COLS - own % AREA_COLS));
            // Strictly smaller, so of equal distances the lowest index stays.
            if (best < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        // best is still -1 when the side holds no area.
        return best < 0 ? std::nullopt : AreaByIndex(best);
    }
    // Picks the held area with most of the side's own troops; enemy troops there do not count, and
    // a tie keeps the lower index.
    std::optional<Area> SafestArea(bool isPlayerSide) const override
    {
        int best = -1;
        for (int i = 0; i < AREA_ROWS * AREA_COLS; ++i) {
            if (!IsAreaOccupiedByCamp(i, isPlayerSide)) continue;
            if (best < 0 || OwnTroops(i, isPlayerSide) > OwnTroops(best, isPlayerSide)) best = i;
        }
        return best < 0 ? std::nullopt : AreaByIndex(best);
    }

    std::optional<std::int32_t> SituationScore(int situationRow, int situationCol) const override
    {
        if (situationRow < 0 || situationCol < 0 || situationRow >= AREA_ROWS || situationCol >= AREA_COLS)
            return std::nullopt;
        return situationScores[static_cast<std::size_t>(situationRow * AREA_COLS + situationCol)];
    }
    // Of the rectangles sorted by ascending score (stable): the last.
    std::optional<Situation> HighestScoreSituation() const override
    {
        std::size_t best = 0;
        for (std::size_t i = 1; i < situationScores.size(); ++i) {
            // The >= moves on to a later equal score, as the end of a stable sort would: with all
            // scores 0 the answer is (2, 3).
            if (situationScores[i] >= situationScores[best]) best = i;
        }
        return SituationAt(best);
    }
    // ... and the first.
    std::optional<Situation> LowestScoreSituation() const override
    {
        std::size_t best = 0;
        for (std::size_t i = 1; i < situationScores.size(); ++i) {
            // The < keeps the earlier of equal scores: with all scores 0 the answer is (0, 0).
            if (situationScores[i] < situationScores[best]) best = i;
        }
        return SituationAt(best);
    }
    WarPos SituationOfCell(WarPos cell) const override
    {
        return WarPos(cell.Row / SITUATION_HEIGHT, cell.Col / SITUATION_WIDTH);
    }
    Rect SituationBoundary(int situationRow, int situationCol) const override
    {
        return {situationRow * SITUATION_HEIGHT, situationCol * SITUATION_WIDTH,
                situationRow * SITUATION_HEIGHT + SITUATION_HEIGHT - 1,
                situationCol * SITUATION_WIDTH + SITUATION_WIDTH - 1};
    }

    // All or nothing: 5 points pay a cost of 5 and leave 0, while a cost of 6 fails and leaves the
    // 5 untouched.
    bool TryToUseCommandPoint(bool isPlayerSide, int cost) override
    {
        int& side = isPlayerSide ? playerPoints : opponentPoints;
        if (side < cost) return false;
        side -= cost;
        return true;
    }
    void ReturnCommandPoint(bool isPlayerSide, int cost) override
    {
        (isPlayerSide ? playerPoints : opponentPoints) += cost;
    }
    bool CheckCommandPoint(bool isPlayerSide, int cost) const override
    {
        return (isPlayerSide ? playerPoints : opponentPoints) >= cost;
    }

    const TroopData* TroopDataByType(TroopType type) const override
    {
        const auto found = troopDatas.find(type);
        return found == troopDatas.end() ? nullptr : &found->second;
    }
    // Keeps the type and cell; which player asked is not recorded, and the troop counts stay as
    // the test set them.
    void CreateAndDeployTroops(std::int32_t, bool, TroopType type, int row, int col) override
    {
        deployed.emplace_back(type, WarPos(row, col));
    }
    int CreateTroop(std::int32_t, bool, TroopType type, int entranceRow, int entranceCol, int units,
                    bool ignoreSpace) override
    {
        // Noted before the answer is drawn, so a refused call is listed too. Both forms draw from
        // one queue, in the order of the calls.
        troopCalls.push_back({type, entranceRow, entranceRow, entranceCol, entranceCol, units, ignoreSpace, true});
        return NextTroopAnswer();
    }
    int CreateTroop(std::int32_t, bool, TroopType type, int minRow, int maxRow, int minCol, int maxCol, int units,
                    bool ignoreSpace) override
    {
        troopCalls.push_back({type, minRow, maxRow, minCol, maxCol, units, ignoreSpace, false});
        return NextTroopAnswer();
    }
    std::int32_t ActiveTroopsCount(bool isPlayerSide) const override { return Sum(active, isPlayerSide); }
    std::int32_t FreeTroopsCount(bool isPlayerSide) const override { return Sum(free, isPlayerSide); }
    std::int32_t ActiveTroopsCountByType(TroopType type, bool isPlayerSide) const override
    {
        return Count(active, type, isPlayerSide);
    }
    std::int32_t FreeTroopsCountByType(TroopType type, bool isPlayerSide) const override
    {
        return Count(free, type, isPlayerSide);
    }
    std::int32_t CurAIOpponentWaves() const override { return curWaves; }
    std::int32_t TotalAIOpponentWaves() const override { return totalWaves; }
    void IncreaseAIWaves() override
    {
        // Stops at the total; with both at their default of 0 a call changes nothing.
        if (curWaves < totalWaves) ++curWaves;
    }

    std::shared_ptr<IWarBase> WarBaseByPlayerId(std::int32_t playerId) const override
    {
        for (const auto& commander : commanders) {
            if (commander->playerId == playerId) return commander;
        }
        return nullptr;
    }
    std::shared_ptr<IWarBase> ActiveWarBaseByCamp(bool isPlayerSide) const override
    {
        for (const auto& commander : commanders) {
            // Unlike the lookup by player, this one passes over the dying, so a side whose
            // commanders are all dying has none.
            if (commander->isPlayer == isPlayerSide && !commander->dying) return commander;
        }
        return nullptr;
    }

    const StrategyData* StrategyDataByType(StrategyType type) const override
    {
        const auto found = strategyDatas.find(type);
        return found == strategyDatas.end() ? nullptr : &found->second;
    }
    // Takes the next queued answer, if there is one. Non-zero is returned as it stands, with no
    // formation made and strategyId at -1; 0 or an empty queue makes one. In a new world with the
    // queue {2, 0}, the first call returns 2 and the second makes 20000000.
    int CreateStrategy(std::int32_t playerId, bool isPlayerSide, StrategyType type, int row, int col,
                       StrategyOrientation orientation, std::int32_t& strategyId) override
    {
        strategyId = -1;
        if (!strategyAnswers.empty()) {
            const int answer = strategyAnswers.front();
            strategyAnswers.erase(strategyAnswers.begin());
            if (answer != 0) return answer;
        }
        // New formations start massing with no troops; a demand has to be set by the test through
        // At.
        strategyId = AddFormation(WarPos(row, col), true, 0);
        creations.push_back({playerId, isPlayerSide, type, row, col, orientation, strategyId});
        return 0;
    }
    std::optional<StrategyStatus> GetStrategyStatus(std::int32_t strategyId) const override
    {
        const auto found = formations.find(strategyId);
        if (found == formations.end()) return std::nullopt;
        return found->second.status;
    }
    std::int32_t GetStrategyDemandTroopsCount(std::int32_t strategyId, TroopType type) const override
    {
        const auto found = formations.find(strategyId);
        if (found == formations.end() || !found->second.status.isMassing) return 0;
        const auto demand = found->second.demand.find(type);
        return demand == found->second.demand.end() ? 0 : demand->second;
    }
    bool CanFinishMassingByFreeTroops(std::int32_t strategyId) const override
    {
        const auto found = formations.find(strategyId);
        // An id that is not known counts as able to finish, so only an existing formation can
        // answer false.
        return found == formations.end() || found->second.canFinishByFreeTroops;
    }
    bool CanFinishMassingByCommandPoints(std::int32_t strategyId, int troopsUnitsPerGroup) const override
    {
        unitsAsked.push_back(troopsUnitsPerGroup);
        const auto found = formations.find(strategyId);
        return found == formations.end() || found->second.canFinishByCommandPoints;
    }
    // Every request is listed, including those the formation ignores. An accepted one sets
    // moveTarget and leaves cell alone, so progress is up to the test.
    void MoveStrategy(std::int32_t strategyId, int row, int col) override
    {
        moves.emplace_back(strategyId, WarPos(row, col));
        const auto found = formations.find(strategyId);
        if (found == formations.end() || !found->second.takesMoves || found->second.status.isEnd) return;
        found->second.status.moveTarget = WarPos(row, col);
    }
    // Answers whether the dismissal is taken, but keeps the formation in the map and does not mark
    // it ended; a test that needs the end sets status.isEnd itself.
    bool DismissStrategy(std::int32_t strategyId) override
    {
        dismissAsked.push_back(strategyId);
        const auto found = formations.find(strategyId);
        return found != formations.end() && found->second.takesDismiss;
    }

    bool HasWarWindow() const override { return hasWarWindow; }
    void ShowWarMsg(const std::string& msg, bool isPlayerSide) override { messages.emplace_back(msg, isPlayerSide); }
    std::string Localize(std::string_view key) const override
    {
        const auto found = translations.find(std::string(key));
        // A key without a translation comes back unchanged, placeholders included.
        return found == translations.end() ? std::string(key) : found->second;
    }
    void CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX,
                        float scaleY) override
    {
        particles.push_back({worldPos, type, colorId, scaleX, scaleY});
    }

    // --- the battle's state, set by tests ---
    bool started = true;
    WarType warType = WarType::NORMAL;
    std::int64_t tick = 0;
    std::array<int, ROWS * COLS> playerUnits{};
    std::array<int, ROWS * COLS> opponentUnits{};
    std::array<int, ROWS * COLS> buildings{};
    std::array<AreaState, AREA_ROWS * AREA_COLS> areas{};
    std::array<std::int32_t, AREA_ROWS * AREA_COLS> situationScores{};
    int playerPoints = 0;
    int opponentPoints = 0;
    std::map<TroopType, TroopData> troopDatas;
    std::map<StrategyType, StrategyData> strategyDatas;
    // Per (type, side); side true = the player side.
    std::map<std::pair<TroopType, bool>, std::int32_t> active;
    std::map<std::pair<TroopType, bool>, std::int32_t> free;
    std::int32_t curWaves = 0;
    std::int32_t totalWaves = 0;
    std::vector<std::shared_ptr<FakeCommander>> commanders;
    std::map<std::int32_t, Formation> formations;
    // Answers of the next troop creations (0 once they run out).
    std::vector<int> troopAnswers;
    // Answers of the next formation creations (0: made; made once they run out).
    std::vector<int> strategyAnswers;
    bool hasWarWindow = true;
    std::map<std::string, std::string> translations;

    // --- what the actions did ---
    std::vector<std::pair<TroopType, WarPos>> deployed;
    std::vector<TroopCall> troopCalls;
    std::vector<Creation> creations;
    std::vector<std::pair<std::int32_t, WarPos>> moves;
    std::vector<std::int32_t> dismissAsked;
    mutable std::vector<int> unitsAsked;
    std::vector<std::pair<std::string, bool>> messages;
    std::vector<Particle> particles;

    // Row by row: (5, 12) is 5 x 20 + 12 = 112. The result is meaningful only for cells on the
    // field.
    static std::size_t Cell(int row, int col) { return static_cast<std::size_t>(row * COLS + col); }

private:
    int NextTroopAnswer()
    {
        if (troopAnswers.empty()) return 0;
        const int answer = troopAnswers.front();
        troopAnswers.erase(troopAnswers.begin());
        return answer;
    }
    std::int32_t OwnTroops(int areaIndex, bool isPlayerSide) const
    {
        const AreaState& area = areas[static_cast<std::size_t>(areaIndex)];
        return isPlayerSide ? area.playerTroops : area.opponentTroops;
    }
    std::optional<Situation> SituationAt(std::size_t index) const
    {
        // The reverse of row x 4 + column: index 6 is (1, 2).
        return Situation{WarPos(static_cast<int>(index) / AREA_COLS, static_cast<int>(index) % AREA_COLS),
                         situationScores[index]};
    }
    static std::int32_t Count(const std::map<std::pair<TroopType, bool>, std::int32_t>& counts, TroopType type,
                              bool isPlayerSide)
    {
        const auto found = counts.find({type, isPlayerSide});
        return found == counts.end() ? 0 : found->second;
    }
    static std::int32_t Sum(const std::map<std::pair<TroopType, bool>, std::int32_t>& counts, bool isPlayerSide)
    {
        std::int32_t sum = 0;
        for (const auto& [key, count] : counts) {
            // The side is the second half of the key, so this adds up the types of one side.
            if (key.second == isPlayerSide) sum += count;
        }
        return sum;
    }

    int nextStrategyId = 0;
};
