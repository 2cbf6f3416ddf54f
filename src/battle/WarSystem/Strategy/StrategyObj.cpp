// Strategy: its scene object and the outline bars.

#include "battle/WarSystem/Strategy/Strategy.h"

#include <cmath>
#include <numbers>

#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IObjLook.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Strategy/StrategyPosId.h"

// Sets up the formation's object after it has been assigned. The order matters: strategyTrans must
// be set before the bars are attached to it, and moveCtrl must exist before ResetStrategyObjPos
// uses it. moveCtrl is created even when there is no transform.
void Strategy::ResetStrategyObj()
{
    engine::GameObject* obj = strategyObj.Get();
    engine::Transform* transform = obj != nullptr ? obj->transform() : nullptr;
    strategyTrans = transform;
    if (transform != nullptr) {
        transform->SetLocalScale(engine::Vector3::one());
        transform->SetLocalRotation(
            WarUtils::GetQuaternionByEulerAngles(GetRotationByOrientation(strategyOrientation)));
    }
    moveCtrl = std::make_unique<MoveController>(transform, Context().scene);
    ResetStrategyObjPos();
    ResetStrategyBg();
}

float Strategy::GetRotationByOrientation(StrategyOrientation orientation)
{
    // The enum values are degrees, so the cast is the whole conversion.
    return static_cast<float>(static_cast<std::int32_t>(orientation));
}

// Start and end cell are the same, so this places the object without a journey. It needs moveCtrl,
// which ReturnObj takes away.
void Strategy::ResetStrategyObjPos()
{
    moveCtrl->Move(0, {curRow, curCol}, {curRow, curCol}, WarUtils::STRATEGY_WORLD_POS_Z);
}

engine::Vector3 Strategy::CellWorldPos(int row, int col, float z) const
{
    // Without a scene every cell maps to the origin at the given depth.
    if (Context().scene == nullptr) return {0.0f, 0.0f, z};
    return Context().scene->ConvertScenePosToWorldPos(row, col, z);
}

// Builds the outline from pairs of slot indices, each pair being the two ends of one bar. A pair
// with an index that has no slot is left out.
void Strategy::ResetStrategyBg()
{
    bgObjsList.Release();
    if (mapInfos == nullptr) return;
    const MFList<std::int32_t>& keys = data.BgKeyPosIndexList;
    // Steps by two and needs a complete pair, so a list of 5 indices gives two bars and the last
    // index is ignored.
    for (int i = 0; i + 1 < keys.size; i += 2) {
        const std::optional<std::int32_t> startId = mapInfos->GetPosIdByIndex(keys[i]);
        const std::optional<std::int32_t> endId = mapInfos->GetPosIdByIndex(keys[i + 1]);
        if (!startId || !endId) continue;
        const WarPos startCell = StrategyPosId::GetWarPosByStrategyPosId(*startId, curRow, curCol);
        const WarPos endCell = StrategyPosId::GetWarPosByStrategyPosId(*endId, curRow, curCol);
        BgBar bar;
        CreateBgMesh(bar, CellWorldPos(startCell.Row, startCell.Col, WarUtils::STRATEGY_WORLD_POS_Z),
                     CellWorldPos(endCell.Row, endCell.Col, WarUtils::STRATEGY_WORLD_POS_Z));
        if (Context().objs != nullptr) bar.obj = Context().objs->BorrowObj(ObjType::OBJ_RENDERER);
        if (engine::GameObject* barObj = bar.obj.Get()) {
            engine::Transform* barTrans = barObj->transform();
            barTrans->SetPosition(bar.localPos);
            barTrans->SetRotation(WarUtils::GetQuaternionByEulerAngles(bar.angle));
            if (engine::Transform* parent = strategyTrans.Get()) barTrans->SetParent(parent, true);
            barTrans->SetLocalScale(engine::Vector3::one());
            if (services.setObjMat) services.setObjMat(barObj, bar.mat, mMainColorId);
            if (IObjLook* look = IObjLook::Of(barObj)) {
                // Along the bar's length (local up) the outline repeats once a cell.
                const float half = bar.length / 2.0f;
                const float repeats = bar.length / WarScene::WORLD_INTERVAL;
                // The first texture coordinate follows the length, from 0 at the lower end to
                // repeats at the upper; the second goes from 0 to 1 across the width.
                look->SetQuad(
                    {engine::Vector3{-HALF_BG_WIDTH, -half, 0.0f}, engine::Vector3{HALF_BG_WIDTH, half, 0.0f},
                     engine::Vector3{HALF_BG_WIDTH, -half, 0.0f}, engine::Vector3{-HALF_BG_WIDTH, half, 0.0f}},
                    {engine::Vector2{0.0f, 0.0f}, engine::Vector2{repeats, 1.0f}, engine::Vector2{0.0f, 1.0f},
                     engine::Vector2{repeats, 0.0f}});
            }
        }
        // A bar is kept even if no object could be borrowed for it, so users of this list must
        // test obj first.
        bgObjsList.Add(bar);
    }
}

void Strategy::CreateBgMesh(BgBar& bar, engine::Vector3 start, engine::Vector3 end) const
{
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // The ends are cell centres, so one extra interval carries the bar half a cell past each. A
    // bar whose ends share a cell is exactly one cell long.
    bar.length = std::sqrt(dx * dx + dy * dy) + WarScene::WORLD_INTERVAL;
    bar.localPos = {(start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f, WarUtils::STRATEGY_WORLD_POS_Z};
    // Signed angle from up (0, 1), counter-clockwise positive.
    bar.angle = (dx == 0.0f && dy == 0.0f) ? 0.0f : std::atan2(-dx, dy) * 180.0f / std::numbers::pi_v<float>;
    bar.mat = WarMatType::BG_STRATEGY_FLASH_MAT;
}

// Swaps the flashing material set by CreateBgMesh for the normal one, on the existing bars. The
// choice is stored in the bar even when there is no object to show it.
void Strategy::SwithToNormalBg()
{
    for (int i = 0; i < bgObjsList.size; ++i) {
        BgBar& bar = bgObjsList[i];
        bar.mat = WarMatType::BG_STRATEGY_NORMAL_MAT;
        if (engine::GameObject* barObj = bar.obj.Get(); barObj != nullptr && services.setObjMat)
            services.setObjMat(barObj, bar.mat, mMainColorId);
    }
}

void Strategy::ReleaseStrategyBg()
{
    for (int i = 0; i < bgObjsList.size; ++i) {
        engine::GameObject* barObj = bgObjsList[i].obj.Get();
        if (barObj == nullptr) continue;
        // Detached before it goes back, so that the returned object no longer hangs under this
        // formation.
        barObj->transform()->SetParent(nullptr, true);
        if (Context().objs != nullptr) Context().objs->ReturnObj(ObjType::OBJ_RENDERER, barObj);
    }
    bgObjsList.Release();
}

// The bars go first, as they are children of the object returned next. Afterwards the handles are
// empty and moveCtrl is null, so ResetStrategyObj has to run before the formation can be placed
// again.
void Strategy::ReturnObj()
{
    ReleaseStrategyBg();
    if (engine::GameObject* obj = strategyObj.Get(); obj != nullptr && Context().objs != nullptr)
        Context().objs->ReturnObj(ObjType::OBJ_EMPTY, obj);
    strategyObj.Reset();
    strategyTrans.Reset();
    moveCtrl.reset();
}
