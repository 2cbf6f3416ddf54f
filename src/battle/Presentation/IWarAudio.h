#pragma once

#include <memory>

// The battle sounds as the battle controller reaches them.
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
};

class NullWarAudio : public IWarAudio {
public:
    void PostWarPause() override {}
    void PostWarResume() override {}
    void ResetWarEffectSounds() override {}
    void ClearWarEffectSounds() override {}
};
