#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// The rewarded-video offer the spell rewards ask for. The online layer installs its ads service;
// until then no video can be played.
class IRewardedAds {
public:
    // What a request ended in; only FAILED_TO_PLAY means the offer failed.
    enum class VideoState { PLAYING = 0, STAR_TO_PLAY = 1, FAILED_TO_PLAY = 2 };
    // The reward; run only once a video has been watched to its end.
    using Reward = std::function<void()>;

    virtual ~IRewardedAds() = default;

    static std::shared_ptr<IRewardedAds> Instance();
    static void Install(std::shared_ptr<IRewardedAds> ads);

    virtual VideoState ShowRewardedAds(Reward reward) = 0;
};

// No advertising: every request fails to play and the reward never runs.
class NullRewardedAds : public IRewardedAds {
public:
    VideoState ShowRewardedAds(Reward) override { return VideoState::FAILED_TO_PLAY; }
};

inline std::shared_ptr<IRewardedAds> IRewardedAds::Instance()
{
    return InterfaceSlot<IRewardedAds, NullRewardedAds>::Get();
}

inline void IRewardedAds::Install(std::shared_ptr<IRewardedAds> ads)
{
    InterfaceSlot<IRewardedAds, NullRewardedAds>::Install(std::move(ads));
}
