#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/audio/IAudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: clips are mixer chunks decoded from memory (WAV, OGG, MP3 as the mixer
// supports), each voice is a mixer channel of its own. Pan uses the mixer's panning effect, volume
// the channel volume. Only one device can be open at a time (the mixer is process-wide).
class SdlAudioDevice final : public IAudioDevice {
public:
    // Opens the audio output; null, with SDL's reason logged, when there is none.
    static std::shared_ptr<SdlAudioDevice> Create(int frequency = 44100, int channels = 2);

    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    const char* Name() const override { return "sdl_mixer"; }
    int LoadClip(std::span<const std::uint8_t> bytes, std::string_view name) override;
    void ReleaseClip(int clip) override;
    float ClipLength(int clip) const override;
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, int clip, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPan(int voice, float pan) override;

private:
    struct Token {};

public:
    explicit SdlAudioDevice(Token);

private:
    struct Voice {
        int channel = -1;
        int clip = 0;
    };

    const Voice* Find(int voice) const;

    std::map<int, Mix_Chunk*> mClips;
    std::map<int, Voice> mVoices;
    std::vector<int> mFreeChannels;
    int mChannelCount = 0;
    int mLastHandle = 0;
    int mFrequency = 44100;
    int mOutputChannels = 2;
    int mBytesPerSample = 2;
    bool mMixerStarted = false;
};

}  // namespace engine
