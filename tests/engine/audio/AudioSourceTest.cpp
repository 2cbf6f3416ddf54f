/*
 * Checks how an audio source drives the voices of an audio device, using a null device that
 * records what it was told. Source settings and play calls go in, and the tests read the result
 * from the source's own state, from the newest voice or from the device's journal. Time passes
 * only by stepping frames of a sixtieth of a second, so a half-second clip lasts about 30 steps.
 * The device and the asset folder are global settings, which the fixture installs and puts back.
 */
#include "engine/core/audio/AudioSource.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/audio/Audio.h"
#include "engine/core/audio/AudioClip.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/resources/Paths.h"
#include "engine/null/NullAudioDevice.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/WavBytes.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::NullAudioDevice;

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The device has to be current before the clip below is made, because a clip belongs to
        // one device and does not play on another.
        Audio::SetDevice(device);
        mPaths = engine::Paths::CurrentSettings();
        engine::Paths::SetAssetsFolder(assets.path());
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        half = AudioClip::FromBytes("Sounds/HALF", WavBytes(0.5));
    }
    void TearDown() override
    {
        // The clip is let go before the engine is torn down and before the device is removed.
        half.reset();
        EngineFixture::TearDown();
        Audio::SetDevice(nullptr);
        engine::Paths::RestoreSettings(mPaths);
    }
    // The voice made last (the source's, in single-source tests).
    const NullAudioDevice::VoiceState& Voice() const
    {
        // Static, so that the returned reference stays valid when the device has made no voice
        // yet.
        static const NullAudioDevice::VoiceState none;
        const auto* voice = device->voice(LastVoice());
        return voice != nullptr ? *voice : none;
    }
    int LastVoice() const
    {
        const std::vector<int> ids = device->voiceIds();
        // Stands for no voice; Voice() then falls back to its empty state.
        return ids.empty() ? 0 : ids.back();
    }
    bool JournalHas(const std::string& line) const
    {
        for (const std::string& entry : device->journal()) {
            // The whole line must match, including the voice number, so an entry for another voice
            // does not count.
            if (entry == line) return true;
        }
        return false;
    }

    // Held here as well as by the audio system, so tests can still read its journal and voices
    // after a sound has ended.
    std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
    TempFolder assets;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> half;

private:
    engine::Paths::Settings mPaths;
};

TEST_F(AudioSourceTest, PlaysOnceForTheClipsLength)
{
    ASSERT_NE(half, nullptr);
    EXPECT_FLOAT_EQ(half->length(), 0.5f);
    source->SetClip(half);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(JournalHas("play " + std::to_string(LastVoice()) + " Sounds/HALF once"));
    // 29 frames are 0.483 seconds, just short of the clip's half second; the two that follow bring
    // it to 0.517.
    StepFrames(29);
    EXPECT_TRUE(source->isPlaying());
    StepFrames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped)
{
    source->SetClip(half);
    source->SetLoop(true);
    source->Play();
    // Two seconds, four times the clip's length, so a sound that did not loop would have ended
    // long before.
    StepFrames(120);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(JournalHas("stop " + std::to_string(LastVoice())));
}

TEST_F(AudioSourceTest, PauseHoldsTheSoundAndItsRemainingTime)
{
    source->SetClip(half);
    source->Play();
    // Half of the clip is played here. The 120 paused frames must not count, so 14 more make 29
    // played frames and the sound is still on; 3 more make 32, past the end.
    StepFrames(15);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    StepFrames(120);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    StepFrames(14);
    EXPECT_TRUE(source->isPlaying());
    StepFrames(3);
    EXPECT_FALSE(source->isPlaying());
    // Unpausing what is not paused does nothing.
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumePanAndMuteReachTheVoiceClamped)
{
    struct Case {
        const char* name;
        float volume;
        float pan;
        bool mute;
        float deviceVolume;
        float devicePan;
    };
    const Case cases[] = {
        {"plain", 0.5f, -0.25f, false, 0.5f, -0.25f},
        {"clamped high", 3.0f, 7.0f, false, 1.0f, 1.0f},
        {"clamped low", -1.0f, -7.0f, false, 0.0f, -1.0f},
        {"muted keeps the volume", 0.8f, 0.0f, true, 0.0f, 0.0f},
    };
    source->SetClip(half);
    source->Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mute is lifted first and set last in each round, so the muted case shows that mute wins
        // over a volume that was already set.
        source->SetMute(false);
        source->SetVolume(c.volume);
        source->SetPanStereo(c.pan);
        source->SetMute(c.mute);
        EXPECT_FLOAT_EQ(Voice().volume, c.deviceVolume);
        EXPECT_FLOAT_EQ(Voice().pan, c.devicePan);
    }
    // The last case left the source muted at 0.8. The source still reports that volume while its
    // voice is at 0, and unmuting brings it back without a new Play.
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Voice().volume, 0.8f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysAnotherClipAndKeepsTheSourcesClip)
{
    auto other = AudioClip::FromBytes("Sounds/OTHER", WavBytes(0.25));
    source->SetClip(half);
    source->SetVolume(0.8f);
    source->PlayOneShot(other, 0.5f);
    EXPECT_EQ(source->clip(), half);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(device->ClipName(Voice().clip), "Sounds/OTHER");
    // The one-shot's scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Voice().volume, 0.4f);
    source->Play();
    // The scale belonged to the one-shot alone, so Play goes back to the full 0.8 and to the
    // source's own clip.
    EXPECT_FLOAT_EQ(Voice().volume, 0.8f);
    EXPECT_EQ(device->ClipName(Voice().clip), "Sounds/HALF");
}

TEST_F(AudioSourceTest, TwoSourcesPlayOnTheirOwnVoices)
{
    auto* second = GameObject::Create("Second")->AddComponent<AudioSource>();
    auto other = AudioClip::FromBytes("Sounds/OTHER", WavBytes(2.0));
    source->PlayOneShot(half);
    second->PlayOneShot(other);
    // 40 frames are 0.667 seconds: past the half-second clip, well inside the two-second one.
    StepFrames(40);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(device->voiceCount(), 2);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisablingStop)
{
    auto* object = GameObject::Create("Auto");
    // Inactive while the component is added, so that waking waits until the clip and the loop flag
    // are set. Play on awake is not set here, so the test relies on it being on by default.
    object->SetActive(false);
    auto* automatic = object->AddComponent<AudioSource>();
    automatic->SetClip(half);
    automatic->SetLoop(true);
    object->SetActive(true);
    EXPECT_TRUE(automatic->isPlaying());
    // The sound loops, so it can only have stopped because the component was disabled.
    automatic->SetEnabled(false);
    EXPECT_FALSE(automatic->isPlaying());
}

TEST_F(AudioSourceTest, MisuseIsLoggedAndHarmless)
{
    LogCapture log;
    // No clip has been set on the source yet, so this is logged and starts nothing.
    source->Play();
    EXPECT_TRUE(log.Contains("has no clip"));
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("no clip given"));
    source->Pause();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // A clip of a device that is no longer current does not play on the new one.
    auto replacement = std::make_shared<NullAudioDevice>();
    Audio::SetDevice(replacement);
    // This clip was made in SetUp, while the first device was current.
    source->PlayOneShot(half);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("another audio device"));
}

TEST_F(AudioSourceTest, ClipsLoadByPathAndAreShared)
{
    assets.Write("Sounds/TAP.wav", WavText(0.1));
    LogCapture log;
    auto tap = AudioClip::Load("Sounds/TAP");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->name(), "Sounds/TAP");
    EXPECT_NEAR(tap->length(), 0.1f, 1e-3f);
    // The same pointer comes back, so a second load shares the clip that is still held by tap.
    EXPECT_EQ(AudioClip::Load("Sounds/TAP"), tap);
    EXPECT_EQ(AudioClip::Load("Sounds/MISSING"), nullptr);
    EXPECT_TRUE(log.Contains("no sound file for \"Sounds/MISSING\""));
    // A path that climbs out of the asset folder also gives null, but it is logged as refused and
    // not as a missing file.
    EXPECT_EQ(AudioClip::Load("../etc/passwd"), nullptr);
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(AudioSourceTest, FieldsSetTheSource)
{
    assets.Write("Sounds/BG.wav", WavText(0.1));
    // The pan of -2 is out of range on purpose: fields are clamped as the setters do, so -1 is
    // read back.
    nlohmann::ordered_json fields = {{"clip", "Sounds/BG"}, {"volume", 0.25},       {"panStereo", -2},
                                     {"loop", true},        {"playOnAwake", false}, {"mute", true}};
    ASSERT_TRUE(source->ApplyFields(fields));
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "Sounds/BG");
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_FLOAT_EQ(source->panStereo(), -1.0f);
    EXPECT_TRUE(source->loop());
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_TRUE(source->mute());

    LogCapture log;
    // Text where a number belongs makes the whole call answer false, and the log names the field.
    EXPECT_FALSE(source->ApplyFields({{"volume", "loud"}}));
    EXPECT_TRUE(log.Contains("volume"));
}

}  // namespace
