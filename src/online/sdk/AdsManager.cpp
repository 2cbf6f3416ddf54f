#include "online/sdk/AdsManager.h"

#include <utility>

#include "online/ui/IOnlineUi.h"

std::shared_ptr<AdsManager> AdsManager::Instance()
{
    static const auto instance = std::make_shared<AdsManager>();
    return instance;
}

void AdsManager::Init()
{
    IRewardedAds::Install(Instance());
}

IRewardedAds::VideoState AdsManager::ShowRewardedAds(Reward callback)
{
    BlockInputEvents();
    pendingCallback = std::move(callback);
    ShowNoMoreAdsWarning();
    UnblockInputEvents();
    pendingCallback = nullptr;
    return VideoState::FAILED_TO_PLAY;
}

void AdsManager::ShowNoMoreAdsWarning()
{
    const auto ui = IOnlineUi::Instance();
    // Empty button texts: the dialog's single "OK" that closes it.
    ui->ShowConfirmation(ui->Translate(kNoMoreAdsText), "", "", nullptr, nullptr);
}

void AdsManager::BlockInputEvents()
{
    IOnlineUi::Instance()->SetInputEnabled(false);
}

void AdsManager::UnblockInputEvents()
{
    IOnlineUi::Instance()->SetInputEnabled(true);
}

void AdsManager::ReleaseResources()
{
    UnblockInputEvents();
    pendingCallback = nullptr;
}
