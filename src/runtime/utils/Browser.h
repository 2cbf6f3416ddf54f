#pragma once

namespace runtime::utils {

// The script-style clock: the game clock in milliseconds (TimeManager), constant within a frame.
class Browser {
public:
    Browser() = delete;
    static double now();
};

}  // namespace runtime::utils
