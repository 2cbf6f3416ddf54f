#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/GameUtils/GameTexts.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

class IAreaHighlightView;
class IWarMessages;
class IWarParticles;

// One capturable area of the battlefield: a block of cells owned by the player side (camp 1), the
// opponent side (camp 2) or nobody (0). It changes hands when only one side has units in it and is
// never given back to nobody. Its highlight plane is borrowed from the object pool.
class OccupiedAreaInfo {
public:
    // What an area reaches outside the battle logic; shared by the areas of one battlefield, which
    // outlives them.
    struct Services {
        std::shared_ptr<IAreaHighlightView> view;
        std::shared_ptr<IWarParticles> particles;
        std::shared_ptr<IWarMessages> messages;
        // The tick clock's battle time in seconds.
        std::function<float()> warTime;
        engine::Vector2 minWorldPos;
        engine::Vector2 maxWorldPos;
        // OCCUPY_NEW_AREA_MSG in the player's language, looked up once rather than at every capture;
        // empty looks it up then.
        std::string occupyNewAreaMsg;
    };

    static constexpr float OCCUPY_AREA_PARTICLE_LIVE = 1.48f;
    static constexpr int PLAYER_CAMP_COLOR_ID = 101;
    static constexpr int OPPONENT_CAMP_COLOR_ID = 102;
    static constexpr const char* OCCUPY_NEW_AREA_MSG = GameTexts::WAR_MSG_OCCUPY_NEW_AREA;

    // The local user's owned areas are being shown (while choosing where to deploy).
    static inline bool IsHighlightedAllMyOccupiedArea = false;

    // Bounds inclusive. services must outlive the area.
    OccupiedAreaInfo(int camp, int minRow, int maxRow, int minCol, int maxCol, int myCamp, const Services* services);

    // Borrows the highlight plane, places and colours it, and hides its renderer.
    void InitAreaObj();
    // InitAreaObj, then the start owner (no message).
    void InitEffect();
    void UpdateAreaPerTick(std::int64_t tick);
    // False when camp already owns the area.
    bool UpdateAreaCamp(int camp, bool showWarMsg, std::int64_t tick);
    void PlayOccupyAreaParticle(int particleColorId);
    void StopOccupyAreaParticle();
    // Shows the renderer when the local user owns the area, else hides it.
    void Highlight();
    void Unhighlight();
    bool CheckIsOccupiedByCamp(bool isPlayer) const { return curCamp == (isPlayer ? 1 : 2); }
    // Forgets the capture effect without stopping it and returns the plane to the pool.
    void Clear();

    int CurCamp() const { return curCamp; }
    int InitCamp() const { return initCamp; }
    int MyCamp() const { return myCamp; }
    engine::Vector3 CenterWorldPos() const { return centerWorldPos; }
    engine::Vector3 OccupyAreaParticleWorldPos() const { return occupyAreaParticleWorldPos; }
    float AreaWidth() const { return areaWidth; }
    float AreaHeight() const { return areaHeight; }
    // The plane, null before InitAreaObj and after Clear.
    engine::GameObject* AreaObj() const { return areaObj.Get(); }
    bool IsRendererShown() const { return rendererShown; }
    // The running capture effect's handle, 0 when none.
    int OccupyAreaParticle() const { return occupyAreaParticle; }
    float OccupyAreaParticleStopTime() const { return occupyAreaParticleStopTime; }

    // Units standing in the area's cells, buildings and commanders included.
    std::int32_t PlayerTroopsCount = 0;
    std::int32_t OpponentTroopsCount = 0;
    int MinRow = 0;
    int MaxRow = 0;
    int MinCol = 0;
    int MaxCol = 0;
    // Announce a capture to the local user.
    bool needShowWarMsg = true;

private:
    void SetRendererShown(bool shown);
    float WarTime() const;

    int initCamp = 0;
    int curCamp = 0;
    int myCamp = 1;
    engine::Vector3 centerWorldPos;
    float areaWidth = 0.0f;
    float areaHeight = 0.0f;
    engine::Ref<engine::GameObject> areaObj;
    bool rendererShown = true;
    int occupyAreaParticle = 0;
    engine::Vector3 occupyAreaParticleWorldPos;
    float occupyAreaParticleStopTime = 0.0f;
    const Services* services;
};
