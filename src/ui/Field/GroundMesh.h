#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/render/Mesh.h"

// The ground's own random source: seeded, so a battlefield always looks the same for its seed, and
// apart from the battle's stream and the engine's (drawing the ground moves neither).
class GroundRandom {
public:
    explicit GroundRandom(std::uint32_t seed) : mGenerator(seed) {}

    // Uniform in [0, 1).
    float Value() { return static_cast<float>(mGenerator() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform in [minInclusive, maxExclusive).
    int Range(int minInclusive, int maxExclusive)
    {
        const auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
        return span == 0 ? minInclusive : minInclusive + static_cast<int>(mGenerator() % span);
    }

private:
    std::mt19937 mGenerator;
};

// One jittered quad of the ground: a tile of an atlas of atlasRows × atlasCols tiles of uvUnit
// each, tile 0 at the top-left, read left to right.
struct GroundQuad {
    engine::Vector3 centre;
    float halfSize = 0.8f;
    float extMin = 0.0f;  // corner jitter range
    float extMax = 0.0f;
    int tile = 0;
    engine::Color color = engine::Color::white();
    int atlasRows = 4;
    int atlasCols = 4;
    float uvUnit = 0.25f;
};

// Gathers ground quads into meshes of chunkCells × chunkCells cells, so a camera that sees part of
// the field draws only the chunks it sees. Each quad's corners are drawn from the random source in
// the order lower-left, upper-right, lower-right, upper-left (x then y of each).
class GroundMeshBuilder {
public:
    static constexpr float WORLD_INTERVAL = 1.6f;

    explicit GroundMeshBuilder(int chunkCells = 8) : mChunkCells(chunkCells > 0 ? chunkCells : 1) {}

    // Adds the quad of cell (row, col) to that cell's chunk.
    void Add(int row, int col, const GroundQuad& quad, GroundRandom& random);
    // The chunks' meshes, bounds computed, in chunk order; the builder is left empty.
    std::vector<std::shared_ptr<engine::Mesh>> Build(const std::string& name);
    int quadCount() const { return mQuadCount; }

    // The centre of a cell of a rows × cols field (row 0 at the top, column 0 at the left; cells
    // outside the field continue the grid), at depth z.
    static engine::Vector3 CellCentre(int rows, int cols, int row, int col, float z = 0.0f);
    // Appends the four corners, texture coordinates, colours and two triangles of one quad.
    static void AppendQuad(const GroundQuad& quad, GroundRandom& random, std::vector<engine::Vector3>& vertices,
                           std::vector<engine::Vector2>& uv, std::vector<engine::Color>& colors,
                           std::vector<int>& triangles);

private:
    struct Chunk {
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector2> uv;
        std::vector<engine::Color> colors;
        std::vector<int> triangles;
    };

    int mChunkCells;
    int mQuadCount = 0;
    std::map<std::pair<int, int>, Chunk> mChunks;
};
