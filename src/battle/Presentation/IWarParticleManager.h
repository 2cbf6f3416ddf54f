#pragma once

#include <memory>

#include "battle/WarSystem/WarItem.h"

// The battle effect manager: a registered battle manager (registered last) whose per-frame hooks
// play the effects and whose pause hooks pause and resume them.
class IWarParticleManager : public WarItem {
public:
    static std::shared_ptr<IWarParticleManager> Instance();
    static void Install(std::shared_ptr<IWarParticleManager> manager);

    virtual void Reset() = 0;
    virtual void ApplyWarDatas() = 0;
    virtual void Clear() = 0;
};

// Effects end as soon as they start, so nothing is ever left to play, pause or clear.
class NullWarParticleManager : public IWarParticleManager {
public:
    void Reset() override {}
    void ApplyWarDatas() override {}
    void Clear() override {}
};
