/*
 * Turns each frame's touches into press, drag and click events for the objects beneath them.
 * Cameras register in a shared list while enabled; the front one after sorting by depth processes
 * the input, while hit tests go through all of them. One record per finger lasts from the start of
 * a touch to its end, so later events go to the object first pressed, wherever the finger moves.
 * The record being sent is published in globals that the static accessors read; these have no
 * lock, so calls belong on one thread.
 */
#include "engine/core/ui/UICamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/audio/AudioSource.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Object.h"
#include "engine/core/physics/BoxCollider.h"
#include "engine/core/render/Camera.h"
#include "engine/core/ui/IUIEventHandler.h"
#include "engine/core/ui/UIKit.h"
#include "engine/core/ui/UIPanel.h"
#include "engine/core/ui/UIScrollView.h"
#include "engine/core/ui/UIWidget.h"

namespace engine {

namespace {

enum Event { kPress, kClick, kDrag };

std::vector<UICamera*>& Live()
{
    // Never deleted, so a camera destroyed during static destruction can still take itself off the
    // list.
    static std::vector<UICamera*>* cameras = new std::vector<UICamera*>();
    return *cameras;
}

const UICamera::MouseOrTouch* gCurrent = nullptr;
int gCurrentId = -1;
Vector2 gLastPosition;
Ref<GameObject> gHovered;

bool HasHandler(const GameObject& object)
{
    return object.AnyComponent([](const Component& component) {
        // Casts across from Component to the separate handler interface; one active component that
        // accepts hits is enough.
        const auto* handler = dynamic_cast<const IUIEventHandler*>(&component);
        return handler != nullptr && component.isActiveAndEnabled() && handler->AcceptsHits();
    });
}

// The object's box collider, when it has one, is its hit area (and switching it off takes the
// object out of hit tests); otherwise the widget's rectangle is.
bool ContainsHit(const UIWidget& widget, Vector3 world)
{
    const BoxCollider* box = widget.GetComponent<BoxCollider>();
    if (box == nullptr) return widget.ContainsWorldPoint(world);
    if (!box->isActiveAndEnabled()) return false;
    const Vector3 local = widget.transform()->InverseTransformPoint(world);
    const Vector3 center = box->center();
    const Vector3 size = box->size();
    // Measured in the widget's local space, so the area follows its rotation and scale; depth is
    // ignored. With centre x 10 and size x 40, local x from -10 to 30 hits, edges included.
    return std::abs(local.x - center.x) <= std::abs(size.x) * 0.5f &&
           std::abs(local.y - center.y) <= std::abs(size.y) * 0.5f;
}

bool InsideClipping(const UIWidget& widget, Vector3 world)
{
    // Starts at the widget's own object and climbs to the root. One clipping panel that misses the
    // point refuses it, so nested panels clip to their overlap.
    for (const Transform* at = widget.transform(); at != nullptr; at = at->parent()) {
        const auto* panel = at->GetComponent<UIPanel>();
        if (panel != nullptr && panel->clipping() && !panel->worldClipRect().Contains({world.x, world.y})) return false;
    }
    return true;
}

// Publishes a touch as the current one while in scope. It keeps a pointer, so the touch must
// outlive it. Leaving clears just that pointer: the finger id and last position stay readable
// after the event.
struct CurrentScope {
    CurrentScope(const UICamera::MouseOrTouch& touch)
    {
        gCurrent = &touch;
        gCurrentId = touch.fingerId;
        gLastPosition = touch.position;
    }
    ~CurrentScope() { gCurrent = nullptr; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;
};

}  // namespace

UICamera::~UICamera()
{
    // Does nothing if OnDisable has already removed the camera; otherwise it keeps a dangling
    // pointer out of the list.
    auto& cameras = Live();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void UICamera::OnEnable()
{
    auto& cameras = Live();
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void UICamera::OnDisable()
{
    // Objects still held get their release now, since a disabled camera processes no more touches.
    ReleaseAll();
    auto& cameras = Live();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

std::vector<UICamera*> UICamera::list()
{
    std::vector<UICamera*> cameras;
    List(cameras);
    return cameras;
}

void UICamera::List(std::vector<UICamera*>& cameras)
{
    cameras.clear();
    for (UICamera* camera : Live()) {
        if (camera->isActiveAndEnabled() && camera->cachedCamera() != nullptr) cameras.push_back(camera);
    }
    // Stable by insertion (a stable sort would take a buffer from the heap each call): the nearest
    // camera first, ties in enabling order.
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        UICamera* moving = cameras[i];
        const float depth = moving->cachedCamera()->depth();
        std::size_t at = i;
        // The strict comparison stops at an equal depth. For depths 1, 3, 3 the first 3 moves
        // ahead of the 1, and the second passes the 1 but stops behind the first, giving 3, 3, 1.
        for (; at > 0 && cameras[at - 1]->cachedCamera()->depth() < depth; --at) cameras[at] = cameras[at - 1];
        cameras[at] = moving;
    }
}

Camera* UICamera::cachedCamera() const
{
    return GetComponent<Camera>();
}

UIWidget* UICamera::HitTest(Vector2 screenPoint) const
{
    const Camera* camera = cachedCamera();
    if (camera == nullptr) return nullptr;
    const Rect pixels = camera->pixelRect();
    if (!pixels.Contains(screenPoint)) return nullptr;
    const Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    UIWidget* best = nullptr;
    float bestZ = 0.0f;
    // The scratch list is a mutable member so that this const method can reuse its buffer; its
    // contents matter only during this call.
    Object::FindObjectsOfType(mHitScratch);
    for (UIWidget* widget : mHitScratch) {
        GameObject* object = widget->gameObject();
        if (object == nullptr || !camera->SeesLayer(object->layer())) continue;
        // An object with several widgets is tested once, through the widget GetComponent returns.
        if (object->GetComponent<UIWidget>() != widget || !HasHandler(*object)) continue;
        if (!ContainsHit(*widget, world) || !InsideClipping(*widget, world)) continue;
        // Used only between equal widget depths, where the smaller z wins: depth 5 at z 2 beats
        // depth 5 at z 3, yet loses to depth 6 at any z.
        const float z = camera->WorldToCameraPoint(widget->transform()->position()).z;
        // Later candidates are drawn later, so they win ties.
        if (best == nullptr || widget->depth() > best->depth() || (widget->depth() == best->depth() && z <= bestZ)) {
            best = widget;
            bestZ = z;
        }
    }
    return best;
}

UIWidget* UICamera::WidgetUnder(Vector2 screenPoint)
{
    // Asked every frame for the hovered object: the list's buffer is kept.
    static auto* cameras = new std::vector<UICamera*>();
    List(*cameras);
    // The first camera with a hit decides, so its widget covers those of later cameras whatever
    // their widget depths.
    for (UICamera* camera : *cameras) {
        if (UIWidget* widget = camera->HitTest(screenPoint)) return widget;
    }
    return nullptr;
}

GameObject* UICamera::Raycast(Vector2 screenPoint)
{
    UIWidget* widget = WidgetUnder(screenPoint);
    return widget != nullptr ? widget->gameObject() : nullptr;
}

GameObject* UICamera::hoveredObject()
{
    return gHovered.Get();
}

bool UICamera::isOverUI()
{
    if (!UIKit::eventsEnabled()) return false;
    for (const Touch& touch : Input::touches()) {
        if (Raycast(touch.position) != nullptr) return true;
    }
    return Raycast(Input::mousePosition()) != nullptr;
}

const UICamera::MouseOrTouch* UICamera::currentTouch()
{
    return gCurrent;
}

int UICamera::currentTouchID()
{
    return gCurrentId;
}

Vector2 UICamera::lastTouchPosition()
{
    return gLastPosition;
}

GameObject* UICamera::currentTouchObject()
{
    return gCurrent != nullptr ? gCurrent->pressed.Get() : nullptr;
}

void UICamera::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume)
{
    if (clip == nullptr || !UIKit::soundEnabled()) return;
    // The sound plays from a source on the front camera's object, added on first use; with no live
    // UI camera nothing is played.
    const auto cameras = list();
    if (cameras.empty()) return;
    GameObject* host = cameras.front()->gameObject();
    AudioSource* source = host->GetComponent<AudioSource>();
    if (source == nullptr) {
        source = host->AddComponent<AudioSource>();
        if (source == nullptr) return;
        source->SetPlayOnAwake(false);
    }
    source->PlayOneShot(clip, volume);
}

void UICamera::Notify(GameObject* target, int event, bool pressed, Vector2 delta)
{
    if (target == nullptr) return;
    Ref<GameObject> alive(target);
    for (Component* component : target->components()) {
        // A handler may destroy the target, and the remaining components then get no event.
        if (alive.Get() == nullptr) return;
        auto* handler = dynamic_cast<IUIEventHandler*>(component);
        // AcceptsHits is not asked here, so a release still reaches a button that stopped
        // accepting hits while held.
        if (handler == nullptr || !component->isActiveAndEnabled()) continue;
        if (event == kPress)
            handler->OnPress(pressed);
        else if (event == kClick)
            handler->OnClick();
        else
            handler->OnDrag(delta);
    }
}

void UICamera::Update()
{
    // Every camera asks each frame whether it is the nearest: the list's buffer is kept.
    static auto* cameras = new std::vector<UICamera*>();
    List(*cameras);
    // Leaves the work to one camera, so a touch is not handled again by each further live camera.
    if (cameras->empty() || cameras->front() != this) return;
    if (!UIKit::eventsEnabled()) {
        ReleaseAll();
        gHovered.Reset();
        return;
    }
    ProcessTouches();
}

void UICamera::ReleaseAll()
{
    // The records are moved out before any handler runs. A handler that disables this camera comes
    // back here, finds the map empty and sends no second release.
    auto touches = std::move(mTouches);
    mTouches.clear();
    for (auto& [id, touch] : touches) {
        if (touch.pressed.Get() == nullptr) continue;
        CurrentScope scope(touch);
        Notify(touch.pressed.Get(), kPress, false);
    }
}

void UICamera::ProcessTouches()
{
    const std::vector<Touch> touches = Input::touches();
    // The first touch takes precedence over the mouse for the hovered object.
    gHovered = Ref<GameObject>(Raycast(touches.empty() ? Input::mousePosition() : touches.front().position));
    const Camera* camera = cachedCamera();
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            MouseOrTouch& state = mTouches[touch.fingerId];
            // Clears whatever an earlier touch with the same finger id may have left.
            state = MouseOrTouch{};
            state.fingerId = touch.fingerId;
            state.position = touch.position;
            state.startPosition = touch.position;
            state.pressed = Ref<GameObject>(Raycast(touch.position));
            CurrentScope scope(state);
            Notify(state.pressed.Get(), kPress, true);
            continue;
        }
        const auto it = mTouches.find(touch.fingerId);
        // A touch whose start was not recorded, for instance one begun while events were off, is
        // ignored until it ends.
        if (it == mTouches.end()) continue;
        MouseOrTouch& state = it->second;
        state.delta = touch.position - state.position;
        state.position = touch.position;
        if (touch.phase == TouchPhase::Moved && state.pressed.Get() != nullptr) {
            // Measured from the start point and not reset during the touch, so coming back does
            // not restore the click. Moving 30 pixels right and 30 up is about 42.4 and counts as
            // a drag; exactly 40 does not.
            if ((state.position - state.startPosition).magnitude() > kClickThreshold) state.dragged = true;
            Vector2 worldDelta = state.delta;
            if (camera != nullptr) {
                // Converting both ends of the movement and subtracting gives the drag in world
                // units, whatever the camera's position.
                const Vector3 a =
                    camera->ScreenToWorldPoint({touch.position.x - state.delta.x, touch.position.y - state.delta.y, 0});
                const Vector3 b = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
                worldDelta = {b.x - a.x, b.y - a.y};
            }
            CurrentScope scope(state);
            Notify(state.pressed.Get(), kDrag, false, worldDelta);
            // Fetched again because the drag handler may have destroyed the object.
            if (GameObject* pressed = state.pressed.Get()) {
                if (UIScrollView* scroll = pressed->GetComponentInParent<UIScrollView>()) scroll->Drag(worldDelta);
            }
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            // Copied and erased before the handlers run, so one that disables this camera causes
            // no second release through ReleaseAll, and the current touch does not point into an
            // erased record.
            MouseOrTouch ended = state;
            mTouches.erase(it);
            CurrentScope scope(ended);
            GameObject* pressed = ended.pressed.Get();
            if (pressed == nullptr) continue;
            Notify(pressed, kPress, false);
            // The click follows the release and needs a touch that ended, not cancelled, without a
            // drag. The null check matters: if the release handler destroyed the object, a point
            // over nothing would otherwise compare equal to it.
            if (touch.phase == TouchPhase::Ended && !ended.dragged && ended.pressed.Get() != nullptr &&
                Raycast(touch.position) == ended.pressed.Get()) {
                Notify(ended.pressed.Get(), kClick);
            }
        }
    }
}

}  // namespace engine
