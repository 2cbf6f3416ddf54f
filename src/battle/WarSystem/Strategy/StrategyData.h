#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/MFList.h"
#include "battle/Presentation/WarMeshType.h"
#include "battle/WarSystem/AudioType.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Strategy/StrategyOrientation.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "battle/WarSystem/WarMatType.h"

class DataRecordReader;

// The record of one formation type, read once from "DB/Formations/<TYPE>" and read-only afterwards:
// counts, costs, bonuses per troop type, sounds, and the slot maps for the four orientations. The
// file's maps describe the formation facing LEFT; the others are rotations of it, and the same
// fill-order position names the same slot (and troop type) in every orientation.
class StrategyData {
public:
    static constexpr const char* STRATEGY_DATA_PATH = "DB/Formations/";

    // A slot with the step a troop standing there takes during the standing movement.
    struct ImportantStrategyPos {
        std::int32_t PosId = 0;
        std::int32_t MTRow = 0;
        std::int32_t MTCol = 0;
    };

    // The slot map of one orientation.
    struct StrategyMapInfos {
        // Slot ids in fill order.
        MFList<std::int32_t> StrategyPosList;
        std::map<std::int32_t, ImportantStrategyPos> StrategyPosDict;
        std::int32_t Rows = 0;
        std::int32_t Cols = 0;
        bool isLeftMesh = false;

        // Checked: a position outside the fill order is logged and answers none.
        std::optional<std::int32_t> GetPosIdByIndex(int posIndex) const;
        // None for an id that is no slot of this map.
        const ImportantStrategyPos* GetPos(std::int32_t posId) const;
    };

    // The bonus a troop of one type receives while it belongs to a massed formation.
    struct AttrAddInfos {
        TroopAttribute NormalTroopAttrAdd;
    };

    // Declared with the formation data; the loader fills none.
    struct StrategyRendererInfos {
        WarMeshType MeshType = WarMeshType::PLANE_MESH_ONE_ONE;
        WarMatType MatType = WarMatType::NONE;
    };

    StrategyData() = default;

    // Builds the whole record from a parsed formation file. A file that breaks a rule (see the
    // checks in the reader: names, shapes, distinct marks, a massing count of at least 1, steps
    // that land on slots, ...) answers none with every problem in report.
    static std::optional<StrategyData> Read(StrategyType strategyType, const DataRecordReader& options);
    // Loads "DB/Formations/<TYPE>". A missing file answers none without a problem (missing set when
    // given); a broken one answers none with its problems.
    static std::optional<StrategyData> Load(StrategyType strategyType, DataReport& report, bool* missing = nullptr);
    static std::string ResourcePath(StrategyType strategyType);

    // Checked lookups: a missing entry is logged and answers null.
    const StrategyMapInfos* GetMapInfos(StrategyOrientation orientation) const;
    const AttrAddInfos* GetAttrAddInfos(TroopType troopType) const;
    // The troop type that fills the slot at fill position posIndex; DEFAULT (logged) when none.
    TroopType GetTroopTypeByPosIndex(int posIndex) const;
    // Slots in every orientation.
    int SlotCount() const;

    std::string Name;
    std::map<StrategyOrientation, StrategyMapInfos> MapInfosDict;
    // File order; the first is the main troop type.
    MFList<TroopType> InfluenceTroopTypeList;
    std::map<TroopType, std::int32_t> QuantityRequiredRefsTroopTypeDict;
    // Fill-order positions of each type's slots, ascending.
    std::map<TroopType, MFList<std::int32_t>> TroopTypeRefsPosIndexDict;
    StrategyType MType = StrategyType::NONE;
    std::map<TroopType, AttrAddInfos> TroopTypeRefsAttrAddInfosDict;
    bool NeedResetAttackTick = false;
    bool HasDefenceTacticalOperation = false;
    std::int64_t DefenceTacticalOperationInterval = 0;
    // At least 1.
    std::int32_t MassingFinishedCount = 0;
    std::int32_t DismissCount = 0;
    std::int32_t DeployCost = 0;
    std::string Desc;
    // Pairs of fill-order positions, one outline bar each.
    MFList<std::int32_t> BgKeyPosIndexList;
    AudioType MassingSound = AudioType::NONE;
    AudioType MovingSound = AudioType::NONE;
    AudioType ChargingSound = AudioType::NONE;
    AudioType MassSuccessSound = AudioType::NONE;
    AudioType DismissSound = AudioType::NONE;

private:
    bool InitAttrs(const DataRecordReader& options);
    bool InitMapInfos(const DataRecordReader& options);
    void CreateStrategyMapInfos(StrategyOrientation orientation, std::int32_t r00, std::int32_t r01, std::int32_t r10,
                                std::int32_t r11, bool isLeftMesh);
    bool InitRendererInfos(const DataRecordReader& options);
    bool LoadEffectSounds(const DataRecordReader& options);

    // The base (LEFT) map's troop type per fill position, for the type lookups.
    MFList<TroopType> mPosTroopTypeList;
};
