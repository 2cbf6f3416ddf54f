#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class IAudioDevice;

// A sound decoded by the audio device. Loaded by resource path ("Sounds/TAP" is Sounds/TAP.ogg,
// .wav or .mp3 under the assets); loads of the same path share one clip while it is alive.
// A clip belongs to the device that was current when it was made and plays only there.
class AudioClip {
public:
    static constexpr const char* kExtensions[] = {".ogg", ".wav", ".mp3"};

    // Null, with a warning, when no file is found or the device cannot decode it.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::span<const std::uint8_t> bytes);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return mName; }
    // Seconds; 0 when the device does not know.
    float length() const;
    int handle() const { return mHandle; }
    // False once the device is gone or replaced.
    bool IsOn(const IAudioDevice& device) const;

private:
    struct Token {};

public:
    AudioClip(Token, std::string name, std::shared_ptr<IAudioDevice> device, int handle);

private:
    std::string mName;
    std::weak_ptr<IAudioDevice> mDevice;
    int mHandle = 0;
};

}  // namespace engine
