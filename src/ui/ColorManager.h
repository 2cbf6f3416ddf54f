/*
 * Holds compile-time colours, markup strings and pure lookups over them, with no changing state.
 * An unknown colour id yields no value, so the caller must decide what to do, whereas an unknown
 * terrain falls back to the plain ground colour. The map's outer colours are drawn from one array,
 * either here from a number the caller supplies or by the camera controller with its own random
 * index.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "battle/TerrainAndEnv/WarTerrainType.h"
#include "engine/core/math/Color.h"

// The game's colour vocabulary: the colours behind the colour ids that materials and effects are
// tinted with, the fixed colours of windows and the field, the map's outer colours and the terrain
// colours. Channels are 0..1.
// A colour from 0..255 channels.
constexpr engine::Color Rgb(int r, int g, int b, float a = 1.0f)
{
    // Alpha is already 0..1 and is passed through undivided, and no channel is range checked.
    // Rgb(255, 215, 0) gives about (1, 0.843, 0, 1).
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

struct ColorManager {
    // --- colour ids ---
    static constexpr std::int32_t PLAYER_MAIN_COLOR_ID = 1;
    // A side's second id is its main id plus 100: 1 goes with 101, and 2 with 102.
    static constexpr std::int32_t PLAYER_SECOND_COLOR_ID = 101;
    static constexpr std::int32_t OPPONENT_MAIN_COLOR_ID = 2;
    static constexpr std::int32_t OPPONENT_SECOND_COLOR_ID = 102;
    // The negative ids name fixed colours that belong to neither side. A new id needs its own case
    // in GetColorByColorId, or the lookup returns no colour for it.
    static constexpr std::int32_t COLOR_ID_WB = -1;
    static constexpr std::int32_t COLOR_ID_BLACK = -2;
    static constexpr std::int32_t COLOR_ID_WHITE = -3;
    static constexpr std::int32_t COLOR_ID_GRAY = -4;
    static constexpr std::int32_t COLOR_ID_BG_TROOP_NORMAL = -5;
    static constexpr std::int32_t COLOR_ID_BG_TROOP_LIGHT = -6;
    static constexpr std::int32_t COLOR_ID_BG_TROOP_SELECTED = -7;

    // --- colours ---
    static constexpr engine::Color PLAYER_MAIN_COLOR = Rgb(65, 105, 225);
    static constexpr engine::Color PLAYER_SECOND_COLOR = Rgb(0, 0, 64);
    static constexpr engine::Color OPPONENT_MAIN_COLOR = Rgb(139, 58, 58);
    static constexpr engine::Color OPPONENT_SECOND_COLOR = Rgb(64, 0, 0);
    static constexpr engine::Color WBColor = Rgb(205, 155, 29);
    static constexpr engine::Color DISABLE_BTN_COLOR = Rgb(83, 83, 83);
    static constexpr engine::Color BG_TROOP_NORMAL_COLOR = Rgb(193, 193, 193);
    static constexpr engine::Color BG_TROOP_LIGHT_COLOR = Rgb(255, 250, 166);
    static constexpr engine::Color BG_TROOP_SELECTED_COLOR = Rgb(255, 215, 0);
    static constexpr engine::Color WarSceneSelectColor_Assault = Rgb(139, 0, 0);
    static constexpr engine::Color WarSceneSelectColor_Wave = Rgb(0, 0, 139);
    static constexpr engine::Color WarSceneSelectColor_Current = Rgb(79, 79, 79);
    // The same channels as WBColor at 0.6 opacity, written out again, so a change to one does not
    // reach the other.
    static constexpr engine::Color StrategyCtrlBtnBgColor = Rgb(205, 155, 29, 0.6f);
    static constexpr engine::Color GoldTextUIColor = Rgb(255, 250, 166);
    static constexpr engine::Color DISABLE_BTN_SEMI_COLOR = Rgb(83, 83, 83, 0.8f);
    static constexpr engine::Color DEFAULT_LIGHT_BTN_COLOR = Rgb(255, 250, 116);
    static constexpr engine::Color WarTextColor_Status = Rgb(245, 176, 62);
    static constexpr engine::Color LiveBarColor_Danger = Rgb(187, 56, 65);

    // --- texts' colour markup (six hexadecimal digits) ---
    static constexpr const char* COLOR_HEX_STR_BLACK_TEXT = "000000";
    // Several of these strings repeat colours above without being derived from them: 535353 equals
    // DISABLE_BTN_COLOR, cd9b1d equals WBColor, 4169E1 equals PLAYER_MAIN_COLOR and FFFAA6 equals
    // GoldTextUIColor. Keep such pairs in step by hand.
    static constexpr const char* COLOR_HEX_STR_GRAY_TEXT = "535353";
    static constexpr const char* COLOR_HEX_STR_RED_TEXT = "ff0000";
    static constexpr const char* COLOR_HEX_STR_GOLD_TEXT = "cd9b1d";
    static constexpr const char* COLOR_HEX_STR_YELLOW_TEXT = "FFFDD7";
    static constexpr const char* COLOR_HEX_STR_WAR_TROOPS_COUNT_TEXT = "4169E1";
    static constexpr const char* COLOR_HEX_STR_WAR_GOLD_TEXT = "FFFAA6";
    static constexpr const char* COLOR_HEX_STR_GOLD_TEXT_2 = "EF8E26";

    // Both pickers take their range from this array's size, so a colour can be added by changing
    // the array and its declared count. The order matters to GetMapOuterColors, where it decides
    // which draw gives which colour.
    static constexpr std::array<engine::Color, 7> kMapOuterColors{
        Rgb(245, 105, 192), Rgb(123, 184, 31), Rgb(141, 223, 183), Rgb(239, 189, 90),
        Rgb(156, 156, 58),  Rgb(51, 151, 237), Rgb(179, 244, 248)};

    // The colour of a colour id; none for an id outside the table.
    static constexpr std::optional<engine::Color> GetColorByColorId(std::int32_t colorId)
    {
        // The empty result keeps an unknown id distinct from a real black, which COLOR_ID_BLACK
        // returns.
        switch (colorId) {
            case PLAYER_MAIN_COLOR_ID:
                return PLAYER_MAIN_COLOR;
            case PLAYER_SECOND_COLOR_ID:
                return PLAYER_SECOND_COLOR;
            case OPPONENT_MAIN_COLOR_ID:
                return OPPONENT_MAIN_COLOR;
            case OPPONENT_SECOND_COLOR_ID:
                return OPPONENT_SECOND_COLOR;
            case COLOR_ID_WB:
                return WBColor;
            case COLOR_ID_BLACK:
                return engine::Color::black();
            case COLOR_ID_WHITE:
                return engine::Color::white();
            case COLOR_ID_GRAY:
                // Gray shares the disabled button colour, so changing that constant also changes
                // whatever is tinted with this id.
                return DISABLE_BTN_COLOR;
            case COLOR_ID_BG_TROOP_NORMAL:
                return BG_TROOP_NORMAL_COLOR;
            case COLOR_ID_BG_TROOP_LIGHT:
                return BG_TROOP_LIGHT_COLOR;
            case COLOR_ID_BG_TROOP_SELECTED:
                return BG_TROOP_SELECTED_COLOR;
            default:
                return std::nullopt;
        }
    }

    // One of the map's outer colours, by a uniform draw in [0, 1) of the caller's generator.
    static constexpr engine::Color GetMapOuterColors(float uniform01)
    {
        // The cast cuts off the fraction: a draw of 0.5 gives 3.5 and so index 3, the fourth
        // colour. The draw must not be negative.
        const auto index = static_cast<std::size_t>(uniform01 * static_cast<float>(kMapOuterColors.size()));
        // A draw of exactly 1 would give index 7, one past the end; the cap turns it into 6.
        return kMapOuterColors[index < kMapOuterColors.size() ? index : kMapOuterColors.size() - 1];
    }

    // A terrain's ground colour; the plain colour for a number outside the table.
    static constexpr engine::Color GetTerrainColor(WarTerrainType terrain)
    {
        switch (terrain) {
            case WarTerrainType::FOREST:
                return {0.6f, 1.0f, 0.6f, 1.0f};
            case WarTerrainType::MOUNTAIN:
                return {0.6f, 0.4f, 0.0f, 1.0f};
            case WarTerrainType::RIVER:
                return {0.6f, 0.6f, 1.0f, 1.0f};
            case WarTerrainType::NORMAL:
            // Sharing the NORMAL case gives a value outside the enumeration a visible ground
            // colour.
            default:
                return {0.6f, 0.6f, 0.6f, 1.0f};
        }
    }
};
