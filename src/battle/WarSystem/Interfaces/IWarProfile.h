#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/GameUtils/CampaignStarConditions.h"
#include "battle/GameUtils/CampaignStarType.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/MagicType.h"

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

    // The spell stock of a type; stored values are never below 0 (a negative one stores 0). The
    // store also saves the profile.
    virtual int GetMagicItemsCountByType(MagicType magicType) const = 0;
    virtual void SetMagicItemsCountByType(MagicType magicType, int count) = 0;
    // How many spells the player has cast so far (the spell tips show up to the tenth).
    virtual int GetMagicItemsUsageTutorialCount() const = 0;
    virtual void IncrMagicItemsUsageTutorialCount() = 0;
    // The user record's gold ("coin").
    virtual int GetCoin() const = 0;
    // A server reply's user data (gold included) taken into the user record.
    virtual void UpdateUserData(const nlohmann::ordered_json& data) = 0;
};

// Keeps the values in memory and sends nothing; the extra conditions are tested on the live battle.
class MemoryWarProfile : public IWarProfile {
public:
    static constexpr const char* DEFAULT_LAST_PLAYER_ITEMS = "WB_ARMS,TROOP_CAVALRY";

    int GetPlayerCurBattle() const override { return curBattle; }
    bool SetPlayerCurBattle(int battleIndex) override
    {
        if (curBattle >= battleIndex) return false;
        curBattle = battleIndex;
        return true;
    }
    void SendLevelPass(int, const CampaignStarFlags&) override {}

    // An empty stored text reads as the default army.
    std::string GetLastPlayerItems() const override
    {
        return lastPlayerItems.empty() ? std::string(DEFAULT_LAST_PLAYER_ITEMS) : lastPlayerItems;
    }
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
    bool TryToGetCampaignStar(CampaignStarType starType, const std::string& targetValue) const override
    {
        return CampaignStarConditions::TryToGetCampaignStarInLiveBattle(starType, targetValue);
    }
    void ApplyNewCampaignStarInfos() override
    {
        totalStarCount = 0;
        for (const CampaignStarFlags& entry : stars) totalStarCount += entry.StarCount();
    }

    int GetMagicItemsCountByType(MagicType magicType) const override
    {
        const auto index = static_cast<std::size_t>(magicType);
        return index < magicCounts.size() ? magicCounts[index] : 0;
    }
    void SetMagicItemsCountByType(MagicType magicType, int count) override
    {
        const auto index = static_cast<std::size_t>(magicType);
        if (index < magicCounts.size()) magicCounts[index] = std::max(count, 0);
    }
    int GetMagicItemsUsageTutorialCount() const override { return magicUsageTutorialCount; }
    void IncrMagicItemsUsageTutorialCount() override { ++magicUsageTutorialCount; }
    int GetCoin() const override { return coin; }
    // Takes "coin" when the data hold a whole number under it.
    void UpdateUserData(const nlohmann::ordered_json& data) override
    {
        if (!data.is_object()) return;
        const auto found = data.find("coin");
        if (found != data.end() && found->is_number_integer()) coin = found->get<int>();
    }

    int curBattle = 0;
    std::string lastPlayerItems;
    // By MagicType value (FIRE, HEAL, ROCK): a new profile holds 3 fire spells.
    std::array<int, 3> magicCounts{3, 0, 0};
    int magicUsageTutorialCount = 0;
    int coin = 0;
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
