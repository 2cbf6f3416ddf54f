#pragma once

#include "runtime/Runtime.h"
#include "runtime/utils/Timer.h"
#include "services/Singleton.h"

// The global timer's pass once a frame, for tests of the layers below the app, whose own pump
// (GameState) they cannot link.
class TimerPassForTest final : public Singleton<TimerPassForTest> {
protected:
    void LateUpdate() override
    {
        if (const auto timer = runtime::Runtime::timer()) timer->Update();
    }
};
