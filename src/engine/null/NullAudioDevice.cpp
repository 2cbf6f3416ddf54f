/*
 * Simulates playback by bookkeeping alone: clips and voices sit in maps keyed by handles from one
 * shared counter, and a voice is a set of flags and times. Whether a voice still sounds is not
 * stored; IsPlaying works it out from the engine clock, the start time and the time spent paused.
 * Loading, releasing, playing, stopping, pausing, resuming and real changes of volume or pan add a
 * journal line, while calls that find nothing to do return before writing one.
 */
#include "engine/null/NullAudioDevice.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Puts the low byte first whatever the host's byte order. There is no bounds check: the caller
// makes sure that at + 4 bytes exist.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The length test comes first, so memcmp stays inside the bytes.
bool TagAt(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag)
{
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

// Seconds are the data bytes divided by the byte rate of the format chunk: 88200 bytes at 44100
// bytes a second give 2.
float NullAudioDevice::WavLength(std::span<const std::uint8_t> bytes)
{
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return 0.0f;
    std::uint32_t byteRate = 0;
    // Chunks follow the 12-byte header; each is a tag, a size and the (even-padded) body.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        // The rate is bytes 8 to 11 of the body, hence the 12 body bytes that must be present.
        if (TagAt(bytes, at, "fmt ") && size >= 16 && at + 8 + 12 <= bytes.size())
            byteRate = ReadU32(bytes, at + 8 + 8);
        if (TagAt(bytes, at, "data")) {
            // The format chunk has to come before the data; without a rate there is nothing to
            // divide by.
            if (byteRate == 0) return 0.0f;
            // A cut-off file may announce more data than it holds, so only the bytes present
            // count.
            const std::size_t available = bytes.size() - (at + 8);
            const std::size_t dataSize = size < available ? size : available;
            return static_cast<float>(static_cast<double>(dataSize) / byteRate);
        }
        // An odd body has one pad byte: size 5 steps 8 + 5 + 1 = 14. A step beyond the remaining
        // bytes ends the walk with 0.
        const std::size_t step = 8 + static_cast<std::size_t>(size) + (size & 1u);
        if (step > bytes.size() - at) break;
        at += step;
    }
    return 0.0f;
}

// Bytes that are no readable WAV still get a handle, with the default length. Handles start at 1,
// which leaves 0 free to mean no clip.
int NullAudioDevice::LoadClip(std::span<const std::uint8_t> bytes, std::string_view name)
{
    const int handle = ++mLastHandle;
    const float length = WavLength(bytes);
    mClips[handle] = Clip{std::string(name), length > 0.0f ? length : kDefaultClipLength};
    Note("load " + std::to_string(handle) + " " + std::string(name));
    return handle;
}

void NullAudioDevice::ReleaseClip(int clip)
{
    if (mClips.erase(clip) == 0) return;
    // Voices outlive their clip: they are silenced and detached, and clearing the pause keeps a
    // later Resume from doing anything.
    for (auto& [id, voice] : mVoices) {
        if (voice.clip != clip) continue;
        voice.clip = 0;
        voice.playing = false;
        voice.paused = false;
    }
    Note("release " + std::to_string(clip));
}

float NullAudioDevice::ClipLength(int clip) const
{
    const auto found = mClips.find(clip);
    return found != mClips.end() ? found->second.length : 0.0f;
}

int NullAudioDevice::CreateVoice()
{
    const int handle = ++mLastHandle;
    mVoices[handle] = VoiceState{};
    return handle;
}

void NullAudioDevice::DestroyVoice(int voice)
{
    mVoices.erase(voice);
}

// Playing a busy voice starts it again from the beginning; its volume and pan stay as they were.
void NullAudioDevice::Play(int voice, int clip, bool loop)
{
    VoiceState* state = Find(voice);
    if (state == nullptr || mClips.count(clip) == 0) return;
    state->clip = clip;
    state->playing = true;
    state->paused = false;
    state->loop = loop;
    state->startedAt = Now();
    state->pausedFor = 0.0;
    ++state->playCount;
    Note("play " + std::to_string(voice) + " " + mClips[clip].name + (loop ? " loop" : " once"));
}

// Tests the flag rather than IsPlaying, so a paused voice, or a one-shot that has run out, still
// notes a stop.
void NullAudioDevice::Stop(int voice)
{
    VoiceState* state = Find(voice);
    if (state == nullptr || !state->playing) return;
    state->playing = false;
    state->paused = false;
    Note("stop " + std::to_string(voice));
}

void NullAudioDevice::Pause(int voice)
{
    VoiceState* state = Find(voice);
    // IsPlaying is false for a paused voice, so a second Pause cannot move pausedAt.
    if (state == nullptr || !IsPlaying(voice)) return;
    state->paused = true;
    state->pausedAt = Now();
    Note("pause " + std::to_string(voice));
}

void NullAudioDevice::Resume(int voice)
{
    VoiceState* state = Find(voice);
    if (state == nullptr || !state->paused) return;
    state->paused = false;
    // Adds up over several pauses, since IsPlaying subtracts the total.
    state->pausedFor += Now() - state->pausedAt;
    Note("resume " + std::to_string(voice));
}

bool NullAudioDevice::IsPlaying(int voice) const
{
    const auto found = mVoices.find(voice);
    if (found == mVoices.end()) return false;
    const VoiceState& state = found->second;
    if (!state.playing || state.paused) return false;
    if (state.loop) return true;
    // A 1 s clip started at 10 and paused from 10.4 to 12.4 has played 12.9 - 10 - 2 = 0.9 s at
    // 12.9, and ends at 13. The playing flag itself stays set afterwards.
    const double played = Now() - state.startedAt - state.pausedFor;
    return played < static_cast<double>(ClipLength(state.clip));
}

void NullAudioDevice::SetVolume(int voice, float volume)
{
    VoiceState* state = Find(voice);
    // Setting the same value again leaves no line, so a caller may repeat it each frame without
    // filling the journal.
    if (state == nullptr || state->volume == volume) return;
    state->volume = volume;
    Note("volume " + std::to_string(voice) + " " + Number(volume));
}

void NullAudioDevice::SetPan(int voice, float pan)
{
    VoiceState* state = Find(voice);
    if (state == nullptr || state->pan == pan) return;
    state->pan = pan;
    Note("pan " + std::to_string(voice) + " " + Number(pan));
}

const NullAudioDevice::VoiceState* NullAudioDevice::voice(int voice) const
{
    const auto found = mVoices.find(voice);
    return found != mVoices.end() ? &found->second : nullptr;
}

std::vector<int> NullAudioDevice::voiceIds() const
{
    std::vector<int> ids;
    // The map runs by handle and handles only grow, which gives the order of creation.
    for (const auto& [id, state] : mVoices) ids.push_back(id);
    return ids;
}

std::string NullAudioDevice::ClipName(int clip) const
{
    const auto found = mClips.find(clip);
    return found != mClips.end() ? found->second.name : std::string();
}

// With no engine the clock stands at 0, so no playing time passes.
double NullAudioDevice::Now()
{
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->time().unscaledTime() : 0.0;
}

void NullAudioDevice::Note(std::string line)
{
    // Drops the older half in one go, so the remaining lines are shifted once per half limit and
    // not on each new line.
    if (mJournal.size() >= kJournalLimit) mJournal.erase(mJournal.begin(), mJournal.begin() + kJournalLimit / 2);
    mJournal.push_back(std::move(line));
}

NullAudioDevice::VoiceState* NullAudioDevice::Find(int voice)
{
    const auto found = mVoices.find(voice);
    return found != mVoices.end() ? &found->second : nullptr;
}

}  // namespace engine
