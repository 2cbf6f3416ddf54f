/*
 * Builds particle systems on live game objects, advances them frame by frame with StepFrames and
 * checks particle counts, play state, per-particle data and finally the vertices they draw. Most
 * tests start from the Burst helper, adjust the returned system and only then step, which works
 * because particles are born during a step and not on activation. The expected counts rest on a
 * step of 1/60 s: 30 steps at 60 particles per second give 30 particles. A particle is not moved
 * in the step that creates it, so motion over one second needs 61 steps.
 */
#include "engine/core/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/DrawList.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleBurst;
using engine::ParticleRange;
using engine::ParticleSystem;
using engine::ParticleSystemShapeType;
using engine::ParticleSystemStopBehavior;
using engine::Vector2;
using engine::Vector3;

class ParticleSystemTest : public EngineFixture {
protected:
    // A system that fires one burst of `count` at the start of each cycle and emits nothing else.
    ParticleSystem* Burst(int count, float lifetime = 10.0f, bool playOnAwake = true)
    {
        // The object stays inactive while the component is added and configured, so play-on-awake
        // takes effect only at SetActive(true), with the burst, lifetime and duration already in
        // place.
        GameObject* object = GameObject::Create("Effect");
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->SetPlayOnAwake(playOnAwake);
        // With the rate at zero the burst is the only source, so tests can compare particle counts
        // exactly. A count of 0 gives a silent system, to which a test can add its own rate.
        system->SetRateOverTime(0.0f);
        system->SetBursts({{0.0f, count}});
        system->SetStartLifetime(lifetime);
        // Without looping the burst fires once, and the system can reach the stopped state after
        // its 1 s cycle.
        system->SetLoop(false);
        system->SetDuration(1.0f);
        object->SetActive(true);
        return system;
    }
};

// A lifetime of 0.5 s is 30 steps. The checks fall after 29 steps, when all 12 are alive, and
// after 32, when all are gone, which leaves a margin for rounding around step 30. The last check,
// after 62 steps, is just past the 60 steps of the cycle.
TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemStops)
{
    ParticleSystem* system = Burst(12, 0.5f);
    EXPECT_TRUE(system->isPlaying());
    StepFrames();
    EXPECT_EQ(system->particleCount(), 12);
    StepFrames(28);
    EXPECT_EQ(system->particleCount(), 12);
    StepFrames(3);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying());  // the cycle of 1 s still runs
    StepFrames(30);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondOfGameTime)
{
    ParticleSystem* system = Burst(0);
    // At 60 per second one particle is born per step. The steps that emit add up to 40, which
    // stays inside the 60-step cycle, and the 10 s lifetime keeps any particle from expiring and
    // blurring the count.
    system->SetRateOverTime(60.0f);
    StepFrames(30);
    EXPECT_EQ(system->particleCount(), 30);
    // A time scale of zero stops emission without changing the play state. Switching to unscaled
    // time below makes the same system emit again although the scale is still zero.
    engine::Time::SetTimeScale(0.0f);
    StepFrames(30);
    EXPECT_EQ(system->particleCount(), 30);
    system->SetUseUnscaledTime(true);
    StepFrames(10);
    EXPECT_EQ(system->particleCount(), 40);
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheBurstsEveryCycle)
{
    ParticleSystem* system = Burst(5);
    system->SetLoop(true);
    // A cycle of 0.5 s is 30 steps. After 29 steps only the first burst has fired, and after 59
    // the second has too, while the third is not yet due. The 10 s lifetime keeps both bursts
    // alive, so the count is 5 + 5 = 10.
    system->SetDuration(0.5f);
    StepFrames(29);
    EXPECT_EQ(system->particleCount(), 5);
    StepFrames(30);
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_TRUE(system->isEmitting());
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes)
{
    ParticleSystem* system = Burst(3);
    system->SetStartSpeed(2.0f);
    StepFrames(5);
    // A copy, not a reference, because the system's own particles are compared with it after
    // further steps.
    const std::vector<ParticleSystem::Particle> before = system->particles();
    system->Pause();
    EXPECT_TRUE(system->isPaused());
    StepFrames(20);
    // ASSERT rather than EXPECT: the loop below indexes three particles and must not run with
    // fewer.
    ASSERT_EQ(system->particleCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(system->particles()[static_cast<std::size_t>(i)].position,
                  before[static_cast<std::size_t>(i)].position);
    system->Emit(4);  // not while paused
    EXPECT_EQ(system->particleCount(), 3);
    system->Play();
    // Play only changes the state, so one step is needed before the particles can move on from
    // where the pause held them.
    StepFrames();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_NE(system->particles()[0].position, before[0].position);
}

// Covers both ways to stop: the default ends emission and lets living particles age out, while
// StopEmittingAndClear removes them at once. isPlaying turns false in both cases, but isStopped
// becomes true only when no particle is left.
TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutOrClearsThem)
{
    ParticleSystem* system = Burst(0);
    system->SetRateOverTime(60.0f);
    // A lifetime of 0.25 s is 15 steps, so the 21 steps taken after Stop outlast even the youngest
    // particle.
    system->SetStartLifetime(0.25f);
    StepFrames(10);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->isStopped());  // particles still alive
    const int alive = system->particleCount();
    StepFrames();
    EXPECT_LE(system->particleCount(), alive);
    StepFrames(20);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());

    system->Play();
    // Play after a full stop starts a new cycle: five steps at one particle per step give exactly
    // five, with nothing left over from the first run.
    StepFrames(5);
    EXPECT_EQ(system->particleCount(), 5);
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, StartColourAndSizeApplyToNewParticles)
{
    // Play-on-awake is off, so nothing is emitted until the explicit Play below, when colour and
    // size are set.
    ParticleSystem* system = Burst(2, 10.0f, false);
    system->SetStartColor(Color(1, 0, 0, 0.5f));
    system->SetStartSize(3.0f);
    // The per-axis size multiplies the uniform one: 3 × (2, 1) gives the (6, 3) expected below.
    system->SetStartSizeXY({2.0f, 1.0f});
    system->Play();
    StepFrames();
    ASSERT_EQ(system->particleCount(), 2);
    for (const auto& particle : system->particles()) {
        EXPECT_EQ(particle.startColor, Color(1, 0, 0, 0.5f));
        EXPECT_EQ(particle.startSize, Vector2(6.0f, 3.0f));
    }
    // Each particle keeps the colour it was born with, so changing the start colour must leave
    // living particles alone.
    system->SetStartColor(Color::blue());
    EXPECT_EQ(system->particles()[0].startColor, Color(1, 0, 0, 0.5f));
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheShapeAndFall)
{
    ParticleSystem* system = Burst(1);
    system->SetShapeType(ParticleSystemShapeType::Point);
    // Angle 0 points along +x, and zero spread removes the random deviation, so the path can be
    // predicted exactly.
    system->SetAngle(0.0f);
    system->SetSpread(0.0f);
    system->SetStartSpeed(2.0f);
    StepFrames();
    EXPECT_EQ(system->particles()[0].position, Vector3(0, 0, 0));
    // The first step only placed the particle at the origin. These 60 steps move it for one second
    // at speed 2, to x = 2.
    StepFrames(60);
    EXPECT_NEAR(system->particles()[0].position.x, 2.0f, 1e-3f);
    EXPECT_NEAR(system->particles()[0].position.y, 0.0f, 1e-4f);

    ParticleSystem* falling = Burst(1);
    falling->SetShapeType(ParticleSystemShapeType::Point);
    falling->SetStartSpeed(0.0f);
    falling->SetGravityModifier(1.0f);
    // One step for birth and 60 of falling: about -9.8 for the speed and -4.9 for the height. The
    // looser bounds leave room for the error of stepwise integration.
    StepFrames(61);
    EXPECT_LT(falling->particles()[0].velocity.y, -9.0f);
    EXPECT_LT(falling->particles()[0].position.y, -4.0f);

    ParticleSystem* ring = Burst(50);
    ring->SetShapeType(ParticleSystemShapeType::Circle);
    ring->SetRadius(2.0f);
    // At speed zero the particles stay where they were born, so their distance from the origin
    // tests the shape alone.
    ring->SetStartSpeed(0.0f);
    StepFrames();
    for (const auto& particle : ring->particles()) EXPECT_LE(particle.position.magnitude(), 2.0f + 1e-4f);
}

// Equal seeds must give exactly equal particles, hence EXPECT_EQ on floats. Speed and size are
// ranges so that random draws really decide the values compared.
TEST_F(ParticleSystemTest, SameSeedSameParticles)
{
    ParticleSystem* a = Burst(20);
    ParticleSystem* b = Burst(20);
    for (ParticleSystem* system : {a, b}) {
        system->SetRandomSeed(7);
        system->SetStartSpeed(ParticleRange(1.0f, 4.0f));
        system->SetStartSize(ParticleRange(0.5f, 2.0f));
    }
    StepFrames(10);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        EXPECT_EQ(a->particles()[index].position, b->particles()[index].position);
        EXPECT_EQ(a->particles()[index].startSize, b->particles()[index].startSize);
    }
}

// Play, Pause and Stop reach child systems by default, and passing false keeps the call to the
// system itself. The states are read without stepping, so the change must take effect within the
// call.
TEST_F(ParticleSystemTest, ControlReachesChildSystems)
{
    ParticleSystem* parent = Burst(1, 10.0f, false);
    ParticleSystem* child = Burst(1, 10.0f, false);
    child->transform()->SetParent(parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, BadSettingsAreRefusedOrClamped)
{
    LogCapture log;
    ParticleSystem* system = Burst(0);
    // A negative duration is refused and the 1 s set by Burst stays, whereas the particle limit
    // below is clamped into 0..kMaxParticlesLimit.
    system->SetDuration(-1.0f);
    EXPECT_FLOAT_EQ(system->duration(), 1.0f);
    system->SetMaxParticles(-5);
    EXPECT_EQ(system->maxParticles(), 0);
    system->SetMaxParticles(1 << 30);
    EXPECT_EQ(system->maxParticles(), ParticleSystem::kMaxParticlesLimit);
    system->SetMaxParticles(3);
    // Emission stops at the limit: of 100 requested particles only 3 are created.
    system->Emit(100);
    EXPECT_EQ(system->particleCount(), 3);
    // Neither a NaN nor a negative time step may age or remove particles.
    system->Simulate(std::numeric_limits<float>::quiet_NaN());
    system->Simulate(-1.0f);
    EXPECT_EQ(system->particleCount(), 3);
    // Invalid bursts are dropped one by one: the infinite time and the negative count go, and the
    // entry at 0.1 s survives.
    system->SetBursts({{std::numeric_limits<float>::infinity(), 3}, {0.2f, -1}, {0.1f, 2}});
    ASSERT_EQ(system->bursts().size(), 1u);
    EXPECT_FLOAT_EQ(system->bursts()[0].time, 0.1f);
}

TEST_F(ParticleSystemTest, FieldsSetTheEmitter)
{
    GameObject* object = GameObject::Create("FromFields");
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    // A range is written as a two-number array, and a single number is accepted for a range too.
    // Shapes go by name, and the last two hex digits of the colour are alpha: 0x80 is 128 / 255,
    // about 0.5.
    const nlohmann::ordered_json fields = {{"duration", 2},
                                           {"looping", false},
                                           {"startLifetime", {1, 3}},
                                           {"startSpeed", 4},
                                           {"startSize", 0.5},
                                           {"startColor", "#ff000080"},
                                           {"maxParticles", 50},
                                           {"rateOverTime", 0},
                                           {"shape", "Box"},
                                           {"boxSize", {4, 2}},
                                           {"bursts", {{{"time", 0}, {"count", 7}}}},
                                           {"playOnAwake", true},
                                           {"randomSeed", 3}};
    ASSERT_TRUE(system->ApplyFields(fields));
    EXPECT_FLOAT_EQ(system->duration(), 2.0f);
    EXPECT_FALSE(system->loop());
    EXPECT_FLOAT_EQ(system->startLifetime().min, 1.0f);
    EXPECT_FLOAT_EQ(system->startLifetime().max, 3.0f);
    EXPECT_EQ(system->shapeType(), ParticleSystemShapeType::Box);
    EXPECT_EQ(system->maxParticles(), 50);
    EXPECT_NEAR(system->startColor().a, 0.5f, 0.01f);
    object->SetActive(true);
    StepFrames();
    EXPECT_EQ(system->particleCount(), 7);
    // The 4 × 2 box is centred on the emitter, so positions lie within ±2 and ±1. The start speed
    // of 4 does not matter yet, since particles do not move in their first step.
    for (const auto& particle : system->particles()) {
        EXPECT_LE(std::abs(particle.position.x), 2.0f + 1e-3f);
        EXPECT_LE(std::abs(particle.position.y), 1.0f + 1e-3f);
    }

    LogCapture log;
    // Each call holds one bad field: text for a number, a burst without a count, and an unknown
    // shape name. ApplyFields reports each by returning false.
    EXPECT_FALSE(system->ApplyFields({{"startSize", "huge"}}));
    EXPECT_FALSE(system->ApplyFields({{"bursts", {{{"time", 0}}}}}));
    EXPECT_FALSE(system->ApplyFields({{"shape", "Cone"}}));
    EXPECT_TRUE(log.Contains("startSize"));
}

TEST_F(ParticleSystemTest, DrawsOneColouredQuadPerParticle)
{
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    ParticleSystem* system = Burst(3);
    // A point shape and zero speed stack all three particles on the emitter, so the extent
    // measured over all vertices below equals that of a single quad.
    system->SetShapeType(ParticleSystemShapeType::Point);
    system->SetStartSpeed(0.0f);
    system->SetStartColor(Color(1, 0, 0, 1));
    system->SetEndColor(Color(1, 1, 1, 0));
    system->SetStartLifetime(2.0f);
    system->transform()->SetPosition({1, 0, 0});
    // One step for birth plus 60 of ageing is 1 s of a 2 s life. The 1 s cycle has ended by then,
    // but its particles live on.
    StepFrames(61);  // halfway through the particles' life

    engine::DrawList list;
    list.Begin(*camera, 1280, 720, true);
    system->Render(list);
    list.Finish();
    // Three particles of two triangles each.
    EXPECT_EQ(list.triangleCount(), 6);
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const engine::DrawBatch& batch : list.batches()) {
        for (int i = 0; i < batch.vertexCount; ++i) {
            const engine::RenderVertex& vertex = batch.vertices[i];
            minX = std::min(minX, vertex.x);
            maxX = std::max(maxX, vertex.x);
            // Red is 1 in both the start and the end colour, so it must not change, while alpha
            // runs from 1 to 0 and is half way.
            EXPECT_EQ(vertex.color.r, 255);
            EXPECT_NEAR(vertex.color.a, 127, 2);  // half faded
        }
    }
    // Size 1 at x = 1 with 72 pixels per unit (orthographic size 5 over 720 pixels).
    EXPECT_NEAR(minX, 640.0f + 72.0f - 36.0f, 0.5f);
    EXPECT_NEAR(maxX, 640.0f + 72.0f + 36.0f, 0.5f);

    // The cycle is over and does not loop, so the next step brings no new burst and the second
    // pass over the same list must come out empty.
    system->Clear();
    StepFrames();
    list.Begin(*camera, 1280, 720, true);
    system->Render(list);
    list.Finish();
    EXPECT_EQ(list.triangleCount(), 0);
}

}  // namespace
