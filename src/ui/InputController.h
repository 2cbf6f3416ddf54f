#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/Callback.h"
#include "base/HandlerList.h"
#include "battle/Presentation/IBackKeyInput.h"
#include "battle/Presentation/IWarTouchInput.h"
#include "battle/WarSystem/Input/IWarTapInput.h"
#include "engine/core/input/Touch.h"
#include "engine/core/math/Vector3.h"

// The game's one reader of touches: each frame it turns the engine's touches and the back key into
// press, click, drag, zoom and back events and offers each to its handlers, newest first, until one
// answers true. It is the battle's back-key, drag, pinch and tap input (Install puts it in the
// battle's slots), and the windows' back key.
//
// A frame (Update, run by the persistent object "InputController" that Install makes):
// 1. nothing while IsHandlingEvents is off, the back key included;
// 2. the back key released: back;
// 3. a widget of the kit that takes events under a finger or the pointer: every tracked touch is
//    forgotten, no other event this frame (labels and panels do not count);
// 4. otherwise the touches, in the engine's order.
//
// Gestures: a single touch more than 40 px from where it began becomes a drag, and its first drag
// step carries the whole offset since then; a single touch that ends less than 40 px from its start
// clicks, even after a drag; a touch that was ever one of several never clicks and never drags while
// several are down; two tracked touches zoom by the signed change of their distance once their
// per-frame moves differ by 2 px or more. The drag and zoom states end with the last tracked touch.
//
// Handlers may register and unregister handlers while an event is dispatched (see HandlerList).
// Main thread only.
class InputController : public IBackKeyInput, public IWarTouchInput, public IWarTapInput {
public:
    // A screen position (press, click) or offset (drag), pixels from the bottom-left, z 0.
    using InputHandler = Callback<bool(engine::Vector3)>;
    using ZoomHandler = Callback<bool(float)>;
    using BackHandler = Callback<bool()>;

    // One tracked touch, in screen pixels with z 0.
    struct InputInfos {
        engine::Vector3 StartScreenPos;
        // The last position taken over (before a drag starts: still the start).
        engine::Vector3 CurScreenPos;
        engine::Vector3 LastScreenPos;
        // The engine's movement of the touch this frame.
        engine::Vector3 DeltaScreenPos;
        bool IsUsedAsMultiTouch = false;
    };

    static constexpr float DRAG_TOLERANCE_SQUARE = 1600.0f;
    static constexpr float CLICK_TOLERANCE_SQUARE = 1600.0f;
    static constexpr float ZOOM_TOLERANCE = 2.0f;
    static constexpr const char* OBJECT_NAME = "InputController";

    static InputController& Instance();
    // The game's one call: the dispatcher becomes the battle's back-key, touch and tap input, and
    // the persistent object that runs it every frame is made (once per engine).
    static void Install();
    // A new dispatcher; the battle's slots go back to their headless nulls if they held this one.
    static void ResetForTest();

    // Off: no dispatch at all, the back key included, and tracked touches stay as they are. The
    // scene fade switches it with the widget kit.
    static inline bool IsHandlingEvents = true;

    void RegisterPressHandler(const InputHandler& handler) { pressHandlers.Register(handler); }
    void UnregisterPressHandler(const InputHandler& handler) { pressHandlers.Unregister(handler); }
    void RegisterClickHandler(const InputHandler& handler) override { clickHandlers.Register(handler); }
    void UnregisterClickHandler(const InputHandler& handler) override { clickHandlers.Unregister(handler); }
    void RegisterDragHandler(const InputHandler& handler) override { dragHandlers.Register(handler); }
    void UnregisterDragHandler(const InputHandler& handler) override { dragHandlers.Unregister(handler); }
    void RegisterZoomHandler(const ZoomHandler& handler) override { zoomHandlers.Register(handler); }
    void UnregisterZoomHandler(const ZoomHandler& handler) override { zoomHandlers.Unregister(handler); }
    void RegisterBackHandler(const BackHandler& handler) override { backHandlers.Register(handler); }
    void UnregisterBackHandler(const BackHandler& handler) override { backHandlers.Unregister(handler); }
    bool HasBackHandler(const BackHandler& handler) const { return backHandlers.Contains(handler); }
    int BackHandlerCount() const { return backHandlers.Count(); }

    // One frame from the engine's input and the widget kit.
    void Update();
    // One frame from the given touches: steps 1 to 4 above.
    void ProcessFrame(const std::vector<engine::Touch>& touches, bool backKeyReleased, bool widgetUnderFinger);
    // One back-key press; true when a handler took it. Nothing while IsHandlingEvents is off.
    bool DispatchBackKey();

    // The touch being processed (a blank record before any).
    const InputInfos& CurInput() const;
    int TrackedTouchCount() const { return static_cast<int>(inputIds.size()); }
    bool IsZooming() const { return isZooming; }
    bool IsDraging() const { return isDraging; }

private:
    void ProcessTouches(const std::vector<engine::Touch>& touches);
    void ProcessTouch(const engine::Touch& touch, bool multiTouch);
    std::shared_ptr<InputInfos> Track(int fingerId, engine::Vector3 pos, bool multiTouch);
    void Forget(int fingerId);
    void ForgetAll();
    void HeldOn(InputInfos& input, engine::Vector3 pos, bool multiTouch);
    void End(InputInfos& input, engine::Vector3 pos, bool multiTouch);
    void StartZoom();
    void StepZoom();
    InputInfos& Tracked(int index) const;

    std::map<int, std::shared_ptr<InputInfos>> inputInfosDict;
    // In the order the fingers were first seen.
    std::vector<int> inputIds;
    engine::Vector3 curPos;
    std::shared_ptr<InputInfos> curInput;
    bool isZooming = false;
    bool isDraging = false;
    float lastZoomingFingerDist = 0.0f;

    HandlerList<InputHandler> pressHandlers;
    HandlerList<InputHandler> clickHandlers;
    HandlerList<InputHandler> dragHandlers;
    HandlerList<ZoomHandler> zoomHandlers;
    HandlerList<BackHandler> backHandlers;
};
