#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "base/Format.h"
#include "online/core/OnlineLog.h"

// Runs one queued action or job; a failure is logged as "<who>: <what failed>: <why>" and goes no
// further, so the actions after it still run.
inline void RunGuarded(std::string_view who, std::string_view what, const std::function<void()>& action)
{
    try {
        if (action) action();
    } catch (const std::exception& error) {
        OnlineLog::Error(Format("{0}: {1} failed: {2}", who, what, error.what()));
    } catch (...) {
        OnlineLog::Error(Format("{0}: {1} failed", who, what));
    }
}
