#pragma once

#include <vector>

#include "engine/core/render/DrawList.h"
#include "engine/core/render/IRenderDevice.h"

namespace engine {

class Camera;

// Draws a frame of the current engine through a device: every live camera with a target texture,
// then the screen cameras, each by depth (lower first). A camera draws the live renderers whose
// object's layer is in its culling mask and whose position lies between its near and far planes.
// Without a screen camera the screen is cleared to black. A back end calls Render in Present.
class RenderPipeline {
public:
    struct Stats {
        int cameras = 0;
        int renderers = 0;
        int batches = 0;
        int triangles = 0;
    };

    void Render(IRenderDevice& device);
    const Stats& lastFrame() const { return mStats; }

private:
    void RenderCamera(IRenderDevice& device, Camera& camera, int width, int height);

    DrawList mList;
    std::vector<Camera*> mCameras;
    Stats mStats;
};

}  // namespace engine
