#pragma once

// The campaign indexes (zero-based, as the profile's current battle index) and counts at which the
// tutorials apply; the battle and the windows read these and keep no copies.
struct TutorialSettings {
    static constexpr int MAX_DIRECT_TO_LAUNCH_WAR_INDEX = 0;
    // After login, a current battle index up to this one opens that battle instead of the campaign map.
    static constexpr int MAX_FORCE_TOTURIAL_WAR_INDEX = 1;
    static constexpr int UNLOCK_TOOLS_BTNS_WAR_INDEX = 2;
    static constexpr int WB_TUTORIAL_WAR_INDEX = 0;
    static constexpr int TROOPS_TUTORIAL_WAR_INDEX = 0;
    static constexpr int FORMATION_TUTORIAL_WAR_INDEX = 1;
    static constexpr int ASSAULT_TUTORIAL_WAR_INDEX = 0;
    static constexpr int WAVE_TUTORIAL_WAR_INDEX = 11;
    // The restart-button hint follows a lost battle while the current index is at most this.
    static constexpr int MAX_RESTART_TUTORIAL_WAR_INDEX = 4;
    // A selected spell shows its usage tips while the count of cast spells is at most this.
    static constexpr int MAX_MAGIC_ITEM_USAGE__USAGE_TUTORIAL_COUNT = 10;
};
