/*
 * Runs real troops, a commander and a target line with bodies built from the packaged templates,
 * then reads the resulting meshes, materials and transforms. The fixture combines a full engine on
 * a null backend with the battle rig, and the templates member turns a kind's name into a body.
 * Tests act on the battle side, by deploying, hurting, attacking or retargeting, and look at the
 * drawn parts by name. Meshes and materials are compared by pointer with what the shared stores
 * return, so an equal copy would not pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IObjTemplates.h"
#include "battle/TroopsTestRig.h"
#include "battle/WarSystem/Input/TargetLineController.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/WarBase/WarBase.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/Shader.h"
#include "engine/null/NullBackend.h"
#include "support/LogCapture.h"
#include "ui/ColorManager.h"
#include "ui/Field/FieldObjTemplates.h"
#include "ui/Field/FieldPresentation.h"
#include "ui/Field/MeshManager.h"
#include "ui/Field/WarObjMaterials.h"

namespace {

// Player 0 wears the player side's colour, player 1 the opponent's.
class SideColors : public NullPlayerManager {
public:
    // Any id other than 0 gets the opponent's colour.
    std::int32_t MainColorId(std::int32_t playerId) const override
    {
        return playerId == 0 ? ColorManager::PLAYER_MAIN_COLOR_ID : ColorManager::OPPONENT_MAIN_COLOR_ID;
    }
};

// Real troops and a real commander on a 12 × 12 battlefield, their bodies made from the packaged
// object templates: what the battle does to them is what the player sees.
class FieldObjectsTest : public TroopsRig {
protected:
    void SetUp() override
    {
        engine::EngineConfig config;
        // The null backend lets the engine run without a window, and the fixed step of 1/60 second
        // keeps timing independent of the machine.
        config.backend = std::make_unique<engine::NullBackend>();
        config.clock = std::make_unique<engine::FixedStepClock>(1.0 / 60.0);
        // The engine has to exist before the rig and the bodies, as game objects live in it.
        mEngine = std::make_unique<engine::Engine>(std::move(config));
        TroopsRig::SetUp();
        RegisterFieldComponents();
        // The store outlives each test's engine, so materials made under an earlier one are
        // dropped here and again in TearDown.
        WarObjMaterials::Instance().Clear();
        // The context keeps a plain pointer to this fixture's member, set before the battle is
        // made so that troops find their side's colour from the start.
        context->players = &players;
        MakeBattle(12, 12, {TroopSpec{}});
    }
    void TearDown() override
    {
        // The battle goes first, while the engine its bodies belong to is still there; the engine
        // follows, and the cached materials go last.
        TroopsRig::TearDown();
        mEngine.reset();
        WarObjMaterials::Instance().Clear();
    }

    // Loads the master for a kind and returns a fresh instance of it, so tests never alter the
    // master. A kind that cannot be loaded gives an empty reference.
    engine::Ref<engine::GameObject> Body(const char* kind)
    {
        engine::GameObject* master = templates.LoadTemplate(std::string("Prefabs/Objs/") + kind);
        return master != nullptr ? engine::Ref<engine::GameObject>(templates.Instantiate(*master)) : nullptr;
    }
    Troop& DeployWithBody(std::int32_t playerId, bool ignoreBg)
    {
        // The troop data is shared by type, so the test changes a copy; setting the material or
        // IgnoreBG on the original would reach other swordsmen too.
        auto data = std::make_shared<TroopData>(*troops->GetSharedTroopDataByType(TroopType::SWORDSMAN));
        data->IdleMatType = WarMatType::TROOP_SWORDSMAN_NORMAL_MAT;
        data->IgnoreBG = ignoreBg;
        Troop* troop = troops->BorrowTroopInstance();
        // A borrowed troop gets its id, side, data and body before it is deployed.
        troop->ResetDatas(troops->CreateNewTroopId(), playerId, playerId == PLAYER, data, Body("TROOP_OBJ"));
        // The two sides get different places, 8 and 3, so that a player's and an opponent's troop
        // can stand on the field together.
        troops->DeployTroop(*troop, 5, playerId == PLAYER ? 8 : 3, 100, 100, false);
        return *troop;
    }
    static engine::GameObject* Part(const Troop& troop, const char* name)
    {
        // Expects the part to exist: the result of Find is used without a check, so a wrong name
        // crashes instead of failing an expectation.
        return troop.TroopObj()->transform()->Find(name)->gameObject();
    }
    static const engine::Material* MaterialOf(engine::GameObject* part)
    {
        // Reads the shared material, whose address can be compared with the store's. The raw
        // pointer owns nothing and serves for an immediate check.
        return part->GetComponent<engine::MeshRenderer>()->sharedMaterial().get();
    }
    static const engine::Mesh* MeshOf(engine::GameObject* part)
    {
        return part->GetComponent<engine::MeshFilter>()->sharedMesh().get();
    }

    std::unique_ptr<engine::Engine> mEngine;
    SideColors players;
    FieldObjTemplates templates;
};

TEST_F(FieldObjectsTest, BodiesFaceAndWearTheirSide)
{
    for (const bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "opponent");
        const Troop& troop = DeployWithBody(isPlayer ? PLAYER : OPPONENT, false);
        engine::GameObject* body = Part(troop, "Body");
        // The player's side doubles as the facing flag: players take the left form of the quad and
        // opponents the mirrored one.
        EXPECT_EQ(MeshOf(body), MeshManager::Instance().GetMeshByType(WarMeshType::PLANE_MESH_ONE_ONE, isPlayer).get());
        EXPECT_EQ(MaterialOf(body),
                  WarObjMaterials::Instance().Get(WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, troop.MainColorId()).get());
        // The two sides are turned half a circle apart, 90 and 270 degrees.
        EXPECT_NEAR(body->transform()->localEulerAngles().z, isPlayer ? 90.0f : 270.0f, 1e-3f);
        // Over a plate the body is drawn at 0.78; without one it takes 1.3, as the test of the
        // hidden plate shows.
        EXPECT_NEAR(body->transform()->localScale().x, 0.78f, 1e-6f);
    }
}

// The plate's colour follows the troop's look; a hurt troop flashes its plate and gets it back.
TEST_F(FieldObjectsTest, PlateFollowsTheLookAndTheHurtFlash)
{
    Troop& troop = DeployWithBody(PLAYER, false);
    engine::GameObject* plate = Part(troop, "Bg");
    WarObjMaterials& materials = WarObjMaterials::Instance();
    struct Case {
        ITroop::TroopBgType look;
        std::int32_t colorId;
    };
    // All four looks use one material kind and differ in the colour id alone. The second look
    // takes the troop's side colour, the others a fixed plate colour.
    for (const Case& c :
         {Case{ITroop::TroopBgType::NORMAL, ColorManager::COLOR_ID_BG_TROOP_NORMAL},
          Case{ITroop::TroopBgType::HANDLED_BY_STRATEGY, ColorManager::PLAYER_MAIN_COLOR_ID},
          Case{ITroop::TroopBgType::HANDLED_BY_STRATEGY_2, ColorManager::COLOR_ID_BG_TROOP_LIGHT},
          Case{ITroop::TroopBgType::BEING_CONTROLLED_BY_PLAYER, ColorManager::COLOR_ID_BG_TROOP_SELECTED}}) {
        SCOPED_TRACE(static_cast<int>(c.look));
        troop.ResetBg(c.look);
        EXPECT_EQ(MaterialOf(plate), materials.Get(WarMatType::BG_TROOP_NORMAL_MAT, c.colorId).get());
        EXPECT_TRUE(plate->GetComponent<engine::MeshRenderer>()->enabled());
    }
    EXPECT_EQ(MeshOf(plate), MeshManager::Instance().UnitBgMeshNormal().get());
    // The flash swaps the plate's mesh for one with other vertex colours and leaves the material
    // alone, so it works over any look.
    troop.AnimCtrl().Hurt();
    EXPECT_EQ(MeshOf(plate), MeshManager::Instance().UnitBgMeshHurt().get());
    // The cap of 200 updates keeps an endless shake from hanging the run; the check after the loop
    // tells a finished shake from a spent cap.
    for (int frame = 0; frame < 200 && troop.AnimCtrl().IsShaking(); ++frame) troop.AnimCtrl().UpdateAnims();
    EXPECT_FALSE(troop.AnimCtrl().IsShaking());
    EXPECT_EQ(MeshOf(plate), MeshManager::Instance().UnitBgMeshNormal().get());
}

// The attack lunge moves and turns the real body; a reset puts it back, facing its side.
TEST_F(FieldObjectsTest, TheAttackLungeMovesTheBody)
{
    Troop& troop = DeployWithBody(PLAYER, false);
    engine::Transform* body = Part(troop, "Body")->transform();
    // The rest depth is remembered because the lunge may move the body in x and y but must not
    // change its layer.
    const float restZ = body->localPosition().z;
    troop.AnimCtrl().PlayAttack({4, 7});
    // Half way through the first lunge.
    for (int frame = 0; frame < 2; ++frame) troop.AnimCtrl().UpdateAnims();
    const engine::Vector3 offset = troop.AnimCtrl().BodyOffset();
    // The sum of both axes is checked, so the test does not depend on the direction of the lunge;
    // it rules out comparing a body at rest with a zero offset.
    EXPECT_GT(std::abs(offset.x) + std::abs(offset.y), 0.0f);
    EXPECT_NEAR(body->localPosition().x, offset.x, 1e-5f);
    EXPECT_NEAR(body->localPosition().y, offset.y, 1e-5f);
    EXPECT_NEAR(body->localPosition().z, restZ, 1e-6f);
    troop.AnimCtrl().Reset(-1.0f);
    // Exact equality is meant: a reset sets the rest position itself and leaves no remainder of
    // the lunge.
    EXPECT_EQ(body->localPosition(), engine::Vector3(0.0f, 0.0f, restZ));
    EXPECT_NEAR(body->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(FieldObjectsTest, ABodyWithoutPlateHidesIt)
{
    const Troop& troop = DeployWithBody(OPPONENT, true);
    engine::GameObject* plate = Part(troop, "Bg");
    EXPECT_FALSE(plate->GetComponent<engine::MeshRenderer>()->enabled());
    // Besides being disabled, the renderer holds no material at all, so a plate switched on by
    // mistake would not show an old colour.
    EXPECT_EQ(MaterialOf(plate), nullptr);
    EXPECT_NEAR(Part(troop, "Body")->transform()->localScale().x, 1.3f, 1e-6f);
}

// A commander's bar starts full, follows its life and shows empty once it dies.
TEST_F(FieldObjectsTest, CommanderLiveBarFollowsItsLife)
{
    auto data = std::make_shared<WarBaseData>();
    data->MType = TroopType::WB_ARMS;
    data->IdleMatType = WarMatType::WB_ARMS_NORMAL_MAT;
    // A life of 200 makes the fractions below easy to follow.
    data->BaseAttr.Live = 200;
    WarBase::Owner owner;
    owner.id = 50001;
    owner.mainColorId = ColorManager::PLAYER_MAIN_COLOR_ID;
    const engine::Ref<engine::GameObject> body = Body("WB_OBJ");
    WarBase commander(owner, data, {6, 10}, body, context);
    // Read after the commander is built, to show that the body is still alive once it has been
    // handed over.
    engine::GameObject* root = body.Get();
    ASSERT_NE(root, nullptr);
    engine::GameObject* bar = root->transform()->Find("LiveBar")->gameObject();
    // Looks the material up anew on each call, so it stays right even if the bar is given another
    // one. The factor is the share of life lost, not the share left: 0 is a full bar and 1 an
    // empty one.
    auto factor = [&] { return MaterialOf(bar)->GetFloat(engine::Shader::FactorId()); };
    EXPECT_EQ(MeshOf(bar), MeshManager::Instance().GetMeshByType(WarMeshType::PLANE_LIVE_BAR_WAR_BASE, true).get());
    EXPECT_EQ(factor(), 0.0f);
    EXPECT_NEAR(bar->transform()->position().z, 38.0f, 1e-4f);
    commander.BeHurted(50);
    // 50 of 200 lost gives 50 / 200 = 0.25.
    EXPECT_NEAR(factor(), 0.25f, 1e-5f);
    commander.BeHurted(1000);
    // 1000 damage against the remaining 150 would give far more than 1, so the factor has to stop
    // at exactly 1.
    EXPECT_EQ(factor(), 1.0f);
    // Death empties the bar but leaves the body in its own material and side colour.
    EXPECT_EQ(MaterialOf(root->transform()->Find("Body")->gameObject()),
              WarObjMaterials::Instance().Get(WarMatType::WB_ARMS_NORMAL_MAT, owner.mainColorId).get());
}

// A target line from a pooled renderer object takes the line's own quad and the line material in
// its colour, and follows its target; its quad is made without a warning about its indices.
TEST_F(FieldObjectsTest, TargetLineDrawsItsOwnQuad)
{
    // The installed templates are global, so they are set before the pool preloads its object and
    // removed at the end, which keeps them from reaching later tests.
    IObjTemplates::Install(std::make_shared<FieldObjTemplates>());
    ObjManager pool;
    pool.PreLoadObjs(ObjType::OBJ_RENDERER, 1);
    engine::GameObject* source = engine::GameObject::Create("Source");
    // Capturing starts after the preload, so the messages searched are those from making the line.
    LogCapture log;
    TargetLineController line({8.0f, 0.0f, 0.0f}, source->transform(), ColorManager::PLAYER_MAIN_COLOR_ID, &pool);
    EXPECT_FALSE(log.Contains("Mesh \"ObjLookQuad\"")) << log.Dump();
    engine::GameObject* obj = line.LineObj();
    ASSERT_NE(obj, nullptr);
    const engine::Mesh* mesh = MeshOf(obj);
    ASSERT_NE(mesh, nullptr);
    // The line resizes its quad to its length, so it needs one of its own; stretching the shared
    // quad would deform every object that uses it.
    EXPECT_NE(mesh, MeshManager::Instance().GetMeshByType(WarMeshType::PLANE_MESH_ONE_ONE_ROTATE, true).get());
    // Vertex 1 is the upper-right corner of a quad centred on its origin, so its x is half the
    // width.
    EXPECT_NEAR(mesh->bounds().size().x, line.Mesh().vertices[1].x * 2.0f, 1e-4f);
    EXPECT_EQ(MaterialOf(obj),
              WarObjMaterials::Instance().Get(WarMatType::TARGET_LINE_MAT, ColorManager::PLAYER_MAIN_COLOR_ID).get());
    // The width is kept as a number, not as the mesh, because the update may change that mesh or
    // replace it.
    const float before = mesh->bounds().size().x;
    // The new target shows after the next Update. The mesh is then fetched again, and a target
    // twice as far away must give a wider quad.
    line.ResetTargetPos({16.0f, 0.0f, 0.0f});
    line.Update();
    EXPECT_GT(MeshOf(obj)->bounds().size().x, before);
    // The line ends while the pool and the templates are still in place.
    line.End();
    IObjTemplates::Install(nullptr);
}

}  // namespace
