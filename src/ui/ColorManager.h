#pragma once

// Colours shared by the windows' texts (hex for the widget kit's colour markup).
struct ColorManager {
    static constexpr const char* COLOR_HEX_STR_BLACK_TEXT = "000000";
};
