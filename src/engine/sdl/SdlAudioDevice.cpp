/*
 * Plays decoded clips through SDL2_mixer. LoadClip turns encoded bytes into a chunk kept in
 * mClips, CreateVoice ties a voice handle to one mixer channel, and Play joins the two by handle.
 * Create starts SDL audio and the mixer, which the other methods depend on, and the destructor
 * shuts them down again. The output format read in Create is what ClipLength later divides by.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Only one device may own the mixer.
bool gOpen = false;

std::uint8_t PanByte(float level)
{
    return static_cast<std::uint8_t>(std::lround(level < 0.0f ? 0.0f : (level > 1.0f ? 255.0f : level * 255.0f)));
}

}  // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Create(int frequency, int channels)
{
    if (gOpen) {
        Log::Error("SdlAudioDevice: the mixer is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("SdlAudioDevice: no audio: ") + SDL_GetError());
        return nullptr;
    }
    // Formats the mixer cannot load stay unsupported; WAV needs nothing.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, channels, 1024) != 0) {
        Log::Error(std::string("SdlAudioDevice: cannot open the audio output: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    gOpen = true;
    auto device = std::make_shared<SdlAudioDevice>(Token{});
    Uint16 format = 0;
    int actualFrequency = 0;
    int actualChannels = 0;
    if (Mix_QuerySpec(&actualFrequency, &format, &actualChannels) != 0) {
        // The output may open with other values than those asked for. If the query fails, the
        // fields keep their defaults of 44100 Hz, 2 channels and 2 bytes.
        device->mFrequency = actualFrequency;
        device->mOutputChannels = actualChannels;
        device->mBytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    }
    // Channels are handed out per voice; none are shared.
    Mix_AllocateChannels(0);
    device->mMixerStarted = true;
    return device;
}

SdlAudioDevice::SdlAudioDevice(Token) {}

SdlAudioDevice::~SdlAudioDevice()
{
    // A device built without Create has started nothing, so it must not shut down a mixer that
    // another device may be using.
    if (!mMixerStarted) return;
    // Channels stop before their chunks are freed, and the chunks go while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& [handle, chunk] : mClips) Mix_FreeChunk(chunk);
    mClips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

int SdlAudioDevice::LoadClip(std::span<const std::uint8_t> bytes, std::string_view name)
{
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Warning("SdlAudioDevice: \"" + std::string(name) + "\" has no usable bytes");
        return 0;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here: the mixer leaks the stream on some decode failures when asked to close it.
    Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream != nullptr) SDL_RWclose(stream);
    if (chunk == nullptr) {
        Log::Warning("SdlAudioDevice: cannot decode \"" + std::string(name) + "\": " + Mix_GetError());
        return 0;
    }
    // Clips and voices draw on one counter, so a clip and a voice do not get the same number, and
    // 0 stays free to mean failure or no clip.
    const int handle = ++mLastHandle;
    mClips[handle] = chunk;
    return handle;
}

void SdlAudioDevice::ReleaseClip(int clip)
{
    const auto found = mClips.find(clip);
    if (found == mClips.end()) return;
    for (auto& [handle, voice] : mVoices) {
        if (voice.clip != clip) continue;
        // The chunk's memory is about to go, so each voice last given this clip is silenced first.
        // Clip 0 then makes IsPlaying report false.
        Mix_HaltChannel(voice.channel);
        voice.clip = 0;
    }
    Mix_FreeChunk(found->second);
    mClips.erase(found);
}

float SdlAudioDevice::ClipLength(int clip) const
{
    const auto found = mClips.find(clip);
    if (found == mClips.end()) return 0.0f;
    // Loaded chunks are already in the output format, so bytes convert straight to time: at 44100
    // Hz, 2 channels and 2 bytes a sample, a frame is 4 bytes and 176400 bytes last 1 second.
    const double frameBytes = static_cast<double>(mOutputChannels) * mBytesPerSample;
    if (frameBytes <= 0.0 || mFrequency <= 0) return 0.0f;
    return static_cast<float>(found->second->alen / frameBytes / mFrequency);
}

int SdlAudioDevice::CreateVoice()
{
    int channel = -1;
    if (!mFreeChannels.empty()) {
        channel = mFreeChannels.back();
        mFreeChannels.pop_back();
    } else {
        // Channels are numbered from 0, so the current count is the new channel's number.
        channel = mChannelCount;
        if (Mix_AllocateChannels(mChannelCount + 1) != mChannelCount + 1) {
            Log::Error("SdlAudioDevice: no more mixer channels");
            return 0;
        }
        ++mChannelCount;
    }
    // A reused channel may still have the previous voice's volume.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_SetPanning(channel, 255, 255);
    const int handle = ++mLastHandle;
    mVoices[handle] = Voice{channel, 0};
    return handle;
}

void SdlAudioDevice::DestroyVoice(int voice)
{
    const auto found = mVoices.find(voice);
    if (found == mVoices.end()) return;
    Mix_HaltChannel(found->second.channel);
    mFreeChannels.push_back(found->second.channel);
    mVoices.erase(found);
}

void SdlAudioDevice::Play(int voice, int clip, bool loop)
{
    const auto found = mVoices.find(voice);
    const auto chunk = mClips.find(clip);
    if (found == mVoices.end() || chunk == mClips.end()) return;
    // -1 repeats without end, 0 plays once. Naming the channel means that a clip already playing
    // on this voice is replaced.
    if (Mix_PlayChannel(found->second.channel, chunk->second, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("SdlAudioDevice: cannot play: ") + Mix_GetError());
        found->second.clip = 0;
        return;
    }
    found->second.clip = clip;
}

void SdlAudioDevice::Stop(int voice)
{
    if (const Voice* found = Find(voice)) Mix_HaltChannel(found->channel);
}

void SdlAudioDevice::Pause(int voice)
{
    if (const Voice* found = Find(voice)) Mix_Pause(found->channel);
}

void SdlAudioDevice::Resume(int voice)
{
    if (const Voice* found = Find(voice)) Mix_Resume(found->channel);
}

bool SdlAudioDevice::IsPlaying(int voice) const
{
    const Voice* found = Find(voice);
    if (found == nullptr || found->clip == 0) return false;
    // The mixer counts a paused channel as playing, so the pause is checked apart.
    return Mix_Playing(found->channel) != 0 && Mix_Paused(found->channel) == 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume)
{
    const Voice* found = Find(voice);
    if (found == nullptr || !std::isfinite(volume)) return;
    const float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    Mix_Volume(found->channel, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::SetPan(int voice, float pan)
{
    const Voice* found = Find(voice);
    if (found == nullptr || !std::isfinite(pan)) return;
    // Full level on the side panned to, the other side fading out.
    const float left = pan <= 0.0f ? 1.0f : 1.0f - pan;
    const float right = pan >= 0.0f ? 1.0f : 1.0f + pan;
    // At pan 0.5 the left level is 0.5 and the right 1, giving bytes 128 and 255. A pan beyond 1
    // makes left negative, which PanByte turns into 0.
    Mix_SetPanning(found->channel, PanByte(left), PanByte(right));
}

const SdlAudioDevice::Voice* SdlAudioDevice::Find(int voice) const
{
    const auto found = mVoices.find(voice);
    return found != mVoices.end() ? &found->second : nullptr;
}

}  // namespace engine
