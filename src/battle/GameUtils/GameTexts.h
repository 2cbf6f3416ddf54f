#pragma once

#include <array>
#include <string_view>

// The code's player-facing texts, from the one table GameTexts.def; each is its own English text
// and the key of its translations.
namespace GameTexts {

#define GAME_TEXT(name, text) inline constexpr const char* name = text;
#include "battle/GameUtils/GameTexts.def"
#undef GAME_TEXT

struct Entry {
    std::string_view name;
    std::string_view text;
};

inline constexpr std::array kAll = {
#define GAME_TEXT(name, text) Entry{#name, text},
#include "battle/GameUtils/GameTexts.def"
#undef GAME_TEXT
};

}  // namespace GameTexts
