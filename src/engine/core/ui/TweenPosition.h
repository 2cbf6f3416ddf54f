#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/ui/UITweener.h"

namespace engine {

class GameObject;

// Tweens its object's local position (or world position with worldSpace) from "from" to "to".
class TweenPosition : public UITweener {
public:
    TweenPosition() = default;

    // Moves the object from where it stands to the local position over duration seconds, once.
    static TweenPosition* Begin(GameObject* object, float duration, Vector3 position, bool worldSpace = false);

    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    Vector3 value() const;
    void SetValue(Vector3 position);

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
