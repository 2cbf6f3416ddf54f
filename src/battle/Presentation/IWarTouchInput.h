#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/math/Vector3.h"

// The touch dispatcher's drag and pinch handlers. A handler is named by its owner: registering an
// owner that already has one keeps the first, unregistering an owner without one does nothing.
class IWarTouchInput {
public:
    // True consumes the gesture.
    using DragHandler = std::function<bool(engine::Vector3 screenOffset)>;
    using ZoomHandler = std::function<bool(float screenDelta)>;

    virtual ~IWarTouchInput() = default;

    virtual void RegisterDragHandler(const void* owner, DragHandler handler) = 0;
    virtual void UnregisterDragHandler(const void* owner) = 0;
    virtual void RegisterZoomHandler(const void* owner, ZoomHandler handler) = 0;
    virtual void UnregisterZoomHandler(const void* owner) = 0;

    static std::shared_ptr<IWarTouchInput> Instance();
    static void Install(std::shared_ptr<IWarTouchInput> input);
};

// No touches arrive headless; tests feed gestures with DispatchDrag / DispatchZoom (newest handler
// first until one consumes it).
class NullWarTouchInput : public IWarTouchInput {
public:
    void RegisterDragHandler(const void* owner, DragHandler handler) override { Add(drags, owner, std::move(handler)); }
    void UnregisterDragHandler(const void* owner) override { Remove(drags, owner); }
    void RegisterZoomHandler(const void* owner, ZoomHandler handler) override { Add(zooms, owner, std::move(handler)); }
    void UnregisterZoomHandler(const void* owner) override { Remove(zooms, owner); }

    bool DispatchDrag(engine::Vector3 screenOffset) const { return Dispatch(drags, screenOffset); }
    bool DispatchZoom(float screenDelta) const { return Dispatch(zooms, screenDelta); }
    int DragHandlerCount() const { return static_cast<int>(drags.size()); }
    int ZoomHandlerCount() const { return static_cast<int>(zooms.size()); }

private:
    template <class H>
    using Entries = std::vector<std::pair<const void*, H>>;

    template <class H>
    static void Add(Entries<H>& entries, const void* owner, H handler)
    {
        for (const auto& entry : entries) {
            if (entry.first == owner) return;
        }
        entries.emplace_back(owner, std::move(handler));
    }
    template <class H>
    static void Remove(Entries<H>& entries, const void* owner)
    {
        std::erase_if(entries, [owner](const auto& entry) { return entry.first == owner; });
    }
    template <class H, class A>
    static bool Dispatch(const Entries<H>& entries, A argument)
    {
        const Entries<H> snapshot = entries;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            if (it->second && it->second(argument)) return true;
        }
        return false;
    }

    Entries<DragHandler> drags;
    Entries<ZoomHandler> zooms;
};

inline std::shared_ptr<IWarTouchInput> IWarTouchInput::Instance()
{
    return InterfaceSlot<IWarTouchInput, NullWarTouchInput>::Get();
}

inline void IWarTouchInput::Install(std::shared_ptr<IWarTouchInput> input)
{
    InterfaceSlot<IWarTouchInput, NullWarTouchInput>::Install(std::move(input));
}
