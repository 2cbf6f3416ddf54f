#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"

namespace engine {

// A box in its object's local space (centre and size, scaled, rotated and moved by the transform)
// that ray casts hit. It takes part while live: added to an active object and enabled; disabling it,
// deactivating the object or destroying either takes it out at once.
//
// Serialised fields: "center", "size" as [x, y(, z)], "isTrigger".
class BoxCollider : public Component {
public:
    BoxCollider();
    ~BoxCollider() override;

    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 center) { mCenter = center; }
    Vector3 size() const { return mSize; }
    // Negative sizes count as their absolute value; a zero size makes a flat box, still hit.
    void SetSize(Vector3 size);
    // Kept for the game; triggers are hit like any other box.
    bool isTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool trigger) { mIsTrigger = trigger; }

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 mCenter;
    Vector3 mSize = Vector3::one();
    bool mIsTrigger = false;
};

}  // namespace engine
