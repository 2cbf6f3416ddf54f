#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/audio/IAudioDevice.h"

namespace engine {

// The audio device of headless runs and tests: nothing is heard, but every clip and voice is kept
// and every call is written to a journal ("play 1 Sounds/TAP once", "pan 1 -0.5" ...), so tests can
// see where sounds went. A voice plays for its clip's length in the engine's unscaled time (looped:
// until stopped); a clip's length comes from its WAV header, else kDefaultClipLength.
class NullAudioDevice final : public IAudioDevice {
public:
    static constexpr float kDefaultClipLength = 1.0f;
    // A long headless run keeps only the newest lines.
    static constexpr std::size_t kJournalLimit = 4096;

    struct VoiceState {
        int clip = 0;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float volume = 1.0f;
        float pan = 0.0f;
        int playCount = 0;
        double startedAt = 0.0;
        double pausedAt = 0.0;
        double pausedFor = 0.0;
    };

    const char* Name() const override { return "null"; }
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

    const std::vector<std::string>& journal() const { return mJournal; }
    void ClearJournal() { mJournal.clear(); }
    // Null for an unknown voice.
    const VoiceState* voice(int voice) const;
    // Empty for an unknown clip.
    std::string ClipName(int clip) const;
    int clipCount() const { return static_cast<int>(mClips.size()); }
    int voiceCount() const { return static_cast<int>(mVoices.size()); }
    // The live voices, oldest first.
    std::vector<int> voiceIds() const;

    // Seconds from a RIFF/WAVE header; 0 when the bytes are not one.
    static float WavLength(std::span<const std::uint8_t> bytes);

private:
    struct Clip {
        std::string name;
        float length = 0.0f;
    };

    static double Now();
    VoiceState* Find(int voice);
    void Note(std::string line);

    std::map<int, Clip> mClips;
    std::map<int, VoiceState> mVoices;
    std::vector<std::string> mJournal;
    int mLastHandle = 0;
};

}  // namespace engine
