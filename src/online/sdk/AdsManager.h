#pragma once

#include <functional>
#include <memory>

#include "battle/WarSystem/Interfaces/IRewardedAds.h"

// The rewarded-video offer. No advertising network is attached: every request shows the notice
// "No more available ads. Please try again later." with one OK button and answers FAILED_TO_PLAY;
// the reward is never run. Input is blocked only within a request. Init installs it as the
// battle's ads service. Main thread only.
class AdsManager : public IRewardedAds {
public:
    using AdsCallback = std::function<void()>;

    static constexpr const char* kNoMoreAdsText = "No more available ads. Please try again later.";

    static std::shared_ptr<AdsManager> Instance();

    void Init();
    VideoState ShowRewardedAds(Reward callback) override;
    void ShowNoMoreAdsWarning();
    void BlockInputEvents();
    void UnblockInputEvents();
    void ReleaseResources();

private:
    AdsCallback pendingCallback;
};
