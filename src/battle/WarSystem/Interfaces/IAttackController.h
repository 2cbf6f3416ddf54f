#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "battle/WarSystem/WarItem.h"

// The attack rules' controller as the battle controller reaches it: a registered battle manager
// (its playing-phase enter hook takes the battlefield and the projectile manager). Unlike the
// other managers it is a new object at every reset of the battle managers.
class IAttackController : public WarItem {
public:
    using Factory = std::function<std::shared_ptr<IAttackController>()>;

    // A new controller from the installed factory; never null.
    static std::shared_ptr<IAttackController> Create();
    // An empty factory puts the null one back.
    static void InstallFactory(Factory factory);

private:
    static Factory& FactorySlot()
    {
        static Factory factory;
        return factory;
    }
};

class NullAttackController : public IAttackController {};

inline std::shared_ptr<IAttackController> IAttackController::Create()
{
    if (const Factory& factory = FactorySlot()) {
        if (auto made = factory()) return made;
    }
    return std::make_shared<NullAttackController>();
}

inline void IAttackController::InstallFactory(Factory factory)
{
    FactorySlot() = std::move(factory);
}
