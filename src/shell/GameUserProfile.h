/*
 * Adapts one player's state to the two interfaces that the battle side reads. The adapter stores
 * no values of its own, only shared pointers to the user and the stars, so each read shows what
 * those objects hold at that moment and each write lands in them directly. A profile is built from
 * both objects first and then given to Install.
 */
#pragma once

#include <memory>

#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "shell/CampaignStarInfos.h"
#include "shell/GameUser.h"
#include "shell/IRequestPort.h"

// The profile as the battle and the windows read it: GameUser's values, the stars and their one
// total from CampaignStarInfos, and the user record's gold through the port. Install puts it behind
// IWarProfile and IGameUserProfile and the same star total behind the formation catalogue.
class GameUserProfile : public IWarProfile, public IGameUserProfile {
public:
    // Both pointers must be non-null, since the methods dereference them unchecked.
    GameUserProfile(std::shared_ptr<GameUser> user, std::shared_ptr<CampaignStarInfos> stars);

    // Null is accepted and passed on to all the places a profile is registered with, which is how
    // Uninstall works.
    static void Install(const std::shared_ptr<GameUserProfile>& profile);
    static void Uninstall();

    // A const profile still gives mutable access here, because constness stops at the pointer. The
    // reference does not extend the user's life, so a caller must not keep it beyond the
    // profile's.
    GameUser& User() const { return *mUser; }
    CampaignStarInfos& Stars() const { return *mStars; }

    // --- both ---
    int GetPlayerCurBattle() const override { return mUser->GetPlayerCurBattle(); }

    // --- IWarProfile ---
    bool SetPlayerCurBattle(int battleIndex) override { return mUser->SetPlayerCurBattle(battleIndex); }
    void SendLevelPass(int warIndex, const CampaignStarFlags& stars) override;
    std::string GetLastPlayerItems() const override { return mUser->GetLastPlayerItems(); }
    void SetLastPlayerItems(const std::string& itemString) override { mUser->SetLastPlayerItems(itemString); }
    int TotalStarCount() const override { return mStars->TotalStarCount(); }
    CampaignStarFlags GetCampaignStarByIndex(int campaignIndex) const override;
    void SetCampaignStarByIndex(int campaignIndex, const CampaignStarFlags& stars) override;
    // Answered by a static function of CampaignStarInfos from the two arguments, so this profile's
    // own star object is not consulted.
    bool TryToGetCampaignStar(CampaignStarType starType, const std::string& targetValue) const override;
    void ApplyNewCampaignStarInfos() override { mStars->ApplyNewCampaignStarInfos(); }
    int GetMagicItemsCountByType(MagicType magicType) const override;
    void SetMagicItemsCountByType(MagicType magicType, int count) override;
    int GetMagicItemsUsageTutorialCount() const override { return mUser->GetMagicItemsUsageTutorialCount(); }
    void IncrMagicItemsUsageTutorialCount() override { mUser->IncrMagicItemsUsageTutorialCount(); }
    // Gold limited to the range from 0 to the largest int, so a huge balance reads as that
    // maximum.
    int GetCoin() const override;
    void UpdateUserData(const nlohmann::ordered_json& data) override;

    // --- IGameUserProfile ---
    std::string GetPlayerCurLevel() const override { return mUser->GetPlayerCurLevel(); }
    bool IsRestartButtonTutorialPlayed() const override { return mUser->IsRestartButtonTutorialPlayed(); }
    void SetRestartButtonTutorialPlayed() override { mUser->SetRestartButtonTutorialPlayed(); }
    bool IsCohortsSelectionTutorialPlayed() const override { return mUser->IsCohortsSelectionTutorialPlayed(); }
    void SetCohortsSelectionTutorialPlayed() override { mUser->SetCohortsSelectionTutorialPlayed(); }
    bool IsMute() const override { return mUser->IsMute(); }
    void ToggleMute(bool isMute) override { mUser->ToggleMute(isMute); }

private:
    // Shared ownership keeps the user and the stars alive for as long as the profile is, even when
    // their creator has let go of them.
    std::shared_ptr<GameUser> mUser;
    std::shared_ptr<CampaignStarInfos> mStars;
};
