#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/object/Ref.h"
#include "engine/core/templates/Template.h"
#include "ui/War/MsgItemCtrl.h"

namespace engine {
class Transform;
}

// A column of floating messages under one parent: a new message pushes the active ones up by its
// step and reuses the message hidden earliest before making another from the template. Messages
// are never destroyed; they live as long as their parent.
class WarMsgStack {
public:
    // depthLift raises the widgets of every message made, into the depth band of its column.
    WarMsgStack(std::optional<engine::Template> msgPrefab, engine::Transform* msgRoot, float msgHeight,
                int depthLift = 0);

    // Moves this column's messages up by the step (a neighbouring column's message does it too).
    void MoveUpAll();
    // Adds a message without moving the others.
    void Push(const std::string& text, engine::Color color);
    // Each active message, newest first; hidden ones leave for the waiting list.
    void Update();

    const std::vector<std::unique_ptr<MsgItemCtrl>>& Active() const { return activeMsgItems; }
    const std::vector<std::unique_ptr<MsgItemCtrl>>& Waiting() const { return waitingMsgItems; }
    engine::Transform* Root() const { return msgRoot.Get(); }

private:
    std::optional<engine::Template> msgPrefab;
    engine::Ref<engine::Transform> msgRoot;
    float msgHeight;
    int depthLift;
    std::vector<std::unique_ptr<MsgItemCtrl>> activeMsgItems;
    std::vector<std::unique_ptr<MsgItemCtrl>> waitingMsgItems;
};
