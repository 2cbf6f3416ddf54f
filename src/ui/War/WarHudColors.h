#pragma once

#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/ui/TextMarkup.h"
#include "ui/ColorManager.h"

// The HUD's colours: the colour vocabulary's, under its names, so a colour changes in one place.
struct WarHudColors {
    static constexpr engine::Color PLAYER_MAIN_COLOR = ColorManager::PLAYER_MAIN_COLOR;
    static constexpr engine::Color OPPONENT_MAIN_COLOR = ColorManager::OPPONENT_MAIN_COLOR;
    // The commander's gold, also the highlight and the affordable button background.
    static constexpr engine::Color WBColor = ColorManager::WBColor;
    static constexpr engine::Color DISABLE_BTN_COLOR = ColorManager::DISABLE_BTN_COLOR;
    static constexpr engine::Color GoldTextUIColor = ColorManager::GoldTextUIColor;
    static constexpr engine::Color BG_TROOP_SELECTED_COLOR = ColorManager::BG_TROOP_SELECTED_COLOR;
    static constexpr const char* COLOR_HEX_STR_BLACK_TEXT = ColorManager::COLOR_HEX_STR_BLACK_TEXT;
    static constexpr const char* COLOR_HEX_STR_RED_TEXT = ColorManager::COLOR_HEX_STR_RED_TEXT;
    static constexpr const char* COLOR_HEX_STR_WAR_TROOPS_COUNT_TEXT =
        ColorManager::COLOR_HEX_STR_WAR_TROOPS_COUNT_TEXT;
    // The status text's colour as markup names it ("rrggbb").
    static inline const std::string WarTextColor_Status =
        engine::TextMarkup::EncodeColor(ColorManager::WarTextColor_Status).substr(1, 6);
};
