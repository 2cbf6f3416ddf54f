/*
 * Asks for a rewarded video and shows a notice about purchases through the battle's ad and window
 * interfaces, behind one shared instance.
 */
#include "shell/EnergyManager.h"

#include "battle/GameUtils/GameTexts.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/WarSystem/Interfaces/IRewardedAds.h"

EnergyManager& EnergyManager::Instance()
{
    // Created on first use and never deleted, so the `this` captured by the ad callback stays
    // valid.
    static EnergyManager* instance = new EnergyManager();
    return *instance;
}

void EnergyManager::GetMoreEnergyByAds()
{
    (void)IRewardedAds::Instance()->ShowRewardedAds([this] { GetMoreEnergyByAdsCallback(); });
}

void EnergyManager::GetMoreEnergyByIAP()
{
    const ILocalization& loc = ILocalization::Current();
    IWarWindows::Current().ShowConfirmationWnd(loc.Get(GameTexts::IAP_NOT_IN_BETA), loc.Get(GameTexts::BTN_OK), "",
                                               nullptr, nullptr);
}
