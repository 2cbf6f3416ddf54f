// The frame's own work on objects, headless (null back end): 1,000 still sprites (a transform, a mesh
// filter and a mesh renderer each, none with a frame hook), 20 movers with an Update, and a pool of
// 60 projectiles of three objects each, 10 of which leave the pool and 10 return every frame.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameLoop.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/null/NullBackend.h"

using namespace engine;

namespace {

class Mover final : public Component {
protected:
    void Update() override { transform()->Translate({0.01f, 0.0f, 0.0f}); }
};

// Takes the oldest projectiles out of the pool and puts the oldest flying ones back, each frame.
class Pool final : public Component {
public:
    void Add(GameObject* projectile) { mProjectiles.push_back(projectile); }

protected:
    void Update() override
    {
        for (int i = 0; i < 10; ++i) {
            mProjectiles[mNext % mProjectiles.size()]->SetActive(true);
            mProjectiles[(mNext + mProjectiles.size() / 2) % mProjectiles.size()]->SetActive(false);
            ++mNext;
        }
    }

private:
    std::vector<GameObject*> mProjectiles;
    std::size_t mNext = 0;
};

void BM_ObjectFrame(benchmark::State& state)
{
    EngineConfig config;
    config.backend = std::make_unique<NullBackend>();
    config.clock = std::make_unique<FixedStepClock>(1.0 / 60.0);
    Engine engine(std::move(config));
    for (int i = 0; i < 1000; ++i) {
        GameObject* sprite = GameObject::Create("Sprite");
        sprite->AddComponent<MeshFilter>();
        sprite->AddComponent<MeshRenderer>();
    }
    for (int i = 0; i < 20; ++i) GameObject::Create("Mover")->AddComponent<Mover>();
    auto* pool = GameObject::Create("Pool")->AddComponent<Pool>();
    for (int i = 0; i < 60; ++i) {
        GameObject* projectile = GameObject::Create("Projectile");
        projectile->AddComponent<MeshRenderer>();
        for (int part = 0; part < 2; ++part) {
            GameObject* trail = GameObject::Create("Trail");
            trail->transform()->SetParent(projectile->transform());
            trail->AddComponent<MeshRenderer>();
        }
        projectile->SetActive(i % 2 == 0);
        pool->Add(projectile);
    }
    engine.RunFrame();
    bench::RunMeasuredFrames(state, engine);
}
BENCHMARK(BM_ObjectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
