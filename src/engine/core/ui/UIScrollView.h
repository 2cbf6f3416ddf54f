#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace engine {

class Transform;
class UIPanel;

// Scrolls a list that is longer than its panel: on an object with a clipping UIPanel, dragging any
// widget inside moves the content (the first child unless set) along the allowed axis, kept so that
// the content never leaves a gap inside the panel. Along an axis where the content fits in the panel
// it does not move at all.
//
// Fields: "movement" (Horizontal, Vertical, Unrestricted), "content" (reference to an object).
class UIScrollView : public Component {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    UIScrollView() = default;

    Movement movement() const { return mMovement; }
    void SetMovement(Movement movement) { mMovement = movement; }
    Transform* content() const;
    void SetContent(Transform* content);
    UIPanel* panel() const;

    // The content's widgets' rectangle in the panel's space.
    Rect contentBounds() const;
    // Whether the content is longer than the panel along the allowed axes.
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;

    // Moves the content by a world delta (the UI camera calls it while a touch drags inside).
    void Drag(Vector2 worldDelta);
    // Moves by a delta in the panel's space, then keeps the content within bounds.
    void MoveRelative(Vector2 localDelta);
    // The content back where it started.
    void ResetPosition();
    // Clamps the content so that it fills the panel where it is longer than it.
    void RestrictWithinBounds();

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void Start() override;

private:
    Movement mMovement = Movement::Vertical;
    Ref<Transform> mContent;
    Vector3 mStartPosition;
    bool mStartKnown = false;
};

}  // namespace engine
