#pragma once

// A fuzz target's logs: every line is dropped, so the run measures the code and not the printing.
#include <string_view>

#include "base/Debuger.h"
#include "engine/core/Log.h"

inline void QuietLogs()
{
    Debuger::Enable = false;
    Debuger::SetSink([](LogLevel, std::string_view) {});
    engine::Log::SetStderr(false);
}
