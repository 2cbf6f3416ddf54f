#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/RenderTypes.h"

namespace engine {

class Camera;
class Mesh;

// Per draw: where it sorts and what clips it.
struct DrawOptions {
    // Higher draws on top of lower, whatever the depth (widgets pass their depth here).
    int sortingOrder = 0;
    // Depth used for ordering; NaN (the default) means the mean camera depth of the vertices.
    float depth = std::numeric_limits<float>::quiet_NaN();
    // A world rectangle (in the x-y plane) outside which nothing shows (panels, scroll views).
    bool clipped = false;
    Rect worldClip;
    // Multiplies the material's tint (a widget's cascaded alpha).
    Color tint = Color::white();
};

// The geometry of one camera's pass. Renderers add triangles in world space; the list turns them
// into target pixels, applies the material's meaning (Shader), splits repeating texture coordinates
// when the device cannot wrap, orders everything (sorting order, then depth far to near, then
// submission) and merges neighbours with the same texture, blend and clip into batches.
//
// Buffers are kept from frame to frame, so a steady scene allocates nothing while drawing.
class DrawList {
public:
    // Pieces per triangle when splitting a repeating texture; beyond this the triangle is dropped
    // (logged once), so absurd texture coordinates cannot stall the frame.
    static constexpr int kMaxRepeatsPerTriangle = 4096;

    // Room made up front for a crowded battle's pass (more grows as it must), so the first frame
    // that draws a few more items or batches than any before does not grow a buffer mid-battle.
    static constexpr std::size_t kRoomItems = 2048;
    static constexpr std::size_t kRoomVertices = 16384;
    static constexpr std::size_t kRoomBatches = 256;
    static constexpr std::size_t kRoomCorners = 256;  // of one mesh, and of a cut triangle

    DrawList();

    // Starts a pass of the camera into a target of that size.
    void Begin(const Camera& camera, int targetWidth, int targetHeight, bool deviceWrapsUv);

    // A mesh placed by the matrix, with the material's texture, tint, "_Range", "_Factor" and blend.
    void AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld, const Material& material,
                 const DrawOptions& options = {});
    // Triangles given in world space with a material.
    void AddTriangles(const WorldVertex* vertices, int vertexCount, const int* indices, int indexCount,
                      const Material& material, const DrawOptions& options = {});
    // Triangles with a texture (or null) and blend of their own: texture × vertex colour × tint.
    void AddTriangles(const WorldVertex* vertices, int vertexCount, const int* indices, int indexCount,
                      const Texture* texture, BlendMode blend, const DrawOptions& options = {});

    // Orders and batches what was added; batches() is valid until the next Begin.
    void Finish();
    const std::vector<DrawBatch>& batches() const { return mBatches; }

    // The camera depth of a world point (for DrawOptions::depth).
    float DepthOf(Vector3 world) const { return mWorldToCamera.MultiplyPoint3x4(world).z; }

    const Camera* camera() const { return mCamera; }
    int triangleCount() const { return static_cast<int>(mIndices.size() / 3); }

private:
    struct Item {
        int sortingOrder = 0;
        float depth = 0.0f;
        std::uint32_t sequence = 0;
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        bool clipped = false;
        RectInt clip;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    // What a draw applies to each vertex on the way in.
    struct Params {
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        Color tint = Color::white();
        bool tinted = false;  // tint is not white
        Vector2 uvScale = Vector2::one();
        Vector2 uvOffset = Vector2::zero();
        bool hasRange = false;
        Vector4 range;
        bool repeat = false;  // split per repeat when coordinates leave 0..1
        float uMax = 1.0f;    // "_Factor": u beyond this is cut away
        bool cut = false;
    };
    // A vertex while it is being clipped: target pixels, base texture coordinates, colour.
    struct ClipVertex {
        float x = 0.0f;
        float y = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
        float r = 1.0f;
        float g = 1.0f;
        float b = 1.0f;
        float a = 1.0f;
    };

    Params ParamsOf(const Material& material, const DrawOptions& options) const;
    void AddWorld(const WorldVertex* vertices, int vertexCount, const int* indices, int indexCount,
                  const Params& params, const DrawOptions& options);
    // Slow path: one triangle cut by "_Factor" and split per repeat.
    void AddClippedTriangle(const ClipVertex (&corners)[3], const Params& params);
    void EmitPolygon(const ClipVertex* polygon, int count, float shiftU, float shiftV, const Params& params);
    RenderVertex Finalise(float x, float y, float u, float v, Color32 color, const Params& params) const;
    RectInt ClipToTarget(const Rect& worldClip) const;

    const Camera* mCamera = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    bool mDeviceWraps = false;
    Matrix4x4 mWorldToCamera;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    bool mTooManyRepeatsLogged = false;
    bool mBadCoordinatesLogged = false;

    std::vector<Item> mItems;
    std::vector<RenderVertex> mVertices;
    std::vector<int> mIndices;
    std::vector<std::uint32_t> mOrder;
    std::vector<RenderVertex> mSortedVertices;
    std::vector<int> mSortedIndices;
    std::vector<DrawBatch> mBatches;
    std::vector<WorldVertex> mScratch;
    std::vector<ClipVertex> mClipScratch;
};

}  // namespace engine
