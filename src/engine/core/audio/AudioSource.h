#pragma once

#include <memory>

#include "engine/core/audio/AudioClip.h"
#include "engine/core/object/Component.h"

namespace engine {

class IAudioDevice;

// Plays clips on one voice of the audio device: its clip once or looped, or another clip once.
// A source plays one sound at a time, and isPlaying tells whether it does (false while paused), so a
// caller can find an idle source. Volume 0..1 and stereo pan -1..1 are clamped; mute silences
// without stopping. Disabling the source stops it; playOnAwake plays the clip when it becomes live.
//
// Serialised fields: "clip" (asset path), "volume", "panStereo", "mute", "loop", "playOnAwake".
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return mVolume; }
    void SetVolume(float volume);
    float panStereo() const { return mPan; }
    void SetPanStereo(float pan);
    bool mute() const { return mMute; }
    void SetMute(bool mute);
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    bool playOnAwake() const { return mPlayOnAwake; }
    void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }

    // The clip from its start (looped with loop). Without a clip: a warning, nothing plays.
    void Play();
    // Another clip once, in place of what plays; the source's clip stays. volumeScale multiplies the
    // volume for this sound.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    // Continues a paused sound; nothing otherwise.
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return mPaused; }

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The voice on the current device, made (again) when the device changed.
    int Voice();
    void ReleaseVoice();
    void PlayClip(const AudioClip& clip, bool loop, float volumeScale);
    void PushVolume();

    std::shared_ptr<AudioClip> mClip;
    float mVolume = 1.0f;
    float mPan = 0.0f;
    bool mMute = false;
    bool mLoop = false;
    bool mPlayOnAwake = true;
    bool mPaused = false;
    // The scale of the one-shot playing now (1 for the clip).
    float mVolumeScale = 1.0f;
    std::shared_ptr<IAudioDevice> mDevice;
    int mVoice = 0;
};

}  // namespace engine
