#pragma once

#include <cstdint>
#include <memory>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/MagicType.h"
#include "battle/WarSystem/WarItem.h"
#include "battle/WarSystem/WarUtils.h"

// The magic items' manager as the battle controller and the tick pipeline reach it. Registered,
// though none of its hooks does anything: its work runs per tick.
class IMagicManager : public WarItem {
public:
    static std::shared_ptr<IMagicManager> Instance();
    static void Install(std::shared_ptr<IMagicManager> manager);

    virtual void Reset() = 0;
    virtual void ApplyWarDatas() = 0;
    virtual void Update_PerTick(std::int64_t tick) = 0;

    // --- the spell items (null bodies: no magic, no stock changes) ---
    // A magic effect of the type on the cell, cast by that player.
    virtual void CreateMagic(MagicType, WarUtils::WarPos /*cell*/, std::int32_t /*playerId*/) {}
    // Asks the server to change the stock by diffCount (a cast is -1); the stock changes when it
    // accepts.
    virtual void UpdateMagicItemCountByType(MagicType, int /*diffCount*/) {}
    // Casts of the type whose stock request has not been answered yet.
    virtual int PendingCastCount(MagicType) const { return 0; }
    // The type has data (a missing magic file disables its spell).
    virtual bool HasMagicData(MagicType) const { return false; }
};

class NullMagicManager : public IMagicManager {
public:
    void Reset() override {}
    void ApplyWarDatas() override {}
    void Update_PerTick(std::int64_t) override {}
};

inline std::shared_ptr<IMagicManager> IMagicManager::Instance()
{
    return InterfaceSlot<IMagicManager, NullMagicManager>::Get();
}

inline void IMagicManager::Install(std::shared_ptr<IMagicManager> manager)
{
    InterfaceSlot<IMagicManager, NullMagicManager>::Install(std::move(manager));
}
