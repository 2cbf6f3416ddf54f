/*
 * Builds a tiny engine scene, runs single frames on the software back end and judges the picture
 * against a stored PNG. The constructor wires up engine and camera, AddQuad and Checker supply
 * content, and Render leaves its frame in mLast, which Pixel and Match then read. Match hands that
 * frame to MatchReference, which either rewrites the reference or decodes it and passes both
 * images to CompareImages. Reading and writing PNGs needs an image codec registered with Graphics.
 */
#include "ScreenshotScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Clock.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"

using namespace engine;

namespace {

std::filesystem::path DataFolder()
{
    // Built from the source folder, so references are found and rewritten in the source tree
    // whatever the working folder is.
    return std::filesystem::path(VELDORAN_SOURCE_DIR) / "tests" / "engine_sdl" / "data";
}

}  // namespace

ScreenshotScene::ScreenshotScene(int width, int height)
{
    EngineConfig config;
    auto backend = std::make_unique<SdlSoftwareBackend>(width, height);
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. It is
    // only borrowed and must not be used once the engine is gone.
    mBackend = backend.get();
    config.backend = std::move(backend);
    config.clock = std::make_unique<FixedStepClock>(1.0 / 60.0);
    mEngine = std::make_unique<Engine>(std::move(config));
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    mCamera = cameraObject->AddComponent<Camera>();
    // The orthographic size is half the visible height: 64 pixels give 32 units above and 32 below
    // the centre, hence one unit per pixel.
    mCamera->SetOrthographicSize(static_cast<float>(height) / 2.0f);
    mCamera->SetBackgroundColor(Color::black());
}

ScreenshotScene::~ScreenshotScene()
{
    mEngine.reset();
}

DecodedImage ScreenshotScene::Render()
{
    mEngine->RunFrame();
    // Cleared first, so that pixels of the previous frame cannot pass for the new one if nothing
    // is read back.
    mLast = {};
    mBackend->ReadScreen(mLast);
    return mLast;
}

Color32 ScreenshotScene::Pixel(int x, int y) const
{
    // Coordinates outside the frame give a clear colour instead of an index past the vector.
    // Inside, rows lie one after another: (3, 2) in a frame 64 wide is index 2 * 64 + 3 = 131.
    if (x < 0 || y < 0 || x >= mLast.width || y >= mLast.height) return Color32::clear();
    return mLast
        .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mLast.width) + static_cast<std::size_t>(x)];
}

::testing::AssertionResult ScreenshotScene::Match(const std::string& name)
{
    // A frame is run only if none is held. After changing the scene, call Render again, or the
    // older frame is compared.
    if (mLast.pixels.empty()) Render();
    return MatchReference(mLast, name);
}

GameObject* ScreenshotScene::AddQuad(const std::string& name, float x, float y, float z, float width, float height,
                                     std::shared_ptr<Material> material, float uvMax)
{
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition({x, y, z});
    auto mesh = std::make_shared<Mesh>(name);
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    // Corners run from bottom left round to top left about the object's own origin; a 10 by 4 quad
    // spans -5..5 and -2..2. The uv list below must keep the same order.
    mesh->SetVertices({{-w, -h, 0.0f}, {w, -h, 0.0f}, {w, h, 0.0f}, {-w, h, 0.0f}});
    mesh->SetUv({{0.0f, 0.0f}, {uvMax, 0.0f}, {uvMax, uvMax}, {0.0f, uvMax}});
    // Both triangles share the diagonal 0-2 and wind clockwise as seen from negative z, where the
    // camera stands. Reversing one alone would make it face the other way.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

std::shared_ptr<Texture2D> ScreenshotScene::Checker(int size)
{
    auto texture = Texture2D::Create(size, size);
    // Integer division: with size 5, half is 2, so the left and bottom squares are 2 texels wide
    // and the others 3.
    const int half = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color32 c;
            if (y < half) {
                c = x < half ? Color32(255, 0, 0) : Color32(0, 255, 0);
            } else {
                c = x < half ? Color32(0, 0, 255) : Color32(255, 255, 255);
            }
            texture->SetPixel32(x, y, c);
        }
    }
    // Point filtering keeps the borders between the squares hard, so a sampled pixel has one of
    // the four colours and no blend.
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    return texture;
}

// The limit is inclusive and alpha counts like the other channels. Values 250 and 241 differ by 9,
// which passes at the default of 12 but not at kChannelTolerance, 8.
bool Near(Color32 a, Color32 b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

::testing::AssertionResult MatchReference(const DecodedImage& image, const std::string& name)
{
    IImageCodec* codec = Graphics::imageCodec();
    if (codec == nullptr) return ::testing::AssertionFailure() << "no image codec";
    const std::filesystem::path reference = DataFolder() / (name + ".png");
    // Only the presence of the variable counts, so even an empty value switches to writing.
    // Nothing is compared in that mode.
    if (std::getenv("VELDORAN_UPDATE_SCREENSHOTS") != nullptr) {
        const auto bytes = codec->EncodePng(image);
        std::ofstream out(reference, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return ::testing::AssertionSuccess() << "wrote " << reference;
    }
    std::ifstream in(reference, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << "no reference " << reference;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedImage expected;
    if (!codec->Decode(bytes, expected)) return ::testing::AssertionFailure() << "unreadable reference " << reference;
    return CompareImages(expected, image, name);
}

::testing::AssertionResult CompareImages(const DecodedImage& expected, const DecodedImage& actual,
                                         const std::string& name)
{
    // Without a codec this quietly does nothing; the comparison still reports its failure.
    const auto saveActual = [&] {
        IImageCodec* codec = Graphics::imageCodec();
        if (codec == nullptr) return;
        const auto actualBytes = codec->EncodePng(actual);
        std::ofstream out(name + ".actual.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(actualBytes.data()), static_cast<std::streamsize>(actualBytes.size()));
    };
    // Sizes must agree before the loop, because one index addresses both pixel arrays.
    if (expected.width != actual.width || expected.height != actual.height) {
        saveActual();
        return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
                                             << ", reference " << expected.width << "x" << expected.height;
    }
    // Edge noise is thin and spread out; a widget gone or recoloured changes a whole patch.
    constexpr int tile = ScreenshotScene::kTileSize;
    // Rounded up so that a partial tile at the edge gets a counter too: 70 pixels need (70 + 15) /
    // 16 = 5 tiles, the last 6 pixels wide.
    const int tilesAcross = (actual.width + tile - 1) / tile;
    std::vector<int> perTile(static_cast<std::size_t>(tilesAcross * ((actual.height + tile - 1) / tile)), 0);
    std::size_t differing = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(actual.width) + static_cast<std::size_t>(x);
            if (Near(expected.pixels[i], actual.pixels[i], ScreenshotScene::kChannelTolerance)) continue;
            ++differing;
            // Tiles are numbered row by row: with 4 across, pixel (20, 35) falls in tile 2 * 4 + 1
            // = 9.
            ++perTile[static_cast<std::size_t>((y / tile) * tilesAcross + x / tile)];
        }
    }
    const auto worst = std::max_element(perTile.begin(), perTile.end());
    const double share = static_cast<double>(differing) / static_cast<double>(expected.pixels.size());
    // Either limit fails the image. At 64 by 64, 41 differing pixels already exceed the 1% share;
    // at 1280 by 720 that share allows 9216, but 49 inside one tile still fail.
    if (share > ScreenshotScene::kPixelTolerance ||
        (worst != perTile.end() && *worst > ScreenshotScene::kTileTolerance)) {
        saveActual();
        // Turns the tile index back into its top-left pixel: tile 9 with 4 across is at 16,32.
        const auto at = worst - perTile.begin();
        return ::testing::AssertionFailure()
               << name << ": " << differing << " pixels differ from the reference, " << *worst << " of them in the "
               << tile << " px square at " << (at % tilesAcross) * tile << "," << (at / tilesAcross) * tile
               << " (saved " << name << ".actual.png)";
    }
    return ::testing::AssertionSuccess();
}
