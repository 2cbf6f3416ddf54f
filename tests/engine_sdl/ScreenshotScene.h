#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/math/Color32.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/IImageCodec.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/Mesh.h"
#include "engine/core/render/Texture2D.h"
#include "engine/sdl/SdlSoftwareBackend.h"

// A small off-screen scene for screenshot tests: an engine on the software back end and an
// orthographic camera at z -10 that shows one world unit per pixel, origin at the centre.
//
// Match compares the frame with tests/engine_sdl/data/<name>.png; with VELDORAN_UPDATE_SCREENSHOTS
// set it writes that file instead. A mismatch saves the frame next to the test binary's working
// folder as <name>.actual.png.
class ScreenshotScene {
public:
    static constexpr int kChannelTolerance = 8;
    // Share of pixels allowed beyond the channel tolerance (edge rasterisation differences).
    static constexpr double kPixelTolerance = 0.01;
    // Pixels beyond the channel tolerance allowed in any one kTileSize square: a missing widget or
    // a wrong colour fails however small a share of the picture it is.
    static constexpr int kTileSize = 16;
    static constexpr int kTileTolerance = 48;

    explicit ScreenshotScene(int width = 64, int height = 64);
    ~ScreenshotScene();

    engine::Engine& engine() { return *mEngine; }
    engine::SdlSoftwareBackend& backend() { return *mBackend; }
    engine::Camera& camera() { return *mCamera; }

    // Runs a frame and answers what it drew (top row first).
    engine::DecodedImage Render();
    // The pixel at (x, y) from the top-left of the last Render.
    engine::Color32 Pixel(int x, int y) const;
    ::testing::AssertionResult Match(const std::string& name);

    // A quad of the given size centred at (x, y, z) with uv 0..uvMax, drawn with material.
    engine::GameObject* AddQuad(const std::string& name, float x, float y, float z, float width, float height,
                                std::shared_ptr<engine::Material> material, float uvMax = 1.0f);
    // A size × size texture of 2 × 2 squares: red, green / blue, white (bottom row first).
    static std::shared_ptr<engine::Texture2D> Checker(int size);

private:
    std::unique_ptr<engine::Engine> mEngine;
    engine::SdlSoftwareBackend* mBackend = nullptr;
    engine::Camera* mCamera = nullptr;
    engine::DecodedImage mLast;
};

// An image against tests/engine_sdl/data/<name>.png, as ScreenshotScene::Match compares its frame.
::testing::AssertionResult MatchReference(const engine::DecodedImage& image, const std::string& name);
// Two images of one size within the channel and pixel tolerances; a mismatch saves <name>.actual.png.
::testing::AssertionResult CompareImages(const engine::DecodedImage& expected, const engine::DecodedImage& actual,
                                         const std::string& name);

// Colours equal within a tolerance per channel.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 12);
