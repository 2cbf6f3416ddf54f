#include "engine/core/PlatformComponents.h"

#include <mutex>

#include "engine/core/audio/AudioSource.h"
#include "engine/core/dev/Test.h"
#include "engine/core/object/ComponentMethods.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/particles/ParticleSystem.h"
#include "engine/core/physics/BoxCollider.h"

namespace engine {

void PlatformComponents::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ComponentRegistry::Register<AudioSource>("AudioSource");
        ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
        ComponentRegistry::Register<BoxCollider>("BoxCollider");
        ComponentRegistry::Register<Test>("Test");
        ComponentMethods::Register<AudioSource>("AudioSource", "Play", &AudioSource::Play);
        ComponentMethods::Register<AudioSource>("AudioSource", "Stop", &AudioSource::Stop);
        ComponentMethods::Register<Test>("Test", "Test1", &Test::Test1);
        ComponentMethods::Register<Test>("Test", "Test2", &Test::Test2);
    });
}

}  // namespace engine
