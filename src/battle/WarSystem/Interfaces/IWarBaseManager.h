#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarItem.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "engine/core/math/Vector3.h"

class WarBaseData;

// The commanders manager as the battle controller, the tick pipeline, the victory rules, the
// troops and the players reach it. A registered battle manager (its per-frame hooks animate the
// commanders). Commanders are handed out as shared handles (see IWarBase); a lookup that finds
// none answers null.
class IWarBaseManager : public WarItem {
public:
    static std::shared_ptr<IWarBaseManager> Instance();
    static void Install(std::shared_ptr<IWarBaseManager> manager);

    // Game load: the commander data files.
    virtual void LoadDatas() {}
    virtual void Reset() = 0;
    // The battle's commander types from its players.
    virtual void ResetWarBaseTypeList() = 0;
    virtual void ApplyWarBaseResource() = 0;
    // The commander types of the battle's players that have no data, as one error text; none when
    // every type has its data. A battle with such a type must not open.
    virtual std::optional<std::string> CheckWarBaseTypesForCurWar() const { return std::nullopt; }
    // Both sides' commanders from the record's "wbPosInfos".
    virtual void SetupWarBases(const WarSceneRecord& sceneInfos) = 0;
    // Only the opponent's (the army selection preview).
    virtual void SetupOpponentWarBases(const WarSceneRecord& sceneInfos) = 0;
    virtual void ClearAllWarBase() = 0;
    virtual void Clear() = 0;

    virtual void UpdateWarBasePerTick(std::int64_t tick) = 0;
    virtual void UpdateWarBase_PerFrame() {}
    virtual void ClearDyingWarBase() = 0;

    // The data of a commander type, loaded at game load; null when it has none.
    virtual std::shared_ptr<const WarBaseData> GetWarBaseDataByType(TroopType) const { return nullptr; }
    virtual std::shared_ptr<IWarBase> GetWarBaseById(std::int32_t) const { return nullptr; }
    // The player's commander (troops take theirs here).
    virtual std::shared_ptr<IWarBase> GetWarBaseByPlayerId(std::int32_t) const { return nullptr; }
    // The first commander of the side that is not dying.
    virtual std::shared_ptr<IWarBase> GetActiveWarBaseByCamp(bool) const { return nullptr; }
    // Every commander of the side that is not dying yet goes dying.
    virtual void KillWarBaseByCamp(bool) {}
    // A new walking target for that commander; false, nothing done, when there is no such
    // commander or it is dying.
    virtual bool SetupWarBaseMoveTarget(std::int32_t, WarUtils::WarPos) { return false; }
    // Its live / base live; none when there is no such commander or it is dying.
    virtual std::optional<float> GetWarBaseNormalizedLive(std::int32_t) const { return std::nullopt; }

    // Sizes of the side lists: a side without commanders has lost.
    virtual std::int32_t PlayerWarBaseCount() const = 0;
    virtual std::int32_t OpponentWarBaseCount() const = 0;
    // Where the last commander died; the zero vector before any did.
    virtual engine::Vector3 LastDeadWarBaseWorldPos() const = 0;
    // The world position of the player's commander, none when it has none.
    virtual std::optional<engine::Vector3> GetWarBaseWorldPosByPlayerId(std::int32_t playerId) const = 0;
};

// No commanders on either side (so the victory rules call any running battle a draw).
class NullWarBaseManager : public IWarBaseManager {
public:
    void Reset() override {}
    void ResetWarBaseTypeList() override {}
    void ApplyWarBaseResource() override {}
    void SetupWarBases(const WarSceneRecord&) override {}
    void SetupOpponentWarBases(const WarSceneRecord&) override {}
    void ClearAllWarBase() override {}
    void Clear() override {}

    void UpdateWarBasePerTick(std::int64_t) override {}
    void ClearDyingWarBase() override {}

    std::int32_t PlayerWarBaseCount() const override { return 0; }
    std::int32_t OpponentWarBaseCount() const override { return 0; }
    engine::Vector3 LastDeadWarBaseWorldPos() const override { return engine::Vector3::zero(); }
    std::optional<engine::Vector3> GetWarBaseWorldPosByPlayerId(std::int32_t) const override { return std::nullopt; }
};

inline std::shared_ptr<IWarBaseManager> IWarBaseManager::Instance()
{
    return InterfaceSlot<IWarBaseManager, NullWarBaseManager>::Get();
}

inline void IWarBaseManager::Install(std::shared_ptr<IWarBaseManager> manager)
{
    InterfaceSlot<IWarBaseManager, NullWarBaseManager>::Install(std::move(manager));
}
