/*
 * Records the placement of a RectTransform and writes it back once the node has been moved. Create
 * reads the values and keeps the node in target; Reset attaches that node to the given root and
 * then sets each value again.
 */
#include "services/ComponentSwap.h"

#include "engine/core/Log.h"

ComponentSwap ComponentSwap::Create(engine::Transform* value)
{
    ComponentSwap swap;
    auto* node = dynamic_cast<engine::RectTransform*>(value);
    if (node == nullptr) {
        // A null value also lands here, since dynamic_cast passes null through.
        engine::Log::Error("ComponentSwap.Create: '" + (value != nullptr ? value->name() : std::string("null")) +
                           "' is not a layout node");
        return swap;
    }
    swap.target = engine::Ref<engine::RectTransform>(node);
    swap.anchoredPosition = node->anchoredPosition();
    swap.offsetMax = node->offsetMax();
    swap.offsetMin = node->offsetMin();
    swap.anchorMin = node->anchorMin();
    swap.anchorMax = node->anchorMax();
    swap.anchoredPosition3D = node->anchoredPosition3D();
    swap.sizeDelta = node->sizeDelta();
    swap.pivot = node->pivot();
    swap.localScale = node->localScale();
    return swap;
}

void ComponentSwap::Reset(engine::Transform* root) const
{
    engine::RectTransform* node = target.Get();
    // The record Create returns for a wrong node has no target, so resetting it does nothing.
    if (node == nullptr) return;
    // The parent comes first because the recorded values describe a placement within a parent.
    node->SetParent(root, false);
    node->SetAnchoredPosition(anchoredPosition);
    node->SetOffsetMax(offsetMax);
    node->SetOffsetMin(offsetMin);
    node->SetAnchorMin(anchorMin);
    node->SetAnchorMax(anchorMax);
    node->SetAnchoredPosition3D(anchoredPosition3D);
    node->SetSizeDelta(sizeDelta);
    node->SetPivot(pivot);
    node->SetLocalScale(localScale);
}
