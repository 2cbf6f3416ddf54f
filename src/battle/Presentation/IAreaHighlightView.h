#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/object/GameObject.h"

// Gives an occupied area's pooled highlight object its look (the left-facing
// PLANE_MESH_ONE_ONE_ROTATE plane and the OCCUPIED_AREA_MAT material in the colour) and shows or
// hides its renderer.
class IAreaHighlightView {
public:
    virtual ~IAreaHighlightView() = default;

    virtual void SetupAreaObj(engine::GameObject& obj, int colorId) = 0;
    virtual void SetRendererVisible(engine::GameObject& obj, bool visible) = 0;

    static std::shared_ptr<IAreaHighlightView> Instance();
    static void Install(std::shared_ptr<IAreaHighlightView> view);
};

// Remembers each object's colour and renderer state by instance id.
class NullAreaHighlightView : public IAreaHighlightView {
public:
    void SetupAreaObj(engine::GameObject& obj, int colorId) override { colors[obj.InstanceId()] = colorId; }
    void SetRendererVisible(engine::GameObject& obj, bool visible) override { visibles[obj.InstanceId()] = visible; }

    std::unordered_map<int, int> colors;
    std::unordered_map<int, bool> visibles;
};

inline std::shared_ptr<IAreaHighlightView> IAreaHighlightView::Instance()
{
    return InterfaceSlot<IAreaHighlightView, NullAreaHighlightView>::Get();
}

inline void IAreaHighlightView::Install(std::shared_ptr<IAreaHighlightView> view)
{
    InterfaceSlot<IAreaHighlightView, NullAreaHighlightView>::Install(std::move(view));
}
