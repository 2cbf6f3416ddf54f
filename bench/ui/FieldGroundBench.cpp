// The battlefield's static ground in a camera's pass: the draw list's work for the ground layers of
// a campaign-sized field (17 × 40 cells) and a large one (40 × 120), at the default zoom (culled to
// what the camera sees) and with the whole field in view.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/DrawList.h"
#include "engine/null/NullBackend.h"
#include "ui/Field/GroundMesh.h"
#include "ui/Field/GroundRenderer.h"
#include "ui/Field/WarGroundDrawer.h"

namespace {

void GroundPass(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    const bool wholeField = state.range(2) != 0;
    engine::EngineConfig config;
    config.backend = std::make_unique<engine::NullBackend>();
    config.clock = std::make_unique<engine::FixedStepClock>(1.0 / 60.0);
    engine::Engine engine(std::move(config));
    WarGroundDrawer drawer;
    drawer.GenerateWarScene(rows, cols, std::vector<std::vector<int>>(rows, std::vector<int>(cols, 1)));
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetAspect(16.0f / 9.0f);
    // The battle's default zoom shows 12 cells above and below the centre.
    camera->SetOrthographicSize(wholeField ? static_cast<float>(cols) * 1.6f : 19.2f);
    eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    std::vector<GroundRenderer*> layers;
    for (engine::GameObject* obj : drawer.Objects())
        if (auto* layer = obj->GetComponent<GroundRenderer>()) layers.push_back(layer);
    engine::DrawList list;
    int chunks = 0;
    for (auto _ : state) {
        list.Begin(*camera, 1280, 720, true);
        chunks = 0;
        for (GroundRenderer* layer : layers) {
            layer->Render(list);
            chunks += layer->drawnChunks();
        }
        list.Finish();
        benchmark::DoNotOptimize(list.batches().data());
    }
    state.counters["chunks"] = chunks;
    state.counters["triangles"] = list.triangleCount();
}

BENCHMARK(GroundPass)
    ->ArgNames({"rows", "cols", "whole"})
    ->Args({17, 40, 0})
    ->Args({17, 40, 1})
    ->Args({40, 120, 0})
    ->Args({40, 120, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
