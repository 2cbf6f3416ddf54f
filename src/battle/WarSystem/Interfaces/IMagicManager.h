#pragma once

#include <cstdint>
#include <memory>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/WarItem.h"

// The magic items' manager as the battle controller and the tick pipeline reach it. Registered,
// though none of its hooks does anything: its work runs per tick.
class IMagicManager : public WarItem {
public:
    static std::shared_ptr<IMagicManager> Instance();
    static void Install(std::shared_ptr<IMagicManager> manager);

    virtual void Reset() = 0;
    virtual void ApplyWarDatas() = 0;
    virtual void Update_PerTick(std::int64_t tick) = 0;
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
