/*
 * Turns grid cells into jittered quads and gathers them by chunk into meshes. Add finds the chunk
 * of a cell and AppendQuad writes the quad into that chunk's arrays; Build then moves the arrays
 * into meshes. The random source is passed in by the caller, so the order of Add calls decides the
 * look of each quad.
 */
#include "ui/Field/GroundMesh.h"

namespace {

// Floor division, so cells left of or above the field fall in their own chunks.
int FloorDiv(int value, int divisor)
{
    const int quotient = value / divisor;
    // Integer division truncates toward zero, so one is taken off when there is a remainder and
    // the signs differ. With 8 cells to a chunk, -1 / 8 gives 0 and becomes -1, so cells -8 to -1
    // share chunk -1.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

}  // namespace

engine::Vector3 GroundMeshBuilder::CellCentre(int rows, int cols, int row, int col, float z)
{
    // The field is centred on the origin. With 10 columns minX is -8, so column 0 has its centre
    // at -7.2 and column 9 at 7.2.
    const float minX = static_cast<float>(cols) * -0.5f * WORLD_INTERVAL;
    const float maxY = static_cast<float>(rows) * 0.5f * WORLD_INTERVAL;
    return {minX + (static_cast<float>(col) + 0.5f) * WORLD_INTERVAL,
            maxY - (static_cast<float>(row) + 0.5f) * WORLD_INTERVAL, z};
}

void GroundMeshBuilder::AppendQuad(const GroundQuad& quad, GroundRandom& random, std::vector<engine::Vector3>& vertices,
                                   std::vector<engine::Vector2>& uv, std::vector<engine::Color>& colors,
                                   std::vector<int>& triangles)
{
    const int start = static_cast<int>(vertices.size());
    const float h = quad.halfSize;
    // Every call takes one draw even when both limits are equal, so a quad moves the random stream
    // by eight.
    auto e = [&] { return random.Range(quad.extMin, quad.extMax); };
    const engine::Vector3 c = quad.centre;
    // Each corner moves outward by its own jitter.
    const float e1 = e(), e2 = e(), e3 = e(), e4 = e(), e5 = e(), e6 = e(), e7 = e(), e8 = e();
    vertices.push_back({c.x - h - e1, c.y - h - e2, c.z});
    vertices.push_back({c.x + h + e3, c.y + h + e4, c.z});
    vertices.push_back({c.x + h + e5, c.y - h - e6, c.z});
    vertices.push_back({c.x - h - e7, c.y + h + e8, c.z});

    const float u = static_cast<float>(quad.tile % quad.atlasCols);
    // Rows count down from the top while v counts up. Tile 5 of a 4 × 4 atlas gives u = 1 and v =
    // 3, so it covers 0.25 to 0.5 across and 0.5 to 0.75 up.
    const float v = static_cast<float>(quad.atlasRows - quad.tile / quad.atlasCols);
    const float s = quad.uvUnit;
    uv.push_back({u * s, (v - 1) * s});
    uv.push_back({(u + 1) * s, v * s});
    uv.push_back({(u + 1) * s, (v - 1) * s});
    uv.push_back({u * s, v * s});

    for (int i = 0; i < 4; ++i) colors.push_back(quad.color);
    // Indices are offset by the vertex count from before this quad, since a chunk holds many
    // quads.
    for (int index : {start, start + 1, start + 2, start + 1, start, start + 3}) triangles.push_back(index);
}

void GroundMeshBuilder::Add(int row, int col, const GroundQuad& quad, GroundRandom& random)
{
    Chunk& chunk = mChunks[{FloorDiv(row, mChunkCells), FloorDiv(col, mChunkCells)}];
    AppendQuad(quad, random, chunk.vertices, chunk.uv, chunk.colors, chunk.triangles);
    ++mQuadCount;
}

std::vector<std::shared_ptr<engine::Mesh>> GroundMeshBuilder::Build(const std::string& name)
{
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    meshes.reserve(mChunks.size());
    for (auto& [key, chunk] : mChunks) {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices(std::move(chunk.vertices));
        mesh->SetUv(std::move(chunk.uv));
        mesh->SetColors(std::move(chunk.colors));
        mesh->SetTriangles(std::move(chunk.triangles));
        mesh->RecalculateBounds();
        meshes.push_back(std::move(mesh));
    }
    // The chunks' arrays have been moved from, so they are dropped before the builder is used
    // again.
    mChunks.clear();
    mQuadCount = 0;
    return meshes;
}
