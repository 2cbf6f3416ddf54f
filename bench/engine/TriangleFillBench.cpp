// Frame time of a ground of jittered quads on the software back end (1280 × 720): 2,400 opaque quads
// of about 32 × 32 pixels, each corner pushed by up to 3 pixels, so none is a rectangle the device
// can blit. With a point-filtered texture the device fills the triangles itself (pixel-centre
// sampling); with a linear one SDL's rasteriser does, so the two rows compare the fills in one run.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameLoop.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/Mesh.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/Texture2D.h"
#include "engine/sdl/SdlSoftwareBackend.h"

using namespace engine;

namespace {

constexpr int kColumns = 60;
constexpr int kRows = 40;
constexpr float kCell = 32.0f;

// A 4 × 4 atlas of flat 16 × 16 cells, as the ground's terrains and decorations are.
std::shared_ptr<Texture2D> MakeGroundAtlas(FilterMode filter)
{
    auto atlas = Texture2D::Create(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int cell = (y / 16) * 4 + x / 16;
            atlas->SetPixel32(
                x, y,
                Color32(static_cast<std::uint8_t>(90 + cell * 9), static_cast<std::uint8_t>(160 - cell * 5),
                        static_cast<std::uint8_t>(60 + ((x + y) % 16 < 2 ? 40 : 0)), 255));
        }
    }
    atlas->SetFilterMode(filter);
    atlas->Apply();
    return atlas;
}

// A fixed pseudo-random offset in -3..3 for corner k of quad i.
float Jitter(int i, int k)
{
    const unsigned hash = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(k) * 40503u;
    return static_cast<float>(hash >> 16 & 0xffu) / 255.0f * 6.0f - 3.0f;
}

void BM_FrameSoftwareJitteredGround(benchmark::State& state)
{
    const FilterMode filter = state.range(0) == 0 ? FilterMode::Point : FilterMode::Bilinear;
    EngineConfig config;
    auto backend = std::make_unique<SdlSoftwareBackend>(1280, 720);
    SdlSoftwareBackend* device = backend.get();
    config.backend = std::move(backend);
    config.clock = std::make_unique<FixedStepClock>(1.0 / 60.0);
    Engine engine(std::move(config));
    if (!device->ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(360.0f);

    auto material = std::make_shared<Material>();
    material->SetMainTexture(MakeGroundAtlas(filter));
    auto mesh = std::make_shared<Mesh>("Ground");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const float x = static_cast<float>(i % kColumns) * kCell * 0.7f - 640.0f;
        const float y = static_cast<float>(i / kColumns) * kCell * 0.6f - 360.0f;
        const int cell = i % 16;
        const float u0 = static_cast<float>(cell % 4) * 0.25f;
        const float v0 = static_cast<float>(cell / 4) * 0.25f;
        const int n = static_cast<int>(vertices.size());
        const float h = kCell / 2.0f;
        vertices.push_back({x - h + Jitter(i, 0), y - h + Jitter(i, 1), 0});
        vertices.push_back({x + h + Jitter(i, 2), y + h + Jitter(i, 3), 0});
        vertices.push_back({x + h + Jitter(i, 4), y - h + Jitter(i, 5), 0});
        vertices.push_back({x - h + Jitter(i, 6), y + h + Jitter(i, 7), 0});
        uv.insert(uv.end(), {{u0, v0}, {u0 + 0.25f, v0 + 0.25f}, {u0 + 0.25f, v0}, {u0, v0 + 0.25f}});
        triangles.insert(triangles.end(), {n, n + 1, n + 2, n + 1, n, n + 3});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(material);

    engine.RunFrame();  // uploads the texture once
    bench::RunMeasuredFrames(state, engine);
    state.counters["triangles"] = device->pipeline().lastFrame().triangles;
}
BENCHMARK(BM_FrameSoftwareJitteredGround)->ArgName("linear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
