#pragma once

#include "services/Singleton.h"

namespace runtime {

// Runs the global timer's pass once a frame, after every object's Update (so after the network's
// per-frame work as well).
class RuntimePump : public Singleton<RuntimePump> {
public:
    void LateUpdate() override;
};

}  // namespace runtime
