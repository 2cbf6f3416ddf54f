#pragma once

#include <string>

#include "battle/GameUtils/GameTexts.h"

// The record keys the system reads, the colour codes of its markup and the display-string helpers
// of the detail windows. The texts themselves are GameTexts (one table).
struct GameStrings {
    // --- the battle command record ---
    static constexpr const char* ITEM_KEY_ITEM_ID = "i";
    static constexpr const char* ITEM_KEY_ACTION_TYPE = "t";
    static constexpr const char* ITEM_KEY_ROW = "r";
    static constexpr const char* ITEM_KEY_COL = "e";
    // Prefix plus type name in the saved army text.
    static constexpr const char* SAVED_ITEM_FORMAT = "{0}{1}";
    static constexpr const char* COLOR_STRING_TEMPLATE = "[{0}]{1}[-]";

    // --- colour codes of the markup ---
    static constexpr const char* COLOR_HEX_STR_BLACK_TEXT = "000000";
    static constexpr const char* COLOR_HEX_STR_RED_TEXT = "ff0000";
    static constexpr const char* COLOR_HEX_STR_GRAY_TEXT = "535353";
    static constexpr const char* COLOR_HEX_STR_GREEN_TEXT = "008B00";
    static constexpr const char* COLOR_HEX_STR_CHARGE_TEXT = "D38A09";

    // --- texts ---
    static constexpr const char* STAR_DESC_V_IN_DAYS = GameTexts::STAR_DESC_V_IN_DAYS;
    static constexpr const char* STAR_DESC_CASUALTIES = GameTexts::STAR_DESC_CASUALTIES;
    static constexpr const char* STAR_DESC_KILLER = GameTexts::STAR_DESC_KILLER;
    static constexpr const char* STAR_DESC_NO_FORMATION = GameTexts::STAR_DESC_NO_FORMATION;
    static constexpr const char* STAR_DESC_SUPER_FORMATION = GameTexts::STAR_DESC_SUPER_FORMATION;
    static constexpr const char* STAR_DESC_SUPER_TROOPS = GameTexts::STAR_DESC_SUPER_TROOPS;
    static constexpr const char* STAR_DESC_WB_LIVE = GameTexts::STAR_DESC_WB_LIVE;
    static constexpr const char* QUICK_TIPS_ABOUT_UNLOCKING_NEW_POWER_TITLE_FORMAT =
        GameTexts::QUICK_TIPS_ABOUT_UNLOCKING_NEW_POWER_TITLE_FORMAT;
    static constexpr const char* IAP_CONTACTING_WITH_SERVER = GameTexts::IAP_CONTACTING_WITH_SERVER;
    static constexpr const char* HIT_OR_MOVEMENT_SPEED_STR_TEMPLATE = GameTexts::HIT_OR_MOVEMENT_SPEED_STR_TEMPLATE;

    // An attribute bonus (higher is better): 0 a gray "--", a rise green with "+", a fall red.
    static std::string GetDisplayStrForAttrAddValue(int attrAddValue);
    // A speed bonus in seconds (lower is better): a rise red with "+", a fall green.
    static std::string GetDisplayStrForSpeedArrtAddValue(float speedAttrAddValue);
    // "normal (charge)" of two attribute or two speed bonuses (no caller).
    static std::string GetDisplayStrForChargeAttrAddValue(int normalAttrAddValue, int chargeAttrAddValue);
    static std::string GetDisplayStrForChargeSpeedAttrAddValue(int normalAttrAddValue, int chargeAttrAddValue);
};
