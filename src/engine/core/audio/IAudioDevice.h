#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// What the engine needs from the platform to make sound: decoded clips and voices that play them.
// Clips and voices are numbered handles, 0 meaning none; a device answers defaults (and does nothing)
// for a handle it does not know, so a stale handle is harmless. Main thread only.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // A short name for logs ("null", "sdl_mixer").
    virtual const char* Name() const = 0;

    // Decodes an encoded sound file (WAV, OGG ...). 0 when it cannot.
    virtual int LoadClip(std::span<const std::uint8_t> bytes, std::string_view name) = 0;
    // Voices playing the clip stop first.
    virtual void ReleaseClip(int clip) = 0;
    // Seconds; 0 when unknown.
    virtual float ClipLength(int clip) const = 0;

    // A voice is one audio source's channel.
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;

    // Starts the clip from its beginning, replacing what the voice played.
    virtual void Play(int voice, int clip, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    // Playing and not paused.
    virtual bool IsPlaying(int voice) const = 0;
    // 0..1.
    virtual void SetVolume(int voice, float volume) = 0;
    // -1 left .. 1 right.
    virtual void SetPan(int voice, float pan) = 0;
};

}  // namespace engine
