/*
 * Builds the battlefield grid, ties its cells to the coarse situation rectangles and the
 * capturable areas, and converts between cells, world units and screen pixels. The constructor
 * fixes the sizes and world corners; InitWarScene, when called for a war, then makes the attack
 * maps, areas and cells. Cells lie row by row in one vector and are given pointers to their
 * rectangle and area, which RelinkCells renews. Score changes gather in one flag that the next
 * tick answers with a single sort. Drag and zoom share a pixel-to-world factor that has to be
 * refreshed whenever the camera's size changes.
 */
#include "battle/WarScene/WarScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Format.h"
#include "battle/Presentation/IAreaHighlightView.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IWarCamera.h"
#include "battle/Presentation/IWarGroundDrawer.h"
#include "battle/Presentation/IWarMessages.h"
#include "battle/Presentation/IWarParticles.h"
#include "battle/Presentation/IWarTouchInput.h"
#include "battle/WarSystem/Interfaces/ITroopAttackPattern.h"
#include "engine/core/Log.h"
#include "engine/core/math/Vector4.h"

namespace {

// Floor of a float as an int, clamped instead of overflowing.
int FloorToInt(float value)
{
    const double floored = std::floor(static_cast<double>(value));
    // The negated >= also catches NaN, for which the comparison is false. Casting NaN or an
    // out-of-range double to int would be undefined behaviour, so both limits are tested before
    // the cast.
    if (!(floored >= static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (floored > static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

}  // namespace

WarScene::WarScene(const Background& sceneBGInfos)
    : warSceneBGInfos(sceneBGInfos),
      attackPattern(ITroopAttackPattern::Instance()),
      environmentManager(EnvironmentManager::SharedInstance()),
      groundDrawer(IWarGroundDrawer::Instance()),
      warCamera(IWarCamera::Instance()),
      inputCtrl(IWarTouchInput::Instance()),
      areaServices(std::make_unique<OccupiedAreaInfo::Services>())
{
    areaServices->view = IAreaHighlightView::Instance();
    areaServices->particles = IWarParticles::Instance();
    areaServices->messages = IWarMessages::Instance();
    areaServices->occupyNewAreaMsg = ILocalization::Current().Get(OccupiedAreaInfo::OCCUPY_NEW_AREA_MSG);
    // Comes last because UpdateSceneDatas writes the world corners through areaServices.
    UpdateSceneDatas(warSceneBGInfos);
}

WarScene::~WarScene()
{
    // The registered handlers carry this object's pointer and must not outlive it. After Clear
    // this call does nothing, as inputRegistered is already false.
    UnregisterInputHandlers();
}

void WarScene::SetWarTimeSource(std::function<float()> warTime)
{
    areaServices->warTime = std::move(warTime);
}

// --- set-up ---

void WarScene::UpdateSceneDatas(const Background& sceneBgInfos)
{
    int rows = sceneBgInfos.Rows;
    int cols = sceneBgInfos.Cols;
    if (rows < 0 || cols < 0 || rows > MAX_SCENE_SIZE || cols > MAX_SCENE_SIZE) {
        engine::Log::Error(
            Format("WarScene: a grid of {0} x {1} cells is outside 0 .. {2}; clamped", rows, cols, MAX_SCENE_SIZE));
        rows = std::clamp(rows, 0, MAX_SCENE_SIZE);
        cols = std::clamp(cols, 0, MAX_SCENE_SIZE);
    }
    sceneCols = cols;
    sceneRows = rows;
    minWarRow = 0;
    minWarCol = 0;
    // Inclusive bounds: a grid without rows or columns gets -1 here, below the minimum of 0, so
    // CheckWarPosIsValid refuses every cell.
    maxWarRow = rows - 1;
    maxWarCol = cols - 1;
    // The world is centred on the origin. For 10 rows and 20 columns the corners are (-16, -8) and
    // (-16 + 32, -8 + 16) = (16, 8).
    minWorldPos = {static_cast<float>(cols) * -0.5f * WORLD_INTERVAL,
                   static_cast<float>(rows) * -0.5f * WORLD_INTERVAL};
    maxWorldPos =
        engine::Vector2{static_cast<float>(cols) * WORLD_INTERVAL, static_cast<float>(rows) * WORLD_INTERVAL} +
        minWorldPos;
    areaServices->minWorldPos = minWorldPos;
    areaServices->maxWorldPos = maxWorldPos;
    UpdateSituationDatas(sceneBgInfos.SRectHeight, sceneBgInfos.SRectWidth);
}

void WarScene::InitWarScene(bool inWar, bool ignoreInput)
{
    isInWar = inWar;
    groundDrawer->GenerateWarScene(sceneRows, sceneCols, EnvironmentItems());
    if (inWar) {
        InitMaps();
        // Areas are built before the cells because ResetScenePosInfos ends by linking each cell to
        // its area.
        InitOccupiedAreaDatas();
        ResetScenePosInfos();
    }
    if (!ignoreInput) RegisterInputHandlers();
}

void WarScene::InitMaps()
{
    // Fresh maps drop all earlier stamps, so units already standing on the field would have to be
    // stamped again.
    playerAttackMap = PotencialMap(sceneRows, sceneCols, 0, 0);
    opponentAttackMap = PotencialMap(sceneRows, sceneCols, 0, 0);
    // A cell takes one stamp per unit of its side in reach; crowded fronts reach a few dozen.
    const PotencialMap& pattern = attackPattern->TroopAttackMap();
    // Negative sizes become 0 before the cast; as an unsigned std::size_t, -1 would turn into a
    // huge reservation.
    const auto patternCells = static_cast<std::size_t>(std::max(pattern.DisplayedRows(), 0)) *
                              static_cast<std::size_t>(std::max(pattern.DisplayedCols(), 0));
    playerAttackMap.ReserveStamps(kAttackMapStampsPerCell, kAttackMapStampRecords, patternCells);
    opponentAttackMap.ReserveStamps(kAttackMapStampsPerCell, kAttackMapStampRecords, patternCells);
}

// Gives the terrain as plain ints for the ground drawer and for ResetScenePosInfos. Line lengths
// are kept as they are, so a reader must check both indices; with types 0..3, a 2 stays 2 and a 7
// becomes -1.
std::vector<std::vector<int>> WarScene::EnvironmentItems() const
{
    std::vector<std::vector<int>> items;
    items.reserve(warSceneBGInfos.EnvironmentItems.size());
    for (const std::vector<WarTerrainType>& line : warSceneBGInfos.EnvironmentItems) {
        std::vector<int>& row = items.emplace_back();
        row.reserve(line.size());
        for (const WarTerrainType terrain : line) {
            const int type = static_cast<int>(terrain);
            row.push_back(type >= 0 && type < WAR_TERRAIN_TYPE_COUNT ? type : -1);
        }
    }
    return items;
}

void WarScene::ResetScenePosInfos()
{
    // Destroys the old records: pointers obtained earlier from GetScenePosInfo are invalid from
    // here on, and whatever those cells held is gone.
    scenePosInfosMap.clear();
    const std::vector<std::vector<int>> terrain = EnvironmentItems();
    int badCells = 0;
    scenePosInfosMap.reserve(static_cast<std::size_t>(sceneRows) * static_cast<std::size_t>(sceneCols));
    for (int row = 0; row < sceneRows; ++row) {
        for (int col = 0; col < sceneCols; ++col) {
            int type = -1;
            if (static_cast<std::size_t>(row) < terrain.size() &&
                static_cast<std::size_t>(col) < terrain[static_cast<std::size_t>(row)].size())
                type = terrain[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            // Missing lines, short lines and unknown types all arrive here as -1. They are
            // counted, so a bad background yields one log line instead of one per cell.
            if (type < 0) {
                ++badCells;
                type = 0;
            }
            // The append order must match CellIndex: with 3 columns, cell (2, 1) is entry 2 * 3 +
            // 1 = 7. The links to rectangle and area follow in RelinkCells, after the loop.
            scenePosInfosMap.emplace_back(static_cast<WarTerrainType>(type), 0, 0, nullptr, nullptr,
                                          environmentManager.get());
        }
    }
    if (badCells > 0) {
        engine::Log::Error(
            Format("WarScene: background.environmentItems lacks a terrain type 0..3 for {0} of the {1} x {2} "
                   "cells; they are NORMAL",
                   badCells, sceneRows, sceneCols));
    }
    RelinkCells();
    ResetBannedRules();
}

void WarScene::ResetBannedRules()
{
    // ApplyBanList tests cells against the grid size alone and then indexes the vector directly,
    // so the vector must hold exactly one record per grid cell.
    if (scenePosInfosMap.size() != static_cast<std::size_t>(sceneRows) * static_cast<std::size_t>(sceneCols)) {
        engine::Log::Error("WarScene.ResetBannedRules: the cells are not made yet; no bans");
        return;
    }
    const WarSceneRecord::BannedRules& bans = warSceneBGInfos.Bans;
    ApplyBanList(bans.RowIn, "ir", &ScenePosInfo::SetBanRules_Row_In);
    ApplyBanList(bans.ColIn, "ic", &ScenePosInfo::SetBanRules_Col_In);
    ApplyBanList(bans.RowOut, "or", &ScenePosInfo::SetBanRules_Row_Out);
    ApplyBanList(bans.ColOut, "oc", &ScenePosInfo::SetBanRules_Col_Out);
}

// Each rule is a mask laid on the grid with its first entry at (StartRow, StartCol), and only
// entries equal to 1 count. With a start of (3, 5), a 1 at Map[1][2] bans cell (4, 7). The setter
// passed in decides which of the four kinds of ban is written, and listName serves the log alone.
void WarScene::ApplyBanList(const std::vector<WarSceneRecord::BanRule>& rules, const char* listName, BanSetter setBan)
{
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const WarSceneRecord::BanRule& rule = rules[r];
        int outside = 0;
        for (std::size_t i = 0; i < rule.Map.size(); ++i) {
            for (std::size_t j = 0; j < rule.Map[i].size(); ++j) {
                if (rule.Map[i][j] != 1) continue;
                // Added in 64 bits, since a start near the int limit would overflow before the
                // range test could refuse it.
                const std::int64_t row = static_cast<std::int64_t>(rule.StartRow) + static_cast<std::int64_t>(i);
                const std::int64_t col = static_cast<std::int64_t>(rule.StartCol) + static_cast<std::int64_t>(j);
                if (row < 0 || row >= sceneRows || col < 0 || col >= sceneCols) {
                    ++outside;
                    continue;
                }
                ScenePosInfo& cell = scenePosInfosMap[CellIndex(static_cast<int>(row), static_cast<int>(col))];
                (cell.*setBan)(rule.Banned, rule.Camp);
            }
        }
        if (outside > 0) {
            engine::Log::Error(
                Format("WarScene: background.bannedRules.{0}[{1}] marks {2} cells outside the {3} x {4} grid; "
                       "they are skipped",
                       listName, r, outside, sceneRows, sceneCols));
        }
    }
}

// Has to run after either vector of rectangles or areas is rebuilt, because the cells would
// otherwise keep pointers to destroyed elements.
void WarScene::RelinkCells()
{
    // Without a full set of cells there is nothing to link yet; ResetScenePosInfos calls this
    // again once it has made them.
    if (scenePosInfosMap.size() != static_cast<std::size_t>(sceneRows) * static_cast<std::size_t>(sceneCols)) return;
    for (int row = 0; row < sceneRows; ++row) {
        for (int col = 0; col < sceneCols; ++col) {
            // Integer division picks the rectangle: with a height of 4, rows 8 to 11 fall in
            // situation row 2. Both divisors must be at least 1.
            const WarPos situation{row / situationRectHeight, col / situationRectWidth};
            const WarPos area = AreaPosOfCell(row, col);
            scenePosInfosMap[CellIndex(row, col)].Relink(
                situation.Row, situation.Col, SituationAt(situation.Row, situation.Col), AreaAt(area.Row, area.Col));
        }
    }
}

ScenePosInfo* WarScene::GetScenePosInfo(int row, int col)
{
    return CheckedCell(row, col, "GetScenePosInfo");
}

const ScenePosInfo* WarScene::GetScenePosInfo(int row, int col) const
{
    return CheckedCell(row, col, "GetScenePosInfo");
}

ScenePosInfo* WarScene::CheckedCell(int row, int col, const char* operation)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the const away is legal because the object is not const here.
    return const_cast<ScenePosInfo*>(std::as_const(*this).CheckedCell(row, col, operation));
}

const ScenePosInfo* WarScene::MissingCell(int row, int col, const char* operation) const
{
    engine::Log::Error(Format("WarScene.{0}: cell ({1}, {2}) is outside the {3} x {4} battlefield{5}", operation, row,
                              col, sceneRows, sceneCols, scenePosInfosMap.empty() ? " (no cells yet)" : ""));
    return nullptr;
}

void WarScene::UpdateInfos_PerTick(std::int64_t tick)
{
    // Stable, so unchanged scores leave the order as it was: sorting is needed only after a change.
    if (situationScoreChanged) {
        // The flag starts out true, so the first tick sorts. Scores changed between ticks show in
        // the order only after the next call; the list holds pointers, so sorting leaves the
        // rectangles and the cells' links to them in place.
        situationScoreChanged = false;
        sortedSituationPosInfos.StableSort([](const SituationPosInfo* left, const SituationPosInfo* right) {
            return CompareSituationPos(left, right) < 0;
        });
    }
    UpdateOccupiedArea(tick);
}

void WarScene::Clear()
{
    ClearAllOccupiedArea();
    UnregisterInputHandlers();
}

// --- camera and input ---

void WarScene::ResetWarCamera(std::shared_ptr<IWarCamera> warCam)
{
    // The constructor already took a camera, but ResetCameraToDefault, SetCameraPos and
    // ShakeCamera stay idle until cameraBound is set here.
    warCamera = warCam ? std::move(warCam) : IWarCamera::Instance();
    cameraBound = true;
    // An orthographic size is half the visible height, hence the half-screen row counts: 5 rows
    // give 8 world units and 12 give 19.2. The view starts at the widest zoom.
    const float minSize = static_cast<float>(MIN_HALF_SCREEN_ROWS) * WORLD_INTERVAL;
    const float maxSize = static_cast<float>(MAX_HALF_SCREEN_ROWS) * WORLD_INTERVAL;
    warCamera->SetOrthographicSizeRange(minSize, maxSize);
    warCamera->SetDefaultOrthographicSize(maxSize);
    warCamera->SetOrthographicSize(maxSize);
    warCamera->SetBoundary({minWorldPos.x, maxWorldPos.x, minWorldPos.y, maxWorldPos.y});
    // Reads the size set above, so it has to follow it.
    UpdateCameraDatas();
}

void WarScene::UpdateCameraDatas()
{
    const float pixels = warCamera->PixelWidth();
    // World width of the view divided by its pixels: size 19.2, aspect 2 and 1920 pixels give 19.2
    // * 2 * 2 / 1920 = 0.04 units a pixel. A width of 0 gives factor 0, so drags stand still
    // instead of dividing by zero.
    screenToWorldFactor = pixels > 0.0f ? warCamera->OrthographicSize() * warCamera->Aspect() * 2.0f / pixels : 0.0f;
}

bool WarScene::ProcessDrag(engine::Vector3 screenOffset)
{
    // The camera moves against the finger, which makes the ground follow it: at 0.04, a drag of
    // 100 pixels to the right moves the camera by -4.
    warCamera->MoveDirect({-screenToWorldFactor * screenOffset.x, -screenToWorldFactor * screenOffset.y});
    return true;
}

bool WarScene::ProcessZoom(float screenDelta)
{
    // A delta of 60 passes on a size change of 60 / -30 = -2. The factor is refreshed right after,
    // or later drags would run at the old zoom's scale.
    warCamera->UpdateOrthographicSize(screenDelta / -SCREEN_TO_ORTHOGRAPHIC_SIZE_FACTOR);
    UpdateCameraDatas();
    return true;
}

void WarScene::RegisterInputHandlers()
{
    // Keeps a repeated InitWarScene from registering the same handlers twice.
    if (inputRegistered) return;
    inputCtrl->RegisterDragHandler({this, &WarScene::ProcessDrag});
    inputCtrl->RegisterZoomHandler({this, &WarScene::ProcessZoom});
    inputRegistered = true;
}

void WarScene::UnregisterInputHandlers()
{
    if (!inputRegistered) return;
    inputCtrl->UnregisterDragHandler({this, &WarScene::ProcessDrag});
    inputCtrl->UnregisterZoomHandler({this, &WarScene::ProcessZoom});
    inputRegistered = false;
}

void WarScene::ResetCameraToDefault()
{
    if (cameraBound) warCamera->ResetDefault();
}

void WarScene::SetCameraPos(engine::Vector3 pos)
{
    if (cameraBound) warCamera->SetCamPos(pos);
}

void WarScene::ShakeCamera()
{
    if (cameraBound) warCamera->Shake();
}

// --- coordinates ---

engine::Vector3 WarScene::ConvertScenePosToWorldPos(int row, int col, float z) const
{
    // Half a cell is added to reach the centre, and y is taken from the top edge because rows grow
    // downwards while world y grows upwards. On the 10 x 20 grid cell (0, 0) lies at (-15.2, 7.2).
    // Cells outside the grid are not refused; they give points outside the world.
    return {minWorldPos.x + (static_cast<float>(col) + 0.5f) * WORLD_INTERVAL,
            maxWorldPos.y - (static_cast<float>(row) + 0.5f) * WORLD_INTERVAL, z};
}

engine::Vector3 WarScene::ConvertScenePosToWorldPos(WarPos scenePos, float z) const
{
    return ConvertScenePosToWorldPos(scenePos.Row, scenePos.Col, z);
}

engine::Vector3 WarScene::ConvertScenePosToScreenPos(WarPos scenePos) const
{
    return warCamera->WorldToScreenPoint(ConvertScenePosToWorldPos(scenePos, SCENE_PLANE_DEPTH));
}

bool WarScene::ConvertScreenPosToScenePos(float x, float y, WarPos& scenePos) const
{
    const engine::Vector3 world = warCamera->ScreenToWorldPoint({x, y, SCENE_PLANE_DEPTH});
    // Points exactly on an edge pass this test, as does NaN, so the cell itself is checked below:
    // x = 16 on 20 columns gives column 20, and NaN gives the lowest int, both refused there.
    if (world.x < minWorldPos.x || world.x > maxWorldPos.x || world.y < minWorldPos.y || world.y > maxWorldPos.y)
        return false;
    // With corners (-16, -8) and (16, 8), world point (0.5, 0.5) gives row floor(7.5 / 1.6) = 4
    // and column floor(16.5 / 1.6) = 10.
    const WarPos found{FloorToInt((maxWorldPos.y - world.y) / WORLD_INTERVAL),
                       FloorToInt((world.x - minWorldPos.x) / WORLD_INTERVAL)};
    if (!CheckScenePosIsValid(found.Row, found.Col)) return false;
    scenePos = found;
    return true;
}

void WarScene::ForceToConvertScreenPosToScenePos(float x, float y, WarPos& scenePos) const
{
    const engine::Vector3 world = warCamera->ScreenToWorldPoint({x, y, SCENE_PLANE_DEPTH});
    // No range test, so the cell may lie outside the grid and the caller must check it before
    // indexing. Flooring matters here: x = -17 gives -0.625 and thus column -1, where plain
    // truncation would give column 0, inside the field.
    scenePos = {FloorToInt((maxWorldPos.y - world.y) / WORLD_INTERVAL),
                FloorToInt((world.x - minWorldPos.x) / WORLD_INTERVAL)};
}

bool WarScene::CheckWarPosIsValid(int row, int col) const
{
    // UpdateSceneDatas sets these bounds to the whole grid, and with them the answer equals that
    // of CheckScenePosIsValid.
    return row >= minWarRow && row <= maxWarRow && col >= minWarCol && col <= maxWarCol;
}

bool WarScene::CheckScenePosIsValid(int row, int col) const
{
    return row >= 0 && row < sceneRows && col >= 0 && col < sceneCols;
}

int WarScene::CalSceneDistance(int row1, int col1, int row2, int col2)
{
    // The distance is the larger of the two offsets, so a diagonal step counts as 1: (2, 3) to (5,
    // 10) gives max(3, 7) = 7. The differences are taken in 64 bits because two distant ints can
    // lie further apart than an int holds; such a result is capped at the int maximum.
    const std::int64_t rows = std::llabs(static_cast<std::int64_t>(row1) - row2);
    const std::int64_t cols = std::llabs(static_cast<std::int64_t>(col1) - col2);
    return static_cast<int>(std::min<std::int64_t>(std::max(rows, cols), std::numeric_limits<int>::max()));
}
