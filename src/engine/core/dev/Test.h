#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object/Component.h"

namespace engine {

// A developer's scratch component: when made it logs a few numbers in base 2, and while it lives it
// shows two debug buttons; "Test 1" logs the connected game controllers, "Test 2" does nothing.
class Test : public Component {
public:
    Test();

    // Logs "Test1 " / "Test2 " and the seconds an empty measurement took.
    void Test1();
    void Test2();

    // The base-2 text of a 32-bit integer; negative numbers as their two's complement (32 digits).
    static std::string ToBinary(std::int32_t value);

protected:
    void Awake() override;
    void Update() override;

private:
    void LogControllers();
};

}  // namespace engine
