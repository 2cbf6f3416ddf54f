#pragma once

#include <memory>

#include "battle/WarSystem/WarItem.h"

// The battle material manager: a registered battle manager (registered first) whose per-frame
// hooks animate the battle's materials.
class IWarMatManager : public WarItem {
public:
    static std::shared_ptr<IWarMatManager> Instance();
    static void Install(std::shared_ptr<IWarMatManager> manager);

    virtual void Reset() = 0;
    // Creates the materials registered for the battle.
    virtual void ApplyAllWarMat() = 0;
    virtual void Clear() = 0;
};

class NullWarMatManager : public IWarMatManager {
public:
    void Reset() override {}
    void ApplyAllWarMat() override {}
    void Clear() override {}
};
