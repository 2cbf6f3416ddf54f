/*
 * Drives the SDL audio device on SDL's dummy driver, so no sound hardware is needed. The fixture
 * opens one device per test; the tests work its clip and voice handles directly, then go through
 * an AudioSource with the device installed in Audio. Handles are plain integers, with 0 meaning
 * failure.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/audio/Audio.h"
#include "engine/core/audio/AudioClip.h"
#include "engine/core/audio/AudioSource.h"
#include "engine/core/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/WavBytes.h"

namespace {

using engine::SdlAudioDevice;

class SdlAudioDeviceTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // Must be set before Create, because SDL picks its driver when audio is opened.
        environment.Set("SDL_AUDIODRIVER", "dummy");
        EngineFixture::SetUp();
        device = SdlAudioDevice::Create();
        ASSERT_NE(device, nullptr) << "the dummy audio driver should open";
    }
    void TearDown() override
    {
        // Audio lets go of the device first, then the engine is taken down, and the fixture's own
        // reference goes last. The device has to be gone by the next test, since a second one is
        // refused while the first is open.
        engine::Audio::SetDevice(nullptr);
        EngineFixture::TearDown();
        device.reset();
    }

    ScopedEnvironment environment;
    std::shared_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, VoicePlaysPausesResumesAndStops)
{
    const std::vector<std::uint8_t> wav = WavBytes(2.0);
    const int clip = device->LoadClip(wav, "two seconds");
    ASSERT_NE(clip, 0);
    EXPECT_NEAR(device->ClipLength(clip), 2.0f, 0.05f);
    const int voice = device->CreateVoice();
    ASSERT_NE(voice, 0);
    EXPECT_FALSE(device->IsPlaying(voice));
    device->SetVolume(voice, 0.5f);
    device->SetPan(voice, -0.5f);
    device->Play(voice, clip, true);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Pause(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    device->Resume(voice);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));

    // Started again so that ReleaseClip meets a voice in use: releasing a clip must silence the
    // voices playing it.
    device->Play(voice, clip, false);
    device->ReleaseClip(clip);
    EXPECT_FALSE(device->IsPlaying(voice));
    device->DestroyVoice(voice);
    // Stale handles are ignored.
    device->Play(voice, clip, false);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, VoicesHaveChannelsOfTheirOwn)
{
    const std::vector<std::uint8_t> wav = WavBytes(2.0);
    const int clip = device->LoadClip(wav, "clip");
    const int a = device->CreateVoice();
    const int b = device->CreateVoice();
    device->Play(a, clip, true);
    device->Play(b, clip, true);
    // Stopping one voice must not touch the other, although both play the same clip.
    device->Stop(a);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    device->DestroyVoice(a);
    const int c = device->CreateVoice();  // reuses the freed channel
    // The new voice must start silent and must not take over the state of the voice that held the
    // channel before.
    EXPECT_FALSE(device->IsPlaying(c));
    EXPECT_TRUE(device->IsPlaying(b));
}

TEST_F(SdlAudioDeviceTest, BadBytesAndASecondMixerAreRefused)
{
    LogCapture log;
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(device->LoadClip(junk, "junk"), 0);
    EXPECT_EQ(device->LoadClip({}, "empty"), 0);
    // The log has to name the clip, so that a bad file can be found.
    EXPECT_TRUE(log.Contains("junk"));
    // The fixture's device is still open here, which is what makes this second Create fail.
    EXPECT_EQ(SdlAudioDevice::Create(), nullptr);
    EXPECT_TRUE(log.Contains("already open"));
}

TEST_F(SdlAudioDeviceTest, AudioSourcePlaysThroughTheMixer)
{
    engine::Audio::SetDevice(device);
    auto clip = engine::AudioClip::FromBytes("Sounds/LOOP", WavBytes(1.0));
    ASSERT_NE(clip, nullptr);
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetPanStereo(1.0f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Disabling the source must end playback without a call to Stop or Pause.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
