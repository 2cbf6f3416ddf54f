// Per-frame cost of the platform pieces a battle uses every frame: particle effects (simulation and
// their quads), ray casts against many box colliders, and the input step with several fingers.
// Headless (null back end), so only the CPU work counts.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/particles/ParticleSystem.h"
#include "engine/core/physics/BoxCollider.h"
#include "engine/core/physics/Physics.h"
#include "engine/null/NullBackend.h"
#include "engine/null/ScriptedInput.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine()
{
    engine::EngineConfig config;
    config.backend = std::make_unique<engine::NullBackend>();
    config.clock = std::make_unique<engine::FixedStepClock>(1.0 / 60.0);
    return std::make_unique<engine::Engine>(std::move(config));
}

// 20 looping effects of up to 250 particles each, in their steady state.
void BM_ParticleFrame(benchmark::State& state)
{
    auto engine = MakeEngine();
    for (int i = 0; i < 20; ++i) {
        auto* system = engine::GameObject::Create("Effect")->AddComponent<engine::ParticleSystem>();
        system->SetRateOverTime(250.0f);
        system->SetStartLifetime(1.0f);
        system->SetMaxParticles(250);
        system->transform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    }
    for (int frame = 0; frame < 90; ++frame) engine->RunFrame();
    for (auto _ : state) engine->RunFrame();
    state.SetItemsProcessed(state.iterations() * 20 * 250);
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

// A ray from a world point into a battlefield's worth of unit colliders.
void BM_RaycastAmongColliders(benchmark::State& state)
{
    auto engine = MakeEngine();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* object = engine::GameObject::Create("Unit");
        object->transform()->SetPosition({static_cast<float>(i % 20) * 1.6f, static_cast<float>(i / 20) * 1.6f, 0.0f});
        object->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 1.6f, 1.0f});
    }
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 30.0f ? 0.0f : x + 0.7f;
        benchmark::DoNotOptimize(engine::Physics::PickFromWorldPoint({x, 3.1f, -10.0f}));
    }
}
BENCHMARK(BM_RaycastAmongColliders)->Arg(100)->Arg(400);

// The input step of a frame with five fingers moving.
void BM_InputFrame(benchmark::State& state)
{
    auto engine = MakeEngine();
    auto input = std::make_shared<engine::ScriptedInput>();
    engine::Input::SetSource(input);
    for (int finger = 0; finger < 5; ++finger) input->Press(finger, {100.0f * finger, 100.0f});
    engine->RunFrame();
    float y = 100.0f;
    for (auto _ : state) {
        y += 1.0f;
        for (int finger = 0; finger < 5; ++finger) input->Move(finger, {100.0f * finger, y});
        engine::Input::BeginFrame();
        benchmark::DoNotOptimize(engine::Input::touchCount());
    }
}
BENCHMARK(BM_InputFrame);

}  // namespace
