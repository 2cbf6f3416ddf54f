/*
 * Turns each frame's touches and back key into handler calls through one shared dispatcher, driven
 * by a component on a persistent object. Update samples the engine, ProcessFrame decides whether
 * touches count, and ProcessTouch moves each touch through its record. Records live in a map by
 * finger id beside a list of the same ids, and the two must change together. Zoom is worked out
 * only after all touches of the frame, so that both fingers' positions are current.
 */
#include "ui/InputController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/ui/UICamera.h"

namespace {

// Shared ownership lets Install hand the same dispatcher to the battle's slots. Empty until
// Instance fills it, and again after ResetForTest.
std::shared_ptr<InputController>& Slot()
{
    static std::shared_ptr<InputController> instance;
    return instance;
}

// Runs the dispatcher once a frame; it lives on a persistent object so scene loads keep it.
class InputControllerHost : public engine::Component {
public:
    InputControllerHost() : Component(engine::FrameHooks::Update) {}

protected:
    // Looks the dispatcher up every frame, so a host that outlives ResetForTest drives the new
    // one.
    void Update() override { InputController::Instance().Update(); }
};

engine::Ref<engine::GameObject>& HostObject()
{
    static engine::Ref<engine::GameObject> host;
    return host;
}

engine::Vector3 ScreenPos(engine::Vector2 position)
{
    return {position.x, position.y, 0.0f};
}

float PlanarDistance(engine::Vector3 a, engine::Vector3 b)
{
    return engine::Vector2(a.x - b.x, a.y - b.y).magnitude();
}

}  // namespace

InputController& InputController::Instance()
{
    auto& slot = Slot();
    if (slot == nullptr) slot = std::make_shared<InputController>();
    return *slot;
}

void InputController::Install()
{
    // Fills the slot first; otherwise the three Install calls below would be given a null pointer.
    Instance();
    const std::shared_ptr<InputController>& self = Slot();
    IBackKeyInput::Install(self);
    IWarTouchInput::Install(self);
    IWarTapInput::Install(self);
    // Without an engine the slots are still filled, and frames can be fed through ProcessFrame by
    // hand.
    if (engine::Engine::Current() == nullptr || HostObject()) return;
    engine::GameObject* host = engine::GameObject::Create(OBJECT_NAME);
    host->AddComponent<InputControllerHost>();
    engine::Object::DontDestroyOnLoad(host);
    HostObject() = engine::Ref<engine::GameObject>(host);
}

void InputController::ResetForTest()
{
    auto& slot = Slot();
    if (slot != nullptr) {
        if (&IBackKeyInput::Current() == slot.get()) IBackKeyInput::Install(nullptr);
        if (IWarTouchInput::Instance().get() == slot.get()) IWarTouchInput::Install(nullptr);
        if (IWarTapInput::Instance().get() == slot.get()) IWarTapInput::Install(nullptr);
    }
    slot.reset();
    IsHandlingEvents = true;
}

// --- a frame ---

void InputController::Update()
{
    if (!IsHandlingEvents) return;
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    // Without any touch the widget test changes nothing; skipping it keeps an idle frame free of work.
    const bool widgetUnderFinger = (!touches.empty() || !inputIds.empty()) && engine::UICamera::isOverUI();
    ProcessFrame(touches, engine::Input::backKeyReleased(), widgetUnderFinger);
}

void InputController::ProcessFrame(const std::vector<engine::Touch>& touches, bool backKeyReleased,
                                   bool widgetUnderFinger)
{
    if (!IsHandlingEvents) return;
    // Comes before the widget check, so the back key works even with a finger on a widget.
    if (backKeyReleased) backHandlers.Dispatch();
    if (widgetUnderFinger) {
        ForgetAll();
        return;
    }
    ProcessTouches(touches);
}

bool InputController::DispatchBackKey()
{
    return IsHandlingEvents && backHandlers.Dispatch();
}

const InputController::InputInfos& InputController::CurInput() const
{
    static const InputInfos blank;
    return curInput ? *curInput : blank;
}

void InputController::ProcessTouches(const std::vector<engine::Touch>& touches)
{
    const bool multiTouch = touches.size() != 1;
    for (const engine::Touch& touch : touches) ProcessTouch(touch, multiTouch);
    // Catches touches that vanished without an Ended or Cancelled phase; their records would
    // otherwise stay for good.
    if (touches.empty() && !inputIds.empty()) ForgetAll();
    // Counts tracked fingers, not this frame's touches, as a lifted one is already forgotten here.
    // A third finger ends the zoom, and going back to two takes a fresh starting distance, so the
    // zoom does not jump.
    if (inputIds.size() == 2) {
        isDraging = false;
        if (isZooming)
            StepZoom();
        else
            StartZoom();
    } else {
        isZooming = false;
    }
}

void InputController::ProcessTouch(const engine::Touch& touch, bool multiTouch)
{
    const engine::Vector3 pos = ScreenPos(touch.position);
    curPos = pos;
    if (touch.phase == engine::TouchPhase::Began) {
        // A finger seen again as new starts over, without counting as the last touch leaving.
        if (inputInfosDict.erase(touch.fingerId) > 0) std::erase(inputIds, touch.fingerId);
        curInput = Track(touch.fingerId, pos, multiTouch);
        // Sent after Track, so a press handler that asks CurInput gets the new touch.
        pressHandlers.Dispatch(pos);
        return;
    }
    const auto found = inputInfosDict.find(touch.fingerId);
    // A touch first seen after it began (on a widget, say) starts where it is.
    curInput = found != inputInfosDict.end() ? found->second : Track(touch.fingerId, pos, multiTouch);
    if (multiTouch) curInput->IsUsedAsMultiTouch = true;
    // Held for the step: a handler's call may not drop the record under it.
    const std::shared_ptr<InputInfos> input = curInput;
    switch (touch.phase) {
        case engine::TouchPhase::Moved:
            HeldOn(*input, pos, multiTouch);
            input->DeltaScreenPos = ScreenPos(touch.deltaPosition);
            break;
        case engine::TouchPhase::Stationary:
            HeldOn(*input, pos, multiTouch);
            // StepZoom reads this later in the frame; a resting finger must not keep its last
            // movement.
            input->DeltaScreenPos = engine::Vector3::zero();
            break;
        case engine::TouchPhase::Ended:
            End(*input, pos, multiTouch);
            Forget(touch.fingerId);
            break;
        case engine::TouchPhase::Cancelled:
            // Skips End, so a cancelled touch never clicks.
            Forget(touch.fingerId);
            break;
        case engine::TouchPhase::Began:
            break;
    }
}

// The id must not be in the list already: the map would replace its record but the list would hold
// it twice, and two entries are taken for a pinch. Both calls in ProcessTouch make sure of that.
std::shared_ptr<InputController::InputInfos> InputController::Track(int fingerId, engine::Vector3 pos, bool multiTouch)
{
    auto input = std::make_shared<InputInfos>();
    input->StartScreenPos = pos;
    input->CurScreenPos = pos;
    input->IsUsedAsMultiTouch = multiTouch;
    inputInfosDict[fingerId] = input;
    inputIds.push_back(fingerId);
    return input;
}

void InputController::Forget(int fingerId)
{
    inputInfosDict.erase(fingerId);
    std::erase(inputIds, fingerId);
    // The gesture ends with its last touch, however it left (lifted, cancelled, a widget).
    if (inputIds.empty()) {
        isDraging = false;
        isZooming = false;
    }
}

void InputController::ForgetAll()
{
    while (!inputIds.empty()) Forget(inputIds.back());
    isDraging = false;
    isZooming = false;
}

// Before a drag starts CurScreenPos stays put, so small moves add up. From x 100, a move to 130
// gives 30 (900, within 1600) and does nothing; a move to 145 gives 45 (2025) and drags by 45; a
// move on to 150 drags by 5. With several fingers down the position just follows, so a later drag
// by the remaining finger counts from there. A finger resting during a drag still sends a zero
// offset.
void InputController::HeldOn(InputInfos& input, engine::Vector3 pos, bool multiTouch)
{
    if (multiTouch) {
        input.CurScreenPos = pos;
        return;
    }
    const engine::Vector3 offset = pos - input.CurScreenPos;
    if (!isDraging) {
        // Until the drag starts, the offset counts from where the touch began.
        if (offset.sqrMagnitude() <= DRAG_TOLERANCE_SQUARE) return;
        isDraging = true;
    }
    input.LastScreenPos = input.CurScreenPos;
    input.CurScreenPos = pos;
    dragHandlers.Dispatch(offset);
}

void InputController::End(InputInfos& input, engine::Vector3 pos, bool multiTouch)
{
    input.LastScreenPos = input.CurScreenPos;
    input.CurScreenPos = pos;
    if (multiTouch) return;
    isDraging = false;
    if (input.IsUsedAsMultiTouch) return;
    // Strictly less, while a drag needs strictly more: a touch lifted at exactly 40 px without
    // having dragged sends neither event.
    if ((input.CurScreenPos - input.StartScreenPos).sqrMagnitude() < CLICK_TOLERANCE_SQUARE)
        clickHandlers.Dispatch(pos);
}

// The index must be below the tracked count. The references stay valid only while the touch is
// tracked.
InputController::InputInfos& InputController::Tracked(int index) const
{
    return *inputInfosDict.at(inputIds[static_cast<std::size_t>(index)]);
}

// Only records the starting distance; the first zoom event can come on the next frame at the
// earliest.
void InputController::StartZoom()
{
    isZooming = true;
    lastZoomingFingerDist = PlanarDistance(Tracked(0).CurScreenPos, Tracked(1).CurScreenPos);
}

// The size comes from the fingers' relative movement, the sign from their distance. If one moves
// by (-3, 0) and the other by (2, 0), d is 5: a distance grown from 200 to 205 sends 5, one shrunk
// from 200 to 195 sends -5. Fingers moving in parallel give 0 and send nothing.
void InputController::StepZoom()
{
    const InputInfos& first = Tracked(0);
    const InputInfos& second = Tracked(1);
    const float d = (first.DeltaScreenPos - second.DeltaScreenPos).magnitude();
    // Leaves the stored distance alone, so the next sign is judged against the last step that
    // counted.
    if (d < ZOOM_TOLERANCE) return;
    const float dist = PlanarDistance(first.CurScreenPos, second.CurScreenPos);
    const float value = dist < lastZoomingFingerDist ? -d : d;
    lastZoomingFingerDist = dist;
    zoomHandlers.Dispatch(value);
}
