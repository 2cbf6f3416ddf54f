#pragma once

#include <memory>

#include "battle/WarSystem/AudioType.h"

// The battle sounds as the battle reaches them. Sounds add nothing to the battle's state: a battle
// plays the same with any installed audio.
class IWarAudio {
public:
    virtual ~IWarAudio() = default;

    static IWarAudio& Current();
    static void Install(std::shared_ptr<IWarAudio> audio);

    // Pauses and resumes the two effect sources.
    virtual void PostWarPause() = 0;
    virtual void PostWarResume() = 0;
    // Loads the effect sounds requested for the coming battle.
    virtual void ResetWarEffectSounds() = 0;
    virtual void ClearWarEffectSounds() = 0;
    // Asks for a sound type's clips in the coming battle (NONE and repeats are ignored).
    virtual void RegisterWarEffectSounds(AudioType type) = 0;
    // level 1: troops, commanders and the order sound; 2: formations. stereo: 1 on the player side,
    // -1 on the other.
    virtual void Play_WarEffectSound(AudioType type, int level, float stereo) = 0;
};

class NullWarAudio : public IWarAudio {
public:
    void PostWarPause() override {}
    void PostWarResume() override {}
    void ResetWarEffectSounds() override {}
    void ClearWarEffectSounds() override {}
    void RegisterWarEffectSounds(AudioType) override {}
    void Play_WarEffectSound(AudioType, int, float) override {}
};
