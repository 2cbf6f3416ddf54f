#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/Presentation/IWarGroundDrawer.h"
#include "battle/TerrainAndEnv/WarTerrainType.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "ui/Field/GroundMesh.h"

// The battlefield's ground: a background plate repeating every 5 cells, under it a jittered ground
// quad and a decoration quad on every cell after its terrain, and four bands of scattered border
// tiles around the field. Every object is static and belongs to the current scene; the quads come
// from the drawer's own seeded generator, so a field looks the same on every run.
class WarGroundDrawer final : public IWarGroundDrawer {
public:
    static constexpr const char* BACKGROUND_MAT_PATH = "Materials/Env/BaseEnvBg";
    static constexpr const char* BACKGROUND_2_MAT_PATH = "Materials/Env/BaseEnvBg2";
    static constexpr const char* ENVIRONMENT_MAT_PATH = "Materials/Env/BaseEnv_InWar";
    static constexpr std::uint32_t DEFAULT_SEED = 20260101u;
    static constexpr int BORDER_ROWS = 12;  // bands above and below the field
    static constexpr int BORDER_COLS = 30;  // bands left and right of it
    static constexpr float BORDER_CHANCE = 0.4f;
    // The opacity of the surroundings' plates and decorations.
    static constexpr float BORDER_ALPHA = 0.3f;

    struct Band {
        int fromRow, fromCol, toRow, toCol;  // inclusive
    };

    explicit WarGroundDrawer(std::uint32_t seed = DEFAULT_SEED) : mSeed(seed) {}

    void GenerateWarScene(int sceneRows, int sceneCols, const std::vector<std::vector<int>>& environmentItems) override;

    // Terrain numbers outside the table draw as plain ground (the data's readers report them).
    static WarTerrainType TerrainOf(int value);
    // The four border bands of a rows × cols field, in drawing order.
    static std::vector<Band> BorderBands(int sceneRows, int sceneCols);
    // The objects of the last drawing still alive, in making order.
    std::vector<engine::GameObject*> Objects() const;

private:
    void GenerateWarMapBg(int sceneRows, int sceneCols);
    void GenerateMapMat(int sceneRows, int sceneCols, const std::vector<std::vector<int>>& environmentItems,
                        GroundRandom& random);
    void GenerateMapBorderPiece(int sceneRows, int sceneCols, const Band& band, GroundRandom& random);
    engine::GameObject* MakeLayer(const char* name, float z, const char* materialPath, GroundMeshBuilder& builder);
    void ClearObjects();

    std::uint32_t mSeed;
    std::vector<engine::Ref<engine::GameObject>> mObjects;
};
