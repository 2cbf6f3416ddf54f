#pragma once

#include "services/GlobalEx.h"

// Developer switches; they live in GlobalEx and are forwarded here.
class DebugConfig {
public:
    DebugConfig() = delete;

    static bool showMouselog() { return GlobalEx::showMouselog; }
    static void SetShowMouselog(bool value) { GlobalEx::showMouselog = value; }
    static bool disableGuide() { return GlobalEx::disableGuide; }
    static void SetDisableGuide(bool value) { GlobalEx::disableGuide = value; }
};
