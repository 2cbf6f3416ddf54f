/*
 * Draws a small battlefield with the game's own ground, unit looks, target line and object pool,
 * and matches one frame against a reference picture. Cell turns a row and column into a position,
 * AddUnit instantiates a template there and dresses its children through IObjLook, and
 * AddCommander adds a live bar to such a unit. Order matters: field components are registered
 * before a template is instantiated, and the object templates are installed before the pool
 * preloads from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenshotScene.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IObjLook.h"
#include "battle/Presentation/IObjTemplates.h"
#include "battle/WarSystem/Input/TargetLineController.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/Template.h"
#include "ui/ColorManager.h"
#include "ui/Field/FieldObjTemplates.h"
#include "ui/Field/FieldPresentation.h"
#include "ui/Field/GroundMesh.h"
#include "ui/Field/WarGroundDrawer.h"
#include "ui/Field/WarObjMaterials.h"

namespace {

constexpr int kRows = 12;
constexpr int kCols = 12;

engine::Vector3 Cell(int row, int col, float z)
{
    return GroundMeshBuilder::CellCentre(kRows, kCols, row, col, z);
}

// What differs between the troop and commander templates, including the name of the plate's child
// object, which AddUnit needs to find it.
struct Unit {
    const char* templatePath;
    const char* plateName;
    float z;
    float bodyScale;
    float plateScale;
    WarMatType plateMat;
};
const Unit kTroop{"Prefabs/Objs/TROOP_OBJ", "Bg", 47.0f, 0.78f, 1.3f, WarMatType::BG_TROOP_NORMAL_MAT};
const Unit kCommander{"Prefabs/Objs/WB_OBJ", "Background", 39.0f, 0.96f, 1.6f, WarMatType::BG_WB_NORMAL_MAT};

// A unit as the battle dresses it: body turned to its side and tinted, the plate in its look.
engine::GameObject* AddUnit(const Unit& unit, WarMatType body, int row, int col, bool isPlayer,
                            std::int32_t plateColorId, bool hurt = false)
{
    // A template that cannot be instantiated gives null, which is passed on; callers that go on to
    // use the object assert on it first.
    engine::GameObject* obj = engine::Template::Instantiate(unit.templatePath);
    if (obj == nullptr) return nullptr;
    obj->transform()->SetPosition(Cell(row, col, unit.z));
    engine::Transform* bodyTrans = obj->transform()->Find("Body");
    bodyTrans->SetLocalScale({unit.bodyScale, unit.bodyScale, unit.bodyScale});
    // Only the body is turned, by 90 degrees one way for the player and the other way for the
    // opponent; the plate keeps its orientation.
    bodyTrans->SetLocalEulerAngles({0.0f, 0.0f, isPlayer ? 90.0f : -90.0f});
    obj->transform()->Find(unit.plateName)->SetLocalScale({unit.plateScale, unit.plateScale, unit.plateScale});
    IObjLook* look = IObjLook::OfChild(obj, "Body");
    look->SetMesh(WarMeshType::PLANE_MESH_ONE_ONE, isPlayer);
    // The body's colour follows the side, while the plate's is the caller's choice, so units of
    // one side can show different plate states.
    look->SetMat(body, isPlayer ? ColorManager::PLAYER_MAIN_COLOR_ID : ColorManager::OPPONENT_MAIN_COLOR_ID);
    IObjLook* plate = IObjLook::OfChild(obj, unit.plateName);
    plate->SetUnitBgMesh(hurt);
    plate->SetMat(unit.plateMat, plateColorId);
    return obj;
}

// Returns void because GoogleTest's fatal assertions can only be used in functions that do.
void AddCommander(WarMatType body, int row, int col, bool isPlayer, float factor)
{
    engine::GameObject* obj = AddUnit(kCommander, body, row, col, isPlayer, ColorManager::COLOR_ID_BG_TROOP_SELECTED);
    ASSERT_NE(obj, nullptr);
    obj->transform()->Find("LiveBar")->SetLocalPosition({0.0f, 1.1f, -1.0f});
    IObjLook* bar = IObjLook::OfChild(obj, "LiveBar");
    bar->SetMesh(WarMeshType::PLANE_LIVE_BAR_WAR_BASE, true);
    bar->SetFactor(factor);
}

// A 12 × 12 field with its border, an occupied area and units of both sides: plates in their looks
// (normal, held by a formation, light, selected), one plate hurt, commanders with live bars, a target
// line and an arrow in flight.
TEST(FieldScreenshotTest, SmallBattlefieldWithBothSides)
{
    ScreenshotScene scene(256, 192);
    RegisterFieldComponents();
    // The materials are a singleton's, so they are cleared before the scene is built and again at
    // the end, which keeps tests from sharing them.
    WarObjMaterials::Instance().Clear();
    scene.camera().SetOrthographicSize(8.0f);
    // The objects sit at depths from 39 to 50 and the camera at -10, so they are 49 to 60 units
    // away, well within the clip distance of 200.
    scene.camera().SetFarClipPlane(200.0f);
    scene.camera().transform()->SetPosition({0.0f, 0.0f, -10.0f});

    // Indexed by row, then column. The shapes differ on purpose for the ground mesh: row 6 is a
    // strip from edge to edge, rows 1 to 3 of columns 2 and 3 a solid block, and the three cells
    // from (9, 9) an L.
    std::vector<std::vector<int>> terrain(kRows, std::vector<int>(kCols, 0));
    for (int col = 0; col < kCols; ++col) terrain[6][col] = 3;
    for (int row = 1; row < 4; ++row) terrain[row][2] = terrain[row][3] = 1;
    terrain[9][9] = terrain[9][10] = terrain[10][9] = 2;
    WarGroundDrawer drawer;
    drawer.GenerateWarScene(kRows, kCols, terrain);

    engine::GameObject* area = engine::Template::Instantiate("Prefabs/Objs/OBJ_RENDERER");
    ASSERT_NE(area, nullptr);
    // With cells of 1.6 units, a square four cells wide has no middle cell. Its centre is
    // therefore moved half a cell, 0.8, on both axes, from the centre of cell (4, 8) to a corner
    // between cells.
    area->transform()->SetPosition(Cell(4, 8, 50.0f) + engine::Vector3(0.8f, 0.8f, 0.0f));
    area->transform()->SetLocalScale({4 * 1.6f, 4 * 1.6f, 1.0f});
    IObjLook::Of(area)->SetMesh(WarMeshType::PLANE_MESH_ONE_ONE_ROTATE, true);
    IObjLook::Of(area)->SetMat(WarMatType::OCCUPIED_AREA_MAT, ColorManager::OPPONENT_MAIN_COLOR_ID);

    AddUnit(kTroop, WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, 4, 5, true, ColorManager::COLOR_ID_BG_TROOP_NORMAL);
    AddUnit(kTroop, WarMatType::TROOP_ARCHER_NORMAL_MAT, 5, 4, true, ColorManager::PLAYER_MAIN_COLOR_ID);
    AddUnit(kTroop, WarMatType::TROOP_PIKEMAN_NORMAL_MAT, 7, 5, true, ColorManager::COLOR_ID_BG_TROOP_SELECTED);
    AddUnit(kTroop, WarMatType::TROOP_CAVALRY_NORMAL_MAT, 4, 7, false, ColorManager::COLOR_ID_BG_TROOP_NORMAL);
    AddUnit(kTroop, WarMatType::TROOP_PAVISER_NORMAL_MAT, 5, 7, false, ColorManager::COLOR_ID_BG_TROOP_LIGHT);
    // The last argument gives this plate the hurt mesh; the other units leave it at false.
    AddUnit(kTroop, WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, 7, 8, false, ColorManager::OPPONENT_MAIN_COLOR_ID, true);
    AddCommander(WarMatType::WB_ARMS_NORMAL_MAT, 5, 1, true, 0.0f);
    AddCommander(WarMatType::WB_CAVALRY_NORMAL_MAT, 5, 10, false, 0.4f);

    // A move order's target line from the pikeman, and an arrow on its way to the player's side.
    IObjTemplates::Install(std::make_shared<FieldObjTemplates>());
    ObjManager pool;
    // Preloading comes after the templates are installed; the arrow below is borrowed from this
    // pool.
    pool.PreLoadObjs(ObjType::OBJ_RENDERER, 2);
    engine::GameObject* pikeman =
        AddUnit(kTroop, WarMatType::TROOP_PIKEMAN_NORMAL_MAT, 9, 3, true, ColorManager::COLOR_ID_BG_TROOP_SELECTED);
    ASSERT_NE(pikeman, nullptr);
    // The line gets the pool by address, so the pool is declared first: locals are destroyed in
    // reverse order, and the pool outlives the line.
    TargetLineController line(Cell(9, 7, 0.0f), pikeman->transform(), ColorManager::PLAYER_MAIN_COLOR_ID, &pool);
    engine::GameObject* arrow = pool.BorrowObj(ObjType::OBJ_RENDERER).Get();
    ASSERT_NE(arrow, nullptr);
    // Depth 45 puts the arrow nearer the camera than the troops at 47, but behind the commanders
    // at 39.
    arrow->transform()->SetPosition(Cell(5, 6, 45.0f));
    arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    IObjLook::Of(arrow)->SetMesh(WarMeshType::PLANE_BULLET_ARROW, true);
    IObjLook::Of(arrow)->SetMat(WarMatType::BULLET_FLY_SINGLE_GRID_ARROW, ColorManager::OPPONENT_MAIN_COLOR_ID);

    scene.Render();
    EXPECT_TRUE(scene.Match("field"));
    // The line ends only after the picture is taken, and before the templates are removed. The
    // match is an EXPECT, so a mismatch still reaches this cleanup.
    line.End();
    IObjTemplates::Install(nullptr);
    WarObjMaterials::Instance().Clear();
}

}  // namespace
