/*
 * Keeps one column of messages, moving each item between an active and a waiting list so that
 * hidden ones are reused before new ones are instantiated. Push does not shift older messages;
 * that is the separate MoveUpAll.
 */
#include "ui/War/WarMsgStack.h"

#include <utility>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/ui/UIWidget.h"

WarMsgStack::WarMsgStack(std::optional<engine::Template> prefab, engine::Transform* root, float height, int lift)
    : msgPrefab(std::move(prefab)), msgRoot(root), msgHeight(height), depthLift(lift)
{
}

void WarMsgStack::MoveUpAll()
{
    for (const auto& item : activeMsgItems) item->MoveUp(msgHeight);
}

void WarMsgStack::Push(const std::string& text, engine::Color color)
{
    if (!waitingMsgItems.empty()) {
        std::unique_ptr<MsgItemCtrl> reused = std::move(waitingMsgItems.front());
        waitingMsgItems.erase(waitingMsgItems.begin());
        reused->Reset(text, color);
        activeMsgItems.push_back(std::move(reused));
        return;
    }
    if (!msgPrefab || msgRoot.Get() == nullptr) return;
    engine::GameObject* obj = msgPrefab->Instantiate(msgRoot.Get());
    if (obj == nullptr) return;
    // Done once per instantiated item. Repeating it on reuse would add up: with a lift of 10,
    // depth 3 becomes 13, then 23.
    for (engine::UIWidget* widget : obj->GetComponentsInChildren<engine::UIWidget>(true))
        widget->SetDepth(widget->depth() + depthLift);
    activeMsgItems.push_back(std::make_unique<MsgItemCtrl>(obj, msgRoot.Get(), text, color));
}

void WarMsgStack::Update()
{
    // Runs backwards so that erasing is harmless: removing index 1 of three moves item 2, already
    // updated, into its place.
    for (std::size_t i = activeMsgItems.size(); i-- > 0;) {
        activeMsgItems[i]->Update();
        if (!activeMsgItems[i]->IsHide()) continue;
        waitingMsgItems.push_back(std::move(activeMsgItems[i]));
        activeMsgItems.erase(activeMsgItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
