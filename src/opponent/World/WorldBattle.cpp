/*
 * Forwards the opponent's questions and orders to the battle's managers, which are held in the
 * collaborators c. FromContext fills these from a war context and the presentation instances, and
 * the constructor takes them over. Before forwarding, a method checks that its manager is there
 * and otherwise gives a fallback answer. Queries by war cell go through CheckWarPosIsValid first,
 * which also covers a null scene. Areas and situations are copied, so callers get no pointer into
 * the scene for them.
 */
#include "opponent/World/WorldBattle.h"

#include <utility>

#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IWarMessages.h"
#include "battle/Presentation/IWarParticles.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/WarContext.h"

namespace {

// Builds a snapshot that does not follow later changes in the scene; a null area becomes none.
std::optional<World::Area> CopyArea(WarScene& scene, const OccupiedAreaInfo* area)
{
    if (area == nullptr) return std::nullopt;
    World::Area copy;
    const int count = scene.OccupiedAreaRows() * scene.OccupiedAreaCols();
    // The index is found by comparing addresses with the areas of the grid, and stays -1 if none
    // matches. The scan runs to the end, so a grid of 4 by 5 costs 20 lookups per copy.
    for (int i = 0; i < count; ++i) {
        if (scene.GetOccupiedAreaInfoByIndex(i) == area) copy.Index = i;
    }
    copy.MinRow = area->MinRow;
    copy.MaxRow = area->MaxRow;
    copy.MinCol = area->MinCol;
    copy.MaxCol = area->MaxCol;
    copy.PlayerTroopsCount = area->PlayerTroopsCount;
    copy.OpponentTroopsCount = area->OpponentTroopsCount;
    copy.CenterWorldPos = area->CenterWorldPos();
    copy.Width = area->AreaWidth();
    copy.Height = area->AreaHeight();
    return copy;
}

std::optional<World::Situation> CopySituation(const SituationPosInfo* situation)
{
    if (situation == nullptr) return std::nullopt;
    return World::Situation{situation->SituationPos, situation->Score};
}

}  // namespace

// A null context leaves the managers empty and both functions unset, and the methods then give
// their fallback answers. The presentation instances are fetched either way.
WorldBattle::Collaborators WorldBattle::Collaborators::FromContext(const std::shared_ptr<const WarContext>& context)
{
    Collaborators made;
    if (context) {
        // Aliasing pointers: each names a member of the context and keeps the context alive.
        made.troops = std::shared_ptr<ITroopsManager>(context, context->troops);
        // If the context's member is null, the aliasing pointer still shares ownership of the
        // context but tests false, so the null checks in the methods below work.
        made.strategies = std::shared_ptr<IStrategyManager>(context, context->strategies);
        made.warBases = std::shared_ptr<IWarBaseManager>(context, context->warBases);
        made.scene = std::shared_ptr<WarScene>(context, context->scene);
        // The score and the war type are read once, here, so a later change of these members in
        // the context is not seen.
        made.score = context->score;
        made.warType = context->warType;
        // Asked each time: the battle starts long after the opponent is built.
        made.curTick = [context] { return context->CurTick(); };
        // Both functions capture a copy of the shared pointer, so they keep the context alive as
        // well.
        made.warStarted = [context] { return context->WarStarted(); };
    }
    made.messages = IWarMessages::Instance();
    made.particles = IWarParticles::Instance();
    made.localization = ILocalization::Instance();
    return made;
}

WorldBattle::WorldBattle(Collaborators collaborators) : c(std::move(collaborators)) {}

// --- the battle ---

bool WorldBattle::WarStarted() const
{
    // An unset function must be tested first, because calling an empty std::function throws.
    return c.warStarted && c.warStarted();
}

std::int64_t WorldBattle::CurTick() const
{
    return c.curTick ? c.curTick() : 0;
}

// --- the battlefield ---

World::Rect WorldBattle::WarRect() const
{
    // The default Rect has MinRow 0 and MaxRow -1, so no row can satisfy both bounds and
    // CheckWarPosIsValid answers false for any cell. The cell queries below rely on this in place
    // of a scene check of their own.
    if (!c.scene) return {};
    return {c.scene->MinWarRow(), c.scene->MinWarCol(), c.scene->MaxWarRow(), c.scene->MaxWarCol()};
}

bool WorldBattle::HasAnyEnemyInPos(bool isPlayer, int row, int col) const
{
    // The order matters: the scene is dereferenced only after the cell check, which fails when
    // there is no scene.
    return CheckWarPosIsValid(row, col) && c.scene->CheckHasAnyEnemyInPos(isPlayer, row, col);
}

int WorldBattle::EnemyCountInPos(bool isPlayer, int row, int col) const
{
    return CheckWarPosIsValid(row, col) ? c.scene->GetEnemyCountInPos(isPlayer, row, col) : 0;
}

int WorldBattle::BuildingCountInPos(int row, int col) const
{
    return CheckWarPosIsValid(row, col) ? c.scene->GetBuildingCountInPos(row, col) : 0;
}

// --- occupied areas ---

std::optional<World::Area> WorldBattle::AreaByIndex(int areaIndex) const
{
    // The scene is tested before its sizes are read, and the product is taken in 64 bits so that
    // it cannot overflow int. A grid of 3 by 4 accepts the indices 0 to 11.
    if (!c.scene || areaIndex < 0 ||
        areaIndex >= static_cast<std::int64_t>(c.scene->OccupiedAreaRows()) * c.scene->OccupiedAreaCols()) {
        return std::nullopt;
    }
    return CopyArea(*c.scene, c.scene->GetOccupiedAreaInfoByIndex(areaIndex));
}

std::optional<World::Area> WorldBattle::AreaByPos(int row, int col) const
{
    if (!CheckWarPosIsValid(row, col)) return std::nullopt;
    return CopyArea(*c.scene, c.scene->GetOccupiedAreaInfoByPos(row, col));
}

bool WorldBattle::IsAreaOccupiedByCamp(int areaIndex, bool isPlayer) const
{
    // AreaByIndex is called for its checks alone: a value means that the scene exists and the
    // index is in range, so it must come before the scene is asked.
    return AreaByIndex(areaIndex).has_value() && c.scene->CheckAreaIsOccupiedByCamp(areaIndex, isPlayer);
}

std::optional<World::Area> WorldBattle::NearestOwnArea(int row, int col, bool isPlayer) const
{
    // A cell outside the battlefield gives none even if the side holds areas, since no nearest one
    // is looked for.
    if (!CheckWarPosIsValid(row, col)) return std::nullopt;
    return CopyArea(*c.scene, c.scene->GetNearestCampOccupiedOccupiedAreaInfoByPos(row, col, isPlayer));
}

std::optional<World::Area> WorldBattle::SafestArea(bool isPlayer) const
{
    // There is no cell to check here, so the scene needs its own test.
    if (!c.scene) return std::nullopt;
    return CopyArea(*c.scene, c.scene->GetTheSafestOccupiedByCamp(isPlayer));
}

// --- situation rectangles ---

std::optional<std::int32_t> WorldBattle::SituationScore(int situationRow, int situationCol) const
{
    // Zero is a possible score, so a position outside the grid is told apart by an empty optional.
    // In a grid of 3 by 4, row 2 with column 3 is the last valid position.
    if (!c.scene || situationRow < 0 || situationCol < 0 || situationRow >= c.scene->SituationRows() ||
        situationCol >= c.scene->SituationCols()) {
        return std::nullopt;
    }
    return c.scene->GetSituationScore(situationRow, situationCol);
}

std::optional<World::Situation> WorldBattle::HighestScoreSituation() const
{
    return c.scene ? CopySituation(c.scene->GetTheHighestScoreSituationPosInfo()) : std::nullopt;
}

std::optional<World::Situation> WorldBattle::LowestScoreSituation() const
{
    return c.scene ? CopySituation(c.scene->GetTheLowestScoreSituationPosInfo()) : std::nullopt;
}

WarUtils::WarPos WorldBattle::SituationOfCell(WarPos cell) const
{
    return c.scene ? c.scene->CalSituationRectByWarPos(cell) : WarPos();
}

World::Rect WorldBattle::SituationBoundary(int situationRow, int situationCol) const
{
    if (!c.scene) return {};
    Rect rect;
    // The scene writes the bounds straight into the four fields. They are all int, so a swapped
    // pair would still compile; keep the order of both minimums first, then both maximums.
    c.scene->GetSituationBoundary(situationRow, situationCol, rect.MinRow, rect.MinCol, rect.MaxRow, rect.MaxCol);
    return rect;
}

// --- command points ---

bool WorldBattle::TryToUseCommandPoint(bool isPlayer, int points)
{
    // Without a score manager no payment succeeds, so an action that has to pay first gets false.
    return c.score != nullptr && c.score->TryToUseCommandPoint(isPlayer, points);
}

void WorldBattle::ReturnCommandPoint(bool isPlayer, int points)
{
    if (c.score != nullptr) c.score->ReturnCommandPoint(isPlayer, points);
}

bool WorldBattle::CheckCommandPoint(bool isPlayer, int points) const
{
    return c.score != nullptr && c.score->CheckCommandPoint(isPlayer, points);
}

// --- troops ---

const TroopData* WorldBattle::TroopDataByType(TroopType type) const
{
    return c.troops ? c.troops->GetTroopDataByType(type) : nullptr;
}

void WorldBattle::CreateAndDeployTroops(std::int32_t playerId, bool isPlayer, TroopType type, int row, int col)
{
    if (c.troops) c.troops->CreateAndDeployTroops(playerId, isPlayer, type, row, col);
}

int WorldBattle::CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int entranceRow, int entranceCol,
                             int units, bool ignoreSpace)
{
    // A missing manager is reported by a refusal code rather than 0, because 0 would tell the
    // caller that the troop was made.
    if (!c.troops) return ITroopsManager::CREATE_TROOP_REFUSED;
    return c.troops->CreateTroop(playerId, isPlayer, type, entranceRow, entranceCol, units, ignoreSpace);
}

int WorldBattle::CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int minRow, int maxRow, int minCol,
                             int maxCol, int units, bool ignoreSpace)
{
    if (!c.troops) return ITroopsManager::CREATE_TROOP_REFUSED;
    // This overload takes both row bounds before the column bounds, while World::Rect lists
    // MinRow, MinCol, MaxRow, MaxCol. Pass the fields of a Rect by name, not in their declared
    // order.
    return c.troops->CreateTroop(playerId, isPlayer, type, minRow, maxRow, minCol, maxCol, units, ignoreSpace);
}

std::int32_t WorldBattle::ActiveTroopsCount(bool isPlayer) const
{
    if (!c.troops) return 0;
    return isPlayer ? c.troops->PlayerActiveTroopsCount() : c.troops->OpponentActiveTroopsCount();
}

std::int32_t WorldBattle::FreeTroopsCount(bool isPlayer) const
{
    if (!c.troops) return 0;
    return isPlayer ? c.troops->PlayerFreeTroopsCount() : c.troops->OpponentFreeTroopsCount();
}

std::int32_t WorldBattle::ActiveTroopsCountByType(TroopType type, bool isPlayer) const
{
    return c.troops ? c.troops->GetActiveTroopsCountByTroopType(type, isPlayer) : 0;
}

std::int32_t WorldBattle::FreeTroopsCountByType(TroopType type, bool isPlayer) const
{
    return c.troops ? c.troops->GetFreeTroopsCountByTroopType(type, isPlayer) : 0;
}

std::int32_t WorldBattle::CurAIOpponentWaves() const
{
    return c.troops ? c.troops->CurAIOpponentWaves() : 0;
}

std::int32_t WorldBattle::TotalAIOpponentWaves() const
{
    return c.troops ? c.troops->TotalAIOpponentWaves() : 0;
}

void WorldBattle::IncreaseAIWaves()
{
    if (c.troops) c.troops->IncreaseAIWaves();
}

// --- commanders ---

std::shared_ptr<IWarBase> WorldBattle::WarBaseByPlayerId(std::int32_t playerId) const
{
    return c.warBases ? c.warBases->GetWarBaseByPlayerId(playerId) : nullptr;
}

std::shared_ptr<IWarBase> WorldBattle::ActiveWarBaseByCamp(bool isPlayer) const
{
    return c.warBases ? c.warBases->GetActiveWarBaseByCamp(isPlayer) : nullptr;
}

// --- formations ---

const StrategyData* WorldBattle::StrategyDataByType(StrategyType type) const
{
    return c.strategies ? c.strategies->GetStrategyDataByType(type) : nullptr;
}

int WorldBattle::CreateStrategy(std::int32_t playerId, bool isPlayer, StrategyType type, int row, int col,
                                StrategyOrientation orientation, std::int32_t& strategyId)
{
    // The id is set before anything can refuse, so a caller that reuses its variable does not keep
    // an old id when there is no manager.
    strategyId = -1;
    if (!c.strategies) return IStrategyManager::CREATE_NOT_AVAILABLE;
    return c.strategies->CreateStrategy(playerId, isPlayer, type, row, col, orientation, strategyId);
}

std::optional<World::StrategyStatus> WorldBattle::GetStrategyStatus(std::int32_t strategyId) const
{
    return c.strategies ? c.strategies->GetStrategyStatus(strategyId) : std::nullopt;
}

std::int32_t WorldBattle::GetStrategyDemandTroopsCount(std::int32_t strategyId, TroopType type) const
{
    return c.strategies ? c.strategies->GetStrategyDemandTroopsCount(strategyId, type) : 0;
}

bool WorldBattle::CanFinishMassingByFreeTroops(std::int32_t strategyId) const
{
    // Without a formation manager the answer is true, unlike the false or 0 that most queries here
    // fall back to. A caller cannot take true as proof that the formation exists.
    return !c.strategies || c.strategies->DetectStrategyCanFinishMassingAccordingFreeTroopsCount(strategyId);
}

bool WorldBattle::CanFinishMassingByCommandPoints(std::int32_t strategyId, int troopsUnitsPerGroup) const
{
    // The fallback is true here as well, in line with the check by free troops.
    return !c.strategies ||
           c.strategies->DetectStrategyCanFinishMassingAccordingCMDPoints(strategyId, troopsUnitsPerGroup);
}

void WorldBattle::MoveStrategy(std::int32_t strategyId, int row, int col)
{
    if (c.strategies) c.strategies->MoveStrategy(strategyId, row, col);
}

bool WorldBattle::DismissStrategy(std::int32_t strategyId)
{
    // TryToDismissStrategy has to agree before DismissStrategy is called, so a refusal returns
    // false without the second call.
    if (!c.strategies || !c.strategies->TryToDismissStrategy(strategyId)) return false;
    c.strategies->DismissStrategy(strategyId);
    return true;
}

// --- presentation ---

bool WorldBattle::HasWarWindow() const
{
    return c.messages && c.messages->HasWarWindow();
}

void WorldBattle::ShowWarMsg(const std::string& msg, bool isPlayer)
{
    // HasWarWindow also covers a null messages pointer, so the message is dropped when either the
    // service or the window is absent.
    if (HasWarWindow()) c.messages->ShowWarMsg(msg, isPlayer);
}

std::string WorldBattle::Localize(std::string_view key) const
{
    // Without a localization service the key itself is returned, so the caller still has a text to
    // show.
    return c.localization ? c.localization->Get(key) : std::string(key);
}

void WorldBattle::CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX,
                                 float scaleY)
{
    if (c.particles) c.particles->CreateParticle(worldPos, type, colorId, scaleX, scaleY);
}
