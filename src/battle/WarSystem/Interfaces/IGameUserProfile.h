#pragma once

#include <memory>
#include <string>
#include <utility>

#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// The player's profile values the windows read beside what the battle keeps in IWarProfile: the
// current battle, the level text of the head bar and whether the restart hint has been played.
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
};

// Reads the battle index from the installed battle profile, so both sides agree on it; keeps the
// restart-hint flag in memory.
class MemoryGameUserProfile : public IGameUserProfile {
public:
    int GetPlayerCurBattle() const override { return IWarProfile::Instance()->GetPlayerCurBattle(); }
    std::string GetPlayerCurLevel() const override { return std::to_string(GetPlayerCurBattle() + 1); }
    bool IsRestartButtonTutorialPlayed() const override { return restartTutorialPlayed; }
    void SetRestartButtonTutorialPlayed() override { restartTutorialPlayed = true; }

    bool restartTutorialPlayed = false;
};

inline std::shared_ptr<IGameUserProfile> IGameUserProfile::Instance()
{
    return InterfaceSlot<IGameUserProfile, MemoryGameUserProfile>::Get();
}

inline void IGameUserProfile::Install(std::shared_ptr<IGameUserProfile> profile)
{
    InterfaceSlot<IGameUserProfile, MemoryGameUserProfile>::Install(std::move(profile));
}
