/*
 * Loads sounds through the current audio device and shares them by path. Load looks in the cache,
 * then finds the file's bytes and passes them to FromBytes, which has the device decode them.
 * Clips refer to their device weakly, so they never keep a replaced one alive.
 */
#include "engine/core/audio/AudioClip.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/audio/Audio.h"
#include "engine/core/resources/Resources.h"

namespace engine {

namespace {

// Weak entries let a clip die with its last user. The transparent comparator allows lookup by
// string_view without building a string.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& Cache()
{
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

}  // namespace

AudioClip::AudioClip(Token, std::string name, std::shared_ptr<IAudioDevice> device, int handle)
    : mName(std::move(name)), mDevice(device), mHandle(handle)
{
}

AudioClip::~AudioClip()
{
    // If the device is already gone, there is nothing to release.
    if (const auto device = mDevice.lock()) device->ReleaseClip(mHandle);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path)
{
    auto& cache = Cache();
    const auto cached = cache.find(path);
    if (cached != cache.end()) {
        // A live clip from a replaced device does not count as a hit; it is loaded again and its
        // entry overwritten.
        if (auto clip = cached->second.lock(); clip != nullptr && clip->IsOn(Audio::device())) return clip;
    }
    if (const std::string refused = Resources::CheckName(path); !refused.empty()) {
        Log::Warning("AudioClip.Load: \"" + std::string(path) + "\" is refused: " + refused);
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    for (const char* extension : kExtensions) {
        bytes = Resources::LoadBytes(std::string(path) + extension);
        if (bytes) break;
    }
    // The exact path comes last: "Sounds/TAP.ogg" is first tried as "Sounds/TAP.ogg.ogg" and so
    // on, then as given.
    if (!bytes) bytes = Resources::LoadBytes(path);
    if (!bytes) {
        Log::Warning("AudioClip.Load: no sound file for \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto clip = FromBytes(std::string(path), *bytes);
    if (clip != nullptr) cache[std::string(path)] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::span<const std::uint8_t> bytes)
{
    std::shared_ptr<IAudioDevice> device = Audio::sharedDevice();
    const int handle = device->LoadClip(bytes, name);
    if (handle == 0) {
        Log::Warning("AudioClip: the " + std::string(device->Name()) + " audio device cannot decode \"" + name + "\"");
        return nullptr;
    }
    // Token is private, so only the class can call this constructor, although make_shared needs it
    // to be public.
    return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(device), handle);
}

float AudioClip::length() const
{
    const auto device = mDevice.lock();
    return device != nullptr ? device->ClipLength(mHandle) : 0.0f;
}

bool AudioClip::IsOn(const IAudioDevice& device) const
{
    const auto mine = mDevice.lock();
    // An expired device locks to null, which never equals the address of a real one.
    return mine.get() == &device;
}

}  // namespace engine
