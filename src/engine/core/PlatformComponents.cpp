/*
 * Fills two registries once per process: one ties a string name to a component type, the other
 * ties a component name and an operation name to a member function. Later calls to Register do
 * nothing, and calls made at the same moment wait until the first has finished.
 */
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
    // Should a registration throw, the flag stays unset and the next call runs the whole list
    // again from the top.
    std::call_once(once, [] {
        // These names are plain strings that the compiler does not compare with the class, so a
        // renaming there must be repeated here by hand.
        ComponentRegistry::Register<AudioSource>("AudioSource",
                                                 {"clip", "volume", "panStereo", "mute", "loop", "playOnAwake"});
        ComponentRegistry::Register<ParticleSystem>(
            "ParticleSystem", {"duration",      "looping",         "startDelay",      "startSizeXY",  "startColor",
                               "endColor",      "endSizeFactor",   "gravityModifier", "maxParticles", "simulationSpace",
                               "playOnAwake",   "useUnscaledTime", "randomSeed",      "rateOverTime", "shape",
                               "radius",        "boxSize",         "angle",           "spread",       "material",
                               "sortingOrder",  "bursts",          "startLifetime",   "startSpeed",   "startSize",
                               "startRotation", "angularVelocity"});
        ComponentRegistry::Register<BoxCollider>("BoxCollider", {"center", "size", "isTrigger"});
        ComponentRegistry::Register<Test>("Test");
        ComponentMethods::Register<AudioSource>("AudioSource", "Play", &AudioSource::Play);
        ComponentMethods::Register<AudioSource>("AudioSource", "Stop", &AudioSource::Stop);
        ComponentMethods::Register<Test>("Test", "Test1", &Test::Test1);
        ComponentMethods::Register<Test>("Test", "Test2", &Test::Test2);
    });
}

}  // namespace engine
