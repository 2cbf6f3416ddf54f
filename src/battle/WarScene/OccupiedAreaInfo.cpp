/*
 * Tracks who owns a block of battlefield cells and shows it through a pooled plane, a timed
 * particle effect and a capture message. The cells keep the two unit counts current;
 * UpdateAreaPerTick reads them and passes a change of owner to UpdateAreaCamp, which drives the
 * visuals. InitEffect belongs before the ticks, so that the plane exists and the start owner is
 * set without a message. The view, particle, message and clock services may each be absent, and
 * ownership is still tracked.
 */
#include "battle/WarScene/OccupiedAreaInfo.h"

#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IAreaHighlightView.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IWarMessages.h"
#include "battle/Presentation/IWarParticles.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/Transform.h"

namespace {

constexpr float kCell = 1.6f;
constexpr float kHalfCell = 0.8f;
constexpr float kAreaParticleZ = 56.0f;

}  // namespace

OccupiedAreaInfo::OccupiedAreaInfo(int camp, int minRow, int maxRow, int minCol, int maxCol, int localCamp,
                                   const Services* areaServices)
    : MinRow(minRow),
      MaxRow(maxRow),
      MinCol(minCol),
      MaxCol(maxCol),
      initCamp(camp),
      myCamp(localCamp),
      services(areaServices)
{
    const engine::Vector2 minWorld = services != nullptr ? services->minWorldPos : engine::Vector2{};
    const engine::Vector2 maxWorld = services != nullptr ? services->maxWorldPos : engine::Vector2{};
    // Columns grow rightward from minWorld.x and rows grow downward from maxWorld.y, so MaxRow
    // gives the bottom edge. Adding 0.5 reaches a cell's centre, and kHalfCell then reaches its
    // outer border. Columns 2 to 4 give left = minWorld.x + 3.2 and right = minWorld.x + 8.0, a
    // width of 4.8 or three cells.
    const float left = minWorld.x + (static_cast<float>(MinCol) + 0.5f) * kCell - kHalfCell;
    const float right = minWorld.x + (static_cast<float>(MaxCol) + 0.5f) * kCell + kHalfCell;
    const float bottom = maxWorld.y - (static_cast<float>(MaxRow) + 0.5f) * kCell - kHalfCell;
    const float top = maxWorld.y - (static_cast<float>(MinRow) + 0.5f) * kCell + kHalfCell;
    centerWorldPos = {(left + right) * 0.5f, (bottom + top) * 0.5f, WarUtils::WARSCENE_ENV_MAT_POS_Z};
    areaWidth = right - left;
    areaHeight = top - bottom;
    occupyAreaParticleWorldPos = {centerWorldPos.x, centerWorldPos.y, kAreaParticleZ};
}

float OccupiedAreaInfo::WarTime() const
{
    return services != nullptr && services->warTime ? services->warTime() : 0.0f;
}

void OccupiedAreaInfo::SetRendererShown(bool shown)
{
    // Recorded even without a plane or view, so IsRendererShown tells the last request.
    rendererShown = shown;
    engine::GameObject* obj = areaObj.Get();
    if (obj != nullptr && services != nullptr && services->view) services->view->SetRendererVisible(*obj, shown);
}

void OccupiedAreaInfo::InitAreaObj()
{
    // A repeated call keeps the plane already held; borrowing another would lose the first one
    // without returning it.
    if (!areaObj) areaObj = ObjManager::Instance().BorrowObj(ObjType::OBJ_RENDERER);
    engine::GameObject* obj = areaObj.Get();
    if (obj != nullptr && obj->transform() != nullptr) {
        obj->transform()->SetPosition(centerWorldPos);
        obj->transform()->SetRotation(engine::Quaternion::identity());
        obj->transform()->SetLocalScale({areaWidth, areaHeight, 1.0f});
        // The colour follows the local user's camp, not the owner, because highlighting shows the
        // plane only while the local user owns the area.
        if (services != nullptr && services->view)
            services->view->SetupAreaObj(*obj, myCamp == 1 ? PLAYER_CAMP_COLOR_ID : OPPONENT_CAMP_COLOR_ID);
    }
    SetRendererShown(false);
}

void OccupiedAreaInfo::InitEffect()
{
    InitAreaObj();
    UpdateAreaCamp(initCamp, false, 0);
}

void OccupiedAreaInfo::UpdateAreaPerTick(std::int64_t tick)
{
    // With both sides present, or neither, no branch runs and the owner stays. Counts of 3 and 0
    // give camp 1; counts of 3 and 1 change nothing.
    if (PlayerTroopsCount > 0 && OpponentTroopsCount == 0) {
        UpdateAreaCamp(1, needShowWarMsg, tick);
    } else if (PlayerTroopsCount == 0 && OpponentTroopsCount > 0) {
        UpdateAreaCamp(2, needShowWarMsg, tick);
    }
    if (occupyAreaParticle != 0 && WarTime() >= occupyAreaParticleStopTime) StopOccupyAreaParticle();
}

bool OccupiedAreaInfo::UpdateAreaCamp(int camp, bool showWarMsg, std::int64_t tick)
{
    // The tick repeats the same camp for as long as one side is alone here, so this return limits
    // the effect and message to real changes.
    if (camp == curCamp) return false;
    curCamp = camp;
    if (IsHighlightedAllMyOccupiedArea) SetRendererShown(camp == myCamp);
    const bool isMyCapture = camp == myCamp;
    if (camp != 0) {
        PlayOccupyAreaParticle(camp == 1 ? PLAYER_CAMP_COLOR_ID : OPPONENT_CAMP_COLOR_ID);
    } else {
        StopOccupyAreaParticle();
    }
    if (tick > 0 && isMyCapture && showWarMsg && services != nullptr && services->messages &&
        services->messages->HasWarWindow()) {
        if (services->occupyNewAreaMsg.empty()) {
            services->messages->ShowWarMsg(ILocalization::Instance()->Get(OCCUPY_NEW_AREA_MSG), camp == 1);
        } else {
            services->messages->ShowWarMsg(services->occupyNewAreaMsg, camp == 1);
        }
    }
    return true;
}

void OccupiedAreaInfo::PlayOccupyAreaParticle(int particleColorId)
{
    // Only one handle is kept, so a running effect must be stopped before its handle is
    // overwritten.
    StopOccupyAreaParticle();
    if (services != nullptr && services->particles) {
        occupyAreaParticle = services->particles->CreateParticle(
            occupyAreaParticleWorldPos, WarParticleType::OCCUPY_AREA_PARTICLE, particleColorId, areaWidth, areaHeight);
    }
    // An effect started at 10.0 s is stopped by the first tick at or after 11.48 s.
    occupyAreaParticleStopTime = WarTime() + OCCUPY_AREA_PARTICLE_LIVE;
}

void OccupiedAreaInfo::StopOccupyAreaParticle()
{
    if (occupyAreaParticle != 0 && services != nullptr && services->particles)
        services->particles->StopParticle(occupyAreaParticle);
    occupyAreaParticle = 0;
}

void OccupiedAreaInfo::Highlight()
{
    SetRendererShown(curCamp == myCamp);
}

void OccupiedAreaInfo::Unhighlight()
{
    SetRendererShown(false);
}

void OccupiedAreaInfo::Clear()
{
    occupyAreaParticle = 0;
    if (engine::GameObject* obj = areaObj.Get()) {
        // Must come before the return and the Reset, since it reaches the plane through areaObj.
        // The plane goes back visible even if this area had hidden it.
        SetRendererShown(true);
        ObjManager::Instance().ReturnObj(ObjType::OBJ_RENDERER, obj);
    }
    areaObj.Reset();
}
