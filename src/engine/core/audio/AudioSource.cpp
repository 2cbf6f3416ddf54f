/*
 * Plays clips on a single device voice that is created at the first play. Settings are stored in
 * the source and pushed to the voice when it exists on the current device, and again at every
 * play. Play and PlayOneShot both go through PlayClip, which obtains the voice, checks the clip's
 * device and starts the sound.
 */
#include "engine/core/audio/AudioSource.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/audio/Audio.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

namespace {

// NaN and infinities give the fallback, which for the setters is the value already held.
float Clamped(float value, float min, float max, float fallback)
{
    return std::isfinite(value) ? Mathf::Clamp(value, min, max) : fallback;
}

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource()
{
    ReleaseVoice();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    // Stops first, so the voice does not go on playing a clip the source no longer holds.
    Stop();
    mClip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    mVolume = Clamped(volume, 0.0f, 1.0f, mVolume);
    PushVolume();
}

void AudioSource::SetPanStereo(float pan)
{
    mPan = Clamped(pan, -1.0f, 1.0f, mPan);
    if (mVoice != 0 && mDevice == Audio::sharedDevice()) mDevice->SetPan(mVoice, mPan);
}

void AudioSource::SetMute(bool mute)
{
    mMute = mute;
    PushVolume();
}

void AudioSource::Play()
{
    if (mClip == nullptr) {
        Log::Warning("AudioSource.Play: \"" + name() + "\" has no clip");
        return;
    }
    PlayClip(*mClip, mLoop, 1.0f);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    if (clip == nullptr) {
        Log::Warning("AudioSource.PlayOneShot: no clip given to \"" + name() + "\"");
        return;
    }
    PlayClip(*clip, false, Clamped(volumeScale, 0.0f, 1.0f, 1.0f));
}

void AudioSource::PlayClip(const AudioClip& clip, bool loop, float volumeScale)
{
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: \"" + name() + "\" cannot play while it is disabled or inactive");
        return;
    }
    // Must come before mDevice is used: Voice is what sets it, or moves it to the current device.
    const int voice = Voice();
    if (!clip.IsOn(*mDevice)) {
        Log::Warning("AudioSource: the clip \"" + clip.name() + "\" was made on another audio device");
        return;
    }
    mPaused = false;
    // Kept until the next play, so SetVolume or SetMute during a one-shot still respects its
    // scale: volume 0.5 with scale 0.5 sends 0.25.
    mVolumeScale = volumeScale;
    PushVolume();
    mDevice->SetPan(voice, mPan);
    mDevice->Play(voice, clip.handle(), loop);
}

void AudioSource::Stop()
{
    mPaused = false;
    if (mVoice != 0) mDevice->Stop(mVoice);
}

void AudioSource::Pause()
{
    // Pausing an idle source must not set mPaused, or UnPause would later resume a sound that was
    // not playing.
    if (!isPlaying()) return;
    mPaused = true;
    mDevice->Pause(mVoice);
}

void AudioSource::UnPause()
{
    if (!mPaused) return;
    mPaused = false;
    if (mVoice != 0) mDevice->Resume(mVoice);
}

bool AudioSource::isPlaying() const
{
    return mVoice != 0 && !mPaused && mDevice == Audio::sharedDevice() && mDevice->IsPlaying(mVoice);
}

bool AudioSource::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    std::string clipPath;
    reader.ReadAsset("clip", clipPath);
    // Read into locals that start at the current values: absent keys change nothing, and read
    // values are clamped before they are stored.
    float volume = mVolume;
    float pan = mPan;
    reader.Read("volume", volume);
    reader.Read("panStereo", pan);
    reader.Read("mute", mMute);
    reader.Read("loop", mLoop);
    reader.Read("playOnAwake", mPlayOnAwake);
    if (!reader.ok()) {
        Log::Warning("AudioSource: " + reader.error());
        return false;
    }
    mVolume = Clamped(volume, 0.0f, 1.0f, mVolume);
    mPan = Clamped(pan, -1.0f, 1.0f, mPan);
    // A clip that cannot be loaded logs its own warning and leaves the source without one, but
    // does not reject the component.
    if (!clipPath.empty()) mClip = AudioClip::Load(clipPath);
    return true;
}

void AudioSource::OnEnable()
{
    // Testing the clip here avoids the warning Play gives without one.
    if (mPlayOnAwake && mClip != nullptr) Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    ReleaseVoice();
}

int AudioSource::Voice()
{
    const std::shared_ptr<IAudioDevice> current = Audio::sharedDevice();
    // A voice handle means something only on the device that made it, so after a device change the
    // old voice is destroyed there and a new one made.
    if (mVoice != 0 && mDevice == current) return mVoice;
    ReleaseVoice();
    mDevice = current;
    mVoice = mDevice->CreateVoice();
    return mVoice;
}

void AudioSource::ReleaseVoice()
{
    if (mVoice != 0 && mDevice != nullptr) mDevice->DestroyVoice(mVoice);
    // Clearing the handle makes a second call harmless, as when the destructor follows OnDestroy.
    mVoice = 0;
    mDevice.reset();
    mPaused = false;
}

void AudioSource::PushVolume()
{
    if (mVoice == 0 || mDevice != Audio::sharedDevice()) return;
    mDevice->SetVolume(mVoice, mMute ? 0.0f : mVolume * mVolumeScale);
}

}  // namespace engine
