#pragma once

#include <memory>

#include "engine/core/audio/IAudioDevice.h"

namespace engine {

// The process's audio device. Until a back end installs one, a silent device stands in: clips load
// as handles and nothing ever plays.
class Audio {
public:
    Audio() = delete;

    static IAudioDevice& device();
    static std::shared_ptr<IAudioDevice> sharedDevice();
    // Null puts the silent device back. Clips and sources made on the old device stay silent.
    static void SetDevice(std::shared_ptr<IAudioDevice> device);
};

}  // namespace engine
