#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "battle/GameUtils/CampaignStarType.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// One campaign battle's three stars: won, first extra condition, second extra condition.
struct CampaignStarFlags {
    bool Star_1 = false;
    bool Star_2 = false;
    bool Star_3 = false;

    int StarCount() const { return (Star_1 ? 1 : 0) + (Star_2 ? 1 : 0) + (Star_3 ? 1 : 0); }
    friend bool operator==(const CampaignStarFlags&, const CampaignStarFlags&) = default;
};

// The player's profile and campaign stars as the battle reads and records them. The profile lives
// in the server-synced user record; every change is queued as a request there.
class IWarProfile {
public:
    static constexpr int CAMPAIGN_COUNT = 20;

    virtual ~IWarProfile() = default;

    // The profile in use; never null (the in-memory one until a real one is installed).
    static std::shared_ptr<IWarProfile> Instance();
    static void Install(std::shared_ptr<IWarProfile> profile);

    // The zero-based index of the furthest unlocked campaign battle.
    virtual int GetPlayerCurBattle() const = 0;
    // Raises the index to battleIndex and queues its property save; the index never falls, so an
    // index not above the stored one changes and queues nothing and answers false. Reports no
    // level pass: the battle controller does that once the battle's stars are set.
    virtual bool SetPlayerCurBattle(int battleIndex) = 0;
    // Queues the level pass ("minigame_yurb_pass_level") of battle warIndex with those stars.
    virtual void SendLevelPass(int warIndex, const CampaignStarFlags& stars) = 0;

    // The army chosen last (an army text).
    virtual std::string GetLastPlayerItems() const = 0;
    virtual void SetLastPlayerItems(const std::string& itemString) = 0;

    virtual int TotalStarCount() const = 0;
    // The stars of campaign battle campaignIndex (0 .. 19); no stars outside that range.
    virtual CampaignStarFlags GetCampaignStarByIndex(int campaignIndex) const = 0;
    virtual void SetCampaignStarByIndex(int campaignIndex, const CampaignStarFlags& stars) = 0;
    // Whether the battle just won meets the condition.
    virtual bool TryToGetCampaignStar(CampaignStarType starType, const std::string& targetValue) const = 0;
    // Recounts the total and stores the star record.
    virtual void ApplyNewCampaignStarInfos() = 0;
};

// Keeps the values in memory and sends nothing; no extra condition is ever met.
class MemoryWarProfile : public IWarProfile {
public:
    int GetPlayerCurBattle() const override { return curBattle; }
    bool SetPlayerCurBattle(int battleIndex) override
    {
        if (curBattle >= battleIndex) return false;
        curBattle = battleIndex;
        return true;
    }
    void SendLevelPass(int, const CampaignStarFlags&) override {}

    std::string GetLastPlayerItems() const override { return lastPlayerItems; }
    void SetLastPlayerItems(const std::string& itemString) override { lastPlayerItems = itemString; }

    int TotalStarCount() const override { return totalStarCount; }
    CampaignStarFlags GetCampaignStarByIndex(int campaignIndex) const override
    {
        if (campaignIndex < 0 || campaignIndex >= CAMPAIGN_COUNT) return {};
        return stars[static_cast<std::size_t>(campaignIndex)];
    }
    void SetCampaignStarByIndex(int campaignIndex, const CampaignStarFlags& value) override
    {
        if (campaignIndex < 0 || campaignIndex >= CAMPAIGN_COUNT) return;
        stars[static_cast<std::size_t>(campaignIndex)] = value;
    }
    bool TryToGetCampaignStar(CampaignStarType, const std::string&) const override { return false; }
    void ApplyNewCampaignStarInfos() override
    {
        totalStarCount = 0;
        for (const CampaignStarFlags& entry : stars) totalStarCount += entry.StarCount();
    }

    int curBattle = 0;
    std::string lastPlayerItems;
    std::array<CampaignStarFlags, CAMPAIGN_COUNT> stars{};
    int totalStarCount = 0;
};

inline std::shared_ptr<IWarProfile> IWarProfile::Instance()
{
    return InterfaceSlot<IWarProfile, MemoryWarProfile>::Get();
}

inline void IWarProfile::Install(std::shared_ptr<IWarProfile> profile)
{
    InterfaceSlot<IWarProfile, MemoryWarProfile>::Install(std::move(profile));
}
