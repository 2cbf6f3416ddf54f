/*
 * Builds the static scenery of a battlefield: a background plate, ground and decoration layers for
 * the field, and the same pair of layers for each border band around it. GenerateWarScene clears
 * the previous objects and passes one random source through every step. Quads are gathered in
 * GroundMeshBuilder and become objects in MakeLayer. The objects made are recorded in mObjects,
 * from which ClearObjects later destroys them.
 */
#include "ui/Field/WarGroundDrawer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "ui/ColorManager.h"
#include "ui/Field/GroundRenderer.h"
#include "ui/Field/MeshManager.h"

namespace {

// Depth separates the layers: the ground lies 0.01 in front of the background, and the decorations
// lie 2 units in front of that. Quads are built at z = 0, so the layer object's position alone
// sets the depth.
constexpr float kBgZ = 59.0f;
constexpr float kGroundZ = 58.99f;
constexpr float kEnvZ = 57.0f;
constexpr int kBgMarginCells = 60;
constexpr float kBgTexScale = 0.2f;
constexpr int kTerrainCount = 4;
constexpr int kAtlasTiles = 16;
constexpr int kFirstDecorationTile = 4;

engine::Color Shifted(engine::Color color, float shift)
{
    // The same shift goes to all three channels, which changes brightness and keeps the
    // differences between them. Alpha is set to 1 whatever the input colour had, and nothing is
    // clamped here.
    return {color.r + shift, color.g + shift, color.b + shift, 1.0f};
}

}  // namespace

WarTerrainType WarGroundDrawer::TerrainOf(int value)
{
    // A number outside 0 to 3 is drawn as NORMAL, so the result can be used directly as a tile
    // index.
    return value >= 0 && value < kTerrainCount ? static_cast<WarTerrainType>(value) : WarTerrainType::NORMAL;
}

std::vector<WarGroundDrawer::Band> WarGroundDrawer::BorderBands(int rows, int cols)
{
    // Bands run clockwise from the top, with both ends included. For a field of 10 rows, numbered
    // 0 to 9, the top band stops at row -2 and the bottom one starts at row 11, so the row next to
    // the field stays free.
    return {{-BORDER_ROWS, -BORDER_COLS, -2, cols + BORDER_COLS},
            {-1, cols + 2, rows + 1, cols + BORDER_COLS},
            {rows + 1, -BORDER_COLS, rows + BORDER_ROWS, cols + BORDER_COLS},
            {-1, -BORDER_COLS, rows + 1, -2}};
}

void WarGroundDrawer::GenerateWarScene(int sceneRows, int sceneCols,
                                       const std::vector<std::vector<int>>& environmentItems)
{
    if (engine::Engine::Current() == nullptr) return;
    ClearObjects();
    // A new source on each call makes the same seed, size and items give the same scenery again.
    GroundRandom random(mSeed);
    // The borders draw from the stream before the field does. Swapping the two steps, or adding a
    // draw to either, would change the look of everything after it.
    for (const Band& band : BorderBands(sceneRows, sceneCols))
        GenerateMapBorderPiece(sceneRows, sceneCols, band, random);
    GenerateMapMat(sceneRows, sceneCols, environmentItems, random);
}

void WarGroundDrawer::GenerateWarMapBg(int sceneRows, int sceneCols)
{
    engine::GameObject* obj = engine::GameObject::Create("WarMapBg");
    obj->SetStatic(true);
    obj->transform()->SetPosition({0.0f, 0.0f, kBgZ});
    // The margin is a total for both sides: 60 more cells mean 30 beyond each edge, or 48 world
    // units.
    obj->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        MeshManager::CreateWarBgMesh(sceneRows + kBgMarginCells, sceneCols + kBgMarginCells, kBgTexScale));
    auto* renderer = obj->AddComponent<engine::MeshRenderer>();
    // The renderer gets a copy, so changes made to this background's material do not reach the
    // loaded one.
    if (std::shared_ptr<engine::Material> material = engine::Material::Load(BACKGROUND_MAT_PATH))
        renderer->SetSharedMaterial(engine::Material::Copy(*material));
    mObjects.emplace_back(obj);
}

void WarGroundDrawer::GenerateMapMat(int sceneRows, int sceneCols,
                                     const std::vector<std::vector<int>>& environmentItems, GroundRandom& random)
{
    GenerateWarMapBg(sceneRows, sceneCols);
    GroundMeshBuilder ground;
    GroundMeshBuilder decoration;
    // The smaller of the scene's and the data's size is used, here and for each line, so short or
    // uneven data leaves cells without quads instead of reading past the end.
    const int rows = std::min(sceneRows, static_cast<int>(environmentItems.size()));
    for (int row = 0; row < rows; ++row) {
        const std::vector<int>& line = environmentItems[static_cast<std::size_t>(row)];
        const int cols = std::min(sceneCols, static_cast<int>(line.size()));
        for (int col = 0; col < cols; ++col) {
            const WarTerrainType terrain = TerrainOf(line[static_cast<std::size_t>(col)]);
            // One shift serves both quads of the cell, so a darker patch of ground carries an
            // equally darkened decoration.
            const float shift = random.Range(-0.2f, 0.2f);
            GroundQuad quad;
            quad.centre = GroundMeshBuilder::CellCentre(sceneRows, sceneCols, row, col);
            quad.extMin = 0.05f;
            quad.extMax = 0.15f;
            quad.halfSize = 0.8f;
            // The ground tile is a random one of all 16, and the terrain shows only in the colour.
            quad.tile = random.Range(0, kAtlasTiles);
            quad.color = Shifted(ColorManager::GetTerrainColor(terrain), shift);
            ground.Add(row, col, quad, random);
            // The decoration's brightness varies about white, as the ground's colour does about its terrain's.
            quad.halfSize = 0.64f;
            // The decoration tile is the terrain's own number, 0 to 3. The smaller half size
            // leaves it inside its ground quad, and the jitter limits are carried over from above.
            quad.tile = static_cast<int>(terrain);
            quad.color = Shifted(engine::Color::white(), shift);
            decoration.Add(row, col, quad, random);
        }
    }
    MakeLayer("wbBG2Obj", kGroundZ, BACKGROUND_2_MAT_PATH, ground);
    MakeLayer("WarMapEnv", kEnvZ, ENVIRONMENT_MAT_PATH, decoration);
}

void WarGroundDrawer::GenerateMapBorderPiece(int sceneRows, int sceneCols, const Band& band, GroundRandom& random)
{
    GroundMeshBuilder ground;
    GroundMeshBuilder stuffs;
    // Every second row and column is tried, so centres are 3.2 units apart. A border quad is 2
    // units wide, or at most 2.2 with jitter, which leaves gaps between neighbours.
    for (int row = band.fromRow; row <= band.toRow; row += 2) {
        for (int col = band.fromCol; col <= band.toCol; col += 2) {
            // A skipped cell uses up one draw and a filled one many more, so BORDER_CHANCE also
            // affects all later random choices.
            if (random.Value() > BORDER_CHANCE) continue;
            const auto terrain = static_cast<WarTerrainType>(random.Range(0, kTerrainCount));
            GroundQuad quad;
            quad.centre = GroundMeshBuilder::CellCentre(sceneRows, sceneCols, row, col);
            quad.halfSize = 1.0f;
            quad.extMax = 0.1f;
            quad.tile = random.Range(0, kAtlasTiles);
            // Faint beside the field: the surroundings frame the battle and never compete with it.
            quad.color = ColorManager::GetTerrainColor(terrain);
            quad.color.a = BORDER_ALPHA;
            ground.Add(row, col, quad, random);
            quad.halfSize = 0.8f;
            // Tiles 4 to 15 are used here, which keeps the four terrain tiles for the field
            // itself.
            quad.tile = random.Range(kFirstDecorationTile, kAtlasTiles);
            quad.color = {1.0f, 1.0f, 1.0f, BORDER_ALPHA};
            stuffs.Add(row, col, quad, random);
        }
    }
    // Both layers are made for every band, even when no cell was filled, and they share depths and
    // materials with the field's own layers.
    MakeLayer("BorderGrid", kGroundZ, BACKGROUND_2_MAT_PATH, ground);
    MakeLayer("BorderStuffs", kEnvZ, ENVIRONMENT_MAT_PATH, stuffs);
}

engine::GameObject* WarGroundDrawer::MakeLayer(const char* name, float z, const char* materialPath,
                                               GroundMeshBuilder& builder)
{
    engine::GameObject* obj = engine::GameObject::Create(name);
    obj->SetStatic(true);
    obj->transform()->SetPosition({0.0f, 0.0f, z});
    auto* renderer = obj->AddComponent<GroundRenderer>();
    // Build empties the builder, so a builder can supply only one layer.
    renderer->SetChunks(builder.Build(name));
    renderer->SetSharedMaterial(engine::Material::Load(materialPath));
    mObjects.emplace_back(obj);
    return obj;
}

void WarGroundDrawer::ClearObjects()
{
    for (const engine::Ref<engine::GameObject>& obj : mObjects) engine::Object::Destroy(obj.Get());
    mObjects.clear();
}

std::vector<engine::GameObject*> WarGroundDrawer::Objects() const
{
    std::vector<engine::GameObject*> alive;
    // The references may outlive their objects, so those already gone are left out of the result.
    for (const engine::Ref<engine::GameObject>& obj : mObjects)
        if (engine::GameObject* live = obj.Get()) alive.push_back(live);
    return alive;
}
