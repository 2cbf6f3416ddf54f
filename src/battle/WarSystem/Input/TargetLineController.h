#pragma once

#include <array>
#include <cstdint>

#include "battle/WarSystem/WarMatType.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"

class ObjManager;

// The flat line from a moving object (a formation or commander of the local player) to its target
// cell, rebuilt every frame. The line's object is borrowed from the object pool (OBJ_RENDERER) and
// returned by End; its mesh is kept here as plain geometry for the presentation layer to draw.
class TargetLineController {
public:
    // World length of one repeat of the line's texture.
    static constexpr float TARGET_LINE_WEIGHT = 0.8f;
    static constexpr float TARGET_LINE_Z = 53.0f;
    static constexpr float HALF_LINE_WIDTH = 0.4f;

    // The line's quad: four corners, their texture coordinates, two triangles, one normal each.
    struct LineMesh {
        std::array<engine::Vector3, 4> vertices{};
        std::array<engine::Vector2, 4> uv{};
        std::array<int, 6> triangles{};
        std::array<engine::Vector3, 4> normals{};
        // Times the geometry was sent for drawing.
        int uploads = 0;
    };

    // The end's depth is forced to 53. A null source draws from the origin. The line's object comes
    // from objs, the owner's object pool (null: no object, geometry only).
    TargetLineController(engine::Vector3 targetPos, engine::Transform* sourceTrans, std::int32_t colorId,
                         ObjManager* objs);
    ~TargetLineController();
    TargetLineController(const TargetLineController&) = delete;
    TargetLineController& operator=(const TargetLineController&) = delete;

    // Moves the end (depth forced to 53); the line follows at its next rebuild.
    void ResetTargetPos(engine::Vector3 targetPos);
    void Update() { UpdateTargetLine(false); }
    // Returns the object to the pool; the controller draws nothing afterwards.
    void End() { DestroyTargetLine(); }

    engine::Vector3 TargetPos() const { return targetPos; }
    // Where the line's object is, its rotation about the view axis and its length.
    engine::Vector3 LinePos() const { return linePos; }
    float LineAngle() const { return lineAngle; }
    float LineLength() const { return lineLength; }
    const LineMesh& Mesh() const { return targetLineMesh; }
    // The line's pooled object (null when none was lent).
    engine::GameObject* LineObj() const { return targetLineObj.Get(); }
    std::int32_t ColorId() const { return colorId; }
    WarMatType MatType() const { return WarMatType::TARGET_LINE_MAT; }
    bool IsEnded() const { return ended; }

private:
    void CreateTargetLineObj();
    void UpdateTargetLine(bool isInit);
    void DestroyTargetLine();
    engine::Vector3 SourcePos() const;

    engine::Ref<engine::Transform> sourceTrans;
    engine::Vector3 targetPos;
    ObjManager* objs = nullptr;
    engine::Ref<engine::GameObject> targetLineObj;
    LineMesh targetLineMesh;
    std::int32_t colorId = 0;
    engine::Vector3 linePos;
    float lineAngle = 0.0f;
    float lineLength = 0.0f;
    bool ended = false;
};
