#pragma once

namespace engine {

// Registers the input, audio, particle and physics components (and the developer component Test)
// with ComponentRegistry, and their operations with ComponentMethods, so templates and scene files
// can name them: "AudioSource", "ParticleSystem", "BoxCollider", "Test". Safe to call again.
class PlatformComponents {
public:
    PlatformComponents() = delete;

    static void Register();
};

}  // namespace engine
