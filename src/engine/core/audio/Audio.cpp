#include "engine/core/audio/Audio.h"

#include <utility>

namespace engine {

namespace {

// Accepts everything and plays nothing.
class SilentAudioDevice final : public IAudioDevice {
public:
    const char* Name() const override { return "silent"; }
    // Clips and voices draw from one counter that starts at 1, because callers take handle 0 as
    // failure or none.
    int LoadClip(std::span<const std::uint8_t>, std::string_view) override { return ++mLastHandle; }
    void ReleaseClip(int) override {}
    float ClipLength(int) const override { return 0.0f; }
    int CreateVoice() override { return ++mLastHandle; }
    void DestroyVoice(int) override {}
    void Play(int, int, bool) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    bool IsPlaying(int) const override { return false; }
    void SetVolume(int, float) override {}
    void SetPan(int, float) override {}

private:
    int mLastHandle = 0;
};

std::shared_ptr<IAudioDevice>& Current()
{
    // Built on first use, so it is ready whenever another static asks for it.
    static std::shared_ptr<IAudioDevice> device = std::make_shared<SilentAudioDevice>();
    return device;
}

}  // namespace

IAudioDevice& Audio::device()
{
    return *Current();
}

std::shared_ptr<IAudioDevice> Audio::sharedDevice()
{
    return Current();
}

void Audio::SetDevice(std::shared_ptr<IAudioDevice> device)
{
    // The old device lives on while a source still holds it.
    Current() = device != nullptr ? std::move(device) : std::make_shared<SilentAudioDevice>();
}

}  // namespace engine
