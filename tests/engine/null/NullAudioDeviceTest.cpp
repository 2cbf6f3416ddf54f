/*
 * Checks that clip length is read from the WAV header and that playback ends by clip length, clip
 * release or voice destruction, with the device's journal as the record of loads and releases.
 */
#include "engine/null/NullAudioDevice.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/WavBytes.h"

namespace {

using engine::NullAudioDevice;

TEST(NullAudioDeviceTest, WavLengthReadsOnlyWellFormedHeaders)
{
    EXPECT_NEAR(NullAudioDevice::WavLength(WavBytes(0.75)), 0.75f, 1e-3f);
    std::vector<std::uint8_t> truncated = WavBytes(1.0);
    // Twenty bytes are too few to reach the sample data, so no length can be worked out and the
    // result is 0.
    truncated.resize(20);
    EXPECT_EQ(NullAudioDevice::WavLength(truncated), 0.0f);
    const std::vector<std::uint8_t> noise = {'R', 'I', 'F', 'F', 1, 2, 3};
    EXPECT_EQ(NullAudioDevice::WavLength(noise), 0.0f);
    EXPECT_EQ(NullAudioDevice::WavLength({}), 0.0f);
}

using NullAudioDeviceTimingTest = EngineFixture;

TEST_F(NullAudioDeviceTimingTest, VoicesFollowTheClipLengthAndIgnoreStaleHandles)
{
    NullAudioDevice device;
    const std::vector<std::uint8_t> wav = WavBytes(0.25);
    const int clip = device.LoadClip(wav, "quarter");
    const int voice = device.CreateVoice();
    device.Play(voice, clip, false);
    EXPECT_TRUE(device.IsPlaying(voice));
    // The frames must outlast the 0.25 s clip. At 1/60 s each, sixteen come to about 0.267 s.
    StepFrames(16);
    EXPECT_FALSE(device.IsPlaying(voice));
    // Looping keeps the voice from ending by itself, so only the release can stop it.
    device.Play(voice, clip, true);
    device.ReleaseClip(clip);
    EXPECT_FALSE(device.IsPlaying(voice));
    device.Play(voice, clip, false);
    device.DestroyVoice(voice);
    device.Play(voice, clip, false);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.journal().front(), "load " + std::to_string(clip) + " quarter");
    // The release stays the last entry, so the later plays and the voice's destruction must write
    // nothing.
    EXPECT_EQ(device.journal().back(), "release " + std::to_string(clip));
}

}  // namespace
