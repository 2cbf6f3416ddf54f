/*
 * Turns the current frame's debug buttons into alpha-blended quads, placed in world space so that
 * they land on the wanted screen pixels. LateUpdate keeps the object in view of the topmost screen
 * camera and on a layer that camera draws. Render then adds the quads, but just to the draw list
 * of that same camera. Label textures are built when a text is first drawn and kept in a map by
 * that text, so later frames reuse them.
 */
#include "engine/core/dev/DebugGuiRenderer.h"

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/dev/DebugGui.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/DrawList.h"
#include "engine/core/render/IFontRasterizer.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/ui/UIKit.h"

namespace engine {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, for corners given
// counter-clockwise from the bottom left as AddQuad does.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

DebugGuiRenderer::DebugGuiRenderer() : Renderer(FrameHooks::LateUpdate) {}

DebugGuiRenderer::~DebugGuiRenderer() = default;

// Cameras that draw into a texture are passed over; the result is null when no camera draws to the
// screen.
Camera* DebugGuiRenderer::TopScreenCamera()
{
    Camera* top = nullptr;
    for (Camera* camera : Camera::allCameras()) {
        if (camera->targetTexture() == nullptr) top = camera;  // by depth, so the last draws on top
    }
    return top;
}

void DebugGuiRenderer::LateUpdate()
{
    if (Camera* camera = TopScreenCamera()) {
        // This is the depth AddQuad gives its quads, so the object's position and what it draws
        // lie equally far from the camera.
        transform()->SetPosition(camera->CameraToWorldPoint(Vector3(0.0f, 0.0f, camera->nearClipPlane() + 1.0f)));
        if (!camera->SeesLayer(gameObject()->layer())) {
            // Takes the lowest layer the camera sees; a camera that sees none of the 32 leaves the
            // layer as it is.
            for (int layer = 0; layer < 32; ++layer) {
                if (camera->SeesLayer(layer)) {
                    gameObject()->SetLayer(layer);
                    break;
                }
            }
        }
    }
}

void DebugGuiRenderer::Render(DrawList& list)
{
    const Camera* camera = list.camera();
    // Without this test each further camera that renders the object would add the buttons to its
    // own list as well.
    if (camera == nullptr || camera != TopScreenCamera()) return;
    const std::span<const DebugGui::DebugButton> buttons = DebugGui::buttons();
    const float screenHeight = static_cast<float>(camera->targetHeight());
    for (const DebugGui::DebugButton& button : buttons) {
        // Button rectangles count y down from the top, the camera counts it up from the bottom: on
        // a screen 720 high, a button at y 20 with height 50 has its bottom edge at 720 - 20 - 50
        // = 650.
        const float bottom = screenHeight - button.rect.y - button.rect.height;
        const Color32 fill = button.held ? Color32(110, 110, 110, 220) : Color32(50, 50, 50, 200);
        AddQuad(list, *camera, button.rect.x, bottom, button.rect.width, button.rect.height, fill, nullptr);
        if (const Label* label = LabelFor(button.label)) {
            // Centres the label: a text 60 wide on a button 200 wide starts 70 from its left edge.
            // A text wider than the button sticks out equally on both sides.
            const float left = button.rect.x + (button.rect.width - static_cast<float>(label->width)) * 0.5f;
            const float base = bottom + (button.rect.height - static_cast<float>(label->height)) * 0.5f;
            AddQuad(list, *camera, left, base, static_cast<float>(label->width), static_cast<float>(label->height),
                    Color32::white(), label->texture.get());
        }
    }
}

const DebugGuiRenderer::Label* DebugGuiRenderer::LabelFor(const std::string& text)
{
    if (const auto found = mLabels.find(text); found != mLabels.end())
        return found->second.texture ? &found->second : nullptr;
    // The entry is made before rasterising, so a failure is remembered as an entry without a
    // texture and later calls return null at once. Map entries do not move when others are added,
    // so the returned pointer stays good.
    Label& label = mLabels[text];
    const std::shared_ptr<IFontRasterizer> font = UIKit::fontRasterizer();
    std::vector<std::uint8_t> coverage;
    int width = 0;
    int height = 0;
    // The coverage size is checked because the loops below read width times height bytes from it.
    if (font == nullptr || !font->Rasterize(text, kLabelPixels, 0, coverage, width, height) || width <= 0 ||
        height <= 0 || coverage.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return nullptr;
    }
    // Coverage comes top row first; textures keep the bottom row first.
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha =
                coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            // In a label 10 rows high, coverage row 0 goes to pixel row 9. The colour is white
            // throughout and the glyph shape sits in the alpha.
            pixels[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = Color32(255, 255, 255, alpha);
        }
    }
    label.texture = Texture2D::Create(width, height);
    if (label.texture == nullptr) return nullptr;
    label.texture->SetPixels32(width, height, std::move(pixels));
    label.texture->Apply();
    label.width = width;
    label.height = height;
    return &label;
}

void DebugGuiRenderer::AddQuad(DrawList& list, const Camera& camera, float left, float bottom, float width,
                               float height, Color32 color, const Texture* texture)
{
    // The corners go from pixels back to world space at one depth just past the near plane, so
    // projecting them through the same camera gives those pixels again.
    const float depth = camera.nearClipPlane() + 1.0f;
    const float xs[4] = {left, left + width, left + width, left};
    const float ys[4] = {bottom, bottom, bottom + height, bottom + height};
    static constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        mQuad[i].position = camera.ScreenToWorldPoint(Vector3(xs[i], ys[i], depth));
        mQuad[i].uv = Vector2(kU[i], kV[i]);
        mQuad[i].color = color;
    }
    DrawOptions options;
    options.sortingOrder = kSortingOrder;
    list.AddTriangles(mQuad, 4, kQuadIndices, 6, texture, BlendMode::Alpha, options);
}

}  // namespace engine
