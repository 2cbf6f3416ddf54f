#pragma once

// Energy for a global challenge that the game does not have: built as a stub, called by nothing.
class EnergyManager {
public:
    static constexpr int GET_FREE_ENERGY_PER_VIDEO = 2;
    static constexpr int BUY_ENERGY_PER_TIMES = 20;
    static constexpr int GLOBAL_CHALLENGE_COST_ENERGY_AT_A_TIME = 1;

    static EnergyManager& Instance();

    void UpdateEnergyCount(int /*diffCount*/) {}
    void GetMoreEnergyByAdsCallback() {}
    void ConsumeEnergyForGlobalChallenge() {}
    // Asks for a rewarded video (which never plays).
    void GetMoreEnergyByAds();
    // "IAP is not avialable in beta." with OK only.
    void GetMoreEnergyByIAP();
};

// Social sharing the game does not have: no members.
class SocialUtils {
public:
    SocialUtils() = default;
};
