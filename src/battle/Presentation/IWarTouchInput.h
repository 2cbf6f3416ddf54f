#pragma once

#include <memory>
#include <utility>

#include "base/Callback.h"
#include "base/HandlerList.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/math/Vector3.h"

// The touch dispatcher's drag and pinch handlers, offered a gesture newest first until one consumes
// it. Equal handlers (the same method on the same object) count once, so an owner unregisters with a
// handler made anew; unregistering one that is not registered does nothing.
class IWarTouchInput {
public:
    // The screen offset since the last drag step (pixels); true consumes it.
    using DragHandler = Callback<bool(engine::Vector3 screenOffset)>;
    // The signed change of the fingers' distance (pixels; negative: closing); true consumes it.
    using ZoomHandler = Callback<bool(float screenDelta)>;

    virtual ~IWarTouchInput() = default;

    virtual void RegisterDragHandler(const DragHandler& handler) = 0;
    virtual void UnregisterDragHandler(const DragHandler& handler) = 0;
    virtual void RegisterZoomHandler(const ZoomHandler& handler) = 0;
    virtual void UnregisterZoomHandler(const ZoomHandler& handler) = 0;

    static std::shared_ptr<IWarTouchInput> Instance();
    static void Install(std::shared_ptr<IWarTouchInput> input);
};

// No touches arrive headless; tests feed gestures with DispatchDrag / DispatchZoom.
class NullWarTouchInput : public IWarTouchInput {
public:
    void RegisterDragHandler(const DragHandler& handler) override { drags.Register(handler); }
    void UnregisterDragHandler(const DragHandler& handler) override { drags.Unregister(handler); }
    void RegisterZoomHandler(const ZoomHandler& handler) override { zooms.Register(handler); }
    void UnregisterZoomHandler(const ZoomHandler& handler) override { zooms.Unregister(handler); }

    bool DispatchDrag(engine::Vector3 screenOffset) { return drags.Dispatch(screenOffset); }
    bool DispatchZoom(float screenDelta) { return zooms.Dispatch(screenDelta); }
    int DragHandlerCount() const { return drags.Count(); }
    int ZoomHandlerCount() const { return zooms.Count(); }

private:
    HandlerList<DragHandler> drags;
    HandlerList<ZoomHandler> zooms;
};

inline std::shared_ptr<IWarTouchInput> IWarTouchInput::Instance()
{
    return InterfaceSlot<IWarTouchInput, NullWarTouchInput>::Get();
}

inline void IWarTouchInput::Install(std::shared_ptr<IWarTouchInput> input)
{
    InterfaceSlot<IWarTouchInput, NullWarTouchInput>::Install(std::move(input));
}
