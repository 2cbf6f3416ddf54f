#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/MFList.h"
#include "battle/PotencialField/PotencialMap.h"
#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "battle/WarScene/OccupiedAreaInfo.h"
#include "battle/WarScene/ScenePosInfo.h"
#include "battle/WarScene/SituationPosInfo.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

class IAttackableItem;
class ITroop;
class ITroopAttackPattern;
class IWarBase;
class IWarCamera;
class IWarGroundDrawer;
class IWarTouchInput;

// The battlefield of one battle: sceneRows x sceneCols cells with their records, the two sides'
// attack maps, the capturable areas and the coarse situation grid, the drawn ground and the binding
// of the battle camera and of drag and pinch input. Made by the battle controller from the battle
// record's background, as WarSceneRecord read it; every battle class reaches the grid through it.
//
// Every cell, area and situation access is bounds-checked: a bad one is logged and answers a safe
// default (no record, 0, false, an empty list), and a change to a bad cell does nothing. The record
// is validated at load, but a background filled in code is not, so sizes are guarded too (logged):
// the grid is cut to 0 .. MAX_SCENE_SIZE a side, a situation rectangle or area count below 1 counts
// as 1, more areas than cells as one area a cell, area counts that do not divide the grid leave the
// remainder to the last area row or column, and cells without a valid terrain type are NORMAL.
//
// The collaborators (troop attack pattern, terrain table, ground drawer, camera, touch input, area
// highlight view, effects, HUD messages, battle clock) are taken when the battlefield is made.
// The battlefield holds its cells, areas and rectangles in place for its whole life, so it can
// neither be copied nor moved.
class WarScene {
public:
    using Background = WarSceneRecord::Background;
    using WarPos = WarUtils::WarPos;
    using ScenePosInfo = ::ScenePosInfo;
    using OccupiedAreaInfo = ::OccupiedAreaInfo;
    using SituationPosInfo = ::SituationPosInfo;
    using AttackableItemList = MFList<IAttackableItem*>;

    static constexpr float WORLD_INTERVAL = 1.6f;
    // Stamps each attack-map cell has room for from the start.
    static constexpr std::size_t kAttackMapStampsPerCell = 48;
    // Units of one side whose stamps are on record from the start (more take longer to place).
    static constexpr std::size_t kAttackMapStampRecords = 1024;
    static constexpr int MIN_HALF_SCREEN_ROWS = 5;
    static constexpr int MAX_HALF_SCREEN_ROWS = 12;
    static constexpr float SCREEN_TO_ORTHOGRAPHIC_SIZE_FACTOR = 30.0f;
    // The area grid of a background that names none.
    static constexpr int DEFAULT_OCCUPIED_AREA_ROWS = Background::DEFAULT_OCCUPIED_AREA_ROWS;
    static constexpr int DEFAULT_OCCUPIED_AREA_COLS = Background::DEFAULT_OCCUPIED_AREA_COLS;
    // The battlefield plane's depth in front of the battle camera.
    static constexpr float SCENE_PLANE_DEPTH = 60.0f;
    // Larger grids are cut to this size (logged).
    static constexpr int MAX_SCENE_SIZE = WarUtils::MAX_FIELD_SIDE;
    static constexpr const char* BACKGROUND_MAT_PATH = "Materials/Env/BaseEnvBg";
    static constexpr const char* BACKGROUND_2_MAT_PATH = "Materials/Env/BaseEnvBg2";
    static constexpr const char* ENVIRONMENT_MAT_PATH = "Materials/Env/BaseEnv_InWar";

    // Takes the collaborators, keeps the background and reads the size and situation grid from it.
    explicit WarScene(const Background& warSceneBGInfos);
    virtual ~WarScene();
    WarScene(const WarScene&) = delete;
    WarScene& operator=(const WarScene&) = delete;

    // --- set-up and life ---

    void UpdateSceneDatas(const Background& sceneBgInfos);
    // Draws the map; when isInWar also the attack maps, areas and cells; input unless ignoreInput.
    void InitWarScene(bool isInWar, bool ignoreInput);
    void InitMaps();
    void InitOccupiedAreaDatas();
    // New cell records from the background's terrain, then its bans.
    void ResetScenePosInfos();
    void ResetBannedRules();
    // The record of a valid cell; null (logged) otherwise.
    ScenePosInfo* GetScenePosInfo(int row, int col);
    const ScenePosInfo* GetScenePosInfo(int row, int col) const;
    // Virtual so that a test of the tick can watch the battlefield's step.
    virtual void UpdateInfos_PerTick(std::int64_t tick);
    // Returns the area planes to the pool, then removes the input handlers.
    void Clear();
    // The battle clock behind the areas' capture effects (the battle controller sets the tick clock's
    // battle time; 0 without one).
    void SetWarTimeSource(std::function<float()> warTime);
    // The local user's camp for the areas made from now on (1: the player side, the default).
    void SetLocalUserCamp(int camp) { localUserCamp = camp; }

    // --- camera and input ---

    // Binds the camera (null: the installed one), sets its zoom range and limits it to the world.
    void ResetWarCamera(std::shared_ptr<IWarCamera> warCam);
    void UpdateCameraDatas();
    bool ProcessDrag(engine::Vector3 screenOffset);
    bool ProcessZoom(float screenDelta);
    void RegisterInputHandlers();
    void UnregisterInputHandlers();
    bool InputHandlersRegistered() const { return inputRegistered; }
    // Forwarded to the camera controller once a camera is bound, else nothing.
    void ResetCameraToDefault();
    void SetCameraPos(engine::Vector3 pos);
    void ShakeCamera();
    float ScreenToWorldFactor() const { return screenToWorldFactor; }

    // --- coordinates ---

    engine::Vector3 ConvertScenePosToWorldPos(int row, int col, float z) const;
    engine::Vector3 ConvertScenePosToWorldPos(WarPos scenePos, float z) const;
    engine::Vector3 ConvertScenePosToScreenPos(WarPos scenePos) const;
    // False, cell untouched, for a point outside the battlefield.
    bool ConvertScreenPosToScenePos(float x, float y, WarPos& scenePos) const;
    void ForceToConvertScreenPosToScenePos(float x, float y, WarPos& scenePos) const;
    bool CheckWarPosIsValid(int row, int col) const;
    bool CheckScenePosIsValid(int row, int col) const;
    static int CalSceneDistance(int row1, int col1, int row2, int col2);

    // --- occupancy and booking ---

    // Stamps only when the cell really took the troop (a repeat changes nothing).
    void AddTroopToScenePos(ITroop* troop, int row, int col);
    // Removes the stamp only when the cell really held the troop.
    void RemoveTroopFromScenePos(ITroop* troop, int row, int col);
    // RemoveTroopFromScenePos from one cell, then AddTroopToScenePos to the other, with the stamp
    // moved in one go when both happen.
    void MoveTroopToScenePos(ITroop* troop, int fromRow, int fromCol, int toRow, int toCol);
    // At the commander's current cell; a commander already standing there is logged and ignored.
    void AddWarBaseToScene(IWarBase* warBase);
    void RemoveWarBaseFromScene(IWarBase* warBase);
    void BookPosForTroop(int row, int col, ITroop* troop);
    void CancelBookPosForTroop(int row, int col, ITroop* troop);

    bool CheckPosCanBeBooked(int targetRow, int targetCol, bool isPlayer, bool ignoreTeammate, int curRow, int curCol,
                             int dirRow, int dirCol) const;
    // The bans alone (the booking test without its teammate rule).
    bool CheckPosEnvBanned(int targetRow, int targetCol, bool isPlayer, int curRow, int curCol, int dirRow,
                           int dirCol) const;
    int GetExpectedTroopCountInPosByCamp(int row, int col, bool isPlayer) const;
    int GetStandingTroopCountInPosByCamp(int row, int col, bool isPlayer) const;
    ITroop* GetFreeTroopInPosByType(int row, int col, bool isPlayer, TroopType troopType) const;
    bool CheckHasAnyEnemyInPos(bool isPlayer, int row, int col) const;
    int GetEnemyCountInPos(bool isPlayer, int row, int col) const;
    int GetBuildingCountInPos(int row, int col) const;
    bool CheckWBCountIsMoreThanOne(int row, int col) const;
    // The cell's list itself; an empty list for a bad cell.
    const AttackableItemList& GetAttackableEnemyItemListInPos(WarPos pos, bool isPlayer) const;
    const AttackableItemList& GetAttackableFriendItemListInPos(WarPos pos, bool isPlayer) const;

    // --- influence ---

    PotencialMap& PlayerAttackMap() { return playerAttackMap; }
    const PotencialMap& PlayerAttackMap() const { return playerAttackMap; }
    PotencialMap& OpponentAttackMap() { return opponentAttackMap; }
    const PotencialMap& OpponentAttackMap() const { return opponentAttackMap; }
    static void AddLocalInfluence(PotencialMap& targetPFMap, const PotencialMap& subMap, std::int32_t id, int row,
                                  int col);
    static void RemoveLocalInfluence(PotencialMap& targetPFMap, const PotencialMap& subMap, std::int32_t id, int row,
                                     int col);
    void AddTroopInfluence(const ITroop& troop, int centerRow, int centerCol);
    void RemoveTroopInfluence(const ITroop& troop, int centerRow, int centerCol);
    void AddWarBaseInfluence(const IWarBase& warBase, int centerRow, int centerCol);
    void RemoveWarBaseInfluence(const IWarBase& warBase, int centerRow, int centerCol);

    // --- areas and situation ---

    void UpdateSituationDatas(int sRectHeight, int sRectWidth);
    void InitOccupiedAreaEffect();
    void UpdateOccupiedArea(std::int64_t tick);
    void HighlightAllMyOccupiedArea();
    void UnhighlightAllMyOccupiedArea();
    void ClearAllOccupiedArea();
    OccupiedAreaInfo* GetOccupiedAreaInfoByPos(int row, int col);
    OccupiedAreaInfo* GetOccupiedAreaInfoByIndex(int areaIndex);
    bool CheckAreaIsOccupiedByCamp(int row, int col, bool isPlayer) const;
    bool CheckAreaIsOccupiedByCamp(int areaIndex, bool isPlayer) const;
    OccupiedAreaInfo* GetNearestCampOccupiedOccupiedAreaInfoByPos(int row, int col, bool isPlayer);
    OccupiedAreaInfo* GetTheSafestOccupiedByCamp(bool isPlayer);
    int GetSituationScore(int situationRow, int situationCol) const;
    // Null only when there are no rectangles.
    const SituationPosInfo* GetTheHighestScoreSituationPosInfo() const;
    const SituationPosInfo* GetTheLowestScoreSituationPosInfo() const;
    WarPos CalSituationRectByWarPos(WarPos warPos) const;
    void GetSituationBoundary(int situationRow, int situationCol, int& minRow, int& minCol, int& maxRow,
                              int& maxCol) const;
    static int CompareSituationPos(const SituationPosInfo* left, const SituationPosInfo* right);

    int OccupiedAreaRows() const { return occupiedAreaRows; }
    int OccupiedAreaCols() const { return occupiedAreaCols; }
    int OccupiedAreaHeight() const { return occupiedAreaHeight; }
    int OccupiedAreaWidth() const { return occupiedAreaWidth; }
    const MFList<WarPos>& PlayerOccupiedAreaPosList() const { return playerOccupiedAreaPosList; }
    const MFList<WarPos>& OpponentOccupiedAreaPosList() const { return opponentOccupiedAreaPosList; }
    int SituationRows() const { return situationRows; }
    int SituationCols() const { return situationCols; }
    int SituationRectHeight() const { return situationRectHeight; }
    int SituationRectWidth() const { return situationRectWidth; }
    const MFList<SituationPosInfo*>& SortedSituationPosInfos() const { return sortedSituationPosInfos; }

    // --- terrain ---

    // The zero effect (logged) for a bad cell or a pair the table lacks.
    const EnvironmentManager::EnvEffect& GetPosEnvEffectByTroopType(int row, int col,
                                                                    TroopType relateEnvTroopType) const;
    int GetPosEnvAttackAddByBulletType(int row, int col, BulletType bulletType) const;
    void ResetPosEnvTypeToNormal(int row, int col);

    // --- properties ---

    int SceneRows() const { return sceneRows; }
    int SceneCols() const { return sceneCols; }
    int MinWarRow() const { return minWarRow; }
    int MaxWarRow() const { return maxWarRow; }
    int MinWarCol() const { return minWarCol; }
    int MaxWarCol() const { return maxWarCol; }
    engine::Vector2 MinWorldPos() const { return minWorldPos; }
    engine::Vector2 MaxWorldPos() const { return maxWorldPos; }
    bool IsInWar() const { return isInWar; }
    const Background& WarSceneBGInfos() const { return warSceneBGInfos; }

private:
    std::size_t CellIndex(int row, int col) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(sceneCols) + static_cast<std::size_t>(col);
    }
    // The record, or null with a log line naming the operation.
    ScenePosInfo* CheckedCell(int row, int col, const char* operation);
    // The cell halves of AddTroopToScenePos and RemoveTroopFromScenePos: true when the cell took
    // or gave up the troop, so its stamp must follow.
    bool EnterCell(ITroop* troop, int row, int col);
    bool LeaveCell(ITroop* troop, int row, int col);
    // Inline: the battle's cell queries call it several times a troop a frame.
    const ScenePosInfo* CheckedCell(int row, int col, const char* operation) const
    {
        if (row >= 0 && row < sceneRows && col >= 0 && col < sceneCols && CellIndex(row, col) < scenePosInfosMap.size())
            return &scenePosInfosMap[CellIndex(row, col)];
        return MissingCell(row, col, operation);
    }
    // Logs the cell outside the battlefield and answers null.
    const ScenePosInfo* MissingCell(int row, int col, const char* operation) const;
    // The area grid position of a cell (the last area absorbs a remainder).
    WarPos AreaPosOfCell(int row, int col) const;
    OccupiedAreaInfo* AreaAt(int areaRow, int areaCol);
    const OccupiedAreaInfo* AreaAt(int areaRow, int areaCol) const;
    SituationPosInfo* SituationAt(int situationRow, int situationCol);
    const SituationPosInfo* SituationAt(int situationRow, int situationCol) const;
    // The area holding a valid cell; null, logged under the operation, otherwise.
    const OccupiedAreaInfo* AreaOfCell(int row, int col, const char* operation) const;
    const OccupiedAreaInfo* AreaOfIndex(int areaIndex, const char* operation) const;
    // Points every cell at its situation rectangle and area again after either was rebuilt.
    void RelinkCells();
    using BanSetter = void (ScenePosInfo::*)(std::int32_t banned, int camp);
    void ApplyBanList(const std::vector<WarSceneRecord::BanRule>& rules, const char* listName, BanSetter setBan);
    std::vector<std::vector<int>> EnvironmentItems() const;
    PotencialMap& AttackMapAgainst(bool unitIsPlayer) { return unitIsPlayer ? opponentAttackMap : playerAttackMap; }

    PotencialMap playerAttackMap;
    PotencialMap opponentAttackMap;
    std::vector<ScenePosInfo> scenePosInfosMap;
    Background warSceneBGInfos;
    bool isInWar = false;
    int sceneCols = 0;
    int sceneRows = 0;
    int minWarRow = 0;
    int maxWarRow = -1;
    int minWarCol = 0;
    int maxWarCol = -1;
    engine::Vector2 minWorldPos;
    engine::Vector2 maxWorldPos;
    float screenToWorldFactor = 0.0f;

    std::vector<SituationPosInfo> situationMap;
    MFList<SituationPosInfo*> sortedSituationPosInfos;
    // A score changed since the last sort (the rectangles point here).
    bool situationScoreChanged = true;
    int situationRectHeight = 1;
    int situationRectWidth = 1;
    int situationRows = 0;
    int situationCols = 0;

    std::vector<OccupiedAreaInfo> occupiedAreaMap;
    int occupiedAreaRows = 0;
    int occupiedAreaCols = 0;
    int occupiedAreaWidth = 0;
    int occupiedAreaHeight = 0;
    MFList<WarPos> playerOccupiedAreaPosList;
    MFList<WarPos> opponentOccupiedAreaPosList;
    int localUserCamp = 1;

    std::shared_ptr<ITroopAttackPattern> attackPattern;
    std::shared_ptr<const EnvironmentManager> environmentManager;
    std::shared_ptr<IWarGroundDrawer> groundDrawer;
    std::shared_ptr<IWarCamera> warCamera;
    bool cameraBound = false;
    std::shared_ptr<IWarTouchInput> inputCtrl;
    bool inputRegistered = false;
    // Shared by the areas; stays in place for the battlefield's life.
    std::unique_ptr<OccupiedAreaInfo::Services> areaServices;
};
