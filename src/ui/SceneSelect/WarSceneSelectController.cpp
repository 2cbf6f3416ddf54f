/*
 * Opens the campaign map scene, builds it and turns taps on it into battles. Opening passes
 * through the fade to the scene load; the controller in the new scene then takes the player's
 * progress once, sets up the camera, generates the map, places the view and finally accepts input.
 * That one progress value, curIndex, decides the tiles, the buttons, the marker and which taps are
 * accepted, so they agree for as long as the scene lives. Buttons and taps are linked by object
 * name: BuildMap names a button by its campaign index and OnClick parses it back.
 */
#include "ui/SceneSelect/WarSceneSelectController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/Format.h"
#include "battle/Presentation/ILoadingFade.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/object/Transform.h"
#include "engine/core/physics/BoxCollider.h"
#include "engine/core/physics/Physics.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/templates/Template.h"
#include "ui/Camera/CameraCtrls.h"
#include "ui/ColorManager.h"
#include "ui/Field/GroundMesh.h"
#include "ui/Field/GroundRenderer.h"
#include "ui/Field/MeshManager.h"
#include "ui/Field/WarGroundDrawer.h"
#include "ui/SceneSelect/CampaignMapLayout.h"
#include "ui/SceneSelect/UIWarSceneSelect.h"
#include "ui/UIManager.h"

namespace {

using Layout = CampaignMapLayout;

// A smaller z lies nearer the viewer: the ground quads sit just 0.01 in front of the plate, then
// come the terrain items and the campaign tiles.
constexpr float kBgZ = 59.0f;
constexpr float kGroundZ = 58.99f;
constexpr float kEnvZ = 57.0f;
constexpr float kInfosZ = 56.5f;
// The tiles' plates lie a layer of their own behind the rest of the tiles' quads (where their 0.1
// puts them), so the marker, which circles between the two, never hides a campaign's digits or stars.
constexpr float kTilesZ = 56.6f;
constexpr float kBtnZ = 56.95f;
constexpr float kBgTexScale = 0.2f;
constexpr float kMarginChance = 0.25f;
constexpr int kAtlasCells = 16;
// The cells before this one are picked by terrain value for a campaign's own items, so random
// decorations start after them.
constexpr int kFirstDecorationCell = 4;
constexpr int kTerrainCount = 4;

int CurBattle()
{
    return IGameUserProfile::Instance()->GetPlayerCurBattle();
}

const WarSceneRecord* RecordOf(int campaign)
{
    // Campaigns without a record (not authored yet, or refused when read) draw as plain battles.
    const WarSceneManager& scenes = WarSceneManager::Instance();
    return scenes.HasSceneInfos(campaign) ? scenes.GetSceneInfos(campaign) : nullptr;
}

engine::GameObject* MakeLayer(const char* name, float z, const char* materialPath, GroundMeshBuilder& builder)
{
    engine::GameObject* obj = engine::GameObject::Create(name);
    obj->SetStatic(true);
    // The quads already carry world x and y, so the object itself adds only the layer's depth.
    obj->transform()->SetPosition({0.0f, 0.0f, z});
    auto* renderer = obj->AddComponent<GroundRenderer>();
    renderer->SetChunks(builder.Build(name));
    // The layer gets its own copy of the material; if the load fails, the object is still made,
    // without one.
    if (std::shared_ptr<engine::Material> material = engine::Material::Load(materialPath))
        renderer->SetSharedMaterial(engine::Material::Copy(*material));
    return obj;
}

// One decorated cell: a ground quad in the terrain's colour and a terrain item, both jittered.
// A random terrain takes a random decoration; a campaign's terrain its own item.
void AddEnvCell(int row, int col, int value, GroundMeshBuilder& ground, GroundMeshBuilder& items, GroundRandom& random)
{
    const bool randomTerrain = value == Layout::RANDOM_TERRAIN_CELL;
    const WarTerrainType terrain =
        randomTerrain ? static_cast<WarTerrainType>(random.Range(0, kTerrainCount)) : WarGroundDrawer::TerrainOf(value);
    const engine::Color color = ColorManager::GetTerrainColor(terrain);
    // One shift serves all three channels of both quads, so the ground and its item brighten or
    // darken together. A shift of 0.1 takes a ground channel of 0.4 to 0.5 and the item to 1.1.
    const float shift = random.Range(-0.2f, 0.2f);
    const engine::Vector3 centre = Layout::ConvertWarPosToWorldPos({row, col}, 0.0f);
    GroundQuad quad;
    quad.centre = centre;
    quad.extMin = 0.05f;
    quad.extMax = 0.15f;
    // Half of the 1.6-unit cell, so before jitter the ground quad fills its cell; the item below,
    // at 0.64, takes up 80 percent of that width.
    quad.halfSize = 0.8f;
    quad.tile = random.Range(0, kAtlasCells);
    quad.color = {color.r + shift, color.g + shift, color.b + shift, 1.0f};
    ground.Add(row, col, quad, random);
    // The same quad is reused for the item: centre and both ext values carry over, while size,
    // atlas cell and colour are replaced.
    quad.halfSize = 0.64f;
    quad.tile = randomTerrain ? random.Range(kFirstDecorationCell, kAtlasCells) : static_cast<int>(terrain);
    // The item's brightness varies about white, as on the battlefield: our shader multiplies the
    // vertex colour, so the shift alone would draw it nearly black.
    quad.color = {1.0f + shift, 1.0f + shift, 1.0f + shift, 1.0f};
    items.Add(row, col, quad, random);
}

}  // namespace

engine::Ref<WarSceneSelectController> WarSceneSelectController::instance;

void WarSceneSelectController::RegisterScene()
{
    engine::SceneManager::RegisterSceneFile(SCENE_NAME, SCENE_FILE_PATH);
}

void WarSceneSelectController::OpenWarSceneSelectScene()
{
    if (Instance() != nullptr) return;
    // The load is handed to the fade as a callback, which is why GoToWarSceneSelectScene tests for
    // an existing map again: one may have appeared in between.
    ILoadingFade::Current().Play(&WarSceneSelectController::GoToWarSceneSelectScene);
}

void WarSceneSelectController::GoToWarSceneSelectScene()
{
    if (Instance() != nullptr) return;
    IWarWindows::Current().ClearAllUIWindows();
    engine::SceneManager::LoadScene(SCENE_NAME);
}

bool WarSceneSelectController::TryToPlay(int campaignIndex)
{
    // OpenCampaignBattle gives the battle stream new values, releases the carried parameters and
    // names the battle, its index, its kind and this scene as its source.
    if (!WarInfos::Instance().OpenCampaignBattle(campaignIndex)) return false;
    // Reached only once the campaign has been accepted, so a refused index leaves the current
    // scene as it is.
    WarManager::OpenWarScene();
    return true;
}

void WarSceneSelectController::Awake()
{
    instance = this;
    // Windows are cleared here, before Start creates the header, so the header is not swept away
    // with them.
    IWarWindows::Current().ClearAllUIWindows();
}

void WarSceneSelectController::Start()
{
    curIndex = CurBattle();
    // The cast leaves the pointer null if the window created is of another type.
    uiWarSceneSelectWnd = dynamic_cast<UIWarSceneSelect*>(UIManager::Instance().CreateAndShowWindow(HEADER_WND_NAME));
    SetupCamera();
    // All of the map's random draws come from this one seed, so the same seed, progress and
    // campaign records give the same map.
    BuildMap(static_cast<std::uint32_t>(engine::Random::Range(0, 0x7fffffff)));
    // This must follow SetupCamera, which finds the camera and sets its boundary.
    if (sceneCamCtrl != nullptr) sceneCamCtrl->SetCamPos(Layout::CameraStart(curIndex));
    // Input is accepted only after the buttons exist and the view is placed.
    RegisterInput();
    // A scene started without the fade has nothing to revert.
    if (ILoadingFade::Current().IsActiving()) ILoadingFade::Current().Revert({});
}

void WarSceneSelectController::OnDestroy()
{
    // The handlers hold a pointer to this controller, so they have to go before it does.
    UnregisterInput();
    // If a newer controller has already taken the slot in its Awake, it keeps it.
    if (instance.Get() == this) instance = nullptr;
}

void WarSceneSelectController::SetupCamera()
{
    sceneCamCtrl = CameraCtrls::Current();
    if (sceneCamCtrl == nullptr || sceneCamCtrl->Cam() == nullptr) {
        engine::Log::Error("WarSceneSelectController: the scene has no main camera with CameraCtrls");
        // A controller without a camera is treated as none at all: the map is still built, but
        // drags move nothing and clicks are not taken.
        sceneCamCtrl = nullptr;
        return;
    }
    // The windows have the UI camera; seen from here they would show on the map.
    sceneCamCtrl->Cam()->SetCullingMask(~engine::LayerMask::GetMask({"UI"}));
    const float size = Layout::ORTHOGRAPHIC_SIZE;
    // Equal ends pin the zoom to one size.
    sceneCamCtrl->SetOrthographicSizeRange(size, size);
    sceneCamCtrl->SetDefaultOrthographicSize(size);
    sceneCamCtrl->SetOrthographicSize(size);
    const Layout::CameraLimits limits = Layout::Limits();
    // Both y limits are the same, so the view can travel only along the strip.
    sceneCamCtrl->SetBoundary({limits.minX, limits.maxX, limits.y, limits.y});
    sceneCamCtrl->SetCamPos({limits.minX, limits.y, 0.0f});
    const float width = sceneCamCtrl->PixelWidth();
    // World units per screen pixel: the view is 2 x 13.6 = 27.2 units high, and times the aspect
    // it gives the width. At 16:9 and 1920 pixels that is about 48.36 / 1920 = 0.025. A width of
    // zero gives 0 instead of a division by zero.
    screenToWorldFactor = width > 0.0f ? sceneCamCtrl->Aspect() * size * 2.0f / width : 0.0f;
}

void WarSceneSelectController::BuildMap(std::uint32_t seed)
{
    GroundRandom random(seed);
    // The generator is captured by reference, so the layout and the later draws continue one
    // sequence; reordering the steps below changes the map a seed gives.
    const Layout::RandomSource value = [&random] { return random.Value(); };

    // The ground plate under the whole strip.
    engine::GameObject* bg = engine::GameObject::Create("WarMapBg");
    bg->SetStatic(true);
    // Integer halves pick the centre cell, row 5 and column 110.
    bg->transform()->SetPosition(Layout::ConvertWarPosToWorldPos({Layout::TOTAL_ROWS / 2, Layout::MAP_COLS / 2}, kBgZ));
    bg->AddComponent<engine::MeshFilter>()->SetSharedMesh(MeshManager::CreateWarBgMesh(BG_ROWS, BG_COLS, kBgTexScale));
    auto* bgRenderer = bg->AddComponent<engine::MeshRenderer>();
    if (std::shared_ptr<engine::Material> material = engine::Material::Load(WarGroundDrawer::BACKGROUND_MAT_PATH))
        bgRenderer->SetSharedMaterial(engine::Material::Copy(*material));

    // A campaign without a record answers with an empty list, which leaves the cells around it
    // unpatched.
    const Layout::EnvMap map = Layout::CreateEnvItemMap(
        [](int campaign) {
            const WarSceneRecord* record = RecordOf(campaign);
            return record != nullptr ? std::vector<int>(record->TerrainList.begin(), record->TerrainList.end())
                                     : std::vector<int>();
        },
        value);

    // The margins round the map, then the map row by row with its side margins.
    GroundMeshBuilder ground;
    GroundMeshBuilder items;
    // Margin cells lie outside the map array (rows -3 to -1 and 11 to 13, columns -22 to -1 and
    // 220 to 241), so they are drawn by chance alone and never looked up in it. The corners stay
    // bare, because the rows above and below span just the map's own columns.
    const auto margin = [&](int row, int col) {
        if (random.Value() <= kMarginChance) AddEnvCell(row, col, Layout::RANDOM_TERRAIN_CELL, ground, items, random);
    };
    for (int row = -Layout::MARGIN_ROWS; row < 0; ++row)
        for (int col = 0; col < Layout::MAP_COLS; ++col) margin(row, col);
    for (int row = 0; row < Layout::TOTAL_ROWS; ++row) {
        for (int col = -MARGIN_COLS; col < 0; ++col) margin(row, col);
        for (int col = 0; col < Layout::MAP_COLS; ++col) {
            const int cell = map[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (cell != Layout::EMPTY_CELL) AddEnvCell(row, col, cell, ground, items, random);
        }
        for (int col = Layout::MAP_COLS; col < Layout::MAP_COLS + MARGIN_COLS; ++col) margin(row, col);
    }
    for (int row = Layout::TOTAL_ROWS; row < Layout::TOTAL_ROWS + Layout::MARGIN_ROWS; ++row)
        for (int col = 0; col < Layout::MAP_COLS; ++col) margin(row, col);
    MakeLayer("wbBG2Obj", kGroundZ, WarGroundDrawer::BACKGROUND_2_MAT_PATH, ground);
    MakeLayer("WarMapEnv", kEnvZ, WarGroundDrawer::ENVIRONMENT_MAT_PATH, items);

    // The unlocked campaigns' tiles, unjittered.
    GroundMeshBuilder plates;
    GroundMeshBuilder infos;
    const std::shared_ptr<IWarProfile> profile = IWarProfile::Instance();
    for (const Layout::Quad& quad : Layout::CampaignInfoQuads(curIndex, [&profile](int campaign) {
             const WarSceneRecord* record = RecordOf(campaign);
             return Layout::CampaignLook{record != nullptr && record->CurWarType == WarType::DEFENCE_WAVES,
                                         profile->GetCampaignStarByIndex(campaign)};
         })) {
        GroundQuad tile;
        const bool plate = quad.atlasCell == Layout::ATLAS_TILE;
        // The plates' layer already stands 0.1 further back, so that amount is taken off the quad:
        // a z of 0.1 becomes 0 and the plate still ends up at 56.6. Without this it would be
        // pushed back twice.
        tile.centre = {quad.center.x, quad.center.y, plate ? quad.z - (kTilesZ - kInfosZ) : quad.z};
        tile.halfSize = quad.half;
        tile.tile = quad.atlasCell;
        tile.color = quad.color;
        // World y falls as rows grow, hence the minus. A centre at (8.8, -4.0) gives 2.5 and 5.5,
        // which the casts cut to row 2, column 5.
        const WarUtils::WarPos cell{static_cast<int>(-quad.center.y / Layout::CELL_SIZE),
                                    static_cast<int>(quad.center.x / Layout::CELL_SIZE)};
        (plate ? plates : infos).Add(cell.Row, cell.Col, tile, random);
    }
    MakeLayer("CampaignTiles", kTilesZ, CAMPAIGN_INFOS_MAT_PATH, plates);
    MakeLayer("CampaignInfos", kInfosZ, CAMPAIGN_INFOS_MAT_PATH, infos);

    // A button on every unlocked campaign, the marker on the current one.
    mButtons.clear();
    for (int i = 0; i <= Layout::LastUnlockedCampaign(curIndex); ++i) {
        // The bare index is the name OnClick reads back, so any prefix or suffix here would make
        // the button unusable.
        engine::GameObject* button = engine::GameObject::Create(std::to_string(i));
        button->transform()->SetPosition(Layout::ConvertWarPosToWorldPos(Layout::NodeOf(i), kBtnZ));
        auto* collider = button->AddComponent<engine::BoxCollider>();
        // The touch area is a square of 4.8 units, three cells wide and high.
        collider->SetSize({Layout::CAMPAIGN_BTN_SIZE, Layout::CAMPAIGN_BTN_SIZE, 1.0f});
        mButtons.emplace_back(button);
        // Once the current index is past the last campaign, say 20, buttons 0 to 19 are made, none
        // matches and there is no marker.
        if (i != curIndex) continue;
        if (engine::GameObject* marker = engine::Template::Instantiate(CUR_CAMPAIGN_PARTICLE_PATH)) {
            marker->transform()->SetPosition(button->transform()->position());
            mMarker = marker;
        }
    }
}

void WarSceneSelectController::RegisterInput()
{
    // The flag keeps a repeated call from registering the handlers twice, and lets UnregisterInput
    // do nothing when none were registered.
    if (inputRegistered) return;
    inputRegistered = true;
    InputController::Instance().RegisterDragHandler({this, &WarSceneSelectController::OnDrag});
    InputController::Instance().RegisterClickHandler({this, &WarSceneSelectController::OnClick});
}

void WarSceneSelectController::UnregisterInput()
{
    if (!inputRegistered) return;
    inputRegistered = false;
    InputController::Instance().UnregisterDragHandler({this, &WarSceneSelectController::OnDrag});
    InputController::Instance().UnregisterClickHandler({this, &WarSceneSelectController::OnClick});
}

bool WarSceneSelectController::OnDrag(engine::Vector3 screenOffset)
{
    if (sceneCamCtrl != nullptr) {
        // A window resize changes the pixels per world unit; the factor follows it.
        const float width = sceneCamCtrl->PixelWidth();
        // With a width of zero the last usable factor is kept.
        if (width > 0.0f) screenToWorldFactor = sceneCamCtrl->Aspect() * Layout::ORTHOGRAPHIC_SIZE * 2.0f / width;
        // The camera moves against the drag so that the map goes with the finger: at 0.025 units
        // per pixel, 100 pixels to the right move the camera 2.5 units left.
        sceneCamCtrl->MoveDirect({-screenOffset.x * screenToWorldFactor, -screenOffset.y * screenToWorldFactor});
    }
    return true;
}

bool WarSceneSelectController::OnClick(engine::Vector3 screenPos)
{
    if (sceneCamCtrl == nullptr) return false;
    const engine::Vector3 world = sceneCamCtrl->ScreenToWorldPoint({screenPos.x, screenPos.y, 0.0f});
    // The windows' buttons are hit by the UI camera, never from here.
    const int layers = engine::Physics::kDefaultRaycastLayers & ~engine::LayerMask::GetMask({"UI"});
    engine::GameObject* hit = engine::Physics::PickFromWorldPoint(world, layers);
    if (hit == nullptr) return false;
    // The name is checked against the curIndex the buttons were built from, so a hit on some other
    // object is turned away here.
    const std::optional<int> campaign = Layout::ParseCampaignButtonName(hit->name(), curIndex);
    if (!campaign) {
        engine::Log::Warning(Format("WarSceneSelectController: \"{0}\" is not an unlocked campaign", hit->name()));
        return false;
    }
    // The result is not used: a tap on a campaign's button counts as consumed even if its battle
    // is refused.
    TryToPlay(*campaign);
    return true;
}

std::vector<engine::GameObject*> WarSceneSelectController::CampaignButtons() const
{
    std::vector<engine::GameObject*> alive;
    // Buttons destroyed since are left out, so a position in the result matches the campaign index
    // only while all of them are alive.
    for (const engine::Ref<engine::GameObject>& button : mButtons)
        if (engine::GameObject* live = button.Get()) alive.push_back(live);
    return alive;
}
