#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/WarItem.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "engine/core/Vector3.h"

// The commanders manager as the battle controller, the tick pipeline and the victory rules reach
// it. A registered battle manager (its per-frame hooks animate the commanders).
class IWarBaseManager : public WarItem {
public:
    static std::shared_ptr<IWarBaseManager> Instance();
    static void Install(std::shared_ptr<IWarBaseManager> manager);

    virtual void Reset() = 0;
    // The battle's commander types from its players.
    virtual void ResetWarBaseTypeList() = 0;
    virtual void ApplyWarBaseResource() = 0;
    // Both sides' commanders from the record's "wbPosInfos".
    virtual void SetupWarBases(const WarSceneRecord& sceneInfos) = 0;
    // Only the opponent's (the army selection preview).
    virtual void SetupOpponentWarBases(const WarSceneRecord& sceneInfos) = 0;
    virtual void ClearAllWarBase() = 0;
    virtual void Clear() = 0;

    virtual void UpdateWarBasePerTick(std::int64_t tick) = 0;
    virtual void ClearDyingWarBase() = 0;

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
