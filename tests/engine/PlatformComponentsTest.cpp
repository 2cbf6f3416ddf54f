/*
 * Checks that the platform component types can be looked up by name, and that a template naming
 * three of them builds a working object. The fixture points the asset folder at a temporary one,
 * installs a null audio device and puts both settings back afterwards. The template test runs from
 * a JSON document through Instantiate to a playing sound, a collider that can be picked and a
 * particle burst.
 */
#include "engine/core/PlatformComponents.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/audio/Audio.h"
#include "engine/core/audio/AudioSource.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/particles/ParticleSystem.h"
#include "engine/core/physics/BoxCollider.h"
#include "engine/core/physics/Physics.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/templates/Template.h"
#include "engine/null/NullAudioDevice.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "support/WavBytes.h"

namespace {

using engine::GameObject;

class PlatformComponentsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        mPaths = engine::Paths::CurrentSettings();
        engine::Paths::SetAssetsFolder(assets.path());
        engine::Audio::SetDevice(device);
    }
    void TearDown() override
    {
        // The base tears down first, while the device and the asset folder are still in place.
        EngineFixture::TearDown();
        engine::Audio::SetDevice(nullptr);
        engine::Paths::RestoreSettings(mPaths);
    }

    TempFolder assets;
    std::shared_ptr<engine::NullAudioDevice> device = std::make_shared<engine::NullAudioDevice>();

private:
    engine::Paths::Settings mPaths;
};

TEST_F(PlatformComponentsTest, TypesAreKnownByName)
{
    engine::PlatformComponents::Register();
    // A second registration must leave the names known, so this repeat is part of the check.
    engine::PlatformComponents::Register();
    for (const char* name : {"AudioSource", "ParticleSystem", "BoxCollider", "Test"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::ComponentRegistry::IsRegistered(name));
    }
}

TEST_F(PlatformComponentsTest, TemplateBuildsAnEffectWithSoundAndCollider)
{
    // The clip field names this file without its extension, so it has to be on disk before the
    // template is instantiated.
    assets.Write("Sounds/BOOM.wav", WavText(0.5));
    const nlohmann::ordered_json document = {
        {"objects",
         {{{"name", "Boom"},
           {"components",
            {{{"type", "ParticleSystem"},
              {"fields", {{"looping", false}, {"rateOverTime", 0}, {"bursts", {{{"time", 0}, {"count", 9}}}}}}},
             {{"type", "AudioSource"}, {"fields", {{"clip", "Sounds/BOOM"}, {"playOnAwake", true}}}},
             {{"type", "BoxCollider"}, {"fields", {{"size", {2, 2, 0}}}}}}}}}}};
    auto effect = engine::Template::FromJson(document, "Prefabs/Particles/Boom");
    ASSERT_TRUE(effect.has_value());
    GameObject* boom = effect->Instantiate();
    ASSERT_NE(boom, nullptr);
    auto* sound = boom->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    // The document gives no position, so the 2 by 2 box is expected around the origin, where this
    // pick lands.
    EXPECT_EQ(engine::Physics::PickFromWorldPoint({0, 0, -10}), boom);
    StepFrames();
    // With a rate of 0, the 9 particles can only come from the burst at time 0.
    EXPECT_EQ(boom->GetComponent<engine::ParticleSystem>()->particleCount(), 9);
}

}  // namespace
