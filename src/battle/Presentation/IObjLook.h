#pragma once

#include <array>
#include <cstdint>

#include "battle/Presentation/IMeshHolder.h"
#include "battle/WarSystem/WarMatType.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The look of one part of a battle object (a troop's "Body" or "Bg", a commander's "LiveBar", a
// formation's outline bar): its mesh, its battle material in a colour id, whether it shows, and the
// live bar's fill. The presentation puts it on the parts of its object templates; headless objects
// have none, so the battle asks for it with Of and skips what is missing. Purely visual: nothing here
// feeds back into the battle.
class IObjLook : public IMeshHolder {
public:
    // The unit plate's two looks: normal, or the hurt flash.
    virtual void SetUnitBgMesh(bool hurt) = 0;
    // The battle material of that kind tinted by the colour id; NONE leaves the part without one.
    virtual void SetMat(WarMatType mat, std::int32_t colorId) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The live bar: 0 full .. 1 empty.
    virtual void SetFactor(float factor) = 0;
    // A quad of the part's own (a target line), corners in the shared quads' order.
    virtual void SetQuad(const std::array<engine::Vector3, 4>& vertices, const std::array<engine::Vector2, 4>& uv) = 0;

    // The look on the object (not its children); null when it has none.
    static IObjLook* Of(engine::GameObject* obj);
    // The look on the object's direct child of that name; null when either is missing.
    static IObjLook* OfChild(engine::GameObject* obj, const char* childName);
    // The direct child of that name, or null; it allocates nothing, so ticks may call it.
    static engine::Transform* Child(engine::Transform* parent, const char* childName);
};
