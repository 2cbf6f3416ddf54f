/*
 * Passes the battle's profile calls on to the GameUser and the CampaignStarInfos it holds,
 * converting where the two sides differ: star flags become 1 or 0, and 64-bit gold becomes an int.
 * Install hands one profile to both interfaces and its stars to StrategyInfos; Uninstall takes the
 * same path with null.
 */
#include "shell/GameUserProfile.h"

#include <limits>

#include "battle/GameUtils/StrategyInfos.h"
#include "record/DataBase.h"

GameUserProfile::GameUserProfile(std::shared_ptr<GameUser> user, std::shared_ptr<CampaignStarInfos> stars)
    : mUser(std::move(user)), mStars(std::move(stars))
{
}

void GameUserProfile::Install(const std::shared_ptr<GameUserProfile>& profile)
{
    IWarProfile::Install(profile);
    IGameUserProfile::Install(profile);
    if (profile) {
        // This shared_ptr points at the star object but shares ownership of the profile, so
        // whoever keeps it keeps the whole profile alive, not just the stars.
        StrategyInfos::Instance().SetCampaignStars(std::shared_ptr<const ICampaignStars>(profile, &profile->Stars()));
    } else {
        StrategyInfos::Instance().SetCampaignStars(nullptr);
    }
}

void GameUserProfile::Uninstall()
{
    Install(nullptr);
}

void GameUserProfile::SendLevelPass(int warIndex, const CampaignStarFlags& stars)
{
    mUser->SendLevelPassIml(stars.Star_1 ? 1 : 0, stars.Star_2 ? 1 : 0, stars.Star_3 ? 1 : 0, warIndex);
}

CampaignStarFlags GameUserProfile::GetCampaignStarByIndex(int campaignIndex) const
{
    return mStars->GetCampaignStarByIndex(campaignIndex);
}

void GameUserProfile::SetCampaignStarByIndex(int campaignIndex, const CampaignStarFlags& stars)
{
    mStars->SetCampaignStarByIndex(campaignIndex, stars);
}

bool GameUserProfile::TryToGetCampaignStar(CampaignStarType starType, const std::string& targetValue) const
{
    return CampaignStarInfos::TryToGetCampaignStar(starType, targetValue);
}

int GameUserProfile::GetMagicItemsCountByType(MagicType magicType) const
{
    return mUser->GetMagicItemsCountByType(magicType);
}

void GameUserProfile::SetMagicItemsCountByType(MagicType magicType, int count)
{
    mUser->SetMagicItemsCountByType(magicType, count);
}

int GameUserProfile::GetCoin() const
{
    const std::int64_t coin = mUser->Port().Coin();
    // The limits are tested before the cast, which could otherwise change the value: 3000000000
    // gives 2147483647 and -5 gives 0.
    if (coin > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return coin < 0 ? 0 : static_cast<int>(coin);
}

void GameUserProfile::UpdateUserData(const nlohmann::ordered_json& data)
{
    // The port takes a DataRef, so the JSON value goes through text: dumped here and parsed again
    // by DataBase.
    mUser->Port().UpdateData(DataBase::Parse(data.dump(), nullptr));
}
