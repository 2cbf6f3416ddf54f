#pragma once

#include "engine/core/ui/UITweener.h"

namespace engine {

class GameObject;

// Tweens the alpha of the widget (or else the panel) on its object from "from" to "to".
class TweenAlpha : public UITweener {
public:
    TweenAlpha() = default;

    // Tweens the object's alpha from where it stands to alpha over duration seconds, once (a
    // tween added when the object has none). Null for a null object.
    static TweenAlpha* Begin(GameObject* object, float duration, float alpha);

    float from = 1.0f;
    float to = 1.0f;

    // The alpha shown now.
    float value() const;
    void SetValue(float alpha);

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
