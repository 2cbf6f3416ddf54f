/*
 * Checks the packaged field assets against what the battle asks of them. Object templates are
 * instantiated by kind and searched for their looks, material files are parsed and their textures
 * traced to PNG files on disk, and the material store is asked for things it cannot give. The
 * fixture brings up the engine and registers the field components before each test. The material
 * store is a singleton shared by the whole process, so the test that counts its reports empties it
 * first and again at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "battle/ObjManager/ObjType.h"
#include "battle/Presentation/IObjLook.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/resources/Resources.h"
#include "engine/core/templates/Template.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "ui/Field/FieldPresentation.h"
#include "ui/Field/NumText.h"
#include "ui/Field/WarGroundDrawer.h"
#include "ui/Field/WarObjMaterials.h"

namespace {

std::filesystem::path AssetsRoot()
{
    // A set variable wins even when it is empty; the source tree's own folder is the fallback for
    // an unset one.
    const char* assets = std::getenv("VELDORAN_ASSETS");
    return assets != nullptr ? std::filesystem::path(assets) : std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets";
}

class FieldAssetsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterFieldComponents();
    }
    // The material file loads and names a texture that is packaged.
    static void ExpectMaterialWithTexture(const std::string& path)
    {
        // A failed ASSERT below returns from this helper alone, so the caller's loop goes on and
        // one run can list several broken materials, each under its own path.
        SCOPED_TRACE(path);
        const auto json = engine::Resources::LoadJson(path);
        ASSERT_TRUE(json.has_value());
        ASSERT_TRUE(json->contains("texture"));
        const std::string texture = json->at("texture").get<std::string>();
        // The material names its texture without an extension, relative to the assets root: "A/B"
        // is looked up as A/B.png.
        EXPECT_TRUE(std::filesystem::is_regular_file(AssetsRoot() / (texture + ".png"))) << texture;
    }
};

// Each pooled kind's template builds, with a look on every drawn part the battle asks for.
TEST_F(FieldAssetsTest, ObjectTemplatesHaveTheirParts)
{
    struct Case {
        ObjType type;
        std::vector<const char*> parts;  // empty name: the root itself
        bool drawn;
    };
    for (const Case& c : {Case{ObjType::OBJ_EMPTY, {}, false}, Case{ObjType::OBJ_RENDERER, {""}, true},
                          Case{ObjType::TROOP_OBJ, {"Body", "Bg"}, true},
                          Case{ObjType::WB_OBJ, {"Body", "Background", "LiveBar"}, true}}) {
        // The file name is the enumerator's own name, so TROOP_OBJ must exist as
        // Prefabs/Objs/TROOP_OBJ. Renaming an enumerator means renaming its template too.
        const std::string path = std::string("Prefabs/Objs/") + std::string(EnumName(c.type));
        SCOPED_TRACE(path);
        engine::GameObject* obj = engine::Template::Instantiate(path);
        ASSERT_NE(obj, nullptr);
        for (const char* part : c.parts) {
            SCOPED_TRACE(part);
            EXPECT_NE(*part == '\0' ? IObjLook::Of(obj) : IObjLook::OfChild(obj, part), nullptr);
        }
        // An undrawn kind must stay without a look on its root, since an empty parts list would
        // otherwise check nothing beyond the instantiation.
        if (!c.drawn) {
            EXPECT_EQ(IObjLook::Of(obj), nullptr);
        }
    }
}

// Every material the field's objects take, and the ground's and the digits', with its texture.
TEST_F(FieldAssetsTest, EveryFieldMaterialHasItsTexture)
{
    // The list is written out by hand, so a newly used material kind is covered once it is added
    // here.
    for (WarMatType mat :
         {WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, WarMatType::TROOP_ARCHER_NORMAL_MAT,
          WarMatType::TROOP_PIKEMAN_NORMAL_MAT, WarMatType::TROOP_PAVISER_NORMAL_MAT,
          WarMatType::TROOP_CAVALRY_NORMAL_MAT, WarMatType::BG_TROOP_NORMAL_MAT, WarMatType::BG_WB_NORMAL_MAT,
          WarMatType::BG_STRATEGY_NORMAL_MAT, WarMatType::BG_STRATEGY_FLASH_MAT, WarMatType::OBSTACLE_WALL_FLOOR_MAT,
          WarMatType::OBSTACLE_DOOR_MAT, WarMatType::BULLET_FLY_SINGLE_GRID_ARROW, WarMatType::WB_ARMS_NORMAL_MAT,
          WarMatType::WB_CAVALRY_NORMAL_MAT, WarMatType::WB_ARCHERS_NORMAL_MAT, WarMatType::OCCUPIED_AREA_MAT,
          WarMatType::TARGET_LINE_MAT})
        ExpectMaterialWithTexture(WarObjMaterials::PathOf(mat));
    for (const char* path : {WarGroundDrawer::BACKGROUND_MAT_PATH, WarGroundDrawer::BACKGROUND_2_MAT_PATH,
                             WarGroundDrawer::ENVIRONMENT_MAT_PATH, "Materials/ParticlesAndStuffs/LiveBar_WarBase"})
        ExpectMaterialWithTexture(path);
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetsRoot() / (std::string(NumText::GOLD_NUM_TEX_PATH) + ".png")));
}

// A kind without a file, or a colour id without a colour, gives no material and one report.
TEST_F(FieldAssetsTest, MissingMaterialsGiveNoneAndReportOnce)
{
    WarObjMaterials& materials = WarObjMaterials::Instance();
    // Results and reports left by earlier tests would otherwise disturb the count of errors below.
    materials.Clear();
    LogCapture log;
    // NONE is a plain "no material" and must add nothing to the error count, which the two failing
    // requests in the loop fill completely.
    EXPECT_EQ(materials.Get(WarMatType::NONE, 1), nullptr);
    // Two rounds of two failing requests make four misses but two errors, so a failure has to be
    // remembered as well as a success.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(materials.Get(WarMatType::MAGIC_FIRE_MAT, 1), nullptr);
        EXPECT_EQ(materials.Get(WarMatType::TROOP_ARCHER_NORMAL_MAT, 55), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Dump();
    EXPECT_TRUE(log.Contains("no file Materials/Units/MAGIC_FIRE_MAT"));
    EXPECT_TRUE(log.Contains("TROOP_ARCHER_NORMAL_MAT in colour id 55 (no such colour)"));
    const auto player = materials.Get(WarMatType::TROOP_ARCHER_NORMAL_MAT, 1);
    const auto opponent = materials.Get(WarMatType::TROOP_ARCHER_NORMAL_MAT, 2);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    // The colour id is part of what identifies a material: one kind in colours 1 and 2 gives two
    // different ones, while repeating the request for colour 1 returns the same pointer.
    EXPECT_NE(player->color(), opponent->color());
    EXPECT_EQ(materials.Get(WarMatType::TROOP_ARCHER_NORMAL_MAT, 1), player);
    materials.Clear();
}

}  // namespace
