#pragma once

#include <memory>
#include <utility>

// The implementation in use behind one of the battle's narrow interfaces: the null one until a
// real one (or a test's fake) is installed. Installing null puts the null implementation back.
// Main thread only; one battle at a time.
template <class Interface, class Null>
class InterfaceSlot {
public:
    InterfaceSlot() = delete;

    static std::shared_ptr<Interface> Get()
    {
        auto& slot = Slot();
        if (!slot) slot = std::make_shared<Null>();
        return slot;
    }

    static void Install(std::shared_ptr<Interface> implementation) { Slot() = std::move(implementation); }

private:
    static std::shared_ptr<Interface>& Slot()
    {
        static std::shared_ptr<Interface> slot;
        return slot;
    }
};
