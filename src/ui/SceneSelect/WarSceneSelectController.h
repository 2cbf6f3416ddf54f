#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "ui/InputController.h"

namespace engine {
class GameObject;
}  // namespace engine

class CameraCtrls;
class UIWarSceneSelect;

// The controller of the campaign map scene "WarSceneSelect": when the scene starts it shows the
// header window, sets the main camera to the strip, builds the map anew (ground plate, decorated
// cells, the terrain patches of every campaign, the unlocked campaigns' tiles and buttons, the
// marker on the current one) from a generator seeded by engine::Random, never the battle stream,
// and takes drags (the map follows the finger) and taps (a tap on an unlocked campaign plays it).
// The static layers draw through GroundRenderer, chunk by chunk as the camera sees them. While a
// controller exists the map is not opened again.
class WarSceneSelectController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "WarSceneSelect";
    static constexpr const char* SCENE_FILE_PATH = "Scenes/WarSceneSelect";
    static constexpr const char* CAMPAIGN_INFOS_MAT_PATH = "Materials/SceneResources/CampaignInfos";
    static constexpr const char* CUR_CAMPAIGN_PARTICLE_PATH = "Prefabs/Particles/CurBattle";
    static constexpr const char* HEADER_WND_NAME = "UIWarSceneSelect";
    // The ground plate: 17 rows by 264 columns around the map's centre cell.
    static constexpr int BG_ROWS = 17;
    static constexpr int BG_COLS = 264;
    // Margins decorated around the map: rows above and below, columns left and right.
    static constexpr int MARGIN_COLS = 22;

    WarSceneSelectController() : engine::Component(engine::FrameHooks::Start) {}

    static WarSceneSelectController* Instance() { return instance.Get(); }
    // Registers the scene file under SCENE_NAME with the current engine.
    static void RegisterScene();
    // Unless a map exists: the fade, then GoToWarSceneSelectScene.
    static void OpenWarSceneSelectScene();
    // Unless a map exists: every window is cleared and the map's scene replaces the current one.
    static void GoToWarSceneSelectScene();
    // Campaign index's battle: new battle random values, the carried parameters for it, the fade
    // and the battle scene. False (logged) for an index that is not a campaign.
    static bool TryToPlay(int campaignIndex);

    // Touch handlers: a drag always consumed; a click only when it hit a campaign's button.
    bool OnDrag(engine::Vector3 screenOffset);
    bool OnClick(engine::Vector3 screenPos);

    float ScreenToWorldFactor() const { return screenToWorldFactor; }
    // The campaign buttons made, in index order, and the marker (null when none).
    std::vector<engine::GameObject*> CampaignButtons() const;
    engine::GameObject* CurBattleMarker() const { return mMarker.Get(); }
    UIWarSceneSelect* HeaderWnd() const { return uiWarSceneSelectWnd; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Ref<WarSceneSelectController> instance;

    void SetupCamera();
    void BuildMap(std::uint32_t seed);
    void RegisterInput();
    void UnregisterInput();

    CameraCtrls* sceneCamCtrl = nullptr;
    float screenToWorldFactor = 0.0f;
    UIWarSceneSelect* uiWarSceneSelectWnd = nullptr;
    bool inputRegistered = false;
    int curIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> mButtons;
    engine::Ref<engine::GameObject> mMarker;
};
