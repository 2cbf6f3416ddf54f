#pragma once

#include <memory>
#include <string>
#include <utility>

#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// The player's profile values the windows read beside what the battle keeps in IWarProfile: the
// current battle, the level text of the head bar, whether the restart hint and the army-selection
// tutorial have been played, and the sound's mute setting.
class IGameUserProfile {
public:
    virtual ~IGameUserProfile() = default;

    // The profile in use; never null (the in-memory one until the game's profile is installed).
    static std::shared_ptr<IGameUserProfile> Instance();
    static void Install(std::shared_ptr<IGameUserProfile> profile);

    // The zero-based index of the furthest unlocked campaign battle.
    virtual int GetPlayerCurBattle() const = 0;
    // The level shown to the player: the current battle index + 1, as text.
    virtual std::string GetPlayerCurLevel() const = 0;
    virtual bool IsRestartButtonTutorialPlayed() const = 0;
    virtual void SetRestartButtonTutorialPlayed() = 0;
    virtual bool IsCohortsSelectionTutorialPlayed() const { return false; }
    virtual void SetCohortsSelectionTutorialPlayed() {}
    virtual bool IsMute() const { return false; }
    virtual void ToggleMute(bool /*isMute*/) {}
};

// Reads the battle index from the installed battle profile, so both sides agree on it; keeps the
// restart-hint, tutorial and mute flags in memory.
class MemoryGameUserProfile : public IGameUserProfile {
public:
    int GetPlayerCurBattle() const override { return IWarProfile::Instance()->GetPlayerCurBattle(); }
    std::string GetPlayerCurLevel() const override { return std::to_string(GetPlayerCurBattle() + 1); }
    bool IsRestartButtonTutorialPlayed() const override { return restartTutorialPlayed; }
    void SetRestartButtonTutorialPlayed() override { restartTutorialPlayed = true; }
    bool IsCohortsSelectionTutorialPlayed() const override { return cohortsTutorialPlayed; }
    void SetCohortsSelectionTutorialPlayed() override { cohortsTutorialPlayed = true; }
    bool IsMute() const override { return mute; }
    void ToggleMute(bool isMute) override { mute = isMute; }

    bool restartTutorialPlayed = false;
    bool cohortsTutorialPlayed = false;
    bool mute = false;
};

inline std::shared_ptr<IGameUserProfile> IGameUserProfile::Instance()
{
    return InterfaceSlot<IGameUserProfile, MemoryGameUserProfile>::Get();
}

inline void IGameUserProfile::Install(std::shared_ptr<IGameUserProfile> profile)
{
    InterfaceSlot<IGameUserProfile, MemoryGameUserProfile>::Install(std::move(profile));
}
