/*
 * Builds a world of textured, coloured and animated meshes with a particle burst, and beside it an
 * interface with a title and a clickable button. Two cameras share the picture by layer: one
 * leaves out the UI layer, the other draws nothing else and clears only depth, so it does not wipe
 * the colours already there. The animator is created first because building the world hands it the
 * transform and the material that it changes on each update. Clicks go through the button's
 * delegate to a component that rewrites the caption.
 */
#include "app/lib/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/math/Color32.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/object/Transform.h"
#include "engine/core/particles/ParticleSystem.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/Mesh.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/Shader.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/ui/UIAtlas.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UICamera.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UIRoot.h"
#include "engine/core/ui/UISprite.h"

using namespace engine;

namespace {

// Objects are put on the layer by this number while the cameras ask for it by the name "UI", so
// both must mean the same layer, or the widgets would fall to the world camera.
constexpr int kUiLayer = 5;

// Turns the mesh and runs the live bar down and up again, so the window shows motion.
class DemoAnimator final : public Component {
public:
    // Borrowed from the hexagon's object; while it is null nothing turns.
    Transform* spinning = nullptr;
    // The same material object that the bar's renderer holds, so setting a value here changes the
    // drawn bar.
    std::shared_ptr<Material> liveBar;

protected:
    void Update() override
    {
        const float t = Time::time();
        // The angle comes from the total time, not from steps added up, so the frame rate does not
        // affect it: at time 3 it is 90 degrees.
        if (spinning != nullptr) spinning->SetLocalEulerAngles({0.0f, 0.0f, t * 30.0f});
        // Swings smoothly between 0 and 1: it is 0 at time 0, reaches 1 at about 3.9 and is back
        // at 0 at about 7.9.
        if (liveBar != nullptr) liveBar->SetFloat("_Factor", 0.5f - 0.5f * std::cos(t * 0.8f));
    }
};

// Counts the button's clicks on the label.
class DemoClicks final : public Component {
public:
    // Set by BuildInterface after the component is added; without it clicks are still counted and
    // logged.
    UILabel* label = nullptr;

    void OnClick()
    {
        // Raised before the text is made, so the first click reads 1.
        ++mClicks;
        if (label != nullptr) {
            label->SetText("[ffffff]Clicked " + std::to_string(mClicks) + " × · 已点击 " + std::to_string(mClicks) +
                           " 次[-]");
        }
        Log::Info("Demo button clicked " + std::to_string(mClicks) + " times");
    }

private:
    int mClicks = 0;
};

// The quad is centred on its own origin, so a size of 160 by 160 puts the corners at plus and
// minus 80, and the object's position is its middle.
std::shared_ptr<Mesh> Quad(float width, float height, float uvMax = 1.0f)
{
    auto mesh = std::make_shared<Mesh>("Quad");
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    mesh->SetVertices({{-w, -h, 0.0f}, {w, -h, 0.0f}, {w, h, 0.0f}, {-w, h, 0.0f}});
    mesh->SetUv({{0.0f, 0.0f}, {uvMax, 0.0f}, {uvMax, uvMax}, {0.0f, uvMax}});
    // Corners run from the lower left round to the upper left. Both triangles wind clockwise as
    // seen by the camera on the negative z side, the same way as those of Hexagon; keep the two
    // alike.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

// Joins a shape and a material in a new object and returns it, so that a caller can keep its
// transform, as BuildWorld does for the hexagon.
GameObject* MeshObject(const std::string& name, Vector3 position, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material)
{
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

// Grass-like ground: two greens in 32-pixel squares with a darker seam.
std::shared_ptr<Texture2D> GroundTexture()
{
    auto texture = Texture2D::Create(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // True in the lower left and upper right squares, which makes the checkerboard.
            const bool light = (x < 32) == (y < 32);
            // Marks only the first row and column of each square, so a repeated texture has a seam
            // one pixel wide at the joins as well.
            const bool seam = x % 32 == 0 || y % 32 == 0;
            // A fixed pattern of even values from 0 to 20, in place of random noise. At pixel (1,
            // 1) it is (20 % 11) * 2 = 18, lifting the light green from 120 to 138; the highest
            // sum, 140, still fits a byte.
            const auto shade = static_cast<std::uint8_t>(((x * 7 + y * 13) % 11) * 2);
            Color32 c = light ? Color32(70, 120, 50) : Color32(56, 100, 44);
            if (seam) c = Color32(40, 70, 34);
            c.g = static_cast<std::uint8_t>(c.g + shade);
            texture->SetPixel32(x, y, c);
        }
    }
    texture->Apply();
    return texture;
}

// A 4 × 4 sheet of numbered-looking cells, each a different colour with a light border.
std::shared_ptr<Texture2D> SheetTexture()
{
    auto texture = Texture2D::Create(128, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Numbers the cells from 0 to 15 along the rows, starting at y = 0: pixel (40, 70) is
            // in column 1 of row 2, so in cell 9.
            const int cell = (y / 32) * 4 + x / 32;
            const int cx = x % 32;
            const int cy = y % 32;
            const bool border = cx < 2 || cy < 2 || cx > 29 || cy > 29;
            // Diagonal stripes three pixels wide inside the middle of the cell. Adding the cell
            // number shifts them, so neighbours differ in more than colour.
            const bool mark = cx > 8 && cx < 24 && cy > 8 && cy < 24 && (cx + cy + cell) % 6 < 3;
            // The factors keep each channel within a byte: cell 0 gives (40, 200, 90) and cell 15
            // gives (235, 65, 240).
            Color32 c(static_cast<std::uint8_t>(40 + cell * 13), static_cast<std::uint8_t>(200 - cell * 9),
                      static_cast<std::uint8_t>(90 + cell * 10));
            if (mark) c = Color32(30, 30, 30);
            if (border) c = Color32(240, 240, 240);
            texture->SetPixel32(x, y, c);
        }
    }
    texture->Apply();
    return texture;
}

// A soft white disc for particles.
std::shared_ptr<Texture2D> SparkTexture()
{
    auto texture = Texture2D::Create(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The centre lies between pixels at 7.5, and 8 is the radius. The four middle pixels
            // get an opacity of about 0.91; in the corners the distance passes 1, so ToByte
            // receives a negative value there.
            const float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f) / 8.0f;
            texture->SetPixel32(x, y, Color32(255, 255, 255, Color32::ToByte(1.0f - d)));
        }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> ButtonTexture()
{
    auto texture = Texture2D::Create(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Lighter towards the top, as a raised button.
            texture->SetPixel32(
                x, y, Color32(static_cast<std::uint8_t>(70 + y * 6), static_cast<std::uint8_t>(90 + y * 6), 200));
        }
    }
    // Keeps the eight shades as distinct bands when the small picture is stretched to the button's
    // 360 by 64.
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    return texture;
}

std::shared_ptr<Mesh> Hexagon(float radius)
{
    auto mesh = std::make_shared<Mesh>("Hexagon");
    // Vertex 0 is the white centre and 1 to 6 are the rim. Colours are added in step with the
    // vertices, as each vertex needs its own.
    std::vector<Vector3> vertices{{0.0f, 0.0f, 0.0f}};
    std::vector<Color> colors{Color::white()};
    const Color rim[6] = {Color::red(), Color::yellow(), Color::green(), Color(0, 1, 1), Color::blue(), Color(1, 0, 1)};
    std::vector<int> triangles;
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 3.0f;
        vertices.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
        colors.push_back(rim[i]);
        // The remainder closes the ring: for i = 5 the triangle is 0, 1, 6, joining the last rim
        // point to the first.
        triangles.insert(triangles.end(), {0, 1 + (i + 1) % 6, 1 + i});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void BuildWorld(DemoAnimator& animator)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    // Half the height of the view: 720 units in all, so in a 1280x720 window one unit is one
    // pixel.
    camera->SetOrthographicSize(360.0f);
    camera->SetBackgroundColor(Color(0.08f, 0.1f, 0.14f, 1.0f));
    camera->SetCullingMask(~LayerMask::GetMask("UI"));

    // The ground repeats its texture every 128 world units.
    auto ground = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    ground->SetMainTexture(GroundTexture());
    auto groundMesh = Quad(1152.0f, 256.0f);
    // Replaces the quad's own 0 to 1 coordinates: 1152 / 128 = 9 repeats across and 256 / 128 = 2
    // upwards. A change of the ground's size needs new numbers here.
    groundMesh->SetUv({{0.0f, 0.0f}, {9.0f, 0.0f}, {9.0f, 2.0f}, {0.0f, 2.0f}});
    MeshObject("Ground", {0.0f, -200.0f, 50.0f}, groundMesh, ground);

    // One cell of the sheet, tinted.
    auto clip = std::make_shared<Material>(Shader::Find("Custom/TextureClip"));
    clip->SetMainTexture(SheetTexture());
    // A quarter is the side of one cell in the 4 by 4 sheet; taken as an offset and then a size,
    // the values pick column 1 of row 2, which is cell 9.
    clip->SetVector("_Range", Vector4(0.25f, 0.5f, 0.25f, 0.25f));
    clip->SetColor(Color(1.0f, 0.8f, 0.5f, 1.0f));
    MeshObject("Clipped Quad", {-420.0f, 60.0f, 10.0f}, Quad(160.0f, 160.0f), clip);

    auto colours = std::make_shared<Material>(Shader::Find("Unlit/VertexColor"));
    GameObject* hexagon = MeshObject("Vertex Colours", {-140.0f, 60.0f, 10.0f}, Hexagon(90.0f), colours);
    animator.spinning = hexagon->transform();

    auto sparks = std::make_shared<Material>(Shader::Find("Particles/Additive"));
    sparks->SetMainTexture(SparkTexture());
    GameObject* burst = GameObject::Create("Particle Burst");
    burst->transform()->SetPosition({160.0f, 60.0f, 5.0f});
    auto* particles = burst->AddComponent<ParticleSystem>();
    particles->SetSharedMaterial(sparks);
    particles->SetDuration(1.0f);
    particles->SetLoop(true);
    // No steady flow: the sparks come from the burst of 60 at the start of each one-second cycle.
    // Lifetimes reach 1.6 seconds, so late sparks of one burst overlap the next.
    particles->SetRateOverTime(0.0f);
    particles->SetBursts({{0.0f, 60}});
    particles->SetStartLifetime(ParticleRange(0.8f, 1.6f));
    particles->SetStartSpeed(ParticleRange(60.0f, 180.0f));
    particles->SetStartSize(ParticleRange(10.0f, 22.0f));
    particles->SetStartColor(Color(1.0f, 0.6f, 0.2f, 1.0f));
    particles->SetEndColor(Color(1.0f, 0.3f, 0.1f, 0.2f));
    particles->SetShapeType(ParticleSystemShapeType::Circle);
    particles->SetRadius(8.0f);
    // A fixed seed gives the burst the same pattern in each run.
    particles->SetRandomSeed(7);
    particles->Play();
    // Moves the burst on by 0.35 seconds so that the first frame already shows it spread out: at
    // speeds of 60 to 180 the sparks have gone 21 to 63 units.
    particles->Simulate(0.35f);

    auto barBack = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    barBack->SetColor(Color(0.2f, 0.05f, 0.05f, 1.0f));
    // Lies one unit further from the camera than the bar and is 8 units larger each way, which
    // leaves a rim of 4 units around it.
    MeshObject("Live Bar Back", {420.0f, 60.0f, 11.0f}, Quad(220.0f, 28.0f), barBack);
    auto bar = std::make_shared<Material>(Shader::Find("Custom/LiveBar"));
    bar->SetColor(Color(0.25f, 0.9f, 0.3f, 1.0f));
    // Matches what the animator computes at time 0, so the bar does not jump on the first update.
    bar->SetFloat("_Factor", 0.0f);
    MeshObject("Live Bar", {420.0f, 60.0f, 10.0f}, Quad(212.0f, 20.0f), bar);
    animator.liveBar = bar;
}

void BuildInterface()
{
    GameObject* root = GameObject::Create("UI Root");
    root->SetLayer(kUiLayer);
    // Far to the side of the world's objects, which all lie near the origin. Children are placed
    // relative to this point and follow it.
    root->transform()->SetPosition({10000.0f, 0.0f, 0.0f});
    root->AddComponent<UIRoot>();

    GameObject* cameraObject = GameObject::Create("UI Camera");
    cameraObject->SetLayer(kUiLayer);
    cameraObject->transform()->SetParent(root->transform(), false);
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    // The view is just two units high while the widgets are placed hundreds of units apart, so the
    // fit depends on UIRoot's scaling.
    camera->SetOrthographicSize(1.0f);
    camera->SetDepth(1.0f);
    camera->SetClearFlags(CameraClearFlags::Depth);
    camera->SetCullingMask(LayerMask::GetMask("UI"));
    // With an orthographic view the near plane may lie behind the camera, so widgets up to 100
    // units on either side of it are in range.
    camera->SetNearClipPlane(-100.0f);
    camera->SetFarClipPlane(100.0f);
    cameraObject->AddComponent<UICamera>();

    // Gives each widget's object the UI layer itself and sets its position after parenting, so
    // that the position counts from the root.
    const auto child = [root](const std::string& name, Vector3 position) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(kUiLayer);
        object->transform()->SetParent(root->transform(), false);
        object->transform()->SetLocalPosition(position);
        return object;
    };

    auto* title = child("Title", {0.0f, 250.0f, 0.0f})->AddComponent<UILabel>();
    title->SetFontSize(34);
    title->SetEffect(UILabel::Effect::Outline);
    title->SetEffectColor(Color(0.05f, 0.05f, 0.2f, 1.0f));
    title->SetText(
        "[ffcc33]Veldoran[-] engine demo · [66ccff]引擎演示[-]\n"
        "[ffffff]Quad, mesh, ground, sparks, live bar · [ff8080]四边形、网格、地面、粒子、血条[-][-]");
    title->SetDepth(10);

    auto atlas = std::make_shared<UIAtlas>("Demo", ButtonTexture());
    // The rectangle covers the whole 8 by 8 texture; the sprite below finds it by this name.
    atlas->AddSprite("button", {0, 0, 8, 8});
    GameObject* buttonObject = child("Button", {0.0f, -300.0f, 0.0f});
    auto* background = buttonObject->AddComponent<UISprite>();
    background->SetAtlas(atlas);
    background->SetSpriteName("button");
    background->SetDimensions(360, 64);
    background->SetDepth(20);
    auto* button = buttonObject->AddComponent<UIButton>();
    button->SetPressedColor(Color(0.7f, 0.7f, 1.0f, 1.0f));
    // A sibling of the button at the same position, not its child, so moving the button means
    // moving the caption too. Its depth of 30 puts it above the background's 20.
    auto* caption = child("Caption", {0.0f, -300.0f, 0.0f})->AddComponent<UILabel>();
    caption->SetFontSize(26);
    caption->SetText("[ffffff]Click me · 点我[-]");
    caption->SetDepth(30);
    auto* clicks = buttonObject->AddComponent<DemoClicks>();
    clicks->label = caption;
    // The delegate holds a plain pointer to the click counter, which sits on the button's own
    // object, so the two belong together.
    EventDelegate::Add(button->onClick,
                       EventDelegate(clicks, Callback<void()>(clicks, &DemoClicks::OnClick), "OnClick"));
}

}  // namespace

void DemoScene::BuildScene()
{
    GameObject* director = GameObject::Create("Demo");
    auto* animator = director->AddComponent<DemoAnimator>();
    BuildWorld(*animator);
    BuildInterface();
    // Logged last, so the line appears in the log only once the world and the interface are built.
    Log::Info(kReadyLine);
}
