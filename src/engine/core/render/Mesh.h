#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine {

// Triangles over vertices with texture coordinates (uv, uv2) and vertex colours. Meshes are shared
// through std::shared_ptr (a MeshFilter's shared mesh). Normals, tangents, bounds and the dynamic
// mark are kept for callers but the renderer does not use them.
//
// A mesh draws only when its data agree: every triangle index inside the vertices and the index
// count a multiple of 3; uv and colours are used when they have one entry per vertex (else uv
// (0, 0) and white).
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : mName(std::move(name)) {}

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    const std::vector<Vector3>& vertices() const { return mVertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<int>& triangles() const { return mTriangles; }
    // Indices outside the vertices are kept but make the mesh draw nothing (logged once per change).
    void SetTriangles(std::vector<int> triangles);
    // Submesh 0 is the only one; others are refused with a warning.
    void SetTriangles(std::vector<int> triangles, int submesh);
    const std::vector<Vector2>& uv() const { return mUv; }
    void SetUv(std::vector<Vector2> uv);
    const std::vector<Vector2>& uv2() const { return mUv2; }
    void SetUv2(std::vector<Vector2> uv2) { mUv2 = std::move(uv2); }
    const std::vector<Color>& colors() const { return mColors; }
    void SetColors(std::vector<Color> colors);
    // Same data as colors(), in bytes.
    const std::vector<Color32>& colors32() const { return mColors32; }
    void SetColors32(std::vector<Color32> colors);
    const std::vector<Vector3>& normals() const { return mNormals; }
    void SetNormals(std::vector<Vector3> normals) { mNormals = std::move(normals); }
    const std::vector<Vector4>& tangents() const { return mTangents; }
    void SetTangents(std::vector<Vector4> tangents) { mTangents = std::move(tangents); }

    int vertexCount() const { return static_cast<int>(mVertices.size()); }
    // True when the triangles are drawable over the vertices.
    bool valid() const;

    const Bounds& bounds() const { return mBounds; }
    void SetBounds(const Bounds& bounds) { mBounds = bounds; }
    void RecalculateBounds();
    // Normals are unused by the renderer: accepted, nothing happens.
    void RecalculateNormals() {}
    void RecalculateTangents() {}
    void MarkDynamic() { mDynamic = true; }
    bool isDynamic() const { return mDynamic; }
    // Geometry is read straight from the arrays, so there is nothing to send; the data stay readable.
    void UploadMeshData(bool /*markNoLongerReadable*/) {}
    void Clear();

    // Bumped on every change (the draw list may cache derived data by it).
    std::uint64_t version() const { return mVersion; }

private:
    void Changed();

    std::string mName;
    std::vector<Vector3> mVertices;
    std::vector<int> mTriangles;
    std::vector<Vector2> mUv;
    std::vector<Vector2> mUv2;
    std::vector<Color> mColors;
    std::vector<Color32> mColors32;
    std::vector<Vector3> mNormals;
    std::vector<Vector4> mTangents;
    Bounds mBounds;
    bool mDynamic = false;
    mutable int mValid = -1;  // -1 unknown, 0 no, 1 yes
    std::uint64_t mVersion = 0;
};

}  // namespace engine
