#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace engine {

class AudioClip;
class Camera;
class GameObject;
class UIWidget;

// The kit's event system, on the object of a UI camera. Each frame the first live UICamera reads the
// touches and sends press, drag and click to the object under each finger: the hit test goes through
// every UI camera (highest camera depth first) and, within one camera, picks among the objects on its
// culling mask that have an event handler (IUIEventHandler) the one whose widget is deepest (highest
// depth; then nearest; then drawn last). A click needs the touch to end on the object it began on.
// The kit's switch (UIKit::SetEventsEnabled) stops all of it.
class UICamera : public Component {
public:
    // One finger as the kit tracks it.
    struct MouseOrTouch {
        int fingerId = -1;
        Vector2 position;
        Vector2 delta;
        Vector2 startPosition;
        Ref<GameObject> pressed;
        bool dragged = false;
    };

    // Pixels a touch may move and still click.
    static constexpr float kClickThreshold = 40.0f;

    UICamera() = default;
    ~UICamera() override;

    // The live UI cameras, highest camera depth first.
    static std::vector<UICamera*> list();
    // The object under the screen point (pixels from the bottom-left), through every UI camera.
    static GameObject* Raycast(Vector2 screenPoint);
    // The deepest widget under the point with an event handler; null when none.
    static UIWidget* WidgetUnder(Vector2 screenPoint);
    // Whether any touch or the pointer is over such a widget this frame.
    static bool isOverUI();
    // The object the pointer (first touch, or the mouse) is over this frame.
    static GameObject* hoveredObject();

    // The touch whose event is being sent (null outside one), its finger, and the last position
    // any event was sent for.
    static const MouseOrTouch* currentTouch();
    static int currentTouchID();
    static Vector2 lastTouchPosition();
    // The pressed object of the current touch.
    static GameObject* currentTouchObject();

    // Plays a clip of the kit (a button's click) unless the kit's sounds are off.
    static void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);

    Camera* cachedCamera() const;
    // Hit test through this camera only.
    UIWidget* HitTest(Vector2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void List(std::vector<UICamera*>& cameras);
    void ProcessTouches();
    void ReleaseAll();
    static void Notify(GameObject* target, int event, bool pressed = false, Vector2 delta = {});

    std::map<int, MouseOrTouch> mTouches;
    mutable std::vector<UIWidget*> mHitScratch;
};

}  // namespace engine
