#pragma once

#include "engine/core/math/Color.h"

// The HUD's colours, under the names the colour vocabulary gives them; they join ColorManager when
// it gains the battle's colours.
struct WarHudColors {
    static constexpr engine::Color PLAYER_MAIN_COLOR{0.20f, 0.45f, 0.85f, 1.0f};
    static constexpr engine::Color OPPONENT_MAIN_COLOR{0.85f, 0.22f, 0.20f, 1.0f};
    // The commander's gold, also the highlight and the affordable button background.
    static constexpr engine::Color WBColor{205.0f / 255.0f, 155.0f / 255.0f, 29.0f / 255.0f, 1.0f};
    static constexpr engine::Color DISABLE_BTN_COLOR{0.45f, 0.45f, 0.45f, 1.0f};
    static constexpr engine::Color GoldTextUIColor{1.0f, 0.84f, 0.30f, 1.0f};
    static constexpr engine::Color BG_TROOP_SELECTED_COLOR{1.0f, 0.80f, 0.20f, 1.0f};
    static constexpr const char* COLOR_HEX_STR_BLACK_TEXT = "000000";
    static constexpr const char* COLOR_HEX_STR_RED_TEXT = "d03030";
    static constexpr const char* COLOR_HEX_STR_WAR_TROOPS_COUNT_TEXT = "f0f0f0";
    static constexpr const char* WarTextColor_Status = "ffffff";
};
