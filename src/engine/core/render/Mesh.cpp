/*
 * Stores mesh data through setters that end in Changed, which bumps the version and forgets the
 * cached answer of valid(). The check itself runs lazily, so vertices and triangles may be set in
 * either order and are judged together when valid() is next asked.
 */
#include "engine/core/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Mesh::Changed()
{
    ++mVersion;
    mValid = -1;
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    mVertices = std::move(vertices);
    // Replaces bounds given earlier through SetBounds, so custom bounds must be set after the
    // vertices.
    RecalculateBounds();
    Changed();
}

void Mesh::SetTriangles(std::vector<int> triangles)
{
    mTriangles = std::move(triangles);
    Changed();
    // Must follow Changed, or the answer for the previous triangles would be reused.
    if (!valid()) {
        Log::Warning("Mesh \"" + mName + "\": " + std::to_string(mTriangles.size()) +
                     " triangle indices do not fit its " + std::to_string(mVertices.size()) +
                     " vertices; it draws nothing until they do");
    }
}

void Mesh::SetTriangles(std::vector<int> triangles, int submesh)
{
    if (submesh != 0) {
        Log::Warning("Mesh \"" + mName + "\": only submesh 0 exists; submesh " + std::to_string(submesh) + " ignored");
        return;
    }
    SetTriangles(std::move(triangles));
}

void Mesh::SetUv(std::vector<Vector2> uv)
{
    mUv = std::move(uv);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors)
{
    mColors = std::move(colors);
    // Both colour arrays are rewritten together, so they keep equal lengths.
    mColors32.resize(mColors.size());
    std::transform(mColors.begin(), mColors.end(), mColors32.begin(), [](Color c) { return Color32::FromColor(c); });
    Changed();
}

void Mesh::SetColors32(std::vector<Color32> colors)
{
    mColors32 = std::move(colors);
    mColors.resize(mColors32.size());
    std::transform(mColors32.begin(), mColors32.end(), mColors.begin(), [](Color32 c) { return c.ToColor(); });
    Changed();
}

bool Mesh::valid() const
{
    if (mValid < 0) {
        const int count = vertexCount();
        // With 4 vertices, {0, 1, 3} passes and {0, 1, 4} fails. An empty triangle list passes.
        const bool ok = mTriangles.size() % 3 == 0 && std::all_of(mTriangles.begin(), mTriangles.end(),
                                                                  [count](int i) { return i >= 0 && i < count; });
        mValid = ok ? 1 : 0;
    }
    return mValid == 1;
}

void Mesh::RecalculateBounds()
{
    if (mVertices.empty()) {
        mBounds = Bounds();
        return;
    }
    Vector3 lo = mVertices.front();
    Vector3 hi = lo;
    for (const Vector3& v : mVertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Centre and size: x from -1 to 3 gives 1 and 4.
    mBounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::Clear()
{
    mVertices.clear();
    mTriangles.clear();
    mUv.clear();
    mUv2.clear();
    mColors.clear();
    mColors32.clear();
    mNormals.clear();
    mTangents.clear();
    mBounds = Bounds();
    Changed();
}

}  // namespace engine
