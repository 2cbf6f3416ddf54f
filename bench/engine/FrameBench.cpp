// Frame time of a busy 2D scene on the software back end (SDL's software renderer, 1280 × 720):
// 500 sprites of 64 × 64 pixels from one atlas and 100 text labels, each label a texture of its
// own as cached label text is. The goal is a frame under a quarter of 16.7 ms.

#include <cmath>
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

constexpr int kSprites = 500;
constexpr int kLabels = 100;
constexpr int kCell = 64;
constexpr int kAtlasCells = 8;  // 8 × 8 sprites of 64 × 64 in a 512 × 512 atlas

// Soft discs of different colours: opaque centres, transparent corners, as sprites are.
std::shared_ptr<Texture2D> MakeAtlas()
{
    auto atlas = Texture2D::Create(kCell * kAtlasCells, kCell * kAtlasCells);
    for (int cell = 0; cell < kAtlasCells * kAtlasCells; ++cell) {
        const int cx = (cell % kAtlasCells) * kCell;
        const int cy = (cell / kAtlasCells) * kCell;
        // With cell at most 63 the channels peak at 249, 255 and 252, so none of the casts to a
        // byte wraps.
        const Color32 tint(static_cast<std::uint8_t>(60 + cell * 3), static_cast<std::uint8_t>(255 - cell * 3),
                           static_cast<std::uint8_t>(cell * 4));
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // Pixels run from 0 to 63, so 31.5 is the exact middle and the disc comes out
                // symmetrical.
                const float dx = static_cast<float>(x) - 31.5f;
                const float dy = static_cast<float>(y) - 31.5f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Opaque up to a radius of 28, then a linear fade that reaches zero at 32: a
                // distance of 30 gives 0.5. The fade ends within the cell, so neighbouring discs
                // in the atlas stay apart.
                const float a = d < 28.0f ? 1.0f : (d < 32.0f ? (32.0f - d) / 4.0f : 0.0f);
                atlas->SetPixel32(cx + x, cy + y, Color32(tint.r, tint.g, tint.b, Color32::ToByte(a)));
            }
        }
    }
    atlas->Apply();
    return atlas;
}

// Builds a quad centred on the origin. Vertices and texture coordinates must list the corners in
// the same order, counter-clockwise from minimum x and y; the two triangles share the diagonal 0-2
// and wind the same way.
std::shared_ptr<Mesh> MakeQuad(float width, float height, Rect uv)
{
    auto mesh = std::make_shared<Mesh>();
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    mesh->SetVertices({{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}});
    mesh->SetUv({{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

// A label's cached text: light strokes on a clear background.
std::shared_ptr<Texture2D> MakeLabelTexture(int seed)
{
    constexpr int kWidth = 120;
    constexpr int kHeight = 20;
    auto texture = Texture2D::Create(kWidth, kHeight);
    for (int x = 2; x < kWidth - 2; ++x) {
        // Leaves two blank columns in every nine; the seed shifts where they fall.
        if ((x + seed) % 9 < 2) continue;  // gaps between letters
        for (int y = 4; y < 16; ++y) {
            // Sets two of every five consecutive rows in a column. Together with the gaps the
            // pattern repeats every 45 seeds, so labels 0 and 45 have equal pixels but still
            // separate textures.
            if ((x * 7 + y * 3 + seed) % 5 < 2) texture->SetPixel32(x, y, Color32(255, 255, 255, 255));
        }
    }
    texture->Apply();
    return texture;
}

// The backend pointer does not own: the object is handed through the config to the engine, so use
// the pointer only while the engine lives.
struct Scene {
    std::unique_ptr<Engine> engine;
    SdlSoftwareBackend* backend = nullptr;
    std::vector<std::shared_ptr<Texture2D>> labelTextures;
};

std::unique_ptr<Scene> BuildScene()
{
    auto scene = std::make_unique<Scene>();
    EngineConfig config;
    auto backend = std::make_unique<SdlSoftwareBackend>(1280, 720);
    // Taken before the move below, which leaves the local unique_ptr empty.
    scene->backend = backend.get();
    config.backend = std::move(backend);
    config.clock = std::make_unique<FixedStepClock>(1.0 / 60.0);
    scene->engine = std::make_unique<Engine>(std::move(config));

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(360.0f);

    // All sprites share this one material, while each label further down gets its own, so the two
    // groups load the renderer differently.
    auto atlasMaterial = std::make_shared<Material>();
    atlasMaterial->SetMainTexture(MakeAtlas());
    std::vector<std::shared_ptr<Mesh>> cells;
    const float step = 1.0f / kAtlasCells;
    for (int cell = 0; cell < kAtlasCells * kAtlasCells; ++cell) {
        // Cell 9, for example, is column 1 of row 1 and gets the rectangle at (0.125, 0.125) with
        // sides of 0.125.
        cells.push_back(
            MakeQuad(kCell, kCell, Rect((cell % kAtlasCells) * step, (cell / kAtlasCells) * step, step, step)));
    }
    for (int i = 0; i < kSprites; ++i) {
        GameObject* sprite = GameObject::Create("Sprite");
        // Scatters the sprites without a random source. x stays within -608 to 607 and y within
        // -328 to 327, so with a half size of 32 each quad fits the 1280 by 720 area. Sprite 13
        // lands at 1261 % 1216 - 608 = -563.
        const float x = static_cast<float>((i * 97) % 1216) - 608.0f;
        const float y = static_cast<float>((i * 53) % 656) - 328.0f;
        sprite->transform()->SetPosition({x, y, static_cast<float>(i % 7)});
        sprite->AddComponent<MeshFilter>()->SetSharedMesh(cells[static_cast<std::size_t>(i) % cells.size()]);
        sprite->AddComponent<MeshRenderer>()->SetSharedMaterial(atlasMaterial);
    }
    auto labelMesh = MakeQuad(120, 20, Rect(0, 0, 1, 1));
    for (int i = 0; i < kLabels; ++i) {
        auto texture = MakeLabelTexture(i);
        scene->labelTextures.push_back(texture);
        auto material = std::make_shared<Material>();
        material->SetMainTexture(texture);
        GameObject* label = GameObject::Create("Label");
        // Ten labels to a row, 125 apart for a width of 120, so neighbours keep a gap of 5. The
        // last one, i = 99, sits at (565, 310).
        label->transform()->SetPosition(
            {static_cast<float>((i % 10) * 125 - 560), static_cast<float>((i / 10) * 70 - 320), 0});
        label->AddComponent<MeshFilter>()->SetSharedMesh(labelMesh);
        auto* renderer = label->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        // Sprites keep the default order. Every seventh one shares the labels' z of 0, so depth
        // alone would not settle which is drawn on top.
        renderer->SetSortingOrder(10);
    }
    return scene;
}

void BM_FrameSoftware(benchmark::State& state)
{
    auto scene = BuildScene();
    // Without a renderer there is nothing to measure, so this returns before any frame runs.
    if (!scene->backend->ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    scene->engine->RunFrame();  // uploads the textures once
    bench::RunMeasuredFrames(state, *scene->engine);
    // These figures describe the last frame alone, not an average; nothing in the scene moves, so
    // one frame stands for the rest.
    const auto& stats = scene->backend->pipeline().lastFrame();
    state.counters["batches"] = stats.batches;
    state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
