#pragma once

#include <string>
#include <vector>

#include "battle/GameUtils/CampaignStarType.h"
#include "battle/GameUtils/ICampaignStars.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"

class GameUser;

// The stars of the 20 campaign battles and their total, which the catalogues and the battle read.
// Stars 2 and 3 are stored in the profile as one text under "CAMPAIGN_STAR_INFOS_KEY" (each entry's
// bit 0 is star 2, bit 1 star 3); star 1 follows from the profile's current battle index. Main
// thread only.
class CampaignStarInfos : public ICampaignStars {
public:
    static constexpr const char* PLAYER_PREFS_KEY_CAMPAIGN_STAR_INFOS = "CAMPAIGN_STAR_INFOS_KEY";
    static constexpr int CAMPAIGN_COUNT = IWarProfile::CAMPAIGN_COUNT;

    explicit CampaignStarInfos(GameUser& user) : mUser(user) {}

    // Rebuilds the list and the total from the profile; a missing text is stored fresh. An entry
    // that is not a decimal integer reads as 0 and a text past 20 entries is cut, each logged.
    void InitCampaignStarInfos();
    void LoadDatas() { InitCampaignStarInfos(); }

    // No stars (logged) outside 0 .. 19 or before the list is built.
    CampaignStarFlags GetCampaignStarByIndex(int campaignIndex) const;
    void SetCampaignStarByIndex(int campaignIndex, const CampaignStarFlags& stars);
    int TotalStarCount() const override { return mTotalStarCount; }
    // Recounts the total and stores the star text.
    void ApplyNewCampaignStarInfos();
    // The condition on the live battle.
    static bool TryToGetCampaignStar(CampaignStarType starType, const std::string& targetValue);
    // The condition text for the windows, translated before it is filled.
    static std::string GetCampaignStarDesc(CampaignStarType starType, const std::string& targetValue);

    static std::string GetDefaultCampaignStarInfosStr();
    // A text of fewer than 20 entries completed with "0".
    static std::string AdjustCampaignStarInfosStr(const std::string& campaignStarInfosStr);
    // One campaign's stars from its entry text; star 1 from isPassed.
    static CampaignStarFlags FromEntry(bool isPassed, const std::string& entry, bool* parsed = nullptr);
    // The entry text: star 3 x 2 + star 2.
    static std::string GetStarStr(const CampaignStarFlags& stars);

    // No caller: every campaign below the current index gets all three stars.
    void MockAllCampaignStars();

private:
    GameUser& mUser;
    std::vector<CampaignStarFlags> mCampaignStarList;
    int mTotalStarCount = 0;
    bool mLoggedBadEntry = false;
};
