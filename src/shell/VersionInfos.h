#pragma once

#include <string>

// The build's version and the comparison of version texts "a.b.c.d".
struct VersionInfos {
    static constexpr int GAME_VERSION = 1;
    static constexpr int WAR_VERSION = 0;
    static constexpr int ITEM_VERSION = 0;
    static constexpr int CAMPAIGN_MAP_VERSION = 0;
    static constexpr const char* DEFAULT_GAME_VERSION_STR = "0.0.0.0";

    // "1.0.0.0".
    static std::string VERSION_STR();
    // "1_0_0_0" (no caller).
    static std::string VERSION_STR_FOR_ANALYTICS();

    // A text without exactly four parts, or with a part that is not a decimal integer, reads as
    // 0.0.0.0. Parts above 99 overlap the next part (1.100.0.0 equals 2.0.0.0).
    struct Version {
        explicit Version(std::string text);
        void ParseVerStr();
        int VersionNum() const;
        int CompareTo(const Version& anotherVersion) const;

        int GameVersion = 0;
        int WarVersion = 0;
        int ItemVersion = 0;
        int CampaignMapVersion = 0;
        std::string verStr;
    };
};
