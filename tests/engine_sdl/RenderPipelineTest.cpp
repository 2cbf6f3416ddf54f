/*
 * Builds small scenes of quads, renders them through the pipeline and reads single pixels back to
 * see what was drawn and in which order. The checks cover depth and sorting order, culling,
 * several cameras, render textures, blending and texture updates. No scene is shared between
 * tests; in each, the world origin falls on pixel (32, 32) and one unit is one pixel, so a centred
 * quad 20 units wide covers pixels 22 to 41.
 */
#include "engine/core/render/RenderPipeline.h"

#include <gtest/gtest.h>

#include "ScreenshotScene.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/Shader.h"
#include "engine/core/render/Texture2D.h"

using namespace engine;

namespace {

std::shared_ptr<Material> Solid(Color color, BlendMode blend = BlendMode::Alpha)
{
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    material->SetColor(color);
    material->SetBlend(blend);
    return material;
}

constexpr Color32 kRed(255, 0, 0);
constexpr Color32 kBlue(0, 0, 255);
constexpr Color32 kBlack(0, 0, 0);

}  // namespace

TEST(RenderPipeline, NearerDrawsOverFartherWhateverTheCreationOrder)
{
    ScreenshotScene scene;
    // The near quad is made first, so drawing in creation order would leave red in the middle. The
    // far one covers pixels 12 to 51, so column 15 shows it alone.
    scene.AddQuad("Near", 0, 0, 1.0f, 20, 20, Solid(Color::blue()));
    scene.AddQuad("Far", 0, 0, 5.0f, 40, 40, Solid(Color::red()));
    scene.Render();
    EXPECT_EQ(scene.Pixel(32, 32), kBlue);
    EXPECT_EQ(scene.Pixel(15, 32), kRed);
}

TEST(RenderPipeline, SortingOrderBeatsDepth)
{
    ScreenshotScene scene;
    GameObject* far = scene.AddQuad("Far", 0, 0, 50.0f, 20, 20, Solid(Color::red()));
    scene.AddQuad("Near", 0, 0, 1.0f, 20, 20, Solid(Color::blue()));
    // The red quad is both farther away and created earlier; its sorting order alone can bring it
    // to the top.
    far->GetComponent<MeshRenderer>()->SetSortingOrder(1);
    scene.Render();
    EXPECT_EQ(scene.Pixel(32, 32), kRed);
}

TEST(RenderPipeline, OnlyLiveRenderersOnSeenLayersBetweenThePlanesDraw)
{
    struct Case {
        const char* name;
        // Applied to a fresh scene before its single render. As a plain function pointer it takes
        // only lambdas without captures, so a case reaches the scene through these two arguments.
        void (*change)(GameObject* quad, Camera& camera);
        bool drawn;
    };
    const Case cases[] = {
        {"plain", [](GameObject*, Camera&) {}, true},
        {"renderer disabled", [](GameObject* quad, Camera&) { quad->GetComponent<MeshRenderer>()->SetEnabled(false); },
         false},
        {"object inactive", [](GameObject* quad, Camera&) { quad->SetActive(false); }, false},
        {"layer not in the mask",
         [](GameObject* quad, Camera& camera) {
             quad->SetLayer(5);
             camera.SetCullingMask(LayerMask::GetMask("Default"));
         },
         false},
        {"layer in the mask",
         [](GameObject* quad, Camera& camera) {
             quad->SetLayer(5);
             camera.SetCullingMask(LayerMask::GetMask("UI"));
         },
         true},
        {"behind the camera",
         [](GameObject* quad, Camera&) {
             quad->transform()->SetPosition({0, 0, -20});
         },
         false},
        {"beyond the far plane",
         [](GameObject* quad, Camera& camera) {
             camera.SetFarClipPlane(5.0f);
             (void)quad;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenshotScene scene;
        GameObject* quad = scene.AddQuad("Quad", 0, 0, 0, 20, 20, Solid(Color::red()));
        c.change(quad, scene.camera());
        scene.Render();
        EXPECT_EQ(scene.Pixel(32, 32), c.drawn ? kRed : kBlack);
        // The renderer's own visibility flag has to agree with the picture, for culled quads as
        // well.
        EXPECT_EQ(quad->GetComponent<MeshRenderer>()->isVisible(), c.drawn);
    }
}

TEST(RenderPipeline, UiCameraDrawsOverTheWorld)
{
    ScreenshotScene scene;
    scene.camera().SetCullingMask(LayerMask::GetMask("Default"));
    GameObject* uiObject = GameObject::Create("UI Camera");
    uiObject->transform()->SetPosition({1000, 0, -10});
    Camera* ui = uiObject->AddComponent<Camera>();
    ui->SetOrthographicSize(32.0f);
    // The higher depth makes this camera draw second, and clearing only depth keeps the colours
    // already there; a colour clear would wipe the red around the widget that the last check looks
    // for.
    ui->SetDepth(1.0f);
    ui->SetClearFlags(CameraClearFlags::Depth);
    ui->SetCullingMask(LayerMask::GetMask("UI"));
    // The world quad is nearer its camera than the widget is to the UI camera: cameras still order.
    scene.AddQuad("World", 0, 0, -9.0f, 40, 40, Solid(Color::red()));
    GameObject* widget = scene.AddQuad("Widget", 1000, 0, 50.0f, 20, 20, Solid(Color::blue()));
    widget->SetLayer(5);
    scene.Render();
    EXPECT_EQ(scene.Pixel(32, 32), kBlue);
    EXPECT_EQ(scene.Pixel(15, 32), kRed);
}

TEST(RenderPipeline, AdditiveBlendAddsToWhatIsThere)
{
    ScreenshotScene scene;
    scene.AddQuad("Base", 0, 0, 5.0f, 40, 40, Solid(Color::blue()));
    // Red (255, 0, 0) added to blue (0, 0, 255) gives (255, 0, 255); alpha blending at full
    // opacity would leave plain red.
    scene.AddQuad("Glow", 0, 0, 1.0f, 20, 20, Solid(Color::red(), BlendMode::Additive));
    scene.Render();
    EXPECT_EQ(scene.Pixel(32, 32), Color32(255, 0, 255));
}

TEST(RenderPipeline, CameraRendersIntoATextureThatCanBeReadBack)
{
    ScreenshotScene scene;
    auto target = RenderTexture::GetTemporary(16, 16, 24);
    GameObject* object = GameObject::Create("Capture");
    object->transform()->SetPosition({0, 0, -10});
    Camera* capture = object->AddComponent<Camera>();
    // A half height of 8 maps 16 units onto the 16 pixels, so the 8-unit quad covers pixels 4 to
    // 11: (8, 8) is quad and (1, 1) is background.
    capture->SetOrthographicSize(8.0f);
    capture->SetBackgroundColor(Color::green());
    capture->SetTargetTexture(target);
    scene.AddQuad("Quad", 0, 0, 0, 8, 8, Solid(Color::red()));
    scene.Render();

    // ReadPixels copies from the active render texture, so the target is made active first; the
    // setting is global and is cleared again after the copy.
    RenderTexture::SetActive(target);
    Texture2D copy(16, 16);
    copy.ReadPixels(Rect(0, 0, 16, 16), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(copy.GetPixel32(8, 8), kRed);
    EXPECT_EQ(copy.GetPixel32(1, 1), Color32(0, 255, 0));
    // The screen camera still drew the scene.
    EXPECT_EQ(scene.Pixel(32, 32), kRed);
    EXPECT_FALSE(copy.EncodeToPNG().empty());
}

TEST(RenderPipeline, WithoutCamerasTheScreenIsBlack)
{
    ScreenshotScene scene;
    // White tells a clear by the disabled camera apart from the black expected of a frame without
    // cameras.
    scene.camera().SetBackgroundColor(Color::white());
    scene.camera().SetEnabled(false);
    scene.Render();
    EXPECT_EQ(scene.Pixel(10, 10), kBlack);
}

TEST(RenderPipeline, ChangedTexturePixelsShowOnTheNextFrame)
{
    ScreenshotScene scene;
    auto texture = Texture2D::Create(1, 1);
    texture->SetPixel32(0, 0, kRed);
    texture->Apply();
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    scene.AddQuad("Quad", 0, 0, 0, 20, 20, material);
    scene.Render();
    EXPECT_EQ(scene.Pixel(32, 32), kRed);
    // Texture object and material stay the same and only the pixels change, so anything the device
    // kept from the first frame has to be refreshed after Apply.
    texture->SetPixel32(0, 0, kBlue);
    texture->Apply();
    scene.Render();
    EXPECT_EQ(scene.Pixel(32, 32), kBlue);
}

TEST(RenderPipeline, OpaqueTexturesStillBlendUnderATranslucentTint)
{
    ScreenshotScene scene;
    scene.camera().SetBackgroundColor(Color::blue());
    auto texture = Texture2D::Create(2, 2);
    for (int i = 0; i < 4; ++i) texture->SetPixel32(i % 2, i / 2, kRed);
    texture->Apply();
    auto solid = std::make_shared<Material>();
    solid->SetMainTexture(texture);
    auto half = std::make_shared<Material>();
    half->SetMainTexture(texture);
    // The texels are opaque, so only the material's alpha calls for blending: half red over blue
    // gives about (128, 0, 127), while the same texture without it stays pure red.
    half->SetFloat("_Alpha", 0.5f);
    scene.AddQuad("Solid", -16, 0, 0, 16, 16, solid);
    scene.AddQuad("Half", 16, 0, 0, 16, 16, half);
    scene.Render();
    EXPECT_EQ(scene.Pixel(16, 32), kRed);
    EXPECT_TRUE(Near(scene.Pixel(48, 32), Color32(128, 0, 127)));
}

TEST(RenderPipeline, TranslucentTexelsBlendOverWhatIsThere)
{
    // Seven texels of rising alpha: the device blends four at a time and then one by one.
    ScreenshotScene scene;
    scene.camera().SetBackgroundColor(Color::blue());
    auto texture = Texture2D::Create(7, 1);
    const std::uint8_t alphas[7] = {0, 40, 128, 200, 255, 128, 0};
    for (int x = 0; x < 7; ++x) texture->SetPixel32(x, 0, Color32(255, 0, 0, alphas[x]));
    // Point sampling gives each pixel one texel; filtering would mix neighbouring alphas.
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    // The half-unit offset puts the 7 by 1 quad on x -3 to 4 and y 0 to 1, which are whole pixels,
    // so texel x lands on column 29 + x of row 31, rows being counted from the top.
    scene.AddQuad("Row", 0.5f, 0.5f, 0, 7, 1, material);
    scene.Render();
    for (int x = 0; x < 7; ++x) {
        SCOPED_TRACE(x);
        const int a = alphas[x];
        // Red over opaque blue: alpha 40 gives red 40 and blue 215, alpha 128 gives 128 and 127.
        // The tolerance of 3 leaves room for the device's rounding.
        const Color32 expected(static_cast<std::uint8_t>(255 * a / 255), 0,
                               static_cast<std::uint8_t>(255 * (255 - a) / 255), 255);
        EXPECT_TRUE(Near(scene.Pixel(29 + x, 31), expected, 3))
            << int(scene.Pixel(29 + x, 31).r) << "," << int(scene.Pixel(29 + x, 31).b);
    }
}
