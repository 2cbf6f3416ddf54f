// The same busy frame as FrameBench, built from the widget kit: 500 UISprites of 64 × 64 from one
// atlas and 100 UILabels (SDL2_ttf text, rendered once and cached), seen by a UI camera under a UI
// root, on the software back end at 1280 × 720. Once the text is cached a frame allocates nothing.

#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "FrameLoop.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/ui/UIAtlas.h"
#include "engine/core/ui/UIKit.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UIRoot.h"
#include "engine/core/ui/UISprite.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlSoftwareBackend.h"

using namespace engine;

namespace {

// Objects take this layer by number while the camera's culling mask is built from the name UI, so
// the two have to mean the same layer or the widgets are not drawn.
constexpr int kUiLayer = 5;
constexpr int kCell = 64;
// Cells along one side, so the atlas is 512 × 512 pixels with 64 sprites; the i % 64 in the sprite
// loop repeats that product and has to follow a change here.
constexpr int kAtlasCells = 8;

std::shared_ptr<UIAtlas> MakeAtlas()
{
    auto texture = Texture2D::Create(kCell * kAtlasCells, kCell * kAtlasCells);
    for (int cell = 0; cell < kAtlasCells * kAtlasCells; ++cell) {
        const int cx = (cell % kAtlasCells) * kCell;
        const int cy = (cell / kAtlasCells) * kCell;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // 31.5 is the middle of the pixel indices 0 to 63, which keeps the disc symmetric.
                // Alpha is full below radius 28 and falls linearly to 0 at 32: a distance of 30
                // gives (32 - 30) / 4 = 0.5.
                const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
                const float a = d < 28.0f ? 1.0f : (d < 32.0f ? (32.0f - d) / 4.0f : 0.0f);
                // The last cell, 63, gives 249, 66 and 252, so the colours fit a byte; a 65th cell
                // would wrap blue from 256 to 0.
                texture->SetPixel32(
                    cx + x, cy + y,
                    Color32(static_cast<std::uint8_t>(60 + cell * 3), static_cast<std::uint8_t>(255 - cell * 3),
                            static_cast<std::uint8_t>(cell * 4), Color32::ToByte(a)));
            }
        }
    }
    texture->Apply();
    auto atlas = std::make_shared<UIAtlas>("Bench", texture);
    for (int cell = 0; cell < kAtlasCells * kAtlasCells; ++cell) {
        atlas->AddSprite("s" + std::to_string(cell),
                         {(cell % kAtlasCells) * kCell, (cell / kAtlasCells) * kCell, kCell, kCell});
    }
    return atlas;
}

void BM_FrameSoftwareWidgets(benchmark::State& state)
{
    if (!SdlFontRasterizer::Install()) {
        state.SkipWithError("no font");
        return;
    }
    EngineConfig config;
    auto backend = std::make_unique<SdlSoftwareBackend>(1280, 720);
    // Ownership moves to the config and then to the engine, so this pointer is good only while the
    // engine lives; the counters are read inside the block for that reason.
    SdlSoftwareBackend* raw = backend.get();
    config.backend = std::move(backend);
    config.clock = std::make_unique<FixedStepClock>(1.0 / 60.0);
    {
        // The enclosing block destroys the engine before UIKit::ResetForTest runs.
        Engine engine(std::move(config));
        GameObject* root = GameObject::Create("UI Root");
        root->SetLayer(kUiLayer);
        root->AddComponent<UIRoot>();
        GameObject* cameraObject = GameObject::Create("UI Camera");
        cameraObject->SetLayer(kUiLayer);
        cameraObject->transform()->SetParent(root->transform(), false);
        cameraObject->transform()->SetLocalPosition({0, 0, -10});
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(1.0f);
        camera->SetNearClipPlane(-100.0f);
        camera->SetFarClipPlane(100.0f);
        camera->SetCullingMask(LayerMask::GetMask("UI"));
        const auto child = [root](const char* name, float x, float y) {
            GameObject* object = GameObject::Create(name);
            object->SetLayer(kUiLayer);
            object->transform()->SetParent(root->transform(), false);
            object->transform()->SetLocalPosition({x, y, 0});
            return object;
        };
        auto atlas = MakeAtlas();
        for (int i = 0; i < 500; ++i) {
            // The moduli are 1280 - 64 and 720 - 64, so centres run from -608 to 607 and from -328
            // to 327, half a sprite inside the screen size. Sprite 13 has 1261 % 1216 - 608 = -563
            // and 689 % 656 - 328 = -295. As 97 shares no factor with 1216, the 500 x values all
            // differ.
            auto* sprite = child("Sprite", static_cast<float>((i * 97) % 1216) - 608.0f,
                                 static_cast<float>((i * 53) % 656) - 328.0f)
                               ->AddComponent<UISprite>();
            sprite->SetAtlas(atlas);
            sprite->SetSpriteName("s" + std::to_string(i % 64));
            sprite->SetDimensions(kCell, kCell);
            // Seven depths mix among overlapping sprites; the labels' depth of 100 is above them
            // all.
            sprite->SetDepth(i % 7);
        }
        for (int i = 0; i < 100; ++i) {
            // Ten columns 125 apart and ten rows 70 apart: label 37 is at (7 * 125 - 560, 3 * 70 -
            // 320) = (315, -110).
            auto* label =
                child("Label", static_cast<float>((i % 10) * 125 - 560), static_cast<float>((i / 10) * 70 - 320))
                    ->AddComponent<UILabel>();
            label->SetFontSize(16);
            // The index makes the 100 texts differ, so one cached text cannot serve two labels.
            label->SetText("[ffcc00]Unit " + std::to_string(i) + "[-] 单位");
            label->SetDepth(100);
        }
        engine.RunFrame();  // renders the label text and uploads every texture once
        bench::RunMeasuredFrames(state, engine);
        const auto& stats = raw->pipeline().lastFrame();
        state.counters["batches"] = stats.batches;
        state.counters["triangles"] = stats.triangles;
    }
    UIKit::ResetForTest();
}
BENCHMARK(BM_FrameSoftwareWidgets)->Unit(benchmark::kMillisecond);

}  // namespace
