/*
 * Opens the campaign map from its real scene data and checks its buttons, marker, camera, header
 * and the ways into and out of a battle. A test sets the progress in a memory profile, loads the
 * map scene and steps frames, then taps or drags and looks at the outcome. The battle scene is
 * replaced by a counter, so starting a campaign shows as one more load. The profiles and scene
 * interfaces are installed for the whole process and have to be taken out again after each test.
 */
#include "ui/SceneSelect/WarSceneSelectController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WarUiFixture.h"
#include "base/MFList.h"
#include "base/MyRandom.h"
#include "battle/Headless/BattleManagers.h"
#include "battle/Presentation/IWarScenes.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarInfos.h"
#include "engine/core/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UISprite.h"
#include "support/LogCapture.h"
#include "ui/Audio/AudioController.h"
#include "ui/Camera/CameraCtrls.h"
#include "ui/Field/MeshManager.h"
#include "ui/LoadingController.h"
#include "ui/SceneSelect/CampaignMapLayout.h"
#include "ui/SceneSelect/SceneSelectComponents.h"
#include "ui/SceneSelect/UIWarSceneSelect.h"
#include "ui/Scenes/SceneOpeners.h"
#include "ui/UIComponents.h"

namespace {

using Layout = CampaignMapLayout;

// The committed map scene over the real scene records, a profile at a chosen progress and a
// counting battle scene; taps go through the touch dispatcher as a finger's would.
class WarSceneSelectTest : public WarUiFixture {
protected:
    void SetUp() override
    {
        WarUiFixture::SetUp();
        // Loads the battle records from the source tree, so the map is built from the real
        // campaigns.
        InstallRealBattleManagers(std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets");
        RegisterUIComponents();
        LoadingController::ResetForTest();
        AudioController::ResetForTest();
        IWarProfile::Install(profile);
        IGameUserProfile::Install(userProfile);
        SceneOpeners::Install([] {});
        WarSceneSelectController::RegisterScene();
        // Takes the place of the real battle scene: loading "War" only raises the counter.
        engine::SceneManager::RegisterScene("War", [this] { ++warLoads; });
        // A fixed seed makes the engine's random values the same in every run.
        engine::Random::InitState(11);
    }
    void TearDown() override
    {
        // The controllers are reset while the fixture still stands. The installed interfaces are
        // cleared after it is down, so its own teardown can still use them.
        AudioController::ResetForTest();
        LoadingController::ResetForTest();
        WarUiFixture::TearDown();
        ILoadingFade::Install(nullptr);
        IWarScenes::Install(nullptr);
        IWarProfile::Install(nullptr);
        IGameUserProfile::Install(nullptr);
        UninstallBattleManagers();
        // A tap on a campaign writes to this singleton, and without the reset the next test would
        // start with that campaign chosen.
        WarInfos::ResetInstance();
    }

    // The progress must be in the profile before the scene loads, because the map is built from
    // it. Two frames let the load take place; the result is null if no map came up.
    WarSceneSelectController* OpenMap(int curBattle)
    {
        profile->curBattle = curBattle;
        engine::SceneManager::LoadScene(WarSceneSelectController::SCENE_NAME);
        StepFrames(2);
        return WarSceneSelectController::Instance();
    }

    static CameraCtrls& Camera() { return *CameraCtrls::Current(); }

    // Sets the depth to 0, as only x and y matter for a touch.
    static engine::Vector3 ScreenOf(engine::Vector3 world)
    {
        const engine::Vector3 screen = Camera().WorldToScreenPoint(world);
        return {screen.x, screen.y, 0.0f};
    }

    // A tap is two frames of input, the finger going down and then up at the same place. The
    // position does not change in between, so it is not a drag.
    void Tap(engine::Vector3 screen)
    {
        engine::Touch touch;
        touch.position = touch.rawPosition = {screen.x, screen.y};
        touch.phase = engine::TouchPhase::Began;
        InputController::Instance().ProcessFrame({touch}, false, false);
        touch.phase = engine::TouchPhase::Ended;
        InputController::Instance().ProcessFrame({touch}, false, false);
    }

    std::shared_ptr<MemoryWarProfile> profile = std::make_shared<MemoryWarProfile>();
    std::shared_ptr<MemoryGameUserProfile> userProfile = std::make_shared<MemoryGameUserProfile>();
    int warLoads = 0;
};

// One progress with the number of buttons, whether there is a marker and the camera's starting x.
struct ProgressCase {
    const char* name;
    int curBattle;
    int buttons;
    bool marker;
    float cameraX;
};

class WarSceneSelectProgressTest : public WarSceneSelectTest, public ::testing::WithParamInterface<ProgressCase> {};

// Only unlocked campaigns get a button, named by its index at its node; the marker stands on the
// current one while it is a campaign; the camera starts over it within the strip's limits, on row 5.
TEST_P(WarSceneSelectProgressTest, ButtonsMarkerAndCameraFollowTheProgress)
{
    const ProgressCase& c = GetParam();
    WarSceneSelectController* map = OpenMap(c.curBattle);
    ASSERT_NE(map, nullptr);
    const std::vector<engine::GameObject*> buttons = map->CampaignButtons();
    ASSERT_EQ(static_cast<int>(buttons.size()), c.buttons);
    for (int i = 0; i < c.buttons; ++i) {
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->name(), std::to_string(i));
        // The depth passed here does not matter for the result, since only x and y are compared.
        const engine::Vector3 node = Layout::ConvertWarPosToWorldPos(Layout::NodeOf(i), 56.95f);
        EXPECT_NEAR(buttons[static_cast<std::size_t>(i)]->transform()->position().x, node.x, 1e-3f);
        EXPECT_NEAR(buttons[static_cast<std::size_t>(i)]->transform()->position().y, node.y, 1e-3f);
    }
    // Both ways are checked: a marker that is missing while one is due, and one that is there when
    // the progress is past the last campaign.
    ASSERT_EQ(map->CurBattleMarker() != nullptr, c.marker);
    StepFrames();
    if (c.marker) {
        // It circles its campaign at radius 1.
        const engine::Vector3 node = Layout::ConvertWarPosToWorldPos(Layout::NodeOf(c.curBattle), 0.0f);
        const engine::Vector3 at = map->CurBattleMarker()->transform()->position();
        EXPECT_NEAR(std::hypot(at.x - node.x, at.y - node.y), 1.0f, 1e-3f);
    }
    const engine::Vector3 cam = Camera().transform()->position();
    EXPECT_NEAR(cam.x, c.cameraX, 1e-3f);
    // Cells are 1.6 wide and their centres lie half a cell in, so row 5 is at -(5 + 0.5) * 1.6 =
    // -8.8.
    EXPECT_NEAR(cam.y, -8.8f, 1e-3f);
    EXPECT_FLOAT_EQ(Camera().OrthographicSize(), 13.6f);
}

// 8.8 and 343.2 are also the ends the camera stops at when dragged. Progress 25 lies beyond the
// last index, 19, so the buttons stay at 20, the marker is absent and the camera rests at the
// right end. The names become part of the test names, which is why they have no spaces.
INSTANTIATE_TEST_SUITE_P(Progress, WarSceneSelectProgressTest,
                         ::testing::Values(ProgressCase{"First", 0, 1, true, 8.8f},
                                           ProgressCase{"Second", 1, 2, true, 26.4f},
                                           ProgressCase{"Last", 19, 20, true, 343.2f},
                                           ProgressCase{"PastTheLast", 25, 20, false, 343.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WarSceneSelectTest, ATapOnAnUnlockedCampaignPlaysItWithNewBattleRandomValues)
{
    WarSceneSelectController* map = OpenMap(2);
    ASSERT_NE(map, nullptr);
    // Fills the battle's random values with zeros, so any other value found later must have come
    // from starting the campaign.
    MyRandom::UpdateRandomSeeds(std::vector<long long>(100, 0));
    // Campaign 1 lies below the progress of 2, which shows that a campaign already passed can be
    // played again.
    Tap(ScreenOf(Layout::ConvertWarPosToWorldPos(Layout::NodeOf(1), 0.0f)));
    StepFrames(30);
    EXPECT_EQ(warLoads, 1);
    EXPECT_EQ(WarInfos::Instance().CurWarIndex, 1);
    // The scene name counts from 1 while the index counts from 0.
    EXPECT_EQ(WarInfos::Instance().WarSceneName, "Campaign 2");
    EXPECT_EQ(WarInfos::Instance().SourceSceneName, "WarSceneSelect");
    int nonZero = 0;
    for (int i = 0; i < MyRandom::RandomSeeds()->size; ++i) nonZero += (*MyRandom::RandomSeeds())[i] != 0 ? 1 : 0;
    EXPECT_GT(nonZero, 0) << "the battle stream got new values";
    EXPECT_EQ(WarSceneSelectController::Instance(), nullptr) << "the map went with its scene";
}

// Empty ground and a locked campaign's place hold no button: the tap goes on to older handlers.
TEST_F(WarSceneSelectTest, TapsOffTheButtonsArePassedOn)
{
    int older = 0;
    // Returns true to mark the tap as handled, and counts how often a tap gets this far.
    const auto handler = InputController::InputHandler::FromLambda([&older](engine::Vector3) {
        ++older;
        return true;
    });
    // Registered before the map opens, so it is older than the map's handler and gets only the
    // taps the map lets through.
    InputController::Instance().RegisterClickHandler(handler);
    ASSERT_NE(OpenMap(2), nullptr);
    Tap(ScreenOf(Layout::ConvertWarPosToWorldPos({5, 5}, 0.0f)));
    // With progress 2, campaign 3 is the first one still locked.
    Tap(ScreenOf(Layout::ConvertWarPosToWorldPos(Layout::NodeOf(3), 0.0f)));
    StepFrames(30);
    EXPECT_EQ(older, 2);
    EXPECT_EQ(warLoads, 0);
    // The handler refers to a local counter, so it must be gone before the test ends.
    InputController::Instance().UnregisterClickHandler(handler);
}

// The map follows the finger across the strip and stops at its ends; it never moves vertically.
TEST_F(WarSceneSelectTest, DragsScrollTheMapWithinItsLimits)
{
    WarSceneSelectController* map = OpenMap(0);
    ASSERT_NE(map, nullptr);
    ASSERT_GT(map->ScreenToWorldFactor(), 0.0f);
    // The factor turns screen pixels into world units, so dividing the cell width by it gives the
    // pixels for one cell.
    const float pixelsPerCell = 1.6f / map->ScreenToWorldFactor();
    // A drag of ten cells to the left moves the camera 10 * 1.6 = 16 units to the right, from 8.8
    // to 24.8. The 50 pixels of vertical movement have no effect.
    map->OnDrag({-10.0f * pixelsPerCell, 50.0f, 0.0f});
    EXPECT_NEAR(Camera().transform()->position().x, 8.8f + 16.0f, 1e-2f);
    EXPECT_NEAR(Camera().transform()->position().y, -8.8f, 1e-4f);
    map->OnDrag({-1e6f, 0.0f, 0.0f});
    EXPECT_NEAR(Camera().transform()->position().x, 343.2f, 1e-3f);
    map->OnDrag({1e6f, -40.0f, 0.0f});
    EXPECT_NEAR(Camera().transform()->position().x, 8.8f, 1e-3f);
    EXPECT_NEAR(Camera().transform()->position().y, -8.8f, 1e-4f);
    // The parallax layer trails the camera at its factor, keeping its depth.
    Camera().MoveDirect({30.0f, 0.0f});
    // The layer is placed during a frame, so one has to pass after the camera moves. The camera is
    // then at 8.8 + 30 = 38.8, and the layer at 0.6 of that, 23.28.
    StepFrames();
    engine::GameObject* layer = engine::GameObject::Find("CloudsLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_NEAR(layer->transform()->position().x, 38.8f * 0.6f, 1e-3f);
    EXPECT_NEAR(layer->transform()->position().z, 50.0f, 1e-4f);
}

// The marker circles between the tiles' plates and the digits, kind icons and stars drawn on them
// (farther draws first), so at the top of its circle it passes under the campaign's number.
TEST_F(WarSceneSelectTest, TheMarkerDrawsOverThePlatesAndUnderTheDigits)
{
    WarSceneSelectController* map = OpenMap(7);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->CurBattleMarker(), nullptr);
    engine::GameObject* plates = engine::GameObject::Find("CampaignTiles");
    engine::GameObject* labels = engine::GameObject::Find("CampaignInfos");
    engine::Transform* ring = map->CurBattleMarker()->transform()->Find("Ring");
    ASSERT_NE(plates, nullptr);
    ASSERT_NE(labels, nullptr);
    ASSERT_NE(ring, nullptr);
    // A larger z is farther away and is drawn earlier, so the ring's depth has to lie strictly
    // between the plates and the labels.
    EXPECT_GT(plates->transform()->position().z, ring->position().z);
    EXPECT_GT(ring->position().z, labels->transform()->position().z);
}

// Each campaign's item in the committed scene shows the left-facing unit quad, in its own colour up
// to the current campaign and black beyond it.
TEST_F(WarSceneSelectTest, CampaignItemsAreBlackBeyondTheCurrentCampaign)
{
    ASSERT_NE(OpenMap(3), nullptr);
    engine::GameObject* items = engine::GameObject::Find("CampaignItems");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->transform()->childCount(), Layout::CAMPAIGN_COUNT);
    // The mesh manager hands out a shared mesh, so the items can be compared with it directly.
    const auto leftQuad = MeshManager::Instance().GetMeshByType(WarMeshType::PLANE_MESH_ONE_ONE, true);
    for (int i = 0; i < Layout::CAMPAIGN_COUNT; ++i) {
        SCOPED_TRACE(i);
        engine::Transform* item = items->transform()->Find(std::to_string(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh(), leftQuad);
        const auto* ctrl = item->gameObject()->GetComponent<WarSceneSelectionItemCtrl>();
        ASSERT_NE(ctrl, nullptr);
        const auto material = item->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial();
        ASSERT_NE(material, nullptr);
        // With progress 3 the items 0 to 3 keep their own colour and those from 4 on are black.
        EXPECT_EQ(material->GetColor("_Color"), i <= 3 ? ctrl->IconColor : engine::Color(0, 0, 0, 1));
    }
}

// An item's name is read strictly: only a whole decimal number names a campaign; anything else is
// logged and shows as locked.
TEST_F(WarSceneSelectTest, ACampaignItemNamedByNoIndexShowsLocked)
{
    profile->curBattle = 5;
    const engine::Color gold{1.0f, 0.8f, 0.3f, 1.0f};
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    struct Case {
        const char* name;
        bool colored;
        bool warned;
    };
    // "05" is still a whole decimal number and reads as 5. "6" is read correctly but lies beyond
    // the progress of 5, so it is black without a warning. Signs, spaces, a decimal point and a
    // number too large for an int are refused with one.
    const Case cases[] = {{"0", true, false},  {"5", true, false},   {"05", true, false},         {"6", false, false},
                          {"", false, true},   {"x", false, true},   {"-1", false, true},         {"+2", false, true},
                          {" 2", false, true}, {"2.0", false, true}, {"99999999999", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name \"") + c.name + "\"");
        LogCapture log;
        engine::GameObject* obj = engine::GameObject::Create(c.name);
        obj->AddComponent<engine::MeshFilter>();
        auto* renderer = obj->AddComponent<engine::MeshRenderer>();
        // The colour is set before the first frame, in which the item reads its name and colours
        // its material.
        obj->AddComponent<WarSceneSelectionItemCtrl>()->IconColor = gold;
        StepFrames();
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Color"), c.colored ? gold : black);
        EXPECT_EQ(log.ContainsAt(LogLevel::Warning, "is not named by a campaign index"), c.warned) << log.Dump();
        // Removed at once, so that no item of one case is left for the next.
        engine::Object::DestroyImmediate(obj);
    }
}

TEST_F(WarSceneSelectTest, TheMarkerCirclesClockwiseFromTheTopByAStepAFrame)
{
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    // The place where the marker stands at its start becomes the centre of its circle.
    marker->transform()->SetPosition({10.0f, -5.0f, 3.0f});
    auto* ctrl = marker->AddComponent<SearchingObjCtrl>();
    StepFrames(40);
    const float rad = ctrl->CurRad();
    EXPECT_NEAR(rad, 40 * SearchingObjCtrl::RAD_STEP, 0.02f);
    const engine::Vector3 at = marker->transform()->position();
    // Sine on x and cosine on y put angle 0 at the top, and a growing angle moves to the right
    // first, which is clockwise. The depth is left alone.
    EXPECT_NEAR(at.x, 10.0f + std::sin(rad), 1e-4f);
    EXPECT_NEAR(at.y, -5.0f + std::cos(rad), 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
}

// The header shows the stars' total and the head bar; the music button switches the stored mute
// setting and its icon; once the map's windows are cleared the login's updates no longer reach it.
TEST_F(WarSceneSelectTest, TheHeaderShowsStarsAndSwitchesTheMusic)
{
    // Set before the map opens, because the header reads the total when it is shown.
    profile->totalStarCount = 17;
    WarSceneSelectController* map = OpenMap(4);
    ASSERT_NE(map, nullptr);
    UIWarSceneSelect* header = map->HeaderWnd();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->IsDisplaying());
    EXPECT_EQ(header->StarCountLbl()->text(), "17");
    // The level label counts from 1, so progress 4 reads 5.
    EXPECT_EQ(header->FindChildObj("level")->GetComponent<engine::UILabel>()->text(), "5");
    EXPECT_EQ(header->FindChildObj("name")->GetComponent<engine::UILabel>()->text(), login->name);
    ASSERT_NE(header->MusicBtnIcon(), nullptr);
    EXPECT_EQ(header->MusicBtnIcon()->spriteName(), UIWarSceneSelect::SPRITE_NAME_MUSIC_ON);
    EXPECT_TRUE(header->MusicBtnIcon()->isValid());

    header->FindChildObj("MusicBtn")->GetComponent<engine::UIButton>()->OnClick();
    EXPECT_TRUE(userProfile->mute);
    EXPECT_EQ(header->MusicBtnIcon()->spriteName(), UIWarSceneSelect::SPRITE_NAME_MUSIC_OFF);
    EXPECT_TRUE(header->MusicBtnIcon()->isValid());
    header->FindChildObj("MusicBtn")->GetComponent<engine::UIButton>()->OnClick();
    EXPECT_FALSE(userProfile->mute);
    EXPECT_EQ(header->MusicBtnIcon()->spriteName(), UIWarSceneSelect::SPRITE_NAME_MUSIC_ON);

    // The label shows a sum: with the first part set to 400 it reads 430, the remaining 30 coming
    // from the rest of the coins.
    login->coin[0] = 400;
    login->RunUpdateAttrCalls();
    EXPECT_EQ(
        header->FindChildObj("coin")->transform()->Find("value")->gameObject()->GetComponent<engine::UILabel>()->text(),
        "430");
    // Running the updates must not register the header again, so there is still one callback to
    // remove.
    ASSERT_EQ(login->calls.size(), 1u);
    ui().ClearAllUIWindows();
    StepFrames();
    EXPECT_TRUE(login->calls.empty()) << "the header's refresh left with the window";
    // Runs the updates once more with the header gone; returning normally is all that is asked.
    login->RunUpdateAttrCalls();
}

// The battle's way back: through the fade to the map, which is not opened twice.
TEST_F(WarSceneSelectTest, LeavingABattleOpensTheMapOnce)
{
    IWarScenes::Current().OpenWarSceneSelectScene();
    // The fade takes some frames before the map appears. The wait ends as soon as it does, or
    // after 60 frames, when the check below fails.
    for (int frame = 0; frame < 60 && WarSceneSelectController::Instance() == nullptr; ++frame) StepFrames();
    ASSERT_NE(WarSceneSelectController::Instance(), nullptr);
    StepFrames(40);
    EXPECT_FALSE(ILoadingFade::Current().IsActiving()) << "the map uncovers the screen once built";
    WarSceneSelectController* first = WarSceneSelectController::Instance();
    // Asked for again while the map is open, this must do nothing: no fade starts, and after 30
    // more frames the same controller is still there.
    IWarScenes::Current().OpenWarSceneSelectScene();
    EXPECT_FALSE(ILoadingFade::Current().IsActiving());
    StepFrames(30);
    EXPECT_EQ(WarSceneSelectController::Instance(), first);
}

}  // namespace
