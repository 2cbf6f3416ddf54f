#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/render/RenderTypes.h"
#include "engine/core/render/Renderer.h"

namespace engine {

class Camera;
class Texture2D;

// Draws the debug buttons of the frame (DebugGui::buttons) over everything, through the screen
// camera drawn last: a dark box per button (lighter while held) and its label when the widget kit
// has a font rasteriser. DebugGui makes one on a persistent object when the first button is asked for.
class DebugGuiRenderer : public Renderer {
public:
    static constexpr int kSortingOrder = 1 << 24;
    static constexpr int kLabelPixels = 20;

    DebugGuiRenderer();
    ~DebugGuiRenderer() override;

    void Render(DrawList& list) override;

protected:
    // Keeps the object in front of the drawing camera, so the camera does not cull it.
    void LateUpdate() override;

private:
    struct Label {
        std::shared_ptr<Texture2D> texture;
        int width = 0;
        int height = 0;
    };

    static Camera* TopScreenCamera();
    const Label* LabelFor(const std::string& text);
    void AddQuad(DrawList& list, const Camera& camera, float left, float bottom, float width, float height,
                 Color32 color, const Texture* texture);

    std::map<std::string, Label> mLabels;
    WorldVertex mQuad[4];
};

}  // namespace engine
