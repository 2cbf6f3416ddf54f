#pragma once

#include <string>

#include "runtime/utils/Document.h"

namespace runtime::utils {

// The script-style clock: the game clock in milliseconds (TimeManager), constant within a frame.
// The platform flags are fixed answers for an Android phone.
class Browser {
public:
    Browser() = delete;
    static double now();

    static Document& document();

    static constexpr bool onIE = false;
    static constexpr bool onMiniGame = false;
    static constexpr bool onTTMiniGame = false;
    static constexpr bool onIOS = false;
    static constexpr bool onEditor = false;
    static constexpr bool releaseMemory = false;
    static constexpr bool onPC = false;
    static constexpr bool onAndroid = true;
    static constexpr bool onMobile = true;
    static constexpr float pixelRatio = 1.0f;
    static std::string orientation() { return std::string(); }
};

}  // namespace runtime::utils
