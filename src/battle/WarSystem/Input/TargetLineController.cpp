/*
 * Borrows a pooled object and, on each update, rebuilds a textured quad between the source and the
 * target. The quad is built around its own centre, and the object's position and rotation then lay
 * it over the line. Without a pooled object the geometry is still computed. Once ended, updates do
 * nothing.
 */
#include "battle/WarSystem/Input/TargetLineController.h"

#include <cmath>
#include <numbers>

#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IObjLook.h"
#include "battle/WarSystem/WarUtils.h"

TargetLineController::TargetLineController(engine::Vector3 targetPos, engine::Transform* sourceTrans,
                                           std::int32_t colorId, ObjManager* objs)
    : sourceTrans(sourceTrans), targetPos(targetPos.x, targetPos.y, TARGET_LINE_Z), objs(objs), colorId(colorId)
{
    CreateTargetLineObj();
}

TargetLineController::~TargetLineController()
{
    DestroyTargetLine();
}

void TargetLineController::ResetTargetPos(engine::Vector3 pos)
{
    targetPos = {pos.x, pos.y, TARGET_LINE_Z};
}

void TargetLineController::CreateTargetLineObj()
{
    if (objs != nullptr) targetLineObj = objs->BorrowObj(ObjType::OBJ_RENDERER);
    if (engine::GameObject* obj = targetLineObj.Get()) obj->transform()->SetLocalScale(engine::Vector3::one());
    if (IObjLook* look = IObjLook::Of(targetLineObj.Get())) look->SetMat(MatType(), colorId);
    // The first build also fills the triangles and normals, which later updates leave as they are.
    UpdateTargetLine(true);
}

engine::Vector3 TargetLineController::SourcePos() const
{
    if (const engine::Transform* source = sourceTrans.Get()) return source->position();
    return engine::Vector3::zero();
}

void TargetLineController::UpdateTargetLine(bool isInit)
{
    if (ended) return;
    const engine::Vector3 s = SourcePos();
    const engine::Vector3 t = targetPos;
    const float dx = t.x - s.x;
    const float dy = t.y - s.y;
    // The quad reaches half its length to either side, so its object sits at the midpoint. From
    // (0, 0) to (3, 4) that is (1.5, 2), with length 5 and an angle of about -126.9 degrees.
    linePos = {(s.x + t.x) / 2.0f, (s.y + t.y) / 2.0f, (t.z + TARGET_LINE_Z) / 2.0f};
    // Signed angle from the left direction (-1, 0), counter-clockwise positive.
    lineAngle = (dx == 0.0f && dy == 0.0f) ? 0.0f : std::atan2(-dy, -dx) * 180.0f / std::numbers::pi_v<float>;
    const float dz = t.z - TARGET_LINE_Z;
    lineLength = std::sqrt(dx * dx + dy * dy + dz * dz);

    const float half = lineLength / 2.0f;
    // Repeats grow with the length, so the texture keeps its scale instead of stretching: length 4
    // gives 5 repeats.
    const float repeats = lineLength / TARGET_LINE_WEIGHT;
    // Corners in the order lower left, upper right, lower right, upper left; the texture
    // coordinates and triangle indices below rely on it.
    targetLineMesh.vertices = {
        engine::Vector3{-half, -HALF_LINE_WIDTH, 0.0f}, engine::Vector3{half, HALF_LINE_WIDTH, 0.0f},
        engine::Vector3{half, -HALF_LINE_WIDTH, 0.0f}, engine::Vector3{-half, HALF_LINE_WIDTH, 0.0f}};
    targetLineMesh.uv = {engine::Vector2{0.0f, 0.0f}, engine::Vector2{repeats, 1.0f}, engine::Vector2{repeats, 0.0f},
                         engine::Vector2{0.0f, 1.0f}};
    if (isInit) {
        // Both triangles share the diagonal between corners 0 and 1 and wind the same way.
        targetLineMesh.triangles = {0, 1, 2, 1, 0, 3};
        targetLineMesh.normals.fill(engine::Vector3{0.0f, 0.0f, -1.0f});
    }
    ++targetLineMesh.uploads;

    if (engine::GameObject* obj = targetLineObj.Get()) {
        engine::Transform* transform = obj->transform();
        transform->SetPosition(linePos);
        transform->SetRotation(WarUtils::GetQuaternionByEulerAngles(lineAngle));
        if (IObjLook* look = IObjLook::Of(obj)) look->SetQuad(targetLineMesh.vertices, targetLineMesh.uv);
    }
}

void TargetLineController::DestroyTargetLine()
{
    // End and the destructor both come here; the flag makes sure the object goes back to the pool
    // only once.
    if (ended) return;
    ended = true;
    if (engine::GameObject* obj = targetLineObj.Get(); obj != nullptr && objs != nullptr)
        objs->ReturnObj(ObjType::OBJ_RENDERER, obj);
    // Dropped after the return, so LineObj no longer hands out an object that the pool may lend to
    // someone else.
    targetLineObj.Reset();
    sourceTrans.Reset();
}
